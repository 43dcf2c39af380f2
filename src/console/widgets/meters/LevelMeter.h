// Level meters of the LCD.
//
// Every meter that a screen can show is one of 439 numbered slots (0..438)
// owned by the meter manager.  A meter turns the console's 10-bit level codes
// into a level of 0..32769 (32769 full scale, 1024/3 units to the decibel)
// with fall-back, peak hold and an over indication; listeners (LCD meter
// panes, the panel's strip meters) follow one slot.
//
// Only SetConsoleLevel runs on the MIDI input thread: it stores the pending
// level as one atomic word.  Everything else runs on the main thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/runtime/RtmTask.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"

// The manager's table has one entry for every meter index of the console's
// meter data (0..438).
constexpr int kLevelMeterCount = 439;
constexpr int kLevelMeterLastSlot = kLevelMeterCount - 1;

// Full scale (0 dB); one decibel is 1024/3 level units.
constexpr int kLevelMeterFull = 32769;
// Level units removed from the display level per manager tick (3 dB).
constexpr int kLevelMeterFallRate = 1024;

// The level of a 10-bit code from the console (the low 10 bits of `code`).
constexpr int LevelMeterLevelOfCode(uint32_t code)
{
    const int v = static_cast<int>(code & 0x3FF);
    return v <= 1 ? v : v * 32 + 33;
}

// Kind bits of the meter classes (GetKindMask).
constexpr uint32_t kMeterKindInput = 0x1;
constexpr uint32_t kMeterKindOutput = 0x2;
constexpr uint32_t kMeterKindMainMon = 0x4;
constexpr uint32_t kMeterKindTBOSC = 0x8;
constexpr uint32_t kMeterKindGEQ = 0x10;
constexpr uint32_t kMeterKindIntFX = 0x20;
constexpr uint32_t kMeterKindExtIns = 0x40;
constexpr uint32_t kMeterKindMisc = 0x80;
constexpr uint32_t kMeterKindGateGR = 0x100;
constexpr uint32_t kMeterKindCompGR = 0x200;
constexpr uint32_t kMeterKindLmtGR = 0x400;
constexpr uint32_t kMeterKindVeskA = 0x800;
constexpr uint32_t kMeterKindVeskB = 0x1000;
constexpr uint32_t kMeterKindConsole = 0x2000;
constexpr uint32_t kMeterKindMatrix = 0x4000;
constexpr uint32_t kMeterKindAnalyzer = 0x8000;
constexpr uint32_t kMeterKindVeskAOut = 0x10000;
constexpr uint32_t kMeterKindVeskBOut = 0x20000;
constexpr uint32_t kMeterKindConsoleOut = 0x40000;
constexpr uint32_t kMeterKindSelCh = 0x80000;
constexpr uint32_t kMeterKindSelChS = 0x100000;

// The common meter settings (ApplySettings of the manager keeps them).
struct SLevelMeterSettings {
    uint16_t mOverThreshold = 65535;  // never over until the settings are applied
    bool mPeakHold = false;
    int mHoldMs = 2000;  // 0: held until cleared
};
extern SLevelMeterSettings gLevelMeterSettings;
// The analyzer's own peak-hold switch (its manager sets it).
extern bool gAnalyzerPeakHold;

class CLevelMeter;
class CLevelMeterListener;
class CLevelMeterManager;

// The node that puts a meter into one of the manager's two lists.
class CLevelMeterLinker : public CObjLinker<CLevelMeterLinker> {
public:
    explicit CLevelMeterLinker(CLevelMeter* owner) : mOwner(owner) {}
    CLevelMeter* GetOwner() const { return mOwner; }

private:
    CLevelMeter* mOwner;
};

class CLevelMeter {
public:
    explicit CLevelMeter(int kindIndex = 0);
    // Leaves the manager's lists; listeners still bound lose their meter.
    virtual ~CLevelMeter();
    CLevelMeter(const CLevelMeter&) = delete;
    CLevelMeter& operator=(const CLevelMeter&) = delete;

