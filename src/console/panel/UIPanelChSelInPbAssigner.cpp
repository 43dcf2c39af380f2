/*
 * Lets the SEL keys patch one output into input channels. It keeps no copy of the patching: lamps
 * and key presses read the channel's source from the current scene, and the listeners made in the
 * constructor bring each change back to RefreshLeds. Only mValue, the output's source number, is
 * state of its own.
 */
#include "console/panel/UIPanelChSelInPbAssigner.h"

#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace {

PrmId InPbSourceId(int channel) { return ScenePrmId::Make(kPrmBlockInPb, channel, 0, kPbPrmSource); }

}  // namespace

CUIPanelChSelInPbAssigner::CUIPanelChSelInPbAssigner()
{
    // Owned by mSelAsgn, which deletes them with itself.
    for (int i = 0; i < kInputChannelCount; ++i) {
        auto* channel = new CPrmListenerSub(&mSelAsgn);
        channel->InitPrm(InPbSourceId(i));
        channel->RefreshCache();
    }
}

int CUIPanelChSelInPbAssigner::ChannelSource(int channel)
{
    return gCurSceneRW ? gCurSceneRW->Get(InPbSourceId(channel)) : -1;
}

void CUIPanelChSelInPbAssigner::SetDestination(int value)
{
    mValue = value;
    RefreshLeds(-1);
}

void CUIPanelChSelInPbAssigner::UpdateLed(int strip)
{
    if (gCurPanelChSelHandler != this || !gPanelReplicaView) return;
    const CUIPanelChStrip* s = gUIPanelLayer ? gUIPanelLayer->GetStrip(strip) : nullptr;
    // An unpatched channel reads -1, as does a missing scene, so without the mValue test a
    // destination of -1 would light those strips.
    const bool fed = s && s->GetKind() == kTargetChCh && mValue >= 0 && ChannelSource(s->GetIndex()) == mValue;
    gPanelReplicaView->SetChSelLED(strip, fed ? CUIPanelChSelAssigner::kAssignedLamp : 0);
}

void CUIPanelChSelInPbAssigner::OnPress(int strip)
{
    const CUIPanelChStrip* s = gUIPanelLayer ? gUIPanelLayer->GetStrip(strip) : nullptr;
    if (s && s->HasChannel()) AssignTarget(*s, false);
}

void CUIPanelChSelInPbAssigner::RefreshLeds(int strip)
{
    if (gCurPanelChSelHandler == this) UpdatePanelSelLeds(strip);
}

void CUIPanelChSelInPbAssigner::AssignTarget(const CTargetCh& channel, bool /*same*/)
{
    if (gUICtrl && CUICtrlLock::CheckLocked(gUICtrl->userLock[SUICtrlGlobals::kLockFunction1])) return;
    if (channel.GetKind() != kTargetChCh || !gCurSceneRW) return;
    const int i = channel.GetIndex();
    if (i < 0 || i >= kInputChannelCount) return;
    // The key toggles: with mValue 5, a channel on source 3 is moved to 5, and a channel already
    // on 5 gets -1.
    gCurSceneRW->SetChecked(InPbSourceId(i), ChannelSource(i) == mValue ? -1 : mValue, kPrmWriteEdit);
}
