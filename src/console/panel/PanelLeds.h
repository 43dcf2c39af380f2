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
