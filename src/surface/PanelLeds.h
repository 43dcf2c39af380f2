// Refreshing the panel's select, solo and mute LEDs.
#pragma once

// stand-in: the panel strip handlers are not built yet; each call is only
// counted (strip -1 = every strip).
void UpdatePanelSelLeds(int strip);
void RefreshPanelSoloLeds(int strip);
void RefreshPanelMuteLeds(int strip);

struct SPanelLedRefreshCounts {
    int sel = 0;
    int solo = 0;
    int mute = 0;
};
SPanelLedRefreshCounts& GetPanelLedRefreshCounts();
