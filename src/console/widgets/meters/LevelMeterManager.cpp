/*
 * Keeps a table of level meters in step with the console: it builds the meters, asks for the ones
 * in use, decodes the levels that come back, then ticks the meters and tells their listeners. The
 * table index is the slot number used both in the request and in the incoming data. Selection
 * changes only raise a dirty flag, and the next OnPeriodical acts on it. CreateMeters has to
 * follow construction, because until then the table is empty and incoming levels are dropped.
 */
#include "console/widgets/meters/LevelMeterManager.h"

#include <cstring>

#include "console/widgets/meters/ReleaseLevelMeters.h"
#include "console/params/id/PrmNames.h"

std::atomic<uint8_t> LevelMeterSwitch{1};
CLevelMeterManager* gLevelMeterManager = nullptr;
// Constant-initialised, so a sender installed by another source file's static initialiser is not
// wiped when this file's statics are set up.
constinit Hook<LevelMeterSender> gLevelMeterSender;
LevelMeterClock gLevelMeterClock = &RtmGetTickMs;

namespace {

// The meter settings among the system parameters.
constexpr PrmId kSysOverLevel = SysPrmId(kSysPrmMeterOverLevel);
constexpr PrmId kSysHoldTime = SysPrmId(kSysPrmMeterHoldTime);
constexpr PrmId kSysPeakHold = SysPrmId(kSysPrmMeterPeakHold);
constexpr PrmId kSysChPoint = SysPrmId(kSysPrmMeterChPoint);
constexpr PrmId kSysBusPoint = SysPrmId(kSysPrmMeterBusPoint);

// Selected-channel categories of the request.
enum { kSelCatNone = 0, kSelCatInput = 1, kSelCatOutput = 2, kSelCatMatrix = 3 };

CObjLinker<CLevelMeterLinker>* ManagerLinkerOf(CLevelMeterLinker* l) { return l; }

// Numbers the meters from 0 within their type: Fill<CLevelMeterGateGR>(t + 80, 32) puts number 5
// into slot 85.
template <class M>
void Fill(CLevelMeter** at, int count)
{
    for (int i = 0; i < count; ++i) at[i] = new M(i);
}

}  // namespace

CLevelMeterManager::CLevelMeterManager()
    : CHMIPeriodical(true), CTargetChListener(gSelTargetCh), mChPoint(this), mBusPoint(this), mHoldTime(this),
      mOverLevel(this)
{
    SetPeriod(kPeriodMs);
}

CLevelMeterManager::~CLevelMeterManager() { ReleaseMeters(); }

void CLevelMeterManager::BindSettings()
{
    // Peak hold uses the manager's own listener base, the other four settings a sub-listener each.
    // OnChange and OnSubChange both re-read all the settings, so it does not matter which one
    // fired.
    InitPrm(kSysPeakHold);
    mChPoint.InitPrm(kSysChPoint);
    mBusPoint.InitPrm(kSysBusPoint);
    mHoldTime.InitPrm(kSysHoldTime);
    mOverLevel.InitPrm(kSysOverLevel);
}

