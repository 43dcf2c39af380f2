// The transports on an injected millisecond clock: packed time codes, the
// counter at every frame rate, the command tables, and the recorder unit's
// transport writing its commands into the recorder memory.
#include <optional>

#include "host/core/Hook.h"
#include "console/panel/recorder/Transport.h"

#include <gtest/gtest.h>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/id/PrmNames.h"
#include "support/ProjectFixture.h"
#include "console/panel/recorder/CorvanPrm.h"

namespace {

// Time stands still until a test adds to this, so every elapsed time in the tests is exact.
uint32_t gNowMs = 0;
uint32_t TestClock() { return gNowMs; }

// One parameter carries both directions: Report puts the unit's status here, and the transport
// writes its commands to the same place.
constexpr PrmId kTransportUnit2Command = 0x29000016;

STimeCode TC(int h, int m, int s, int f) { return {h, m, s, f}; }

// Keeps the state found at each notice, so a test can check the order of the notices as well as
// their number.
class StateCounter : public CTransportListener {
public:
    void OnTransportState(CTransportCtrl* t) override { states.push_back(t->GetState()); }
    std::vector<int> states;
};

class Transports : public projtest::ProjectTest {
protected:
    // The clock is hooked before the transports are created, and TearDown goes in the reverse
    // order, so the transports live wholly on the test clock.
    void SetUp() override
    {
        projtest::ProjectTest::SetUp();
        CreateHMIPeriodicalService();
        CreateCorvanPrm();
        gNowMs = 50000;
        clock.emplace(gTransportClock, &TestClock);
        CreateTransports();
    }
    void TearDown() override
    {
        DestroyTransports();
        clock.reset();
        DestroyCorvanPrm();
        DestroyHMIPeriodicalService();
        projtest::ProjectTest::TearDown();
    }
    static CCorvanTransport& Unit2() { return *GetTransportByKind(2); }
    // The unit reports a status; its transport reads it.
    static void Report(int status)
    {
        gCurCorvanPrmRW->Set(kTransportUnit2Command, status);
        // Setting the parameter alone leaves the transport's state as it was; Refresh is what
        // takes the status over.
        Unit2().Refresh();
    }
    static STimeCode Shown(const CMidiTransport& t) { return UnpackTimeCode(t.GetTimeCode()); }
    std::optional<HookInstaller<uint32_t (*)()>> clock;  // TestClock, from SetUp to TearDown
};

TEST(TimeCode, PacksAsTwoBcdDigitsAFieldHoursFirst)
{
    // Hours sit in the lowest byte and frames in the highest, so 1:02:03:04 reads backwards in
    // hex. Each byte shows its decimal digits: 29 frames are 0x29, not 0x1D.
    EXPECT_EQ(PackTimeCode(TC(1, 2, 3, 4)), 0x04030201u);
    EXPECT_EQ(PackTimeCode(TC(23, 59, 59, 29)), 0x29595923u);
    EXPECT_EQ(UnpackTimeCode(0x29595923u), TC(23, 59, 59, 29));
    // One frame before midnight borrows through all four fields. The true result reports that the
    // day was wrapped.
    STimeCode back = TC(0, 0, 0, -1);
    EXPECT_TRUE(NormaliseTimeCode(back, 30, false)) << "a day backwards wraps";
    EXPECT_EQ(back, TC(23, 59, 59, 29));
}

TEST_F(Transports, TheCounterStepsAtTheUnitsFrameRate)
{
    const struct {
        int rate;  // frame-rate index of the route
        STimeCode from;
        uint32_t ms;
        STimeCode to;
    } cases[] = {
        {0, TC(0, 0, 0, 0), 1000, TC(0, 0, 1, 0)},      // 24 frames in one step
        {1, TC(0, 0, 0, 0), 1000, TC(0, 0, 1, 0)},      // 25
        {2, TC(0, 0, 59, 29), 34, TC(0, 1, 0, 2)},      // drop frame skips 0 and 1
        {2, TC(0, 9, 59, 29), 34, TC(0, 10, 0, 0)},     // but not at the tenth minute
        {3, TC(23, 59, 59, 29), 34, TC(0, 0, 0, 0)},    // the day wraps
        {3, TC(0, 0, 0, 0), 33, TC(0, 0, 0, 0)},        // less than a frame
    };
    Report(1);
    ASSERT_EQ(Unit2().GetState(), kTransportPlay);
    for (const auto& c : cases) {
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecorderStatus, 0, 2), c.rate);
        // Setting the time code also drops the part of a frame left over. Otherwise the last case
        // would fail: 0.67 ms left from the 34 ms before it, plus 33 ms, is more than one frame of
        // 33.33 ms.
        Unit2().SetTimeCode(PackTimeCode(c.from));
        gNowMs += c.ms;
        Unit2().AdvanceTimeCode();
        EXPECT_EQ(Shown(Unit2()), c.to) << c.rate << " " << c.ms;
    }
}

