// The consistency rules of the scene stores: the 18 checkers of a scene
// store's chain, the factory that installs them, and the conversions and
// port helpers that the rules share with the screens.
//
// Each checker reads and writes the store that owns it.  Follow-up writes go
// through that store's checked write with the flags each rule names (14 for
// ordinary follow-ups, 13 for the copies of the stereo link), so nested
// checks run depth first before the outer value is stored.
#pragma once

#include <cstdint>

#include "console/runtime/DataBitMap.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/id/PrmId.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/system/OnlineState.h"

// Id of parameter prm, element sub, of element index of a scene block.
constexpr PrmId ScenePrm(int block, int index, int prm, int sub = 0)
{
    return ScenePrmId::Make(block, index, sub, prm);
}

// The settings the rules read: system parameter p (copy 0, element 0) of the
// system store; the model index.  Whether the console link is online comes
// from IsConsoleOnline (console/params/system/OnlineState.h).
int GetCheckerSysPrm(int p);
int GetCheckerModelIndex();

// Base of the rules: helpers over the owning store.
class CSceneRuleChecker : public CScenePrmChecker {
public:
    using CScenePrmChecker::CScenePrmChecker;

protected:
    int Get(PrmId id) const;
    bool Write(PrmId id, int value, int flags) const;
    bool ResetDefault(PrmId id, int flags) const;
    // Runs repair(store) on a temporary store over image (no system part).
    template <class F>
    static void WithImage(SceneImage* image, F repair);
};

// 1: values the console does not offer.
class CPrmCheckerValidValue : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};
// True when rule 1 refuses value for id (store gives the elements other rows read).
bool IsRefusedValue(CPrmRW* store, PrmId id, int value);

// 2: stereo link of channel and bus pairs.
class CPrmCheckerLink : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    void AfterWrite(PrmId id, int value) override;
};

// 3, 4: GATE and COMP switch limit.
class CPrmCheckerChSw : public CSceneRuleChecker {
public:
    // A failed-channel set whose ClearAll also clears the fail kind.
    class CFaildCh : public CDataBitMap {
    public:
        explicit CFaildCh(CPrmCheckerChSw* owner) : CDataBitMap(32), mOwner(owner) {}
        void ClearAll() override;

    private:
        CPrmCheckerChSw* mOwner;
    };

    CPrmCheckerChSw(CSceneRW* store, int switchPrm, int limit);
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
    int GetFreeCount() override;
    int GetFailCount() override;
    int GetFailKind() override { return mFailKind; }

    int GetSwitchPrm() const { return mSwitchPrm; }
    int GetLimit() const { return mLimit; }
    // Test hook: a smaller engine.
    void SetLimit(int limit) { mLimit = limit; }

private:
    friend class CFaildCh;
    int UsedCount(CPrmRW* store) const;

    int mSwitchPrm;
    int mLimit;
    CFaildCh mFailed;
    int mFailKind = 0;
};
class CPrmCheckerChGateSw : public CPrmCheckerChSw {
public:
    explicit CPrmCheckerChGateSw(CSceneRW* store) : CPrmCheckerChSw(store, 16, 32) {}
};
class CPrmCheckerChCompSw : public CPrmCheckerChSw {
public:
    explicit CPrmCheckerChCompSw(CSceneRW* store) : CPrmCheckerChSw(store, 39, 32) {}
};

// 5: one GEQ per insert position.
class CPrmCheckerGeqSel : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};

// 6: external inserts claim their send and return ports.
class CPrmCheckerExtInsAsgn : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};
int GetExtInsReturnPort(int insert);
int GetExtInsSendPort(int insert);
bool IsExtInsReturnPort(int source);
bool IsExtInsSendPort(int port);