void CLevelMeterManager::CreateMeters()
{
    BindSettings();
    // Applied before the new meters are built, so the shared settings are current by then.
    ApplySettings();
    // Drops the meters of an earlier call, whose pointers would otherwise be overwritten below and
    // leak.
    ReleaseMeters();
    CLevelMeter** t = mTable;
    // The offsets are part of the console protocol: a type moved to another offset would show some
    // other meter's level.
    Fill<CLevelMeterInput>(t + 48, 32);
    // Outputs occupy two ranges: 3 to 10 go to slots 40 to 47, and 0 to 2 to slots 35 to 37.
    for (int i = 3; i <= 10; ++i) t[40 + i - 3] = new CLevelMeterOutput(i);
    Fill<CLevelMeterMaster>(t + 31, 4);
    Fill<CLevelMeterOutput>(t + 35, 3);
    t[38] = new CLevelMeterMainMon(4);
    t[39] = new CLevelMeterMainMon(5);
    // The selected channel's slot pairs: plain, gain reduction, key-in.
    for (int first : {1, 3, 5, 11, 15, 19, 23, 25, 27, 29}) {
        // The constructors take the slot minus one: first = 5 puts number 4 in slot 5 and number 5
        // in slot 6.
        t[first] = new CLevelMeterSelCh(first - 1);
        t[first + 1] = new CLevelMeterSelChS(first);
    }
    for (int first : {7, 13, 21}) {
        t[first] = new CLevelMeterSelChGR(first - 1);
        t[first + 1] = new CLevelMeterSelChGRS(first);
    }
    t[9] = new CLevelMeterSelChKeyIn(8, 18, 34);
    t[10] = new CLevelMeterSelChKeyInS(9, 18, 34);
    t[17] = new CLevelMeterSelChKeyIn(16, 41, 49);
    t[18] = new CLevelMeterSelChKeyInS(17, 41, 49);
    Fill<CLevelMeterGateGR>(t + 80, 32);
    Fill<CLevelMeterCompGR>(t + 112, 32);
    Fill<CLevelMeterLmtGR>(t + 144, 15);
    Fill<CLevelMeterTBOSC>(t + 159, 4);
    Fill<CLevelMeterGEQ>(t + 163, 8);
    Fill<CLevelMeterIntFX>(t + 171, 16);
    Fill<CLevelMeterExtIns>(t + 187, 8);
    Fill<CLevelMeterMisc>(t + 195, 8);
    for (int i = 0; i < 40; ++i) {
        t[203 + i] = new CLevelMeterVeskA(i);
        t[243 + i] = new CLevelMeterVeskB(i);
    }
    Fill<CLevelMeterConsole>(t + 283, 24);
    Fill<CLevelMeterMatrix>(t + 307, 4);
    Fill<CLevelMeterAnalyzer>(t + 311, 31);
    t[342] = new CLevelMeterAnalyzerLev(0);
    Fill<CLevelMeterVeskAOut>(t + 343, 40);
    Fill<CLevelMeterVeskBOut>(t + 383, 42);
    Fill<CLevelMeterConsoleOut>(t + 425, 14);
    for (int slot = 0; slot < kLevelMeterCount; ++slot) {
        // Nothing above fills slot 0, so walks over the table must test for null.
        if (!t[slot]) continue;
        t[slot]->SetSlot(slot);
        t[slot]->SetManager(this);
    }
    Join();
    mRequestDirty = true;
}

void CLevelMeterManager::ReleaseMeters() { ReleaseLevelMeters(mTable); }

// ---- MIDI input thread

bool CLevelMeterManager::OnMeterData(uint32_t address, const uint8_t* data, size_t length)
{
    // False means only that the address is not ours; data ignored because the switch is off still
    // count as handled.
    if (address != kMeterDataAddress) return false;
    if (!LevelMeterSwitch || !data) return true;
    // Adding to i rather than subtracting from the unsigned length keeps lengths below 3 from
    // wrapping; an incomplete last group is ignored.
    for (size_t i = 0; i + 3 <= length; i += 3) {
        // The middle byte is shared: its upper bits end the slot and its low three start the code.
        // Bytes 0x1B 0x35 0x10 give slot 27 * 16 + 6 = 438 and code 16 + 5 * 128 = 656.
        const int slot = data[i] << 4 | data[i + 1] >> 3;
        const uint32_t code = data[i + 2] + (data[i + 1] & 7u) * 128u;
        if (slot > kLevelMeterLastSlot) continue;
        if (CLevelMeter* m = mTable[slot]) m->SetConsoleLevel(code);
    }
    return true;
}

void CLevelMeterManager::SetLevelFromWord(uint32_t word)
{
    // Key 54 on channel 3 gives 54 + 3 * 128 = slot 438. Bits above the channel are not masked, so
    // they push the slot past the last one and the word is dropped.
    const uint32_t slot = ((word >> 8) & 0x7F) | ((word >> 16) << 7);
    if (slot > kLevelMeterLastSlot) return;
    if (CLevelMeter* m = mTable[slot]) m->SetConsoleLevel(word);
}

// ---- resets and peaks

void CLevelMeterManager::ResetByKind(uint32_t mask) { ResetMeters(mask); }

// The tick calls this directly, so an override of the virtual ResetByKind does not affect queued
// resets.
void CLevelMeterManager::ResetMeters(uint32_t mask)
{
    for (CLevelMeter* m : mTable)
        if (m && (m->GetKindMask() & mask)) m->Reset();
}

