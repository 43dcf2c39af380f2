/*
 * Turns pending console levels into displayed ones and binds listeners to the meters they follow.
 * A stored code waits in the meter until a Tick applies it; that Tick also ages the over and peak
 * holds, marks a notification when something visible changed, and last lets the display level
 * fall. A listener adds its offset to its index to find a slot and binds the meter there. Joining
 * or leaving a meter's pane list goes through UpdateActivity, which switches the meter on or off
 * and resets it, so moving an offset can restart several meters.
 */
#include "console/widgets/meters/LevelMeter.h"

#include <algorithm>

#include "console/widgets/meters/LevelMeterManager.h"
#include "console/params/id/PrmNames.h"

SLevelMeterSettings gLevelMeterSettings;
bool gAnalyzerPeakHold = false;
CLvMeterOffset gLvMeterOffset1(1);
CLevelMeterListener* gLastLevelMeterListener = nullptr;

namespace {

CObjLinker<CLevelMeterLinker>* LinkerOf(CLevelMeterLinker* l) { return l; }

constexpr int ClampLevel(int level) { return std::clamp(level, 0, kLevelMeterFull); }

}  // namespace

// Built on the first call, so its use does not depend on the order in which globals are
// constructed.
CLevelMeter& GetEmptyLevelMeter()
{
    static CLevelMeter empty(0);
    return empty;
}

// ---- CLevelMeter

CLevelMeter::CLevelMeter(int kindIndex) : mKindIndex(kindIndex) {}

CLevelMeter::~CLevelMeter()
{
    for (CLevelMeterListener* l = mPaneListeners.GetTop(); l;) {
        CLevelMeterListener* following = l->CObjLinker<CLevelMeterListener>::next;
        l->ForgetMeter();
        l = following;
    }
    // The manager's lists reach this meter through its two link members, so both must be unlinked
    // before those members are destroyed.
    if (mManager) {
        if (mActive) mManager->GetActiveList().Remove(&mActiveLink, &LinkerOf);
        if (mInNotifyList) mManager->GetNotifyList().Remove(&mNotifyLink, &LinkerOf);
    }
}

void CLevelMeter::Update() { SetLevel(mPending.load(std::memory_order_relaxed)); }

// The subtraction is done in int and floored at 0: a display of 500 less 1024 ends at 0 instead of
// wrapping to 65012.
void CLevelMeter::Decay() { mDisplay = static_cast<uint16_t>(std::max(0, mDisplay - mFallRate)); }

void CLevelMeter::SetLevel(int level)
{
    level = ClampLevel(level);
    mLevel = static_cast<uint16_t>(level);
    // An inactive meter only records its level. On an active one, a level at or below the display
    // leaves the bar to Decay, so the display rises at once and falls gradually.
    if (!mActive || level <= mDisplay) return;
    mDisplay = mShown = static_cast<uint16_t>(level);
    if (IsPeakHoldOn() && level > mPeak) {
        mPeak = static_cast<uint16_t>(level);
        mPeakTimer = 0;
    }
    if (!mOver && IsOver()) {
        mOver = true;
        mOverTimer = 0;
        // With a steady full-scale signal the over state can return after its hold ran out while
        // the shown level equals the notified one; without this flag Tick would not report it.
        mChanged = true;
    }
}

bool CLevelMeter::IsOver() const { return mLevel >= gLevelMeterSettings.mOverThreshold; }

// Code 2 becomes 2 * 32 + 33 = 97 and code 1023 becomes exactly 32769. Only the newest code stored
// between two ticks is applied.
void CLevelMeter::SetConsoleLevel(uint32_t code)
{
    mPending.store(LevelMeterLevelOfCode(code), std::memory_order_relaxed);
}

void CLevelMeter::Reset()
{
    mOver = false;
    mPeakTimer = mOverTimer = -1;
    const int rest = GetRestLevel();
    mDisplay = mLevel = mPeak = mShown = mNotified = static_cast<uint16_t>(rest);
    // The pending level is overwritten too, otherwise a code from before the reset would come back
    // on a later Update.
    mPending.store(rest, std::memory_order_relaxed);
    // The next two ticks do not call Update; a code that arrives meanwhile stays pending until the
    // third.
    mSkipTicks = 2;
    mChanged = true;
}

