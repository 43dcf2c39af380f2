// What the panel's panes hand on to the host: the keys of the panel and of
// the computer keyboard (as host key words), the LCD's mouse, fader moves,
// the scroll wheel and the fader home command.  The application's glue
// installs itself at start-up; while none is installed the panes' input goes
// nowhere.  Main thread only.
#pragma once

#include "host/core/Hook.h"

class CPanelGlue {
public:
    virtual ~CPanelGlue() = default;

    virtual void OnHostKeyDown(int word) = 0;
    virtual void OnHostKeyUp(int word) = 0;
    // A press or release of the LCD pane at (x, y) of the LCD.
    virtual void LcdMousePress(int x, int y) = 0;
    virtual void LcdMouseRelease(int x, int y) = 0;
    // Panel strip `strip`'s fader moved to `position` (0-255).
    virtual void PanelFaderMoved(int strip, int position) = 0;
    // The wheel turned by `delta` (120 a detent).
    virtual void PanelWheel(int delta) = 0;
    // Panel strip `value`'s fader is sent to its home position.
    virtual void PanelPostStripCommand(int value) = 0;
    // The ONLINE key was clicked: going online, or offline when not offline.
    virtual void OnlineKeyClicked() {}
};

extern Hook<CPanelGlue*> gPanelGlue;
