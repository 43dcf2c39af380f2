// Refreshing the panel's select, solo and mute lamps: the current handler of
// the kind shows the lamp of one strip, or of every strip below the model's
// strip count for -1.  Nothing while the kind has no current handler.
#pragma once

// A handler's lamps follow a change after this delay (each handler has its
// own lamp timer).
inline constexpr int kPanelLampDelayMs = 10;

void UpdatePanelSelLeds(int strip);
void RefreshPanelSoloLeds(int strip);
void RefreshPanelMuteLeds(int strip);
// Every strip's SEL, SOLO and MUTE lamp.
void RefreshAllPanelStrips();

// The panel blackout: while the console's backlight is off (system parameter
// 64) with the panel blackout enabled (49), the lamps of the panel are dark
// except the groups its exclude options (50, elements 0-3) keep lit.  The
// LCD is not a lamp.
enum PanelLampGroup : int {
    kPanelLampOther = -1,  // no exclude option keeps these
    kPanelLampLayer = 0,
    kPanelLampMute = 1,
    kPanelLampSolo = 2,
    kPanelLampSel = 3,
};
bool IsPanelLampDark(int group);
// Every lamp shown again (after the blackout changed): the LED manager's and
// the select, solo and mute lamps of every strip.
void RefreshAllPanelLamps();
