// The tempo task on an injected millisecond clock: tap series, the 10 %
// rule, time-outs, refused tempos, beat lamps, and a task without a tempo.
#include "host/core/Hook.h"
#include "console/widgets/ui/TempoTask.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "support/ProjectFixture.h"

namespace {

uint32_t gNowMs = 0;
uint32_t TestClock() { return gNowMs; }

std::vector<std::pair<int, bool>> gLamps;
void RecordLamp(int key, bool on) { gLamps.push_back({key, on}); }


class TempoTask : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        projtest::ProjectTest::SetUp();
        gNowMs = 100000;
        gLamps.clear();
        lamps.emplace(gTempoLampOutput, &RecordLamp);
        task = std::make_unique<CTempoTask>();
        task->mClock = &TestClock;
        task->Init();
        task->Start();
    }
    void TearDown() override
    {
        task.reset();
        lamps.reset();
        projtest::ProjectTest::TearDown();
    }
    // A tap at `ms` after the series' start.
    void TapAt(uint32_t ms)
    {
        gNowMs = 100000 + ms;
        task->Trigger(0);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) task->Tick();
    }
    std::unique_ptr<CTempoTask> task;
    std::optional<HookInstaller<TempoLampOutput>> lamps;  // RecordLamp, from SetUp to TearDown
};

TEST_F(TempoTask, TapSeriesSetTheTempoWithinTenPercent)
{
    ASSERT_EQ(task->GetTempo(), 1000) << "the stored tempo after Init";
    const struct {
        uint32_t at;
        int tempo;
    } taps[] = {
        {0, 1000}, {500, 1000}, {1000, 1200},  // the third tap gives the first tempo
        {1600, 1200},                           // 600 ms is 16.6 % off: a new interval, no tempo
        {2200, 1000},                           // (600 + 600) / 2
    };
    for (const auto& t : taps) {
        TapAt(t.at);
        EXPECT_EQ(task->GetTempo(), t.tempo) << t.at;
    }
    EXPECT_EQ(gCurSceneRW->Get(kTempoBpmId), 1000);
    EXPECT_EQ(task->GetBeatPeriod(), 600000u) << "microseconds per beat at 100.0";
    TapAt(9000);  // a new series
    TapAt(9500);
    EXPECT_EQ(gCurSceneRW->Get(kTempoBpmId), 1000);
    TapAt(10000);
    EXPECT_EQ(gCurSceneRW->Get(kTempoBpmId), 1200) << "the scene holds the tempo";
}

TEST_F(TempoTask, APauseOverFiveSecondsStartsANewSeriesAndFastTapsAreRefused)
{
    TapAt(0);
    TapAt(500);
    TapAt(5501);  // 5001 ms after the last: only the beat restarts
    EXPECT_EQ(task->GetTap().GetTapCount(), 1);
    EXPECT_EQ(task->GetTempo(), 1000);

    const struct {
        uint32_t interval;
        int tempo;
    } cases[] = {{199, 1000}, {200, 3000}, {12000, 3000}};  // 12 s: every tap starts a series
    for (const auto& c : cases) {
        gNowMs += 10000;  // a fresh series
        task->Trigger(0);
        for (int i = 0; i < 2; ++i) {
            gNowMs += c.interval;
            task->Trigger(0);
        }
        EXPECT_EQ(task->GetTempo(), c.tempo) << c.interval;
    }
}

TEST_F(TempoTask, ASeriesEndsAtTheCheckAfterTheTimeOut)
{
    TapAt(0);
    TapAt(500);
    gNowMs += 5001;
    Ticks(1000);  // the tap trigger's check period
    EXPECT_EQ(task->GetTap().GetTapCount(), 0);
}

TEST_F(TempoTask, TriggersOfAnotherSourceOnlyRestartTheBeat)
{
    gCurSceneRW->SetChecked(kTempoSourceId, 1, kPrmWriteEdit);
    for (uint32_t at : {0u, 500u, 1000u}) TapAt(at);
    EXPECT_EQ(task->GetTap().GetTapCount(), 0);
    EXPECT_EQ(task->GetTempo(), 1000);
    task->SetTempoFromTrigger(0, 4, 500);
    EXPECT_EQ(task->GetTempo(), 1000) << "a tap interval of another source";
}

