// The scroll frame whose title is a draw script and whose title bar is drawn
// last, over the body; the script sets the title bar's height and the gap
// under it.
#pragma once

#include <cstdint>

#include "console/widgets/lcd/LCDPaneScrollFrame.h"

class CLCDPaneScrollFrameTSH : public CLCDPaneScrollFrameTS {
public:
    static constexpr int kTitleBarHeight = 16;  // the list frames' usual title bar

    // The base's fields, then the title bar's height and the gap (signed bytes).
    CLCDPaneScrollFrameTSH(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const uint8_t* title,
                            int titleBar, int gap)
    {
        CLCDPaneScrollFrameTS::WriteScript(w, position, size, title);
        w.I8(static_cast<int8_t>(titleBar)).I8(static_cast<int8_t>(gap));
    }
};
