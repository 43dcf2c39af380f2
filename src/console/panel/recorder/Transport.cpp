/*
 * Runs the transports of the panel: play, pause and record states, a time code that advances by
 * itself, and conversion between time code, frame count and position. CMidiTransport keeps the
 * state and a packed time code; its counter calls AdvanceTimeCode periodically, which takes over
 * received time code or adds the frames that have elapsed. CCorvanTransport builds on it but
 * writes its commands to a unit's parameters, and Refresh turns the command parameter back into a
 * state. The unit-time functions read frame type and scale from the same parameters at each
 * conversion. CreateTransports fills the table in which the transports are looked up by kind.
 */
#include "console/panel/recorder/Transport.h"

#include <cstdio>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/panel/recorder/CorvanPrm.h"

// constinit guarantees that the hooks are set before any dynamically initialised object can use
// them. Time in this file is read through gTransportClock, so replacing it moves every transport.
constinit Hook<uint32_t (*)()> gTransportClock{&RtmGetTickMs};
constinit Hook<bool (*)(char*, int)> gUITransportTitle;

namespace {

// Indexed by transport kind; entry 1 stays null.
CCorvanTransport* gTransports[4] = {};

constexpr int kRecorderModelIndex = 11;
// The frame-rate index of each recorder route (element = kind), 0..3.
constexpr int kSysPrmTimeCodeRate = kSysPrmRecorderStatus;

// Rounds towards minus infinity where C++ division rounds towards zero: FloorDiv(-1, 30) is -1,
// not 0. The borrow in NormaliseTimeCode depends on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Two decimal digits, one per nibble: 37 becomes 0x37. Hundreds are lost, so the value must lie in
// 0..99.
int Bcd(int v) { return ((v / 10) % 10) << 4 | v % 10; }
int FromBcd(uint32_t b) { return static_cast<int>((b >> 4) & 15) * 10 + static_cast<int>(b & 15); }

// Adds frames to a time code and normalises it.
bool AddFrames(STimeCode& tc, int64_t frames, int fps, bool drop)
{
    // Added in 64 bits and reduced to 0..fps-1 before it goes back into an int. At 30 fps, frame
    // 29 plus 2 gives 31: one second more and frame 1. The result is true when the time passed
    // midnight in either direction.
    const int64_t total = tc.frames + frames;
    tc.seconds += static_cast<int>(FloorDiv(total, fps));
    tc.frames = static_cast<int>(total - FloorDiv(total, fps) * fps);
    return NormaliseTimeCode(tc, fps, drop);
}

}  // namespace

uint32_t PackTimeCode(const STimeCode& tc)
{
    // Hours go in the lowest byte and frames in the highest: 01:02:03:04 packs to 0x04030201.
    // Packed values therefore do not compare in order of time.
    return static_cast<uint32_t>(Bcd(tc.hours)) | static_cast<uint32_t>(Bcd(tc.minutes)) << 8 |
           static_cast<uint32_t>(Bcd(tc.seconds)) << 16 | static_cast<uint32_t>(Bcd(tc.frames)) << 24;
}

STimeCode UnpackTimeCode(uint32_t packed)
{
    return {FromBcd(packed & 0xFF), FromBcd(packed >> 8 & 0xFF), FromBcd(packed >> 16 & 0xFF), FromBcd(packed >> 24)};
}

bool NormaliseTimeCode(STimeCode& tc, int fps, bool dropFrame)
{
    // Each field hands its carry to the next, and negative fields borrow. At 30 fps, 00:00:00 with
    // frame -1 gives frame 29, then 59 seconds, 59 minutes and hour -1, which wraps to 23 and
    // returns true.
    int64_t carry = FloorDiv(tc.frames, fps);
    tc.frames -= static_cast<int>(carry * fps);
    int64_t v = tc.seconds + carry;
    carry = FloorDiv(v, 60);
    tc.seconds = static_cast<int>(v - carry * 60);
    v = tc.minutes + carry;
    carry = FloorDiv(v, 60);
    tc.minutes = static_cast<int>(v - carry * 60);
    v = tc.hours + carry;
    bool wrapped = false;
    if (v < 0 || v >= 24) {
        v = ((v % 24) + 24) % 24;
        wrapped = true;
    }
    tc.hours = static_cast<int>(v);
    // Drop-frame counting has no labels 00 and 01 at the start of a minute unless the minute is a
    // multiple of ten, so 00:01:00:00 becomes 00:01:00:02.
    if (dropFrame && tc.frames < 2 && tc.seconds == 0 && tc.minutes % 10 != 0) tc.frames = 2;
    return wrapped;
}

