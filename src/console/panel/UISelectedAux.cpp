/*
 * Keeps the selected AUX or MTX bus and the sends on fader switch, and tells the joined listeners
 * when they change. A bus key without shift just records a pending target, which OnPeriodical
 * applies, together with the pair's link state. With shift held, the same key toggles the selected
 * channel's send switch to that bus at once. Bus lamps are not written where the state changes:
 * mLampsDirty asks the tick to recompute them.
 */
#include "console/panel/UISelectedAux.h"

#include <cstdio>

#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/panel/UIPanelChFader.h"
#include "console/widgets/ui/UILEDManager.h"

CUISelectedAux* gUISelectedAux = nullptr;

namespace {

// User parameter 0x1800000E (access switch 14) and 0x1800001A.
constexpr int kUserPrmSofAccess = 14;

// The bus kinds' link switch (parameter 3 of the pair's first bus), send
// switch, section bit and the bit of the lamp pattern.
struct SBusKind {
    int block;
    int sendSwitchPrm;
    int sectionBit;
    int firstLampBit;
    int count;
};
constexpr SBusKind kAuxKind{0x07, 70, 10, 0, kAuxBusCount};
constexpr SBusKind kMtxKind{0x11, 84, 17, 8, kMtxBusCount};

const SBusKind* KindOf(int kind)
{
    return kind == kTargetChAux ? &kAuxKind : kind == kTargetChMtx ? &kMtxKind : nullptr;
}

// Clearing the lowest index bit gives both buses of a pair the same link switch: AUX index 4 and
// AUX index 5 both yield 0x07040003.
PrmId LinkPrmId(const SBusKind& k, int index) { return PrmId((k.block << 24) | ((index & ~1) << 16) | 3); }

// The panel's owner of the AUX and MTX bus keys.
class CSelectedAuxKeys : public CUIPanelKeyOwners {
public:
    void OnSofAuxKey(int index, bool down) override
    {
        if (down && gUISelectedAux) gUISelectedAux->OnBusKey(kTargetChAux, index);
    }
    void OnSofMtxKey(int index) override
    {
        if (gUISelectedAux) gUISelectedAux->OnBusKey(kTargetChMtx, index);
    }
    bool OnUserButton(int index, bool down) override
    {
        return gUIUserButtonKeys && gUIUserButtonKeys->OnUserButtonKey(index, down);
    }
};
CSelectedAuxKeys gSelectedAuxKeys;

}  // namespace

// The anchor is built on first use, so a listener constructed during static initialisation already
// finds a list to join.
CObjAnchor<CUISelAuxListener>& UISelAuxListeners()
{
    static CObjAnchor<CUISelAuxListener> anchor;
    return anchor;
}

CUISelAuxListener::CUISelAuxListener() { UISelAuxListeners().AddTail(this); }

CUISelAuxListener::~CUISelAuxListener() { UISelAuxListeners().Remove(this); }

CUICtrlLockUser& UISofLock()
{
    static CUICtrlLockUser lock(UserPrmId(kUserPrmSofAccess));
    return lock;
}

CUISelectedAux::CUISelectedAux()
    : CUIGlobalKeyHandler(-1),
      CHMIPeriodical(true),
      mLinkListener(this),
      mSelChListener(this, gSelTargetCh),
      mShiftListener(this),
      mSendDraw(gSelTargetCh)
{
    SetPeriod(kTickMs);
}

CUISelectedAux::~CUISelectedAux() = default;

void CUISelectedAux::Start()
{
    // Runs one tick by hand, so AUX index 0 is selected before Start returns and not a period
    // later.
    mPending = CTargetCh(kTargetChAux, 0);
    OnPeriodical();
    mLampsDirty = true;
    mUserListener.SetPrm(UserPrmId(kUserPrmMainFaderSofMaster));
}

bool CUISelectedAux::OnKeyDown(int code)
{
    if (code != kSofKey) return false;
    SetSendsOnFader(!mSendsOnFader, 0);
    return true;
}

bool CUISelectedAux::SetSendsOnFader(bool on, int arg)
{
    if (CUICtrlLock::CheckLocked(UISofLock()) || on == mSendsOnFader) return false;
    // The new state must be stored before WriteSofState, which reads it to choose between a bus
    // number and -1.
    mSendsOnFader = on;
    if (gHMILEDManager) gHMILEDManager->SetOnOff(kSofLed, on);
    WriteSofState(arg);
    mLampsDirty = true;
    if (gPanelReplicaView) gPanelReplicaView->ShowSendsOnFader(on);
    Tell([](CUISelAuxListener* l) { l->OnSelAuxChanged(); });
    return true;
}

