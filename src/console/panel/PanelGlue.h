// What the panel's panes hand on: the fader moves, the LCD's mouse, the
// scroll wheel and the fader home command stay in the panel and reach the
// console software here; the keys of the panel and of the computer keyboard
// (as host key words) and the ONLINE key's click go up to the application
// through gPanelGlue, which the start-up installs (while none is installed
// they go nowhere).  Main thread only.
#pragma once

#include <cstddef>

#include "host/core/Hook.h"

class CPanelGlue {
public:
    virtual ~CPanelGlue() = default;

    virtual void OnHostKeyDown(int word) = 0;
    virtual void OnHostKeyUp(int word) = 0;
    // The ONLINE key was clicked: going online, or offline when not offline.
    virtual void OnlineKeyClicked() {}
};

extern Hook<CPanelGlue*> gPanelGlue;

// The emulated LCD's mouse becomes the HMI layer's current mouse (the first
// step of the console's start-up).
void MakeLCDMouseCurrent();
// The LCD mouse's position becomes (x, y) of the LCD, and it updates.
void LcdMouseAt(int x, int y);
// LcdMouseAt, then button 0 goes down (up).
void LcdMousePress(int x, int y);
void LcdMouseRelease(int x, int y);

// The panel's panes exist: the bus lamps are to be computed again, the panel
// layer shows its first layer and every lamp is shown.
void PanelCreated();
// Panel strip `strip`'s on-screen fader moved to `position` (0-255): to the
// panel fader table, kPanelFaderUnityCatch as kPanelFaderUnity.
void PanelFaderMoved(int strip, int position);
// While there is an encoder handler: a turn of encoder 6 by delta / 120
// (`delta` is 120 a detent).
constexpr int kWheelEncoder = 6;
void PanelWheel(int delta);
// The strip command: panel strip `value`'s fader goes home.
void PanelPostStripCommand(int value);
// The title of strip group `index` from the current fader handler (two lines
// split by a carriage return); empty without one.
void GetPanelGroupTitle(int index, char* buffer, size_t size);
