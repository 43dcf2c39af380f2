/*
 * Keeps a cache of which channels belong to the edited group and shows it on the SEL lamps. A key
 * press writes only the scene parameter; the notifier's next flush reads the assignments into the
 * cache, and a difference schedules the lamps. Lamp refreshes use the cache, while presses read
 * the scene itself. The DCA variant treats the strip of the DCA being edited apart and leaves the
 * others to the base class.
 */
#include "console/panel/UIGrpAsgnSelChHandler.h"

#include "console/hmi/window/HMIWindow.h"
#include "console/panel/PanelLeds.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/widgets/ui/ModelConfig.h"

CUIGrpAsgnSelChHandler::CUIGrpAsgnSelChHandler(CTargetChServer* group)
    : CTargetChListener(group), CUIPanelLayerListener(gUIPanelLayer)
{
    SetPeriod(kPanelLampDelayMs);
    Stop();
    // Told on every flush of its notifier, whatever changed.
    AttachToAnchor(GetNotifier());
}

uint8_t* CUIGrpAsgnSelChHandler::CacheOf(int kind, int& count)
{
    // Each count must equal the length of its array, since RefreshAll and IsMember take it as the
    // bound. Other kinds, DCAs among them, get null and 0.
    switch (kind) {
    case kTargetChCh: count = 32; return mCh;
    case kTargetChAux: count = 8; return mAux;
    case kTargetChMain: count = 2; return mMain;
    case kTargetChMtx: count = 4; return mMtx;
    case kTargetChMainC: count = 1; return mMainC;
    default: count = 0; return nullptr;
    }
}

bool CUIGrpAsgnSelChHandler::RefreshAll()
{
    // Without an assignment function or a scene the cache stays as it is and reports no change.
    if (!mAssign || !gCurSceneRW) return false;
    bool changed = false;
    for (int kind : {kTargetChCh, kTargetChAux, kTargetChMain, kTargetChMtx, kTargetChMainC}) {
        int count = 0;
        uint8_t* cache = CacheOf(kind, count);
        for (int i = 0; i < count; ++i) {
            PrmId prm = kNoPrmId;
            if (!mAssign(CTargetCh(kind, i), prm)) continue;
            // Reduced to 0 or 1, so two different nonzero values do not count as a change.
            const uint8_t member = gCurSceneRW->Get(prm) != 0 ? 1 : 0;
            // The loop does not stop at the first difference, because the remaining entries still
            // have to be stored.
            changed |= cache[i] != member;
            cache[i] = member;
        }
    }
    return changed;
}

bool CUIGrpAsgnSelChHandler::IsMember(const CTargetCh& channel) const
{
    int count = 0;
    const uint8_t* cache = const_cast<CUIGrpAsgnSelChHandler*>(this)->CacheOf(channel.GetKind(), count);
    const int i = channel.GetIndex();
    return cache && i >= 0 && i < count && cache[i] != 0;
}

CUIPanelChStrip* CUIGrpAsgnSelChHandler::StripOf(int strip)
{
    CUIPanelChStrip* s = gUIPanelLayer ? gUIPanelLayer->GetStrip(strip) : nullptr;
    return s && s->HasChannel() ? s : nullptr;
}

void CUIGrpAsgnSelChHandler::SetSelLed(int strip, int state)
{
    // A press or timer of a handler that is no longer current must not overwrite the lamps of the
    // one that is.
    if (gCurPanelChSelHandler == this && gPanelReplicaView) gPanelReplicaView->SetChSelLED(strip, state);
}

void CUIGrpAsgnSelChHandler::UpdateLed(int strip)
{
    const CUIPanelChStrip* s = StripOf(strip);
    SetSelLed(strip, s && IsMember(*s) ? 2 : 0);
}

void CUIGrpAsgnSelChHandler::OnPress(int strip)
{
    // The lock is asked before anything is looked up or written.
    if (mLock && CUICtrlLock::CheckLocked(*mLock)) return;
    const CUIPanelChStrip* s = StripOf(strip);
    PrmId prm = kNoPrmId;
    if (!s || !mAssign || !gCurSceneRW || !mAssign(*s, prm)) return;
    // Toggles from the scene's value and not the cache, which may lag until the next flush. Any
    // nonzero value becomes 0, and 0 becomes 1.
    gCurSceneRW->SetChecked(prm, gCurSceneRW->Get(prm) != 0 ? 0 : 1, kPrmWriteEdit);
}

void CUIGrpAsgnSelChHandler::RefreshLeds(int strip)
{
    if (strip >= 0) {
        UpdateLed(strip);
        return;
    }
    const int strips = ModelConfig().GetStripCount();
    for (int s = 0; s < strips; ++s) UpdateLed(s);
}

void CUIGrpAsgnSelChHandler::OnTargetChChanged()
{
    // The result is ignored: the lamps are scheduled for a new group even if its members are the
    // same, as the DCA variant's steady lamp may move to another strip.
    RefreshAll();
    ScheduleLamps();
}

void CUIGrpAsgnSelChHandler::ScheduleLamps()
{
    if (IsRunning()) return;
    Register(false);
    SetPeriodAndRestart(kPanelLampDelayMs);
}

void CUIGrpAsgnSelChHandler::OnPeriodical()
{
    // Stopped first, so a change during the refresh can schedule another one.
    Stop();
    Unregister();
    RefreshLeds(-1);
}

// ---- DCA

bool CUIDcaGrpAsgnSelChHandler::IsEditedDca(int strip) const
{
    const CUIPanelChStrip* s = StripOf(strip);
    const CTargetChServer* group = GetServer();
    // Both kind and index must match, since an input channel can have the same index as the DCA.
    return s && group && s->GetKind() == kTargetChDca && s->GetIndex() == group->GetIndex();
}

void CUIDcaGrpAsgnSelChHandler::UpdateLed(int strip)
{
    if (IsEditedDca(strip))
        SetSelLed(strip, 1);
    else
        CUIGrpAsgnSelChHandler::UpdateLed(strip);
}

void CUIDcaGrpAsgnSelChHandler::OnPress(int strip)
{
    // The press ends here even without a popup, so the edited DCA is never toggled as a member of
    // itself.
    if (IsEditedDca(strip)) {
        if (mPopup) mPopup->RequestClose();
        return;
    }
    CUIGrpAsgnSelChHandler::OnPress(strip);
}
