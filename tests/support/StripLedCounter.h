// A strip handler that makes itself the current SEL, SOLO and MUTE handler
// and counts the passes over the strips each kind asks of it (a pass is
// counted at strip 0).
#pragma once

#include "console/widgets/ui/UIPanelHandlers.h"

namespace test {

struct SPanelLedRefreshCounts {
    int sel = 0;
    int solo = 0;
    int mute = 0;
};

class StripLedCounter : public CUIPanelChStripHandler {
public:
    StripLedCounter()
    {
        gCurPanelChSelHandler = this;
        gCurPanelChSoloHandler = this;
        gCurPanelChMuteHandler = this;
    }
    void UpdateSelLed(int strip) override { counts.sel += strip == 0; }
    void UpdateSoloLed(int strip) override { counts.solo += strip == 0; }
    void UpdateMuteLed(int strip) override { counts.mute += strip == 0; }

    SPanelLedRefreshCounts counts;
};

}  // namespace test