void CLevelMeterManager::ClearPeaks() { ClearPeaksByKind(~0u); }

// A mask of all ones also reaches meters whose kind mask is 0, which the bit test alone would
// skip.
void CLevelMeterManager::ClearPeaksByKind(uint32_t mask)
{
    for (CLevelMeter* m : mTable)
        if (m && (mask == ~0u || (m->GetKindMask() & mask))) m->ClearPeak();
}

// ---- the tick

void CLevelMeterManager::OnPeriodical()
{
    // Goes first because SelChannelReset may add kinds to mResetMask, which are then reset in this
    // same tick.
    if (mRequestDirty) SendRequest();
    if (const uint32_t mask = mResetMask) {
        // Cleared before the resets run, so kinds added meanwhile wait for the next tick instead
        // of being lost.
        mResetMask = 0;
        ResetMeters(mask);
    }
    // Read once, so all meters of a tick are measured against the same time.
    const uint32_t now = gLevelMeterClock ? gLevelMeterClock() : 0;
    for (CLevelMeterLinker* l = mActive.GetFirst(&ManagerLinkerOf); l; l = mActive.GetNext(&ManagerLinkerOf)) l->GetOwner()->Tick(now);
    // A second pass, so listeners run only after every active meter has been ticked.
    for (CLevelMeterLinker* l = mNotify.GetFirst(&ManagerLinkerOf); l; l = mNotify.GetNext(&ManagerLinkerOf)) {
        CLevelMeter* m = l->GetOwner();
        if (!m->IsNotifyDue()) continue;
        // Cleared before the calls, so a change flagged by a listener is not lost.
        m->ClearNotifyDue();
        CObjAnchor<CLevelMeterListener>& listeners = m->GetPaneListeners();
        for (CLevelMeterListener* p = listeners.GetFirst(&CLevelMeterListener::GetLinker); p;
             p = listeners.GetNext(&CLevelMeterListener::GetLinker))
            p->OnLevelChanged();
    }
}

// ---- the request

void CLevelMeterManager::SendRequest()
{
    mRequestDirty = false;
    std::memset(mRequest, 0, sizeof mRequest);
    mRequest[0] = 7;
    mRequest[1] = 0xFF;
    // Without a selected channel nothing is sent, and the next attempt waits until the flag is
    // raised again.
    if (!gSelTargetCh || gSelTargetCh->IsNone()) return;
    const int kind = gSelTargetCh->GetKind();
    const int index = gSelTargetCh->GetIndex();
    mRequest[1] = static_cast<uint8_t>(kind);
    // Selected channels are asked for as even-odd pairs, so index 5 is sent as 4.
    mRequest[2] = static_cast<uint8_t>(index & ~1);
    uint32_t flags = 0;
    for (CLevelMeterLinker* l = mActive.GetFirst(&ManagerLinkerOf); l; l = mActive.GetNext(&ManagerLinkerOf)) {
        const CLevelMeter* m = l->GetOwner();
        flags |= m->GetKindMask();
        // Seven slots per byte from byte 3 on, bit 7 unused: slot 438 is bit 4 of byte 65, the
        // last byte of the request. With the switch off the request still goes out, but with no
        // slot bits.
        const int b = 3 + m->GetSlot() / 7;
        if (LevelMeterSwitch && b < kMeterRequestBytes) mRequest[b] |= static_cast<uint8_t>(1u << (m->GetSlot() % 7));
    }
    if (gLevelMeterSender) gLevelMeterSender(kMeterRequestAddress, mRequest, kMeterRequestBytes, false);
    SelChannelReset(kind, index, flags);
}

