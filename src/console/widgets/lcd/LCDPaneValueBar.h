// Horizontal value bars: a bar filled in proportion to the held control's
// value over its background, and the send bars built on it, whose colour
// tells whether the send is on and where it is taken from, with marks at the
// nominal level and another shade above it.  The send bars are dragged with
// the mouse: the bar's width sweeps the whole step range.
#pragma once

#include <cstdint>

#include "console/graph/LCDFrameDraw.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"

class CLCDPaneValueBar : public CHMIPaneCtrlHolder {
public:
    CLCDPaneValueBar(CDataStream& stream, CHMIPane* parent);

    // Both rectangles become the pane's local bounds.
    void ReadRest(CDataStream& stream) override;

    const CHMIRect& GetBarRect() const { return mBarRect; }
    const CHMIRect& GetBarFrameRect() const { return mFrameRect; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

protected:
    const CHMIBitmap* mStrip = nullptr;
    CHMIRect mBarRect;
    CHMIRect mFrameRect;
    uint8_t mFillColor = 0;
    CLCDFrameDraw* mFramePainter = nullptr;
};

class CLCDPaneValueBarH : public CLCDPaneValueBar {
public:
    using CLCDPaneValueBar::CLCDPaneValueBar;

    // The background, then the part right of the value in the fill colour.
    void DrawSelf(CHMIGraphPort& port) override;
    // The frame painter's variant of the style filled into the frame
    // rectangle, or that band of the background strip.
    virtual void DrawBarBackground(CHMIGraphPort& port);
    virtual int GetBarStyle() { return 0; }
};

// The three-variant painter of the send bars.
class CLCDFrmDrawVBarSendH : public CLCDIndexFrmDraw3p {
public:
    using CLCDIndexFrmDraw3p::CLCDIndexFrmDraw3p;
};

// A send bar: inside a light-blue frame, the bar in the variant of its style;
// the range above the nominal level (the second rectangle) in the second
// painter's shades.
class CLCDPaneVBarSendH : public CLCDPaneValueBarH {
public:
    CLCDPaneVBarSendH(CDataStream& stream, CHMIPane* parent);
    // Bar and frame rectangles inset by 2; the second rectangle empty.
    void ReadRest(CDataStream& stream) override;
    void DrawBarBackground(CHMIGraphPort& port) override;

    const CHMIRect& GetUpperRect() const { return mUpperRect; }

protected:
    CLCDFrmDrawVBarSendH mPainter;
    CLCDFrmDrawVBarSendH mUpperPainter;
    CHMIRect mUpperRect;
};

// The send bar as a cursor with mouse dragging.  Its first listener is the
// send's on switch, the second (which passes its changes on) the send point:
// style 0 while the send is off, else 1 for points 1 and 2, 2 for point 3,
// 0 for any other point.
class CLCDCrsVBarSendH : public CLCDPaneVBarSendH,
                         public CLCDCursorFrame,
                         public CLCDMouseTracker,
                         public CPrmListener {
public:
    CLCDCrsVBarSendH(CDataStream& stream, CHMIPane* parent);

    int GetBarStyle() override;
    // Control with a default: the tracking ends; else the value is kept as the start.
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;

    // The control's value is set through the holder (CHMICtrlHolder::SetValue);
    // the listener part's SetValue writes the send switch.
    CPrmListener& GetSwitchListener() { return *this; }
    CPrmListener& GetPointListener() { return mPoint; }

    using CHMIPane::Draw;
    using CHMIPane::GetId;

protected:
    // The split between the nominal range and the range above it: the second
    // rectangle from the split to the bar's right edge, the first painter's
    // frame up to it.
    void SetSplit(int x);
    // Two short marks at the split above and below the bar.
    void DrawSplitMarks(CHMIGraphPort& port, int top1, int top2, int bottom1, int bottom2);

    CPrmListener mPoint;
    int32_t mStart = 0;
};

// 132 x 14, split at 98.
class CLCDCrsVBarSendHM : public CLCDCrsVBarSendH {
public:
    CLCDCrsVBarSendHM(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawBarBackground(CHMIGraphPort& port) override;
};

// 68 x 12, split at 49.
class CLCDCrsVBarSendHS : public CLCDCrsVBarSendH {
public:
    CLCDCrsVBarSendHS(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    void DrawBarBackground(CHMIGraphPort& port) override;
};
