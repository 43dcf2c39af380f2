/*
 * Turns tap intervals into a tempo and a running beat. A trigger travels through the message box
 * to DoTrigger and OnTap, and a steady third tap goes on to SetTempoFromTrigger and SetTempo,
 * which writes the scene before the task's own copy. Time enters through Advance, which either
 * runs Tick or moves the counters in bulk. Both work on mReread, mBeatCountdown and mTickCount, so
 * a change to how Tick counts needs the same change in Advance.
 */
#include "console/widgets/ui/TempoTask.h"

#include <algorithm>
#include <cstdio>

#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"

CTempoTask* gTempoTask = nullptr;
constinit Hook<TempoLampOutput> gTempoLampOutput;

namespace {

constexpr int kMinTempo = 50, kMaxTempo = 3000;
constexpr uint32_t kMicrosPerTick = 1000;
constexpr int kRereadTicks = 100;

// The owner was stored as a CRtmTask*, so the void pointer must return to that type before the
// step down to CTempoTask.
CTempoTask* TaskOf(void* owner) { return static_cast<CTempoTask*>(static_cast<CRtmTask*>(owner)); }

}  // namespace

// ---- beat indicators

CTempoBeatIndicator::CTempoBeatIndicator(CTempoBeatIndicatorsAnchor* anchor, int key)
    : mAnchor(anchor), mKey(static_cast<int16_t>(key))
{
    if (mAnchor) mAnchor->AddTail(this);
}

CTempoBeatIndicator::~CTempoBeatIndicator()
{
    if (mAnchor) mAnchor->Remove(this);
}

void CTempoBeatLed::SetLamp(bool on)
{
    if (mKey >= 0 && gTempoLampOutput) gTempoLampOutput(mKey, on);
}

void CTempoBeatLed::OnBeat()
{
    SetLamp(true);
    mCountdown = kLitTicks;
}

void CTempoBeatLed::OnTick()
{
    // Testing for 0 first keeps a dark lamp's unsigned count from wrapping to 255, and switches
    // the lamp off once per flash.
    if (mCountdown != 0 && --mCountdown == 0) SetLamp(false);
}

// ---- the tap trigger

void CTempoTriggerTap::OnTap(uint32_t now)
{
    // Unsigned subtraction gives the right interval even when the clock wraps between two taps.
    const uint32_t d = now - mLastTap;
    mLastTap = now;
    if (d > kTapTimeoutMs) mTapCount = 0;
    if (mTapCount == 0) {
        mTask->RestartBeat();
        mTapCount = 1;
        return;
    }
    if (mTapCount == 1) {
        mInterval = d;
        mTapCount = 2;
        return;
    }
    // Two zero intervals would make the divisor below 0.
    if (d == 0 && mInterval == 0) return;
    // Deviation in thousandths of the longer interval: 500 ms then 540 ms gives 40 * 1000 / 540 =
    // 74, which is accepted and averaged to 520. From 100 up, the new interval replaces the old
    // one and no tempo is set until a later tap agrees with it.
    const uint32_t deviation = (d > mInterval ? d - mInterval : mInterval - d) * 1000u / std::max(d, mInterval);
    if (deviation >= 100) {
        mInterval = d;
        return;
    }
    mInterval = (mInterval + d) / 2;
    mTask->SetTempoFromTrigger(GetKind(), GetDivisor(), mInterval);
}

void CTempoTriggerTap::CheckTimeout(uint32_t now)
{
    if (mTapCount != 0 && now - mLastTap > kTapTimeoutMs) mTapCount = 0;
}

// ---- the sub-display

void CLCDSubDispDrawTapTempo::FormatTempo(int value, char* text, size_t size)
{
    std::snprintf(text, size, "%3d.%d", value / 10, value % 10);
}

void CLCDSubDispDrawTapTempo::DrawValue(CHMIGraphPort& port, int value)
{
    char text[16];
    FormatTempo(value, text, sizeof text);
    port.DrawStringRight(text);
}

CLCDSubDispDrawTapTempo& GetSubDispDrawTapTempo()
{
    static CLCDSubDispDrawTapTempo drawer;
    return drawer;
}

// ---- the task

// Ten task ticks on every console tick.
class CTempoTask::Ticker : public CHMIPeriodical {
public:
    explicit Ticker(CTempoTask* task) : CHMIPeriodical(true), mTask(task) { SetPeriod(CHMIPeriodicalService::kTickMs); }
    void OnPeriodical() override { mTask->Advance(kTicksPerConsoleTick); }

private:
    CTempoTask* mTask;
};