    // A local level source of the meter: none in this program.
    virtual void ResolveSource() {}
    // Applies the pending level.
    virtual void Update();
    virtual uint32_t GetKindMask() const { return 0; }
    virtual void Decay();
    virtual void SetLevel(int level);
    // The level of a silent meter.
    virtual int GetRestLevel() const { return 0; }
    virtual bool IsOver() const;
    virtual bool IsPeakHoldOn() const { return gLevelMeterSettings.mPeakHold; }
    // MIDI input thread: the pending level becomes the level of the code.
    virtual void SetConsoleLevel(uint32_t code);
    virtual int GetLevel() const { return mLevel; }
    virtual void OnHook() {}
    virtual void Reset();
    virtual void OnActivated() {}

    // One tick of an active meter at time `nowMs` (see the manager's tick).
    void Tick(uint32_t nowMs);
    // Drops the over indication and the held peak.
    void ClearPeak();
    // Drops the held peak only.
    void DropPeak();
    // Pane listeners: the meter is active exactly while it has one.
    void AddPaneListener(CLevelMeterListener* listener);
    void RemovePaneListener(CLevelMeterListener* listener);
    CObjAnchor<CLevelMeterListener>& GetPaneListeners() { return mPaneListeners; }
    // Listened and active follow the pane listeners; a change resets the meter
    // and asks for a new request.
    void UpdateActivity();

    int GetKindIndex() const { return mKindIndex; }
    int GetSlot() const { return mSlot; }
    void SetSlot(int slot) { mSlot = static_cast<uint16_t>(slot); }
    void SetManager(CLevelMeterManager* manager) { mManager = manager; }
    bool IsListened() const { return mListened; }
    bool IsActive() const { return mActive; }
    int GetPending() const { return mPending.load(std::memory_order_relaxed); }
    int GetDisplay() const { return mDisplay; }
    int GetShown() const { return mShown; }
    int GetPeak() const { return mPeak; }
    bool GetOver() const { return mOver; }
    bool IsNotifyDue() const { return mNotifyDue; }
    void ClearNotifyDue() { mNotifyDue = false; }
    CLevelMeterLinker& ActiveLink() { return mActiveLink; }
    CLevelMeterLinker& NotifyLink() { return mNotifyLink; }

protected:
    int DoUpdateActivity(ViaTaskParam* param);
    void MarkChanged() { mChanged = true; }

    int mKindIndex;
    uint16_t mSlot = 0;
    bool mListened = false;
    int mFallRate = kLevelMeterFallRate;
    uint16_t mLevel = 0;
    std::atomic<int32_t> mPending{0};
    uint16_t mDisplay = 0;
    uint16_t mShown = 0;
    uint16_t mNotified = 0;
    uint16_t mPeak = 0;
    int mPeakTimer = -1;
    int mOverTimer = -1;
    uint32_t mLastTickMs = 0;
    bool mOver = false;
    uint8_t mSkipTicks = 0;
    CLevelMeterLinker mActiveLink{this};
    bool mActive = false;
    bool mChanged = false;
    CLevelMeterLinker mNotifyLink{this};
    CObjAnchor<CLevelMeterListener> mPaneListeners;
    bool mInNotifyList = false;
    bool mNotifyDue = false;
    CLevelMeterManager* mManager = nullptr;
};
static_assert(std::atomic<int32_t>::is_always_lock_free, "the pending level is stored without a lock");

// The empty meter: kind 0, in no table, never ticked; panes bound to no
// meter draw it.
CLevelMeter& GetEmptyLevelMeter();

// ---- the meter classes

template <uint32_t Mask>
class CLevelMeterOfKind : public CLevelMeter {
public:
    using CLevelMeter::CLevelMeter;
    uint32_t GetKindMask() const override { return Mask; }
};