void CLevelMeter::ClearPeak()
{
    if (mOver) {
        mOver = false;
        mOverTimer = -1;
        mChanged = true;
    }
    DropPeak();
}

void CLevelMeter::DropPeak()
{
    if (mPeak != 0) {
        mPeak = 0;
        mPeakTimer = -1;
        mChanged = true;
    }
}

void CLevelMeter::Tick(uint32_t nowMs)
{
    if (mSkipTicks == 0)
        Update();
    else
        --mSkipTicks;
    // Read after Update, so an over state that Update has just set is reported in this same tick.
    bool changed = mChanged;
    mChanged = false;
    // Unsigned subtraction survives the wrap of the millisecond counter: 5 - 0xFFFFFFFB gives 10.
    const int dt = static_cast<int>(nowMs - mLastTickMs);
    mLastTickMs = nowMs;
    const int hold = gLevelMeterSettings.mHoldMs;

    // A timer of -1 means nothing is being held, and a hold time of 0 pins the timer at 0 so it
    // never expires. With a 2000 ms hold and ticks 50 ms apart, the tick that starts the timer
    // already counts 50 and the 40th clears the state.
    if (mOverTimer >= 0) {
        mOverTimer = hold == 0 ? 0 : mOverTimer + dt;
        if (hold != 0 && mOverTimer >= hold) {
            mOver = false;
            mOverTimer = -1;
            changed = true;
        }
    }
    bool notify = false;
    if (mPeakTimer >= 0) {
        mPeakTimer = hold == 0 ? 0 : mPeakTimer + dt;
        if (hold != 0 && mPeakTimer >= hold) {
            mPeak = 0;
            mPeakTimer = -1;
            mShown = mDisplay;
            notify = true;
        }
    }
    if (!notify) {
        mShown = mDisplay;
        notify = changed || mShown != mNotified;
    }
    if (notify) {
        mNotified = mShown;
        mChanged = false;
        mNotifyDue = true;
    }
    // Must follow the copy into mShown. A steady 20000 drops to 18976 here and the next Update
    // lifts it back, so the shown value stays put and causes no notification.
    Decay();
}

void CLevelMeter::AddPaneListener(CLevelMeterListener* listener)
{
    mPaneListeners.AddTail(listener, &CLevelMeterListener::GetLinker);
    UpdateActivity();
    if (!mInNotifyList && mManager) {
        mInNotifyList = true;
        mNotifyDue = false;
        mManager->GetNotifyList().AddTail(&mNotifyLink, &LinkerOf);
    }
}

void CLevelMeter::RemovePaneListener(CLevelMeterListener* listener)
{
    // The listener leaves first, because UpdateActivity decides by whether the list is empty.
    mPaneListeners.Remove(listener, &CLevelMeterListener::GetLinker);
    UpdateActivity();
    if (mPaneListeners.IsEmpty() && mInNotifyList) {
        mInNotifyList = false;
        if (mManager) mManager->GetNotifyList().Remove(&mNotifyLink, &LinkerOf);
    }
}

void CLevelMeter::UpdateActivity()
{
    ViaTaskPacket<CLevelMeter> packet(this, &CLevelMeter::DoUpdateActivity);
    CallViaTask(nullptr, packet);
}

int CLevelMeter::DoUpdateActivity(ViaTaskParam*)
{
    const bool listened = !mPaneListeners.IsEmpty();
    if (listened != mListened) {
        mListened = listened;
        if (mManager) mManager->SetRequestDirty();
    }
    // Without a manager the meter can be listened but not active; a later UpdateActivity, once a
    // manager is set, still activates it because this test looks at mActive, not mListened.
    if (listened == mActive || !mManager) return 0;
    if (listened) {
        mActive = true;
        mChanged = true;
        mNotifyDue = true;
        mManager->GetActiveList().AddTail(&mActiveLink, &LinkerOf);
        mManager->SetRequestDirty();
        OnActivated();
    } else {
        mActive = false;
        mManager->GetActiveList().Remove(&mActiveLink, &LinkerOf);
        mManager->SetRequestDirty();
    }
    // Runs after OnActivated, so level fields set there are overwritten by the base Reset.
    Reset();
    return 0;
}

