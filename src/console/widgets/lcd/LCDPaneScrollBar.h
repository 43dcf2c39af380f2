// The LCD's scroll bars: a blue sunken frame around a black track with a
// 15 x 15 thumb, vertical (pane id 0xFF02, 19 wide) or horizontal (0xFF03,
// 19 high).  The framework's bar computes the thumb position from the list
// and turns clicks and drags into scrolling.
#pragma once

#include "console/hmi/list/HMIScrollList.h"

class CLCDPaneScrollBar : public CHMIPaneScrollBar {
public:
    static constexpr int kThumbLength = 15;

    using CHMIPaneScrollBar::CHMIPaneScrollBar;

    // Track = local bounds shrunk by 2, then the framework's step.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 0; }
    int GetThumbLength() override { return kThumbLength; }
    // The thumb at the framework's position along the track.
    CHMIRect GetThumbRect() override;

    // The 15 x 15 thumb picture.
    static const CHMIBitmap* ThumbImage();
};

class CLCDPaneScrollBarVwF : public CLCDPaneScrollBar {
public:
    static constexpr int kPaneId = 0xFF02;
    static constexpr int kWidth = 19;
    // The framework's fields (pane fields, size); the width is always 19.
    CLCDPaneScrollBarVwF(CDataStream& stream, CHMIPane* parent);
};

class CLCDPaneScrollBarHwF : public CLCDPaneScrollBar {
public:
    static constexpr int kPaneId = 0xFF03;
    static constexpr int kHeight = 19;
    // The framework's fields (pane fields, size); the height is always 19.
    CLCDPaneScrollBarHwF(CDataStream& stream, CHMIPane* parent);
};