void CUISelectedAux::WriteSofState(int arg)
{
    int value = -1;
    // AUX and MTX share one number range: AUX index 2 is written as 2, MTX index 2 as 10. The
    // value stays -1 while sends on fader is off or no bus is selected.
    if (mSendsOnFader && !mBus.IsNone()) value = mBus.GetKind() == kTargetChAux ? mBus.GetIndex() : mBus.GetIndex() + 8;
    if (gLocalSysPrmRW) gLocalSysPrmRW->Set(SysPrmId(kSysPrmSendsOnFader), value);  // checked, sent, clamped
    Tell([arg](CUISelAuxListener* l) { l->OnSendsOnFaderChanged(arg); });
}

bool CUISelectedAux::IsShiftHeld() { return gUIKeyManager && (gUIKeyManager->GetModifierBits() & kUIKeyShiftFlag); }

bool CUISelectedAux::SendSwitchRef(int kind, int n, SPrmRef& ref) const
{
    const SBusKind* k = KindOf(kind);
    if (!k || n < 0 || n >= k->count || !gSelTargetCh || !(gSelTargetCh->GetSectionMask() & (1 << k->sectionBit)))
        return false;
    int element = n;
    // A linked pair is switched through its first bus: with the link on, n = 5 uses element 4, so
    // either key of the pair reaches the same switch.
    if (gCurSceneRW && SPrmRef(LinkPrmId(*k, n)).Get(gCurSceneRW) != 0) element &= ~1;
    ref = gSelTargetCh->GetPrmRef(k->sendSwitchPrm, element);
    return ref.IsValid();
}

void CUISelectedAux::OnBusKey(int kind, int n)
{
    const SBusKind* k = KindOf(kind);
    if (!k || n < 0 || n >= k->count) return;
    if (!IsShiftHeld()) {
        mPending = CTargetCh(kind, n);
        // Set even when the pressed bus is already selected, so the next tick still sends
        // OnSelAuxUpdate although the pending target equals the current one.
        mChanged = true;
        mKeyPressed = true;
        return;
    }
    SPrmRef ref;
    if (!SendSwitchRef(kind, n, ref)) return;
    mSendDraw.mServer = gSelTargetCh;
    mSendDraw.mBusNumber = n;
    mSendDraw.mName = kind == kTargetChAux ? "AUX" : "MTX";
    mSendDraw.mSuffix = "SEND";
    CUICtrlLockTargetCh lock(gSelTargetCh, 10, 8);
    // A refusal returns before the toggle, leaving the send switch and the lamps as they were.
    if (CUICtrlLock::CheckLocked(lock)) return;
    mSendDraw.Toggle(ref, nullptr);
    mLampsDirty = true;
}

void CUISelectedAux::CSendSwitchDraw::DrawTitle(CHMIGraphPort& port)
{
    CLCDSubDispDrawSelCh::DrawTitle(port);
    if (mBusNumber < 0) return;
    char number[16];
    // Bus numbers count from 0 inside and from 1 on the display, so index 3 is drawn as 4.
    std::snprintf(number, sizeof number, "%d", mBusNumber + 1);
    port.DrawString(number);
}

// Without a link parameter, as after ClearPrm for a target that is neither AUX nor MTX, the bus
// counts as unlinked.
bool CUISelectedAux::ReadLinked() { return mLinkListener.GetPrmId() > 0 && mLinkListener.GetValue() != 0; }

bool CUISelectedAux::CLinkListener::Update()
{
    const bool changed = CPrmListener::Update();
    // Marked dirty whether or not the value changed. The shift lamps depend on the link, since it
    // decides which send switch each bus of a pair reads.
    mOwner->mLampsDirty = true;
    return changed;
}

void CUISelectedAux::ApplyPending()
{
    // The old kind and link are saved first because the calls at the end compare against them.
    const int oldKind = mBus.GetKind();
    const bool oldLinked = mLinked;
    if (mPending.IsNone())
        mBus.Clear();
    else
        mBus.Select(mPending.GetKind(), mPending.GetIndex());
    mLampsDirty = true;
    if (const SBusKind* k = KindOf(mBus.GetKind())) {
        mLinkListener.SetPrm(LinkPrmId(*k, mBus.GetIndex()));
        (mBus.GetKind() == kTargetChAux ? mLastAux : mLastMtx) = uint8_t(mBus.GetIndex());
    } else {
        mLinkListener.ClearPrm();
    }
    // Has to follow SetPrm, or the link would be read from the previous bus's pair. The listeners
    // are told only after bus and link are both up to date.
    mLinked = ReadLinked();
    Tell([](CUISelAuxListener* l) { l->OnSelAuxChanged(); });
    if (mLinked != oldLinked) Tell([](CUISelAuxListener* l) { l->OnSelAuxLinkChanged(); });
    if (mBus.GetKind() != oldKind) Tell([](CUISelAuxListener* l) { l->OnSelAuxKindChanged(); });
}