TEST_F(Transports, TheRemainderOfAStepIsKeptAndOnlyPlayOrRecordMove)
{
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecorderStatus, 0, 2), 0);  // 24 frames, 41.667 ms each
    Report(1);
    Unit2().SetTimeCode(0);
    // Each step is shorter than a frame, so a counter that dropped the remainder would stay at 0.
    // Thirty steps make 960 ms, or 23 frames and about 1.7 ms.
    for (int i = 0; i < 30; ++i) {
        gNowMs += 32;
        Unit2().AdvanceTimeCode();
    }
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 0, 23)) << "960 ms are 23 whole frames";
    for (int status : {0, 2, 4}) {  // stop, pause, record standby
        Report(status);
        const uint32_t before = Unit2().GetTimeCode();
        gNowMs += 5000;
        Unit2().AdvanceTimeCode();
        EXPECT_EQ(Unit2().GetTimeCode(), before) << status;
    }
    // The three stopped states let 15,000 ms go by, which would be 360 frames if they counted.
    // From here 32 ms are still short of a frame, and 10 ms more complete it.
    Report(3);  // record: no backlog from the stopped time
    gNowMs += 32;
    Unit2().AdvanceTimeCode();
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 0, 23));
    gNowMs += 10;
    Unit2().AdvanceTimeCode();
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 1, 0));
}

TEST_F(Transports, AMidiTransportsCommandsSetItsStateAtOnce)
{
    // Code 0 switches between stop and record standby but leaves play and record alone. Code 3
    // starts from stop, stops from play, and turns standby into record.
    const struct {
        int code;  // Execute
        int from;
        int to;
    } cases[] = {
        {0, kTransportStop, kTransportRecStandby}, {0, kTransportRecStandby, kTransportStop},
        {0, kTransportPlay, kTransportPlay},        {0, kTransportRec, kTransportRec},
        {3, kTransportStop, kTransportPlay},        {3, kTransportRecStandby, kTransportRec},
        {3, kTransportPlay, kTransportStop},        {5, kTransportRec, kTransportRecStandby},
        {5, kTransportPlay, kTransportPause},       {8, kTransportStop, kTransportStop},
        {8, kTransportPause, kTransportPlay},       {1, kTransportRecStandby, kTransportRec},
        {2, kTransportRec, kTransportStop},         {9, kTransportPlay, kTransportPlay},
    };
    CMidiTransport t;
    StateCounter heard;
    t.GetListeners().AddTail(&heard);
    for (const auto& c : cases) {
        // Each case first returns to stop, so it does not depend on where the case before it
        // ended. Record is reached through standby: 0 and then 3.
        t.Execute(2, 0);  // stop, then the way to the state
        switch (c.from) {
        case kTransportPlay: t.Execute(3, 0); break;
        case kTransportRecStandby: t.Execute(0, 0); break;
        case kTransportRec: t.Execute(0, 0), t.Execute(3, 0); break;
        case kTransportPause: t.Execute(3, 0), t.Execute(5, 0); break;
        default: break;
        }
        // Checks the way to the starting state, so that a wrong route is not mistaken for a wrong
        // result of the code under test.
        ASSERT_EQ(t.GetState(), c.from) << c.code;
        t.Execute(c.code, 0);
        EXPECT_EQ(t.GetState(), c.to) << c.code << " from " << c.from;
    }
    // Command has its own numbering: 6 and then 3 lead to record here, while Execute takes 6 as a
    // packed time code to set and 7 as a number of frames to step.
    t.Command(6);
    t.Command(3);
    ASSERT_EQ(t.GetState(), kTransportRec);
    heard.states.clear();
    t.Command(6);
    EXPECT_EQ(t.GetState(), kTransportRec) << "command 6 keeps record";
    EXPECT_TRUE(heard.states.empty()) << "no new state, no notice";
    t.Execute(6, static_cast<int>(PackTimeCode(TC(0, 0, 0, 29))));
    t.Execute(7, 1);
    EXPECT_EQ(Shown(t), TC(0, 0, 1, 0));
    EXPECT_EQ(t.GetSeconds(), 1);
    // heard is declared after t and is destroyed first, so it has to leave the list while both
    // exist.
    t.GetListeners().Remove(&heard);
}

