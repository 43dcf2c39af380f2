/*
 * Counts LED refresh requests by kind in one shared record; the strip number is ignored.
 */
#include "surface/PanelLeds.h"

SPanelLedRefreshCounts& GetPanelLedRefreshCounts()
{
    static SPanelLedRefreshCounts counts;
    return counts;
}

void UpdatePanelSelLeds(int) { ++GetPanelLedRefreshCounts().sel; }
void RefreshPanelSoloLeds(int) { ++GetPanelLedRefreshCounts().solo; }
void RefreshPanelMuteLeds(int) { ++GetPanelLedRefreshCounts().mute; }