class CLevelMeterInput : public CLevelMeterOfKind<kMeterKindInput> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterOutput : public CLevelMeterOfKind<kMeterKindOutput> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterMainMon : public CLevelMeterOfKind<kMeterKindMainMon> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterTBOSC : public CLevelMeterOfKind<kMeterKindTBOSC> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterGEQ : public CLevelMeterOfKind<kMeterKindGEQ> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterIntFX : public CLevelMeterOfKind<kMeterKindIntFX> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterExtIns : public CLevelMeterOfKind<kMeterKindExtIns> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterMisc : public CLevelMeterOfKind<kMeterKindMisc> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterVeskA : public CLevelMeterOfKind<kMeterKindVeskA> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterVeskB : public CLevelMeterOfKind<kMeterKindVeskB> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterConsole : public CLevelMeterOfKind<kMeterKindConsole> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};
class CLevelMeterMatrix : public CLevelMeterOfKind<kMeterKindMatrix> {
    using CLevelMeterOfKind::CLevelMeterOfKind;
};

// A main meter: also over from -6 dB in the BBC and NORDIC meter modes
// (system parameter 0x1700000A = 1 or 2).
class CLevelMeterMaster : public CLevelMeterMainMon, public CPrmListenerSys {
public:
    explicit CLevelMeterMaster(int kindIndex);
    bool IsOver() const override;
    void OnChange() override;
    uint16_t GetOwnThreshold() const { return mOwnThreshold; }

private:
    uint16_t mOwnThreshold = 65535;
};

// Gain reduction: at rest 32769 (no reduction), shown without fall-back,
// peak or over.
class CLevelMeterGR : public CLevelMeter {
public:
    using CLevelMeter::CLevelMeter;
    void Update() override;
    void Decay() override {}
    void SetLevel(int level) override;
    int GetRestLevel() const override { return kLevelMeterFull; }
};

template <uint32_t Mask>
class CLevelMeterGROfKind : public CLevelMeterGR {
public:
    using CLevelMeterGR::CLevelMeterGR;
    uint32_t GetKindMask() const override { return Mask; }
};
class CLevelMeterGateGR : public CLevelMeterGROfKind<kMeterKindGateGR> {
    using CLevelMeterGROfKind::CLevelMeterGROfKind;
};
class CLevelMeterCompGR : public CLevelMeterGROfKind<kMeterKindCompGR> {
    using CLevelMeterGROfKind::CLevelMeterGROfKind;
};
class CLevelMeterLmtGR : public CLevelMeterGROfKind<kMeterKindLmtGR> {
    using CLevelMeterGROfKind::CLevelMeterGROfKind;
};

// The analyzer bands follow the analyzer's own peak-hold switch.
class CLevelMeterAnalyzer : public CLevelMeterOfKind<kMeterKindAnalyzer> {
public:
    using CLevelMeterOfKind::CLevelMeterOfKind;
    bool IsPeakHoldOn() const override { return gAnalyzerPeakHold; }
};
class CLevelMeterAnalyzerLev : public CLevelMeterAnalyzer {
    using CLevelMeterAnalyzer::CLevelMeterAnalyzer;
};

// Output meters that follow an output patchbay entry (index = kind number
// plus `PatchBase`); a change only marks the meter for ResolveSource.
class CLevelMeterPatched : public CLevelMeter {
public:
    CLevelMeterPatched(int kindIndex, int patchIndex);
    void Update() override;

private:
    class Patch : public CPrmListener {
    public:
        Patch(PrmId id, bool* resolve) : CPrmListener(id, nullptr, nullptr), mResolve(resolve) {}
        void OnChange() override { *mResolve = true; }

    private:
        bool* mResolve;
    };
    bool mResolve = false;
    Patch mPatch;
};
template <uint32_t Mask, int PatchBase>
class CLevelMeterPatchedOfKind : public CLevelMeterPatched {
public:
    explicit CLevelMeterPatchedOfKind(int kindIndex) : CLevelMeterPatched(kindIndex, kindIndex + PatchBase) {}
    uint32_t GetKindMask() const override { return Mask; }
};
class CLevelMeterVeskAOut : public CLevelMeterPatchedOfKind<kMeterKindVeskAOut, 0> {
    using CLevelMeterPatchedOfKind::CLevelMeterPatchedOfKind;
};
class CLevelMeterVeskBOut : public CLevelMeterPatchedOfKind<kMeterKindVeskBOut, 40> {
    using CLevelMeterPatchedOfKind::CLevelMeterPatchedOfKind;
};
class CLevelMeterConsoleOut : public CLevelMeterPatchedOfKind<kMeterKindConsoleOut, 80> {
    using CLevelMeterPatchedOfKind::CLevelMeterPatchedOfKind;
};