void CUISelectedAux::OnPeriodical()
{
    // Stays true when a new bus was applied; otherwise only a bus key press leads to the update
    // below, not a link change alone.
    bool update = true;
    if (!(mPending == static_cast<const CTargetCh&>(mBus))) {
        ApplyPending();
    } else {
        const bool linked = ReadLinked();
        if (linked != mLinked) {
            mLinked = linked;
            Tell([](CUISelAuxListener* l) { l->OnSelAuxLinkChanged(); });
        }
        update = mChanged;
    }
    if (update) {
        mChanged = false;
        Tell([](CUISelAuxListener* l) { l->OnSelAuxUpdate(); });
        // The argument is 0 when a bus key caused this update and 1 when the bus changed some
        // other way.
        if (mSendsOnFader) WriteSofState(!mKeyPressed);
        mKeyPressed = false;
    }
    if (mLampsDirty) RecomputeLamps();
}

void CUISelectedAux::RecomputeLamps()
{
    mLampsDirty = false;
    int32_t previous = mLampPattern;
    int32_t next = 0;
    if (IsShiftHeld()) {
        for (const SBusKind* k : {&kAuxKind, &kMtxKind}) {
            const int kind = k == &kAuxKind ? kTargetChAux : kTargetChMtx;
            for (int n = 0; n < k->count; ++n) {
                SPrmRef ref;
                if (SendSwitchRef(kind, n, ref) && gCurSceneRW && ref.Get(gCurSceneRW) != 0)
                    next |= 1 << (k->firstLampBit + n);
            }
        }
    } else {
        if (const SBusKind* k = KindOf(mBus.GetKind())) next = 1 << (k->firstLampBit + mBus.GetIndex());
        if (mSendsOnFader) {
            // If the bus is unchanged, its lamp would not count as different and would stay
            // steady. For MTX index 1 both patterns are 0x200; clearing the previous one makes bit
            // 9 differ, so the lamp is set to blink.
            if (previous == next) previous = 0;  // sends on fader has just come on
            next |= kSofBit;
        } else if (previous & kSofBit) {
            // Likewise, when sends on fader goes off, the selected bus's lamp is written again and
            // turns from blinking to steady.
            previous = 0;
        }
    }
    mLampPattern = next;
    if (!gHMILEDManager) return;
    for (int bit = 0; bit < 12; ++bit) {
        const int32_t mask = 1 << bit;
        // Writes just the lamps whose bit differs: going from 0x004 to 0x200 switches bit 2 off
        // and bit 9 on.
        if (!((previous ^ next) & mask)) continue;
        const int state = !(next & mask) ? CHMILEDManager::kOff
                          : mSendsOnFader ? CHMILEDManager::kBlink
                                          : CHMILEDManager::kOn;
        gHMILEDManager->SetLED(kFirstAuxLed + bit, state);
    }
}

// Mode 2 or 4 needs the link on and the first bus of the pair selected: with mask bit 1 set,
// linked AUX index 4 gives 2, but index 5 gives 1. An AUX bus without that mask bit gives 6 if the
// selected channel is itself an MTX, otherwise 0.
int CUISelectedAux::GetSendMode() const
{
    if (!gSelTargetCh) return 0;
    const int mask = gSelTargetCh->GetBusSendMask();
    const bool even = (mBus.GetIndex() & 1) == 0;
    if (mBus.GetKind() == kTargetChAux) {
        if (mask & (1 << 1)) return mLinked && even ? 2 : 1;
        return gSelTargetCh->GetKind() == kTargetChMtx ? 6 : 0;
    }
    if (mBus.GetKind() == kTargetChMtx && (mask & (1 << 2))) return mLinked && even ? 4 : 3;
    return 0;
}

// The index alone does not tell AUX from MTX: index 2 of either kind returns 2. It is -1 while
// sends on fader is off.
int CUISelectedAux::GetSofBusIndex() const { return mSendsOnFader ? mBus.GetIndex() : -1; }

bool CUISelectedAux::IsMainFaderSofMaster() const
{
    // The user setting counts only once the listener has a parameter, which Start gives it.
    return mSendsOnFader && mUserListener.GetPrmId() > 0 && mUserListener.GetValue() != 0;
}

void CreateUISelectedAux()
{
    if (!gUISelectedAux) gUISelectedAux = new CUISelectedAux;
}

// The returned object is static and outlives gUISelectedAux; while that pointer is null, its AUX
// and MTX keys do nothing.
CUIPanelKeyOwners& SelectedAuxKeys() { return gSelectedAuxKeys; }

void DestroyUISelectedAux()
{
    delete gUISelectedAux;
    gUISelectedAux = nullptr;
}

CUIFKeyCmdrSwitchAuxMtx::CUIFKeyCmdrSwitchAuxMtx() : CTargetChListener(gSelTargetCh) {}

CUIFKeyCmdrSwitchAuxMtx::CUIFKeyCmdrSwitchAuxMtx(CDataStream& stream)
    : CLCDFKeyCmdr(stream), CTargetChListener(gSelTargetCh)
{
}