TEST_F(TempoTask, BeatLampsLightAtEveryBeatForThirtyTicks)
{
    task->AddBeatLed(1792);
    task->AddBeatLed(1792);
    task->AddBeatLed(-1);  // a key without a lamp
    ASSERT_EQ(task->GetIndicators().GetCount(), 2);
    for (uint32_t at : {0u, 500u, 1000u}) TapAt(at);  // 120.0: a beat every 500 ticks
    ASSERT_EQ(task->GetBeatPeriod(), 500000u);
    const std::vector<std::pair<int, bool>> firstBeat{{1792, true}};
    EXPECT_EQ(gLamps, firstBeat) << "the first tap restarts the beat";
    gLamps.clear();
    const auto* led = static_cast<CTempoBeatLed*>(task->FindIndicator(1792));
    task->RestartBeat();
    Ticks(29);
    EXPECT_TRUE(led->IsLit());
    Ticks(1);
    EXPECT_FALSE(led->IsLit());
    Ticks(500 - 30 - 1);
    EXPECT_FALSE(led->IsLit());
    Ticks(1);
    EXPECT_TRUE(led->IsLit()) << "the next beat 500 ticks after the restart";
    const std::vector<std::pair<int, bool>> lamps{{1792, true}, {1792, false}, {1792, true}};
    EXPECT_EQ(gLamps, lamps);
    task->RemoveIndicator(1792);
    EXPECT_EQ(task->FindIndicator(1792), nullptr);
    EXPECT_EQ(task->GetIndicators().GetCount(), 1);
}

TEST_F(TempoTask, TheTaskFollowsTheStoredTempoAndTheTextShowsTenths)
{
    gCurSceneRW->SetChecked(kTempoBpmId, 1500, kPrmWriteEdit);
    Ticks(101);
    EXPECT_EQ(task->GetTempo(), 1500);
    EXPECT_EQ(task->GetBeatPeriod(), 400000u);
    const struct {
        int value;
        const char* text;
    } cases[] = {{1200, "120.0"}, {1000, "100.0"}, {55, "  5.5"}, {3000, "300.0"}};
    for (const auto& c : cases) {
        char text[16];
        CLCDSubDispDrawTapTempo::FormatTempo(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

// Ticks run together give what as many single ticks give: the beat phase,
// the re-read of a changed stored tempo and the end of a tap series fall on
// the same tick.
TEST_F(TempoTask, TicksRunTogetherMatchSingleTicks)
{
    CTempoTask together;
    together.mClock = &TestClock;
    together.Init();
    together.Start();
    for (uint32_t at : {0u, 500u, 1000u}) {
        TapAt(at);
        together.Trigger(0);
    }
    ASSERT_EQ(task->GetBeatPeriod(), 500000u);
    const int runs[] = {10, 7, 13, 1, 10, 250};
    for (int i = 0, ticks = 0; ticks < 2000; ++i) {
        const int n = runs[i % 6];
        Ticks(n);
        together.Advance(n);
        ticks += n;
        ASSERT_EQ(together.GetBeatCountdown(), task->GetBeatCountdown()) << ticks;
    }
    // The tick on which a single-stepped task sees a change, and the run of
    // ticks up to it.
    auto sameTick = [&](auto seen) {
        int ticks = 0;
        while (!seen(*task) && ticks < 2000) {
            Ticks(1);
            ++ticks;
        }
        ASSERT_TRUE(seen(*task));
        together.Advance(ticks - 1);
        EXPECT_FALSE(seen(together)) << "a tick early";
        together.Advance(1);
        EXPECT_TRUE(seen(together));
        EXPECT_EQ(together.GetBeatCountdown(), task->GetBeatCountdown());
    };
    gCurSceneRW->SetChecked(kTempoBpmId, 1500, kPrmWriteEdit);
    sameTick([](CTempoTask& t) { return t.GetTempo() == 1500; });
    gNowMs += 5001;
    ASSERT_NE(task->GetTap().GetTapCount(), 0);
    sameTick([](CTempoTask& t) { return t.GetTap().GetTapCount() == 0; });
}

// Without a scene the task has no tempo: no beat period, no beat, nothing
// divides by zero.
TEST(TempoTaskWithoutScene, HasNoBeat)
{
    gLamps.clear();
    HookInstaller lamps(gTempoLampOutput, &RecordLamp);
    CTempoTask task;
    task.Init();
    task.AddBeatLed(1792);
    EXPECT_EQ(task.GetTempo(), 0);
    EXPECT_EQ(task.GetBeatPeriod(), 0u);
    task.Trigger(0);
    for (int i = 0; i < 3000; ++i) task.Tick();
    EXPECT_TRUE(gLamps.empty());
    EXPECT_FALSE(task.SetTempo(1200)) << "nothing stores it";
}

}  // namespace