const SRtmEvFlagHandler* CTempoTask::HandlerTable()
{
    static constexpr SRtmEvFlagHandler table[] = {
        {kRtmEvTick, &CTempoTask::OnTickFlag, nullptr},
        {kRtmEvDispatch, &CTempoTask::OnDispatch, nullptr},
        {0, nullptr, nullptr},
    };
    return table;
}

// The base class receives mEvFlag's address before that member is constructed, so it may keep the
// pointer but not use it yet.
CTempoTask::CTempoTask()
    : CRtmTask(kRtmTaskTempo, &mEvFlag),
      mEvFlag(static_cast<CRtmTask*>(this), HandlerTable()),
      mCyclic(&mEvFlag, kRtmEvTick),
      mMsgBox(this, &mEvFlag, kRtmEvDispatch),
      mTap(this)
{
}

CTempoTask::~CTempoTask()
{
    // The ticker goes first so that no tick can walk the list while it is emptied. Each deleted
    // indicator unlinks itself, which is what ends the loop.
    mTicker.reset();
    while (CTempoBeatIndicator* i = mIndicators.GetTop()) delete i;
}

void CTempoTask::OnTickFlag(void* owner, void*) { TaskOf(owner)->Tick(); }

void CTempoTask::OnDispatch(void* owner, void*) { TaskOf(owner)->mMsgBox.Dispatch(); }

int CTempoTask::StoredTempo() { return gCurSceneRW ? gCurSceneRW->Get(kTempoBpmId) : 0; }

// Tempo is in tenths of a beat per minute, so 1200 (120.0) gives 600000000 / 1200 = 500000
// microseconds.
void CTempoTask::SetBeatPeriod(int tempo)
{
    // A tempo of 0 (no scene to read it from) gives no beat period, never a
    // division by zero.
    mBeatPeriod = tempo > 0 ? 600000000u / static_cast<uint32_t>(tempo) : 0;
}

void CTempoTask::Init()
{
    mTempo = StoredTempo();
    SetBeatPeriod(mTempo);
    mBeatCountdown = mBeatPeriod;
    mReread = kRereadTicks;
    mMsgBox.Create(kRtmTaskBoxMessages);
    if (!mTicker) mTicker = std::make_unique<Ticker>(this);
}

void CTempoTask::Start() { mCyclic.SetId(1); }

void CTempoTask::Tick()
{
    // The count runs from 100 down to 0 and the tick after that re-reads, so a re-read comes every
    // 101 ticks. A stored value outside SetTempo's range leaves the running tempo alone.
    if (mReread <= 0) {
        mReread = kRereadTicks;
        const int stored = StoredTempo();
        if (stored != mTempo) SetTempo(stored);
    } else {
        --mReread;
    }
    if (mBeatPeriod != 0) {
        // A beat falls on the tick that would use up the countdown, so a period of 500000 gives
        // 500 ticks, and a partial millisecond rounds up to a whole tick.
        if (mBeatCountdown <= kMicrosPerTick) {
            mBeatCountdown = mBeatPeriod;
            for (CTempoBeatIndicator* i = mIndicators.GetFirst(); i; i = mIndicators.GetNext()) i->OnBeat();
        } else {
            mBeatCountdown -= kMicrosPerTick;
        }
    }
    // Runs after the beat loop, so the tick of a beat already counts as one of a lamp's lit ticks.
    for (CTempoBeatIndicator* i = mIndicators.GetFirst(); i; i = mIndicators.GetNext()) i->OnTick();
    if (++mTickCount == CTempoTriggerTap::kCheckPeriod) {
        mTickCount = 0;
        mTap.CheckTimeout(mClock());
    }
}

void CTempoTask::Advance(int ticks)
{
    while (ticks > 0) {
        // Ticks before the next one that does more than count.
        int quiet = mIndicators.GetTop() ? 0 : std::min(ticks, std::max(mReread, 0));
        // Ticks that pass before the beat tick: a countdown of 2001 gives 2, leaving 1 for Tick to
        // turn into a beat. This limit also keeps the unsigned subtraction below from wrapping.
        if (mBeatPeriod != 0 && quiet > 0) {
            const uint32_t beat = mBeatCountdown <= kMicrosPerTick ? 0 : (mBeatCountdown - 1) / kMicrosPerTick;
            if (beat < static_cast<uint32_t>(quiet)) quiet = static_cast<int>(beat);
        }
        // Stops one short of the check period, because the tick that reaches it must run in Tick
        // to check the tap time-out.
        if (mTickCount < CTempoTriggerTap::kCheckPeriod)
            quiet = std::min(quiet, CTempoTriggerTap::kCheckPeriod - 1 - mTickCount);
        if (quiet == 0) {
            Tick();
            --ticks;
            continue;
        }
        mReread -= quiet;
        if (mBeatPeriod != 0) mBeatCountdown -= static_cast<uint32_t>(quiet) * kMicrosPerTick;
        mTickCount += quiet;
        ticks -= quiet;
    }
}

