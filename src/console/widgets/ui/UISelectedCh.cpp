/*
 * Holds the selected channel and applies selections late: Select only stores the target in
 * mPending and starts the timer, and OnPeriodical makes it current. A newer request before the
 * tick takes the place of the older one. After applying, the tick may also open the channel
 * display, if the caller asked for it.
 */
#include "console/widgets/ui/UISelectedCh.h"

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"

CUISelectedCh* gUISelectedCh = nullptr;

namespace {
// Windows with this flag keep the channel display shut on a selection.
constexpr int kWinFlagNoChDisplay = 64;
}  // namespace

CUISelectedCh::CUISelectedCh() : CUIGlobalKeyHandler(kUIKeyTouchSelect)
{
    SetPeriod(1);
    Stop();
}

bool CUISelectedCh::Normalize(int& kind, int& index) const
{
    switch (kind) {
    case kTargetChAux:
        // An AUX index of -1 is refused here, while the other listed kinds leave the index check
        // to CTargetCh.
        if (index == -1) break;
        [[fallthrough]];
    case kTargetChCh:
    case kTargetChMain:
    case kTargetChMtx:
    case kTargetChMainC: return CTargetCh::Normalize(kind, index);
    default: break;
    }
    kind = kTargetChNone;
    index = -1;
    return false;
}

void CUISelectedCh::UpdateOffsets()
{
    CTargetChServer::UpdateOffsets();
    // Index 5 is odd: unlinked, both offsets are 1; linked, mRightOfPair is 0 and mLinkedOrOdd 1.
    // Index 4 gives 0 and 0 unlinked, 0 and 1 linked.
    const int odd = GetIndex() & 1;
    mOdd.SetOffset(odd);
    const bool linked = IsStereoLinked();
    mRightOfPair.SetOffset(linked ? 0 : odd);
    mLinkedOrOdd.SetOffset(linked ? 1 : odd);
}

bool CUISelectedCh::Select(int kind, int index)
{
    mPending.Select(kind, index);
    CHMIPeriodical::Start();  // applied at the next tick
    return true;
}

bool CUISelectedCh::SelectWithDisplay(int kind, int index, bool follow)
{
    // Stays set until the tick, even if a plain Select follows.
    if (Select(kind, index) && follow) mFollowDisplay = true;
    return true;
}

bool CUISelectedCh::SelectNext(bool follow)
{
    // Steps from the applied channel, not from mPending. Past the last index the ring goes CH,
    // AUX, MTX, MAIN and back to CH; any other kind also enters at CH.
    int kind = GetKind(), index = GetIndex() + 1;
    if (index >= GetChCount(kind)) {
        switch (kind) {
        case kTargetChCh: kind = kTargetChAux; break;
        case kTargetChAux: kind = kTargetChMtx; break;
        case kTargetChMtx: kind = kTargetChMain; break;
        default: kind = kTargetChCh; break;
        }
        index = 0;
    }
    return SelectWithDisplay(kind, index, follow);
}

bool CUISelectedCh::SelectPrevious(bool follow)
{
    int kind = GetKind(), index = GetIndex() - 1;
    if (index < 0) {
        switch (kind) {
        case kTargetChMain: kind = kTargetChMtx; break;
        case kTargetChMtx: kind = kTargetChAux; break;
        case kTargetChAux: kind = kTargetChCh; break;
        default: kind = kTargetChMain; break;
        }
        // Going backwards enters the previous kind at its last channel.
        index = GetChCount(kind) - 1;
    }
    return SelectWithDisplay(kind, index, follow);
}

void CUISelectedCh::Start()
{
    CHMIPeriodical::Stop();
    // Applied at once, without the timer, and mPending is set to match.
    CTargetCh::Select(kTargetChCh, 0);
    mPending = CTargetCh(kTargetChCh, 0);
    Join();
}

bool CUISelectedCh::OnKeyAction(int)
{
    mTouchSelect = !mTouchSelect;
    if (gHMILEDManager) gHMILEDManager->SetOnOff(kTouchSelectLed, mTouchSelect);
    return true;
}

void CUISelectedCh::OnPeriodical()
{
    // Stopped before selecting, so a Select made in response can start the timer again.
    CHMIPeriodical::Stop();
    CTargetCh::Select(mPending.GetKind(), mPending.GetIndex());
    if (!mFollowDisplay) return;
    mFollowDisplay = false;
    CLCDWindowGroup* windows = GetLCDWindowGroup();
    // If the applied channel differs from the requested one, the display stays as it is.
    if (!windows || !(static_cast<const CTargetCh&>(*this) == mPending)) return;
    if (!gLocalUsrPrmRW || gLocalUsrPrmRW->Get(UserPrmId(kUserPrmChDisplayWithSelect)) == 0) return;
    if (windows->AnyWindowHasFlags(kWinFlagNoChDisplay)) return;
    windows->ShowChDisplayForSelect();
}

void CreateUISelectedCh()
{
    // An already installed channel server is kept, and gUISelectedCh then stays null.
    if (gSelTargetCh) return;
    gUISelectedCh = new CUISelectedCh;
    gSelTargetCh = gUISelectedCh;
}

void DestroyUISelectedCh()
{
    if (!gUISelectedCh) return;
    // Cleared before the delete, and only if it still points to this object.
    if (gSelTargetCh == gUISelectedCh) gSelTargetCh = nullptr;
    delete gUISelectedCh;
    gUISelectedCh = nullptr;
}