TEST_F(Transports, ARecorderUnitsTransportWritesItsCommandAndFollowsTheStatus)
{
    EXPECT_EQ(GetTransportByKind(1), nullptr);
    // Command 3 puts the play status 1 into the recorder memory. The state changes when Refresh
    // reads that value back, unlike the plain MIDI transport, which changes at once.
    Unit2().Command(3);
    EXPECT_EQ(gCurCorvanPrmRW->Get(kTransportUnit2Command), 1);
    EXPECT_EQ(Unit2().GetState(), kTransportStop) << "the state waits for the unit";
    EXPECT_EQ(Unit2().Refresh(), kTransportPlay);
    EXPECT_EQ(Unit2().Execute(0, 0), 0);
    EXPECT_EQ(gCurCorvanPrmRW->Get(kTransportUnit2Command), 1) << "the record key while playing does nothing";

    // Indexed by status + 1, since the statuses start at -1. Both -1 and 0 read as stop, both 4
    // and 5 as record standby.
    const int states[] = {kTransportStop, kTransportStop, kTransportPlay, kTransportPause,
                          kTransportRec, kTransportRecStandby, kTransportRecStandby};
    for (int status = -1; status <= 5; ++status) {
        Report(status);
        EXPECT_EQ(Unit2().GetState(), states[status + 1]) << status;
    }
    Report(4);
    Unit2().Command(3);
    EXPECT_EQ(gCurCorvanPrmRW->Get(kTransportUnit2Command), 3) << "play from standby records";
    EXPECT_EQ(gCurCorvanPrmRW->Get(0x09000016), -1) << "other units untouched";

    const PrmId mode = 0x29000002;
    gCurCorvanPrmRW->Set(mode, 2);
    // Code 10 moves the value on by one, and 2 goes round to 0.
    Unit2().Execute(10, 0);
    EXPECT_EQ(gCurCorvanPrmRW->Get(mode), 0);
    Unit2().Execute(10, 0);
    EXPECT_EQ(gCurCorvanPrmRW->Get(mode), 1);
    char title[16];
    EXPECT_TRUE(Unit2().GetTitle(title, sizeof title));
}

TEST_F(Transports, StepsAndLocateBackFromTheSongStart)
{
    // The clock is not moved in this test, so playing adds no frames of its own to the steps.
    Report(1);
    Unit2().Execute(6, static_cast<int>(PackTimeCode(TC(0, 0, 5, 0))));
    Unit2().Execute(7, 1);
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 5, 1));
    Unit2().Execute(7, -2);
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 4, 29));
    Unit2().Execute(6, 0);
    // Stepping is held at the day's start, where NormaliseTimeCode would wrap to 23:59:59:29.
    Unit2().Execute(7, -1);
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 0, 0)) << "backwards past the day's start stops at 0";

    Unit2().Execute(6, static_cast<int>(PackTimeCode(TC(0, 0, 5, 0))));
    Unit2().Execute(4, 1);
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 5, 0)) << "only backwards";
    // Status 4 is record standby, so the locate is refused before recording has begun. The time
    // code must stay where it was.
    Report(4);
    Unit2().Execute(4, -1);
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 5, 0)) << "not while recording";
    Report(0);
    // The start is held in milliseconds: 2000 becomes 0:00:02:00.
    gCurCorvanPrmRW->Set(0x24000002, 2000);  // the song starts at 2 s
    Unit2().Execute(4, -1);
    EXPECT_EQ(Shown(Unit2()), TC(0, 0, 2, 0));
}

TEST_F(Transports, TheChosenRecordersStateAndTitleShowOnTheSubDisplay)
{
    CreateLCDSubDisp();
    std::optional<HookInstaller<TransportLookup>> lookup;
    lookup.emplace(gTransportLookup, &FindTransport);
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecCtrlKind), 2);
    CLCDSubDispManager* m = GetLCDSubDispManager();
    CLCDSubDispLayerRECExt& layer = m->GetRecExtLayer();
    // Evaluated after the lookup is hooked and kind 2 is chosen, so that the layer can find the
    // transport whose notices it is to show.
    layer.Evaluate();
    StateCounter heard;
    Unit2().GetListeners().AddTail(&heard);
    Report(1);
    EXPECT_EQ(m->GetCurrent(), static_cast<CLCDSubDispLayer*>(&layer));
    EXPECT_EQ(layer.GetStateFlag(), 1);
    int ink = 0;  // the recorder model's name beside the icon
    for (int y = 3; y < 15; ++y)
        for (int x = 19; x < 143; ++x) ink += *layer.Device().GetPixelAddress(x, y) != *layer.Device().GetPixelAddress(18, 3);
    EXPECT_GT(ink, 20);
    Report(0);
    EXPECT_EQ(layer.GetStateFlag(), 0) << "stop clears the state";
    EXPECT_EQ(heard.states, (std::vector<int>{kTransportPlay, kTransportStop}));
    // The transport lives until TearDown, longer than heard, so the listener must be taken out
    // here.
    Unit2().GetListeners().Remove(&heard);
    lookup.reset();
    DestroyLCDSubDisp();
}

}  // namespace
