// A strip handler that makes itself the current SEL, SOLO and MUTE handler
// for its life and counts the passes over the strips each kind asks of it (a
// pass is counted at strip 0).
#pragma once

#include "console/widgets/ui/UIPanelHandlers.h"
#include "support/ScopedGlobal.h"

namespace test {

struct SPanelLedRefreshCounts {
    int sel = 0;
    int solo = 0;
    int mute = 0;
};

class StripLedCounter : public CUIPanelChStripHandler {
public:
    void UpdateSelLed(int strip) override { counts.sel += strip == 0; }
    void UpdateSoloLed(int strip) override { counts.solo += strip == 0; }
    void UpdateMuteLed(int strip) override { counts.mute += strip == 0; }

    SPanelLedRefreshCounts counts;

private:
    ScopedGlobal<CUIPanelChSelHandler*> mSel{gCurPanelChSelHandler, this};
    ScopedGlobal<CUIPanelChSoloHandler*> mSolo{gCurPanelChSoloHandler, this};
    ScopedGlobal<CUIPanelChMuteHandler*> mMute{gCurPanelChMuteHandler, this};
};

}  // namespace test