// ---- kinds

CLevelMeterMaster::CLevelMeterMaster(int kindIndex) : CLevelMeterMainMon(kindIndex)
{
    InitPrm(SysPrmId(kSysPrmMeterKind));
    OnChange();
}

void CLevelMeterMaster::OnChange()
{
    const int mode = GetPrmRW() ? GetValue() : 0;
    // 30721 is 32769 - 6 * 1024/3. 65535 lies above any clamped level, which leaves only the
    // common threshold in force.
    mOwnThreshold = (mode == 1 || mode == 2) ? 30721 : 65535;
}

bool CLevelMeterMaster::IsOver() const { return CLevelMeterMainMon::IsOver() || mLevel >= mOwnThreshold; }

void CLevelMeterGR::Update()
{
    const int pending = mPending.load(std::memory_order_relaxed);
    // A negative pending value is ignored and the last reduction stays shown.
    if (pending >= 0) SetLevel(pending);
}

void CLevelMeterGR::SetLevel(int level)
{
    mLevel = static_cast<uint16_t>(ClampLevel(level));
    if (mActive) mDisplay = mShown = mLevel;
}

CLevelMeterPatched::CLevelMeterPatched(int kindIndex, int patchIndex)
    : CLevelMeter(kindIndex), mPatch(ScenePrmId::Make(kPrmBlockOutPb, patchIndex, 0, 0), &mResolve)
{
}

void CLevelMeterPatched::Update()
{
    if (mResolve) {
        // Cleared before resolving, so a change flagged during ResolveSource is kept for the next
        // Update. Several changes between two updates cost one resolve.
        mResolve = false;
        ResolveSource();
    }
    CLevelMeter::Update();
}

CSelChKeyInSource::CSelChKeyInSource(int prm1, int prm2, bool partner, bool* resolve)
    : CTargetChListener(gSelTargetCh), mPrm{prm1, prm2}, mPartner(partner), mResolve(resolve),
      mFirst(resolve), mSecond(resolve)
{
    Rebind();
}

// Points both parameter listeners at the current channel, or clears them when there is no server.
// The flag is set in either case, since the old source no longer holds.
void CSelChKeyInSource::Rebind()
{
    CTargetChServer* server = GetServer();
    Prm* listeners[2] = {&mFirst, &mSecond};
    for (int i = 0; i < 2; ++i) {
        if (!server) {
            listeners[i]->ClearPrm();
            continue;
        }
        SPrmRef ref = server->GetPrmRef(mPrm[i]);
        // The partner variant keeps the parameter id and replaces only the channel offset.
        if (mPartner) ref = SPrmRef(ref.mId, server->GetSource(CTargetChServer::kSrcPairOdd));
        listeners[i]->SetPrm(ref.mId, ref.mOffset);
    }
    *mResolve = true;
}

CLevelMeterSelChKeyIn::CLevelMeterSelChKeyIn(int kindIndex, int prm1, int prm2)
    : CLevelMeterSelChKeyIn(kindIndex, prm1, prm2, false)
{
}

// mSource sets the flag through its pointer while it is being built, so mResolve must stay
// declared before it; otherwise its initializer would wipe out the first request.
CLevelMeterSelChKeyIn::CLevelMeterSelChKeyIn(int kindIndex, int prm1, int prm2, bool partner)
    : CLevelMeterSelCh(kindIndex), mSource(prm1, prm2, partner, &mResolve)
{
}

void CLevelMeterSelChKeyIn::Update()
{
    if (mResolve) {
        mResolve = false;
        ResolveSource();
    }
    CLevelMeter::Update();
}

