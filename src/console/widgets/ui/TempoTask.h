// The tempo task: taps of the tap-tempo key become the mixer's tempo (scene
// parameter kTempoPrmBpm, tenths of a beat per minute), shown on the
// sub-display under "TEMPO", and beat indicators (the lamps of TAP TEMPO
// user buttons) are told at every beat.  Requests run at once on the
// caller's thread.  The task ticks every millisecond: its ticker runs ten
// ticks on every 10 ms console tick.  Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/runtime/RtmTask.h"
#include "console/hmi/subdisp/LCDSubDisp.h"

class CTempoBeatIndicator;
using CTempoBeatIndicatorsAnchor = CObjAnchor<CTempoBeatIndicator>;

// Told at every beat and every millisecond tick; leaves its list when
// destroyed.
class CTempoBeatIndicator : public CObjLinker<CTempoBeatIndicator> {
public:
    CTempoBeatIndicator(CTempoBeatIndicatorsAnchor* anchor, int key);
    virtual ~CTempoBeatIndicator();
    CTempoBeatIndicator(const CTempoBeatIndicator&) = delete;
    CTempoBeatIndicator& operator=(const CTempoBeatIndicator&) = delete;

    virtual void OnBeat() {}
    virtual void OnTick() {}
    int GetKey() const { return mKey; }

protected:
    CTempoBeatIndicatorsAnchor* mAnchor;
    int16_t mKey;
};

// Where beat lamps go: the panel lamp of a console key (installed at
// start-up; null: nowhere).
using TempoLampOutput = void (*)(int key, bool on);
extern Hook<TempoLampOutput> gTempoLampOutput;

// The lamp of a key: lit at a beat, out 30 ticks later.
class CTempoBeatLed : public CTempoBeatIndicator {
public:
    static constexpr int kLitTicks = 30;

    using CTempoBeatIndicator::CTempoBeatIndicator;
    void OnBeat() override;
    void OnTick() override;
    bool IsLit() const { return mCountdown != 0; }

private:
    void SetLamp(bool on);
    uint8_t mCountdown = 0;
};

class CTempoTrigger {
public:
    virtual ~CTempoTrigger() = default;
    virtual int GetKind() const = 0;
    virtual int GetDivisor() const = 0;
};

class CTempoTask;

// Taps: the third tap of a steady series gives the first tempo; every
// further tap within 10 % of the running interval refines it.
class CTempoTriggerTap : public CTempoTrigger {
public:
    static constexpr uint32_t kTapTimeoutMs = 5000;
    static constexpr int kCheckPeriod = 1000;  // ticks

    explicit CTempoTriggerTap(CTempoTask* task) : mTask(task) {}
    int GetKind() const override { return 0; }
    int GetDivisor() const override { return 4; }

    void OnTap(uint32_t now);
    // A series whose last tap lies over the time-out in the past ends.
    void CheckTimeout(uint32_t now);

    int GetTapCount() const { return mTapCount; }
    uint32_t GetInterval() const { return mInterval; }

private:
    CTempoTask* mTask;
    uint8_t mTapCount = 0;
    uint32_t mLastTap = 0;
    uint32_t mInterval = 0;
};

// "TEMPO" with the tempo as "120.0".
class CLCDSubDispDrawTapTempo : public CLCDSubDispPrmDraw {
public:
    CLCDSubDispDrawTapTempo() : CLCDSubDispPrmDraw("TEMPO", nullptr, nullptr) {}
    void DrawValue(CHMIGraphPort& port, int value) override;
    static void FormatTempo(int value, char* text, size_t size);
};

class CTempoTask : public CRtmTask {
public:
    static constexpr int kTicksPerConsoleTick = 10;

    CTempoTask();
    ~CTempoTask() override;

    // The stored tempo becomes the task's; the ticker starts.
    void Init() override;
    void Start() override;
    // One millisecond of the task.
    void Tick();
    // `ticks` milliseconds, as many Tick calls; the ticks in which only the
    // counters move (no indicator to tell, no re-read, beat or tap check
    // due) are counted together.
    void Advance(int ticks);

    // A tap of trigger kind `kind` (0: the tap-tempo key).
    virtual void Trigger(int kind);
    void AddBeatLed(int key);
    void RemoveIndicator(int key);
    void SetTempoFromTrigger(int kind, int divisor, uint32_t interval);
    // 50..3000, a new value the scene store takes; false otherwise.
    bool SetTempo(int tempo);
    // Beat phase restarts and every indicator is told.
    void RestartBeat();

    int GetTempo() const { return mTempo; }
    uint32_t GetBeatPeriod() const { return mBeatPeriod; }
    uint32_t GetBeatCountdown() const { return mBeatCountdown; }
    CTempoTriggerTap& GetTap() { return mTap; }
    CTempoBeatIndicatorsAnchor& GetIndicators() { return mIndicators; }
    CTempoBeatIndicator* FindIndicator(int key);
    CRtmTaskMsgBox& GetMsgBox() { return mMsgBox; }

    // The millisecond clock of taps (RtmGetTickMs unless a test replaces it).
    uint32_t (*mClock)() = &RtmGetTickMs;

private:
    class Ticker;
    static const SRtmEvFlagHandler* HandlerTable();
    static void OnTickFlag(void* owner, void*);
    static void OnDispatch(void* owner, void*);
    bool MatchesSource(int kind);
    static int StoredTempo();
    void SetBeatPeriod(int tempo);
    void ShowTempo();
    int DoTrigger(ViaTaskParam* p);
    int DoAddBeatLed(ViaTaskParam* p);
    int DoRemoveIndicator(ViaTaskParam* p);

    CRtmEvFlag mEvFlag;
    CRtmCyclicEvFlag mCyclic;
    CRtmTaskMsgBox mMsgBox;
    int32_t mTempo = 0;
    uint32_t mBeatPeriod = 0;  // microseconds; 0 while there is no tempo
    uint32_t mBeatCountdown = 0;
    int32_t mReread = 0;
    int32_t mTickCount = 0;
    CTempoTriggerTap mTap;
    CTempoBeatIndicatorsAnchor mIndicators;
    std::unique_ptr<Ticker> mTicker;
};

// The tempo task, or null.
extern CTempoTask* gTempoTask;
void CreateTempoTask();
void DestroyTempoTask();
CLCDSubDispDrawTapTempo& GetSubDispDrawTapTempo();