// Without a scene the source reads as 0, so kind 0 still matches. Any other pairing of unequal
// values, or a kind above 1, matches nothing.
bool CTempoTask::MatchesSource(int kind)
{
    const int source = gCurSceneRW ? gCurSceneRW->Get(kTempoSourceId) : 0;
    return (kind == 0 && source == 0) || (kind == 1 && source == 1);
}

void CTempoTask::RestartBeat()
{
    mBeatCountdown = mBeatPeriod;
    if (mBeatPeriod == 0) return;
    for (CTempoBeatIndicator* i = mIndicators.GetFirst(); i; i = mIndicators.GetNext()) i->OnBeat();
}

void CTempoTask::ShowTempo() { GetSubDispDrawTapTempo().Show(mTempo); }

// When the scene's source is not this trigger, a tap only realigns the beat and leaves the tempo
// as it is.
int CTempoTask::DoTrigger(ViaTaskParam* p)
{
    if (MatchesSource(static_cast<int>(p->mArg[0])))
        mTap.OnTap(mClock());
    else
        RestartBeat();
    ShowTempo();
    return 0;
}

void CTempoTask::Trigger(int kind)
{
    ViaTaskPacket<CTempoTask> packet(this, &CTempoTask::DoTrigger, kind);
    CallViaTask(&mMsgBox, packet);
}

// The key is narrowed just as the constructor narrows it, so an indicator added with 65535 is
// stored and found as -1.
CTempoBeatIndicator* CTempoTask::FindIndicator(int key)
{
    for (CTempoBeatIndicator* i = mIndicators.GetFirst(); i; i = mIndicators.GetNext())
        if (i->GetKey() == static_cast<int16_t>(key)) return i;
    return nullptr;
}

// A key that already has an indicator gets no second one. The new lamp belongs to the list and
// lives until DoRemoveIndicator or the task's destructor deletes it.
int CTempoTask::DoAddBeatLed(ViaTaskParam* p)
{
    const int key = static_cast<int>(p->mArg[0]);
    if (!FindIndicator(key)) new CTempoBeatLed(&mIndicators, key);
    return 0;
}

void CTempoTask::AddBeatLed(int key)
{
    ViaTaskPacket<CTempoTask> packet(this, &CTempoTask::DoAddBeatLed, key);
    CallViaTask(&mMsgBox, packet);
}

int CTempoTask::DoRemoveIndicator(ViaTaskParam* p)
{
    delete FindIndicator(static_cast<int>(p->mArg[0]));
    return 0;
}

void CTempoTask::RemoveIndicator(int key)
{
    ViaTaskPacket<CTempoTask> packet(this, &CTempoTask::DoRemoveIndicator, key);
    CallViaTask(&mMsgBox, packet);
}

void CTempoTask::SetTempoFromTrigger(int kind, int divisor, uint32_t interval)
{
    if (!MatchesSource(kind)) return;
    const uint64_t span = static_cast<uint64_t>(divisor > 0 ? divisor : 0) * interval;
    if (span == 0) return;
    // With divisor 4, an interval of 500 ms gives 2400000 / 2000 = 1200, or 120.0. Very short
    // intervals are capped at one above the maximum, which fits an int and which SetTempo refuses.
    SetTempo(static_cast<int>(std::min<uint64_t>(2400000u / span, kMaxTempo + 1)));
}

bool CTempoTask::SetTempo(int tempo)
{
    if (tempo < kMinTempo || tempo > kMaxTempo || tempo == mTempo) return false;
    // The store comes first, so a refused write leaves mTempo and the beat period unchanged.
    if (!gCurSceneRW || !gCurSceneRW->SetChecked(kTempoBpmId, tempo, kPrmWriteEdit)) return false;
    // The countdown is not touched: the beat under way finishes at its old length and the new
    // period applies from the next one.
    SetBeatPeriod(tempo);
    mTempo = tempo;
    return true;
}

void CreateTempoTask()
{
    if (!gTempoTask) gTempoTask = new CTempoTask;
}

void DestroyTempoTask()
{
    delete gTempoTask;
    gTempoTask = nullptr;
}
