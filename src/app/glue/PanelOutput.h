// What the console software shows on the panel replica: fader positions,
// key lamps, the strip frame's layout, the sends-on-fader buttons frame and
// redraws of single panes, all by pane and control id.  Each does nothing
// while there is no main frame or no panel.  Main thread only.
#pragma once

#include "host/draw/LGeometry.h"

// Panel control 10000 + strip takes the position.
void SetPanelFader(int strip, int position);
// LED `led` of the LED table: control 11000 + its table value takes the
// state; an LED not in the table does nothing.  While the panel blackout
// darkens its group (the layer keys', or any other LED's) it shows off.
// The select, solo and mute lamps below do the same for their groups.
void SetPanelLED(int led, int state);
// The state last set for an LED (0 to 75; 0 for others), dark or not.
int PanelLedState(int led);
// The table value of an LED (0 to 803), or -1 when it has none.
int PanelLedTableValue(int led);
// Controls 11100 + strip (then pane 4000 + strip is updated), 11200 + strip
// and 11300 + strip.
void SetPanelChSelLED(int strip, int state);
void SetPanelChSoloLED(int strip, int state);
void SetPanelChMuteLED(int strip, int state);
// The strip frame (pane 1001) takes the layout mode.
void SetPanelStripFrameMode(int mode);
// On: buttons frame 1004 in place of 1003; off: the other way round.
void SetPanelSendsOnFader(bool on);
// The pane with that id redraws itself.
void UpdatePanelPane(int paneId);
// Panes 2000-2002, 5000-5024, then 1002.
void UpdatePanelLayerPanes();
// Pane 3000 + strip.
void UpdatePanelStripPane(int strip);
// That rectangle of the pane (the emulated LCD's host pane) when it exists.
void InvalidateLCDRect(int paneId, const LRect& rect);