// Works out which pair the selected-channel meters now show and queues a reset for each side that
// changed, so they do not carry over another channel's state. The offsets keep output kinds apart:
// Main index 0 gives 0 and 1, MainC index 0 gives 2 and 3, Aux index 5 gives 7 and 8.
void CLevelMeterManager::SelChannelReset(int kind, int index, uint32_t flags)
{
    int first = index & ~1;
    int category = kSelCatNone;
    switch (kind) {
    case kTargetChCh: category = kSelCatInput; break;
    case kTargetChAux:
        category = kSelCatOutput;
        first += 3;
        break;
    case kTargetChMain: category = kSelCatOutput; break;
    case kTargetChMainC:
        category = kSelCatOutput;
        first += 2;
        break;
    case kTargetChMtx: category = kSelCatMatrix; break;
    default: break;
    }
    int second = first + 1;
    mSelCategory = category;
    if (category == kSelCatNone) return;
    // A side no active meter listens to is stored as -1, so it counts as changed when listening
    // starts again.
    if (!(flags & kMeterKindSelCh)) first = -1;
    if (!(flags & kMeterKindSelChS)) second = -1;
    int8_t (&pair)[2] = mLastPair[category - 1];
    if (first != pair[0]) mResetMask |= kMeterKindSelCh;
    if (second != pair[1]) mResetMask |= kMeterKindSelChS;
    for (int c = 0; c < 3; ++c) {
        if (c == category - 1) {
            mLastPair[c][0] = static_cast<int8_t>(first);
            mLastPair[c][1] = static_cast<int8_t>(second);
        } else {
            // Forgetting the other categories makes a later return to one of them reset its
            // meters, even for the same pair.
            mLastPair[c][0] = mLastPair[c][1] = -1;
        }
    }
}

// ---- settings

void CLevelMeterManager::ApplySettings()
{
    if (!gLocalSysPrmRW) return;
    CPrmRW& sys = *gLocalSysPrmRW;
    const bool hold = sys.Get(kSysPeakHold) != 0;
    // Compares with the old value, so it must precede the store: peaks are cleared only when hold
    // goes from off to on.
    if (!gLevelMeterSettings.mPeakHold && hold) ClearPeaks();
    gLevelMeterSettings.mPeakHold = hold;
    for (CLevelMeter* m : mTable)
        if (m && !m->IsPeakHoldOn()) m->DropPeak();

    const int overDb = sys.Get(kSysOverLevel);
    // One step is 3/1024 dB, and the cast wraps modulo 65536: a setting of -6 gives -2048 - 32767
    // = -34815, stored as 30721.
    gLevelMeterSettings.mOverThreshold = static_cast<uint16_t>(static_cast<int>(overDb / 0.0029296875) - 32767);
    const int holdValue = sys.Get(kSysHoldTime);
    // Settings 0 to 3 mean 1000 to 4000 ms; 4 is the special case stored as 0.
    gLevelMeterSettings.mHoldMs = holdValue == 4 ? 0 : (holdValue + 1) * 1000;

    const uint8_t before[3] = {mPointCodes[0], mPointCodes[1], mPointCodes[2]};
    const int ch = sys.Get(kSysChPoint);
    if (ch == 0 || ch == 6 || ch == 7) mPointCodes[0] = static_cast<uint8_t>(ch);
    const int bus = sys.Get(kSysBusPoint);
    // Values without a code leave the previous point in place, as for the channel point above.
    const int busCode = bus == 1 ? 4 : bus == 2 ? 5 : bus == 4 ? 8 : -1;
    if (busCode >= 0) mPointCodes[1] = mPointCodes[2] = static_cast<uint8_t>(busCode);
    // Only a real change of the points triggers a new request.
    if (std::memcmp(before, mPointCodes, sizeof before) != 0) mRequestDirty = true;
}

// ---- globals

void CreateLevelMeterManager()
{
    // A repeated call keeps the existing manager but still turns the switch back on.
    if (!gLevelMeterManager) gLevelMeterManager = new CLevelMeterManager;
    LevelMeterSwitch = 1;  // the meters run from the start
}

void DestroyLevelMeterManager()
{
    delete gLevelMeterManager;
    // Nulling the pointer turns later RequestMeterUpdate calls into no-ops.
    gLevelMeterManager = nullptr;
}

void SendStopRequest(bool wait)
{
    // Works without a manager. The bytes live only for this call, so a sender that returns before
    // transmitting must have copied them.
    const uint8_t zeros[kMeterRequestBytes] = {};
    if (gLevelMeterSender) gLevelMeterSender(kMeterRequestAddress, zeros, sizeof zeros, wait);
}

void RequestMeterUpdate()
{
    if (gLevelMeterManager) gLevelMeterManager->SetRequestDirty();
}

int ClearPeaksAction(CLevelMeterManager* manager, int /*command*/)
{
    if (!manager) return 0;
    manager->ClearPeaks();
    return 1;
}
