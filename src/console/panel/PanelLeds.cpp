/*
 * Passes lamp refreshes on to whichever select, solo and mute handlers are current, and tells
 * whether the panel blackout darkens a lamp group. Blackout parameters are read on each question
 * and not cached, so a lamp follows a blackout change when it is next set.
 */
#include "console/panel/PanelLeds.h"

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

template <class H>
void UpdateLeds(H* handler, int strip)
{
    if (!handler) return;
    if (strip >= 0) {
        // A strip at or past the model's count is dropped, so a handler is asked only for strips
        // the model has.
        if (strip < ModelConfig().GetStripCount()) handler->UpdateLed(strip);
        return;
    }
    const int strips = ModelConfig().GetStripCount();
    for (int s = 0; s < strips; ++s) handler->UpdateLed(s);
}

}  // namespace

void UpdatePanelSelLeds(int strip) { UpdateLeds(gCurPanelChSelHandler, strip); }
void RefreshPanelSoloLeds(int strip) { UpdateLeds(gCurPanelChSoloHandler, strip); }
void RefreshPanelMuteLeds(int strip) { UpdateLeds(gCurPanelChMuteHandler, strip); }

bool IsPanelLampDark(int group)
{
    CPrmRW* sys = gLocalSysPrmRW;
    if (!sys || sys->Get(SysPrmId(kSysPrmLedBlackout)) == 0 || sys->Get(SysPrmId(kSysPrmLedBlackoutEnable)) == 0)
        return false;
    // Group -1 lies outside 0 to 3, so it is dark without an exclude option being read; group 2 is
    // dark only while element 2 reads 0.
    const bool excludable = group >= kPanelLampLayer && group <= kPanelLampSel;
    return !excludable || sys->Get(SysPrmId(kSysPrmLedBlackoutParts, 0, group)) == 0;
}

void RefreshAllPanelStrips()
{
    UpdatePanelSelLeds(-1);
    RefreshPanelSoloLeds(-1);
    RefreshPanelMuteLeds(-1);
}

void RefreshAllPanelLamps()
{
    if (gUILEDManager) gUILEDManager->ShowAll();
    RefreshAllPanelStrips();
}