// The selected channel's meters: the first of a slot pair shows the pair's
// first channel, the S kinds the channel after it.  Their kind bit counts
// only while they are listened.
class CLevelMeterSelCh : public CLevelMeter {
public:
    using CLevelMeter::CLevelMeter;
    uint32_t GetKindMask() const override { return mListened ? kMeterKindSelCh : 0; }
};
class CLevelMeterSelChS : public CLevelMeterSelCh {
public:
    using CLevelMeterSelCh::CLevelMeterSelCh;
    uint32_t GetKindMask() const override { return mListened ? kMeterKindSelChS : 0; }
};
class CLevelMeterSelChGR : public CLevelMeterGR {
public:
    using CLevelMeterGR::CLevelMeterGR;
    uint32_t GetKindMask() const override { return mListened ? kMeterKindSelCh : 0; }
};
class CLevelMeterSelChGRS : public CLevelMeterSelChGR {
public:
    using CLevelMeterSelChGR::CLevelMeterSelChGR;
    uint32_t GetKindMask() const override { return mListened ? kMeterKindSelChS : 0; }
};

// The key-in signal of the selected channel: listens to the channel and to
// two of its parameters (the key-in source of its gate or compressor); a
// change of either only marks the meter for ResolveSource.
class CSelChKeyInSource : public CTargetChListener {
public:
    // prm1, prm2: the two parameters (18 and 34 for slot 9, 41 and 49 for slot 17).
    CSelChKeyInSource(int prm1, int prm2, bool partner, bool* resolve);
    void OnTargetChChanged() override { Rebind(); }
    void OnTargetLinkChanged() override { Rebind(); }
    void OnTargetKindChanged() override { Rebind(); }

private:
    class Prm : public CPrmListener {
    public:
        explicit Prm(bool* resolve) : mResolve(resolve) {}
        void OnChange() override { *mResolve = true; }

    private:
        bool* mResolve;
    };
    void Rebind();

    int mPrm[2];
    bool mPartner;
    bool* mResolve;
    Prm mFirst;
    Prm mSecond;
};

class CLevelMeterSelChKeyIn : public CLevelMeterSelCh {
public:
    CLevelMeterSelChKeyIn(int kindIndex, int prm1, int prm2);
    void Update() override;

protected:
    CLevelMeterSelChKeyIn(int kindIndex, int prm1, int prm2, bool partner);

private:
    bool mResolve = false;
    CSelChKeyInSource mSource;
};
class CLevelMeterSelChKeyInS : public CLevelMeterSelChKeyIn {
public:
    CLevelMeterSelChKeyInS(int kindIndex, int prm1, int prm2) : CLevelMeterSelChKeyIn(kindIndex, prm1, prm2, true) {}
    uint32_t GetKindMask() const override { return mListened ? kMeterKindSelChS : 0; }
};

// ---- offsets and listeners

class CLvMeterOffset;

// A member of a meter offset's list.
class CLvMeterOfstListener : public CObjLinker<CLvMeterOfstListener> {
public:
    CLvMeterOfstListener() = default;
    virtual ~CLvMeterOfstListener();
    CLvMeterOfstListener(const CLvMeterOfstListener&) = delete;
    CLvMeterOfstListener& operator=(const CLvMeterOfstListener&) = delete;

    virtual void OnOffsetChanged() {}
    // Leaves the old offset's list and joins the new one's end (null: none),
    // then OnOffsetChanged; nothing when it is the current one.
    void AttachOffset(CLvMeterOffset* offset);
    CLvMeterOffset* GetMeterOffset() const { return mOffset; }

protected:
    friend class CLvMeterOffset;
    void LeaveOffset();
    CLvMeterOffset* mOffset = nullptr;
};

// An offset added to the slot of every listener attached to it.
class CLvMeterOffset {
public:
    explicit CLvMeterOffset(int offset = 0) : mOffset(offset) {}
    // Listeners still attached lose the offset (without a rebind).
    ~CLvMeterOffset();
    CLvMeterOffset(const CLvMeterOffset&) = delete;
    CLvMeterOffset& operator=(const CLvMeterOffset&) = delete;