// 7: tempo-synchronised effect delays.
class CPrmCheckerFxDelay : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};
// One delay of an effect algorithm: its elements (-1 where it has none).
struct SFxDelayGroup {
    int mode;     // unit selector or sync switch: 1 = follow the tempo
    int display;  // ms readout
    int time;     // microseconds (two elements)
    int note;     // note value 0..20
    int timeSw;   // "TIMEx2" switch
    int exp;      // "DLY EXP"
};
constexpr int kFxDelayGroupMax = 13;
// The delays of an algorithm into out (kFxDelayGroupMax places); their number.
int GetFxDelayGroups(int algorithm, SFxDelayGroup* out);
// Microseconds of note value i (1..20) at tempo (0.1 BPM); 0 for another index.
int FxNoteToDelayTime(int note, int tempo);
// The note value nearest to time at tempo; 0 for time 0.
int FxDelayTimeToNote(int time, int tempo);
// Display time (ms) of a time in microseconds.
inline int FxDelayDisplayTime(int time) { return (time / 100 + 5) / 10; }

// 8: MAIN mute locked by system parameter 42.
class CPrmCheckerMainMute : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};

// 9: MAIN C and the centre bus.
class CPrmCheckerMainC : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    void AfterWrite(PrmId id, int value) override;
};

// 10: effect engine capacity, algorithm names and defaults, unit pair links.
class CPrmCheckerFxAlgo : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    void AfterWrite(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};
// The parameter both halves of a dual algorithm share for Fx[unit].prm[sub].
PrmId GetFxLinkSource(int unit, int prm, int sub, int algorithm);

// 11: solo writes go to the solo manager.
class CPrmCheckerSolo : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};

// 12, 13: mute-group and DCA propagation.
class CPrmCheckerMuteGrp : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    void AfterWrite(PrmId id, int value) override;
};
class CPrmCheckerDcaGrpAsgn : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    void AfterWrite(PrmId id, int value) override;
};

// 14: the two memory-recorder levels move together.
class CPrmCheckerMemRec : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    void AfterWrite(PrmId id, int value) override;
};

// 15: input-port kinds and the talkback-port copy.
class CPrmCheckerInBrd : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    void AfterWrite(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};

// 16: talkback switch to the monitor.
class CPrmCheckerMonitor : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
};

// 17: delays given in time and in samples stay equal.
class CPrmCheckerDelayTime : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
    bool CheckScene(SceneImage* image) override;
};
// Sampling selector f (system parameter 0): 0 48 kHz, 1 44.1 kHz.
int DelaySamplesPer10ms(int f);
int DelayLongestSamples(int f);
int DelayTimeToSamples(int time, int f);
int DelaySamplesToTime(int samples, int f);
// Brings every output and monitor delay pair of store in step for f.
void ResyncDelays(CPrmRW* store, int f);

// 18: EQ band type resets the band's Q.
class CPrmCheckerEq : public CSceneRuleChecker {
public:
    using CSceneRuleChecker::CSceneRuleChecker;
    bool Check(PrmId id, int value) override;
};

// The two lines of the GATE/COMP limit message for the pending flags of
// CScenePrmCheckNotifier (bit 0 GATE, bit 1 COMP, state from bit 4); false
// when neither is pending.
bool GetCheckLimitMessage(int flags, const char** line1, const char** line2);

// Makes checker `position` of a scene store's chain; start-up installs it in
// gSceneCheckerFactory for every scene store built afterwards.
CScenePrmChecker* MakeSceneRuleChecker(CSceneRW* store, int position);

// Delay conversions of the screens (results in microseconds or display units).
int DlyTimeFromMs(int tenthMs);
int DlyTimeToMs(int time);
int DlyTimeFromMetres(int tenthMetres);
int DlyTimeToMetres(int time);
int DlyTimeFromFeet(int tenthFeet);
int DlyTimeToFeet(int time);
int DlyTimeFromFrames(int frames, int rate);
int DlyTimeToFrames(int time, int rate);
int DlyTimeFromWholeMs(int ms);

// ---------------------------------------------------------------------------

template <class F>
void CSceneRuleChecker::WithImage(SceneImage* image, F repair)
{
    if (!image)
        return;
    CSceneRW temp(image, nullptr);
    repair(temp);
}
