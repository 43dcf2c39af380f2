/*
 * Ties the SEL lamps and keys to one parameter's value. RefreshAssigned turns the owner listener's
 * value into mAssigned; UpdateLed and OnPress work from that copy, so it has to be refreshed
 * before the lamps are drawn.
 */
#include "console/panel/UIPanelChSelAssigner.h"

#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"

void CUIPanelChSelAssigner::RefreshAssigned()
{
    mAssigned = mOwnerListener ? ValueToCh(mOwnerListener->GetValue()) : CTargetCh();
}

void CUIPanelChSelAssigner::UpdateLed(int strip)
{
    if (!IsCurrent() || !gPanelReplicaView) return;
    CUIPanelChStrip* s = gUIPanelLayer ? gUIPanelLayer->GetStrip(strip) : nullptr;
    const bool lit = s && s->HasChannel() && !mAssigned.IsNone() && s->Matches(mAssigned);
    gPanelReplicaView->SetChSelLED(strip, lit ? kAssignedLamp : 0);
}

void CUIPanelChSelAssigner::OnPress(int strip)
{
    CUIPanelChStrip* s = gUIPanelLayer ? gUIPanelLayer->GetStrip(strip) : nullptr;
    if (!s || !s->HasChannel()) return;
    bool same = false;
    // The main strip leaves same false and may return a substitute for its own channel.
    const CTargetCh pressed = s->ConvertTarget(mAssigned, same);
    AssignCh(pressed, same);
}

void CUIPanelChSelAssigner::RefreshLeds(int strip)
{
    RefreshAssigned();
    if (IsCurrent()) UpdatePanelSelLeds(strip);
}
