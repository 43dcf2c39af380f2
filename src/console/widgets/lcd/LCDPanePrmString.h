// Text panes: a fixed text in the LCD label style, and the pane that gives
// its window the title named in the window's script.
#pragma once

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"

class CLCDPanePrmString : public CHMIPane {
public:
    // Pane fields (int16 x, y), then a text reference.
    CLCDPanePrmString(CDataStream& stream, CHMIPane* parent);

    // The text at the pen in the LCD label style.
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const char* text)
    {
        w.Point(position).Ref(text);
    }
};

// Sets its window's title while the window is built and draws the window's
// background again; the pane itself draws nothing.
class CLCDPaneWinTitleChanger : public CHMIPane {
public:
    // Pane fields (int16 x, y), then the title's text reference.
    CLCDPaneWinTitleChanger(CDataStream& stream, CHMIPane* parent);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const char* title)
    {
        w.Point(position).Ref(title);
    }
};