    // A new value tells every listener, in list order.
    void SetOffset(int value);
    int GetOffset() const { return mOffset; }
    CObjAnchor<CLvMeterOfstListener>& GetListeners() { return mListeners; }

    int mOffset;

private:
    CObjAnchor<CLvMeterOfstListener> mListeners;
};

// The global offset 1: a pane attached to it shows the slot after the one
// its script names.
extern CLvMeterOffset gLvMeterOffset1;

// A follower of one meter slot (index plus the attached offset).
class CLevelMeterListener : public CLvMeterOfstListener, public CObjLinker<CLevelMeterListener> {
public:
    CLevelMeterListener();
    ~CLevelMeterListener() override;

    void OnOffsetChanged() override { Rebind(); }
    virtual void OnLevelChanged() = 0;
    virtual void OnBound() {}
    virtual void Attach(CLevelMeter* meter) = 0;
    virtual void Detach(CLevelMeter* meter) = 0;

    void SetMeterIndex(int index);
    // Binds the meter of slot offset + index (none outside 0..438), detaching
    // from the old one and attaching to the new, then OnBound.
    void Rebind();
    int GetMeterIndex() const { return mMeterIndex; }
    CLevelMeter* GetMeter() const { return mMeter; }
    // The meter bound, or the empty meter.
    CLevelMeter& GetMeterOrEmpty() const { return mMeter ? *mMeter : GetEmptyLevelMeter(); }
    // The meter is going: the binding is dropped without detaching.
    void ForgetMeter() { mMeter = nullptr; }

    static CObjLinker<CLevelMeterListener>* GetLinker(CLevelMeterListener* l) { return l; }

protected:
    // Detaches and forgets the meter without OnBound (destructors).
    void Unbind();

    int mMeterIndex = -1;
    CLevelMeter* mMeter = nullptr;
};

// The listener kind of LCD panes: joins the meter's list, so the meter is
// active while the pane exists, and hears of every change.
class CLevelMeterListenerU : public CLevelMeterListener {
public:
    explicit CLevelMeterListenerU(int index = -1);
    ~CLevelMeterListenerU() override;
    void OnLevelChanged() override {}
    void Attach(CLevelMeter* meter) override;
    void Detach(CLevelMeter* meter) override;
};

// The panel's listener kinds: they join no list (so they neither activate a
// meter nor hear of its changes); the panel reads the meter itself.
class CLevelMeterListenerP : public CLevelMeterListener {
public:
    explicit CLevelMeterListenerP(int position = 0) : mPosition(static_cast<int16_t>(position)) {}
    ~CLevelMeterListenerP() override;
    void OnLevelChanged() override {}
    void Attach(CLevelMeter* meter) override;
    void Detach(CLevelMeter* meter) override;

    int GetPosition() const { return mPosition; }
    int GetLastPattern() const { return mLastPattern; }
    void SetLastPattern(int pattern) { mLastPattern = static_cast<int16_t>(pattern); }

protected:
    int16_t mPosition;
    int16_t mLastPattern = -1;
};
// A strip meter of the panel.
class CLevelMeterListenerPM : public CLevelMeterListenerP {
public:
    using CLevelMeterListenerP::CLevelMeterListenerP;
};
// A main meter of the panel.
class CLevelMeterListenerPL : public CLevelMeterListenerP {
public:
    using CLevelMeterListenerP::CLevelMeterListenerP;
};

// The meter listener built last (for the pane-script items that follow it).
extern CLevelMeterListener* gLastLevelMeterListener;

// Pane-script item: a 4-byte reference to a CLvMeterOffset; attaches the
// meter listener built last to it.
CHMIPane* MeterOffsetItem(CDataStream& stream, CHMIPane* parent);
struct MeterOffset {
    static constexpr HMIItemProc* kItem = &MeterOffsetItem;
    static void WriteScript(CHMIScriptWriter& w, CLvMeterOffset* offset) { w.Ref(offset); }
};