// ---- offsets

CLvMeterOfstListener::~CLvMeterOfstListener() { LeaveOffset(); }

// Does not call OnOffsetChanged, which lets destructors use it without starting a rebind.
void CLvMeterOfstListener::LeaveOffset()
{
    if (mOffset) mOffset->GetListeners().Remove(this);
    mOffset = nullptr;
}

void CLvMeterOfstListener::AttachOffset(CLvMeterOffset* offset)
{
    if (offset == mOffset) return;
    LeaveOffset();
    mOffset = offset;
    if (offset) offset->GetListeners().AddTail(this);
    OnOffsetChanged();
}

CLvMeterOffset::~CLvMeterOffset()
{
    while (CLvMeterOfstListener* l = mListeners.GetTop()) {
        mListeners.Remove(l);
        l->mOffset = nullptr;
    }
}

void CLvMeterOffset::SetOffset(int value)
{
    if (value == mOffset) return;
    // Stored before the walk, because each listener's Rebind reads the new value from here.
    mOffset = value;
    for (CLvMeterOfstListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnOffsetChanged();
}

// ---- listeners

CLevelMeterListener::CLevelMeterListener() { gLastLevelMeterListener = this; }

CLevelMeterListener::~CLevelMeterListener()
{
    // Keeps a following MeterOffset item from attaching to a destroyed listener.
    if (gLastLevelMeterListener == this) gLastLevelMeterListener = nullptr;
}

void CLevelMeterListener::SetMeterIndex(int index)
{
    mMeterIndex = index;
    Rebind();
}

void CLevelMeterListener::Rebind()
{
    const int slot = (mOffset ? mOffset->mOffset : 0) + mMeterIndex;
    CLevelMeter* target = nullptr;
    // A negative index stays unbound whatever the offset: index -1 with offset 1 would give slot
    // 0, but no meter is bound.
    if (mMeterIndex >= 0 && slot >= 0 && slot <= kLevelMeterLastSlot && gLevelMeterManager)
        target = gLevelMeterManager->GetMeter(slot);
    // An unchanged meter is neither detached nor reset, and OnBound is not called.
    if (target == mMeter) return;
    if (mMeter) Detach(mMeter);
    mMeter = target;
    if (target) Attach(target);
    OnBound();
}

void CLevelMeterListener::Unbind()
{
    mMeterIndex = -1;
    if (CLevelMeter* m = mMeter) {
        // Cleared before Detach, so the listener no longer points at the meter while it is leaving
        // it.
        mMeter = nullptr;
        Detach(m);
    }
}

// During construction the virtual calls stop at this class: Attach works, but a derived pane's
// OnBound is not reached and the pane must do its first update itself.
CLevelMeterListenerU::CLevelMeterListenerU(int index) { SetMeterIndex(index); }

CLevelMeterListenerU::~CLevelMeterListenerU()
{
    // Has to happen in this destructor: Detach is pure virtual in the base class, so the base
    // destructor could no longer reach the override.
    Unbind();
    LeaveOffset();
}

void CLevelMeterListenerU::Attach(CLevelMeter* meter) { meter->AddPaneListener(this); }

void CLevelMeterListenerU::Detach(CLevelMeter* meter) { meter->RemovePaneListener(this); }

CLevelMeterListenerP::~CLevelMeterListenerP()
{
    Unbind();
    LeaveOffset();
}

// Drops the pattern remembered for the previous meter.
void CLevelMeterListenerP::Attach(CLevelMeter*) { mLastPattern = -1; }

void CLevelMeterListenerP::Detach(CLevelMeter* meter) { meter->UpdateActivity(); }

CHMIPane* MeterOffsetItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // The reference is read even when no listener exists, so the stream stays aligned for the next
    // item. The null result means that the item creates no pane.
    CLvMeterOffset* offset = HMIReadRef<CLvMeterOffset>(stream);
    if (gLastLevelMeterListener) gLastLevelMeterListener->AttachOffset(offset);
    return nullptr;
}