// ---- UI transport

bool CUITransport::GetTitle(char* buffer, int length)
{
    // The buffer is emptied before the hook is tried, so it holds a valid string even when no
    // title is available.
    if (!buffer || length <= 0) return false;
    buffer[0] = 0;
    return gUITransportTitle && gUITransportTitle(buffer, length);
}

void CUITransport::NotifySongListChanged()
{
    for (CTransportListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnSongListChanged();
}

CUITransport& GetUITransport()
{
    static CUITransport transport;
    return transport;
}

// ---- received time code and the counter

int CMidiMTCRxData::Get(int index) const
{
    // Hours, minutes, seconds and frames in plain binary, not BCD. In MIDI time code the bits
    // above the hour carry the frame rate; the mask removes them.
    switch (index) {
    case 0: return mBytes[0] & 0x1F;
    case 1: return mBytes[1] & 0x3F;
    case 2: return mBytes[2] & 0x3F;
    case 3: return mBytes[3] & 0x1F;
    default: return 0;
    }
}

CEmuTimeCodeCounter::CEmuTimeCodeCounter(CMidiTransport* transport) : CHMIPeriodical(true), mTransport(transport)
{
    // The period sets only how often the time code is refreshed. AdvanceTimeCode measures elapsed
    // time by the clock, so a late call loses no frames.
    SetPeriod(32);
}

void CEmuTimeCodeCounter::OnPeriodical() { mTransport->AdvanceTimeCode(); }

// ---- MIDI transport

CMidiTransport::CMidiTransport() : mLastAdvance(gTransportClock()), mCounter(std::make_unique<CEmuTimeCodeCounter>(this)) {}

CMidiTransport::~CMidiTransport() = default;

int CMidiTransport::GetSeconds()
{
    // The frames are cut off, not rounded: 01:02:03:29 gives 3723.
    const STimeCode tc = UnpackTimeCode(mTimeCode);
    return tc.hours * 3600 + tc.minutes * 60 + tc.seconds;
}

void CMidiTransport::SetState(int state)
{
    // Setting the same state again tells nobody. The new state is stored before the display and
    // the listeners are called, so they already read it.
    if (state == mState) return;
    mState = static_cast<uint8_t>(state);
    if (CLCDSubDispManager* m = GetLCDSubDispManager()) {
        // The cast gives both list elements one type, which the braced list of a range-for needs.
        // Only a layer showing this transport is touched.
        for (CLCDSubDispLayerREC* layer : {&m->GetRecLayer(), static_cast<CLCDSubDispLayerREC*>(&m->GetRecExtLayer())}) {
            if (layer->GetTransport() != this) continue;
            if (state == kTransportStop)
                layer->Clear();
            else
                layer->SetState(state >= kTransportRecStandby ? 1 : 0);
        }
    }
    for (CTransportListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnTransportState(this);
}

void CMidiTransport::Command(int type)
{
    // Recording takes two commands: 6 arms it, then 2 or 3 starts it from standby. Outside
    // standby, 2 and 3 mean play, even while recording. Command 7 takes back one level: standby
    // becomes pause and recording becomes play.
    switch (type) {
    case 1: SetState(kTransportStop); break;
    case 2:
    case 3: SetState(mState == kTransportRecStandby ? kTransportRec : kTransportPlay); break;
    case 6:
        if (mState != kTransportRec) SetState(kTransportRecStandby);
        break;
    case 7:
        if (mState == kTransportRecStandby)
            SetState(kTransportPause);
        else if (mState == kTransportRec)
            SetState(kTransportPlay);
        break;
    case 8: SetState(kTransportRecStandby); break;
    case 9: SetState(mState == kTransportRec ? kTransportRecStandby : kTransportPause); break;
    default: break;
    }
}

void CMidiTransport::SetTimeCode(uint32_t packed)
{
    // The clock base and the left-over microseconds restart with the new value; otherwise the next
    // AdvanceTimeCode would add time that passed before it was set.
    mTimeCode = packed;
    mLastAdvance = gTransportClock();
    mCreditUs = 0;
}

void CMidiTransport::Step(uint32_t, int frames)
{
    STimeCode tc = UnpackTimeCode(mTimeCode);
    AddFrames(tc, frames, 30, false);
    SetTimeCode(PackTimeCode(tc));
}

int CMidiTransport::Execute(int code, int value)
{
    // Only code 4 returns something of its own, the state; the other codes return 0.
    switch (code) {
    case 0:
        if (mState == kTransportPlay) break;
        Command(mState == kTransportRecStandby ? 1 : 6);
        break;
    case 1: Command(3); break;
    case 2: Command(1); break;
    // A start and stop toggle: it starts from stop or record standby and stops from the other
    // states, pause included.
    case 3: Command(mState == kTransportStop || mState == kTransportRecStandby ? 3 : 1); break;
    case 4: return mState;
    // The state is tested before the command is chosen, so recording falls back to standby and the
    // other states go to pause.
    case 5: Command(mState == kTransportRec ? 8 : 9); break;
    case 6: SetTimeCode(static_cast<uint32_t>(value)); break;
    case 7: Step(mTimeCode, value); break;
    case 8:
        if (mState != kTransportStop) Command(3);
        break;
    default: break;
    }
    return 0;
}

int CMidiTransport::DoExecute(ViaTaskParam* param)
{
    return Execute(static_cast<int>(param->mArg[0]), static_cast<int>(param->mArg[1]));
}

int CMidiTransport::PostExecute(int code, int value)
{
    // Carries code and value as mArg[0] and mArg[1], which DoExecute unpacks again on the task.
    ViaTaskPacket<CMidiTransport> packet(this, &CMidiTransport::DoExecute, code, value);
    return CallViaTask(nullptr, packet);
}

void CMidiTransport::ReceiveTimeCode(const CMidiMTCRxData& data, uint32_t when)
{
    // Data and time are stored together under the lock so that AdvanceTimeCode never pairs one
    // message with the time of another. Only the latest message is kept.
    CRtmGuard lock;
    mRx = data;
    mRxTime = when;
    mReceived = 1;
}

// Index into the rate table of AdvanceTimeCode: 30 frames without drop.
int CMidiTransport::GetFrameRateIndex() { return 3; }

void CMidiTransport::AdvanceTimeCode()
{
    if (mReceived) {
        // Cleared before the copy is taken. A message that arrives in between sets the flag again
        // and is read on the next call; clearing afterwards would lose it.
        mReceived = 0;
        CMidiMTCRxData rx;
        uint32_t when = 0;
        {
            CRtmGuard lock;
            rx = mRx;
            when = mRxTime;
        }
        mTimeCode = PackTimeCode({rx.Get(0), rx.Get(1), rx.Get(2), rx.Get(3)});
        // Counting starts from the time of reception, so the delay until this call is made up
        // below.
        mLastAdvance = when;
        mCreditUs = 0;
    }
    const uint32_t now = gTransportClock();
    // While nothing runs, the base follows the clock; the time spent stopped is then not added
    // when play begins.
    if (mState != kTransportPlay && mState != kTransportRec) {
        mLastAdvance = now;
        mCreditUs = 0;
        return;
    }
    // The signed difference stays right when the 32-bit clock wraps, and it ends the call when the
    // reception time is not yet past.
    if (static_cast<int32_t>(now - mLastAdvance) <= 0) return;
    // Whole frames of the time since the last step; what is left of a frame
    // is kept to the microsecond for the next step.
    static constexpr int kFps[4] = {24, 25, 30, 30};
    const int r = GetFrameRateIndex();
    // Example at 30 fps with calls 32 ms apart: the first has 32000 us, which is 0 frames, and
    // keeps 32000. The second has 64000 us, which is 1 frame, and keeps 30666.
    const uint64_t e = static_cast<uint64_t>(now - mLastAdvance) * 1000u + mCreditUs;
    const uint64_t frames = e * static_cast<uint64_t>(kFps[r]) / 1000000u;
    mLastAdvance = now;
    mCreditUs = static_cast<uint32_t>((e * static_cast<uint64_t>(kFps[r]) - frames * 1000000u) / static_cast<uint64_t>(kFps[r]));
    // Leaves only after the base and the remainder are stored, so short intervals add up to whole
    // frames.
    if (frames == 0) return;
    STimeCode tc = UnpackTimeCode(mTimeCode);
    AddFrames(tc, static_cast<int64_t>(frames), kFps[r], r == 2);
    mTimeCode = PackTimeCode(tc);
}

// ---- recorder unit transport

PrmId CCorvanTransport::UnitPrm(int block, int item) const { return CorvanPrmId::Make(mKind, block, 0, 0, item); }

int CCorvanTransport::GetFrameRateIndex()
{
    // A value outside 0..3 counts as 3, which keeps it a valid index for the rate table of
    // AdvanceTimeCode.
    const int r = gLocalSysPrmRW->Get(SysPrmId(kSysPrmTimeCodeRate, 0, mKind));
    return r >= 0 && r <= 3 ? r : 3;
}

bool CCorvanTransport::GetTitle(char* buffer, int length)
{
    if (!buffer || length <= 0) return false;
    const char* name = GetVeskModelTableName(kRecorderModelIndex);
    // snprintf cuts a long name and always ends the string; a missing name gives an empty title
    // but still returns true.
    std::snprintf(buffer, static_cast<size_t>(length), "%s", name ? name : "");
    return true;
}

int CCorvanTransport::Refresh()
{
    // Both 4 and 5 mean standby. Values without a case, among them 0 and the default -1, mean
    // stop.
    switch (gCorvanPrmRW->Get(UnitPrm(kCorvanBlockTransport, kCorvanTransportCommand))) {
    case 1: SetState(kTransportPlay); break;
    case 2: SetState(kTransportPause); break;
    case 3: SetState(kTransportRec); break;
    case 4:
    case 5: SetState(kTransportRecStandby); break;
    default: SetState(kTransportStop); break;
    }
    return mState;
}

void CCorvanTransport::Command(int type)
{
    // Writes only the parameter; mState changes when Refresh reads it back. Command 7 writes 0
    // from standby or recording, which Refresh reads as stop.
    const PrmId id = UnitPrm(kCorvanBlockTransport, kCorvanTransportCommand);
    switch (type) {
    case 1: gCorvanPrmRW->Set(id, 0); break;
    case 2:
    case 3: gCorvanPrmRW->Set(id, mState == kTransportRecStandby ? 3 : 1); break;
    case 6: gCorvanPrmRW->Set(id, 4); break;
    case 7:
        if (mState == kTransportRecStandby || mState == kTransportRec) gCorvanPrmRW->Set(id, 0);
        break;
    default: break;
    }
}

int CCorvanTransport::Execute(int code, int value)
{
    switch (code) {
    // Here code 4 moves the time code and returns 0; it does not report the state as in
    // CMidiTransport.
    case 4: LocateBack(value); return 0;
    case 10: {
        const PrmId id = UnitPrm(kCorvanBlockTransport, kCorvanTransportMode);
        int min = 0, max = 0;
        if (!gCorvanPrmRW->GetRange(id, &min, &max)) return 0;
        // Steps through the descriptor's range and wraps: with 0..2 the mode goes 0, 1, 2, 0.
        const int next = gCorvanPrmRW->Get(id) + 1;
        gCorvanPrmRW->Set(id, next > max ? min : next);
        return 0;
    }
    default: return CMidiTransport::Execute(code, value);
    }
}

// ---- unit times

namespace {

// num / den is the true speed, used for positions; fps is the count per second in the labels. At
// 30000/1001 the two differ, and only drop-frame labels make up for it. perDay is the number of
// labels in 24 hours: 24 * 107892 = 2589408 with drop, 30 * 86400 = 2592000 without.
struct SRate {
    int64_t num, den;  // frames per second
    int fps;           // nominal frames per second
    bool drop;
    int64_t perDay;
};

SRate RateOf(int frameType)
{
    switch (frameType) {
    case 1: return {30000, 1001, 30, true, 2589408};
    case 2: return {30000, 1001, 30, false, 2592000};
    case 3: return {25, 1, 25, false, 2160000};
    case 4: return {24, 1, 24, false, 2073600};
    default: return {30, 1, 30, false, 2592000};
    }
}

// perDay is num / den * 86400; for scale 2 that is 918.75 * 86400 = 79380000.
struct SScale {
    int64_t num, den;  // units per second
    int64_t perDay;
};

SScale ScaleOf(int scale)
{
    switch (scale) {
    case 1: return {2000, 1, 172800000};
    case 2: return {3675, 4, 79380000};
    default: return {1000, 1, 86400000};
    }
}

// a x b / c to the nearest integer, halves upwards (twice the value halved
// with its low bit added).
int64_t MulDivRound(int64_t a, int64_t b, int64_t c)
{
    // 5 * 1 / 2 gives twice = 5, then 2 + 1 = 3. Callers reduce a to one day first, which keeps 2
    // * a * b near 2e13 at most, far inside 64 bits.
    const int64_t twice = FloorDiv(2 * a * b, c);
    return (twice >> 1) + (twice & 1);
}

// The result lies in 0..m-1 for negative a too, as long as m is positive.
int64_t Mod(int64_t a, int64_t m) { return a - FloorDiv(a, m) * m; }

STimeCode FramesToTimeCode(int64_t n, const SRate& rate)
{
    STimeCode tc;
    if (!rate.drop) {
        const int64_t perHour = static_cast<int64_t>(rate.fps) * 3600;
        tc.hours = static_cast<int>((n / perHour) % 24);
        n %= perHour;
        tc.minutes = static_cast<int>(n / (rate.fps * 60));
        n %= rate.fps * 60;
        tc.seconds = static_cast<int>(n / rate.fps);
        tc.frames = static_cast<int>(n % rate.fps);
        return tc;
    }
    // With drop, an hour has 108000 - 108 = 107892 frames and ten minutes have 18000 - 18 = 17982.
    tc.hours = static_cast<int>((n / 107892) % 24);
    int64_t r = n % 107892;
    tc.minutes = static_cast<int>(r / 17982) * 10;
    r %= 17982;
    // The first minute of each ten has 1800 frames, the others 1798. Taking off 1798 leaves the
    // two skipped labels in r: frame 1800 becomes r = 2 in minute 1, which is 00:01:00:02. The
    // loop turns at most nine times.
    while (r >= 1800) {
        r -= 1798;
        tc.minutes += 1;
    }
    tc.seconds = static_cast<int>(r / 30);
    tc.frames = static_cast<int>(r % 30);
    return tc;
}

int64_t TimeCodeToFrames(const STimeCode& tc, const SRate& rate)
{
    // The reverse of FramesToTimeCode: 00:01:00:02 gives 1800 + 2 - 2 = 1800. Two labels are
    // skipped in 54 minutes of each hour, hence 108. The time code must be normalised first, or it
    // may name a skipped label.
    const int64_t s = tc.hours * 3600 + tc.minutes * 60 + tc.seconds;
    if (!rate.drop) return s * rate.fps + tc.frames;
    return s * 30 + tc.frames - 2 * (tc.minutes - tc.minutes / 10) - 108 * tc.hours;
}

}  // namespace

void CCorvanTransport::FillFormat(SUnitTime& t)
{
    t.frameType = gCorvanPrmRW->Get(UnitPrm(kCorvanBlockSettings, kCorvanSettingsFrames));
    t.scale = gCorvanPrmRW->Get(UnitPrm(kCorvanBlockSettings, kCorvanSettingsScale));
}

SUnitTime CCorvanTransport::UnitTimeFromFrames(int64_t frames)
{
    SUnitTime t;
    FillFormat(t);
    const SRate rate = RateOf(t.frameType);
    const SScale scale = ScaleOf(t.scale);
    t.frames = Mod(frames, rate.perDay);
    t.tc = FramesToTimeCode(t.frames, rate);
    // The outer Mod is needed because non-drop labels at 30000/1001 last longer than a day: frame
    // 2591999 lies at 86486367 ms, which wraps to 86367.
    t.position = Mod(MulDivRound(t.frames, scale.num * rate.den, scale.den * rate.num), scale.perDay);
    return t;
}

SUnitTime CCorvanTransport::UnitTimeFromPosition(int64_t position)
{
    SUnitTime t;
    FillFormat(t);
    const SRate rate = RateOf(t.frameType);
    const SScale scale = ScaleOf(t.scale);
    // The position is kept as given while the frame is the nearest one: at 30 fps, 1510 ms gives
    // frame 45 and stays 1510. Rounding at the end of the day can reach perDay, which the second
    // Mod turns into frame 0.
    t.position = Mod(position, scale.perDay);
    t.frames = Mod(MulDivRound(t.position, rate.num * scale.den, rate.den * scale.num), rate.perDay);
    t.tc = FramesToTimeCode(t.frames, rate);
    return t;
}

SUnitTime CCorvanTransport::UnitTimeFromTimeCode(STimeCode tc)
{
    SUnitTime t;
    FillFormat(t);
    const SRate rate = RateOf(t.frameType);
    // Brings the label into range for the unit's rate and moves it off skipped labels before it is
    // counted; a wrap past midnight is not reported.
    NormaliseTimeCode(tc, rate.fps, rate.drop);
    const SUnitTime fromFrames = UnitTimeFromFrames(TimeCodeToFrames(tc, rate));
    return fromFrames;
}

SUnitTime CCorvanTransport::SongStart()
{
    return UnitTimeFromPosition(gCorvanPrmRW->Get(UnitPrm(kCorvanBlockSongInfo, kCorvanSongStart)));
}

void CCorvanTransport::Step(uint32_t, int frames)
{
    STimeCode tc = UnpackTimeCode(mTimeCode);
    const bool wrapped = AddFrames(tc, frames, 30, false);
    const SUnitTime t = UnitTimeFromTimeCode(tc);
    const SUnitTime s = SongStart();
    const int64_t day = ScaleOf(t.scale).perDay;
    SUnitTime result;
    if (frames < 0)
        result = UnitTimeFromPosition(wrapped || t.position < s.position ? 0 : Mod(t.position - s.position, day));
    else if (wrapped && t.position >= s.position)
        result = UnitTimeFromFrames(s.frames - 1);
    else
        result = UnitTimeFromPosition(Mod(t.position - s.position, day));
    SetTimeCode(PackTimeCode(result.tc));
}

void CCorvanTransport::LocateBack(int value)
{
    // Acts only on a negative value, and never in record standby or while recording.
    if (mState == kTransportRecStandby || mState == kTransportRec || value >= 0) return;
    const SUnitTime s = SongStart();
    // Compared as frame counts after normalising. Returning here also leaves the clock base and
    // the remainder of a running count untouched.
    if (UnitTimeFromTimeCode(UnpackTimeCode(mTimeCode)).frames == s.frames) return;
    SetTimeCode(PackTimeCode(s.tc));
}

// ---- start-up

CCorvanTransport* GetTransportByKind(int kind) { return kind == 0 || kind == 2 || kind == 3 ? gTransports[kind] : nullptr; }

void CreateTransports()
{
    // Kinds that already have a transport keep it, so a repeated call creates nothing.
    for (int kind : {0, 2, 3})
        if (!gTransports[kind]) gTransports[kind] = new CCorvanTransport(kind);
}

void DestroyTransports()
{
    for (CCorvanTransport*& t : gTransports) {
        delete t;
        // Clearing the entry makes GetTransportByKind return null and lets CreateTransports fill
        // it again.
        t = nullptr;
    }
}

CTransportCtrl* FindTransport(int kind)
{
    // The UI transport is a static object outside the table, so it is found even before
    // CreateTransports; the other kinds give null until then.
    if (kind == kUITransportKind) return &GetUITransport();
    return GetTransportByKind(kind);
}
