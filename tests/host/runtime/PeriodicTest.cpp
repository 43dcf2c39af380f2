// Periodic services: periods and reloads, real elapsed milliseconds on the
// host service, the 32-bit clock wrap, listeners leaving during a tick, and
// run-loop timers.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/os/os_runloop.h"
#include "host/runtime/LCFTimer.h"

namespace {

// Notes how often it fired and the elapsed time it was given each time, and can run a step of the
// test's choosing from inside the tick.
class Listener : public LPeriodicalListener {
public:
    explicit Listener(LPeriodicalService* s) : LPeriodicalListener(s, true) {}
    int fired = 0;
    std::vector<int32_t> elapsed;
    std::function<void()> onFire;
    void OnPeriodical(int32_t e) override
    {
        ++fired;
        elapsed.push_back(e);
        // Comes last because the step may delete this listener; no member is touched afterwards.
        if (onFire) onFire();
    }
};

// Moves the host clock by exact amounts while a test runs.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { SetTickMsOffsetForTest(0); }
    void TearDown() override { SetTickMsOffsetForTest(0); }
    void Advance(uint32_t ms)
    {
        // The hook takes the whole offset and not a step, so the amounts are added up here.
        mOffset += ms;
        SetTickMsOffsetForTest(mOffset);
    }
    uint32_t mOffset = 0;
};

// A tick length of 1 makes a period and its number of ticks the same, and no clock is involved.
class UnitService : public LPeriodicalService {
public:
    double GetTickLength() const override { return 1.0; }
};

TEST(PeriodicalListener, ReloadFollowsThePeriodAndTickLength)
{
    // Fractions are cut off, so 99.9 gives 99, but a period above zero gives at least 1, as 0.4
    // shows. Zero stays 0.
    struct Case {
        double period;
        int32_t reload;
    } cases[] = {{0.4, 1}, {1, 1}, {5, 5}, {100, 100}, {0, 0}, {99.9, 99}};
    UnitService s;
    for (const Case& c : cases) {
        Listener l(&s);
        l.SetPeriod(c.period);
        EXPECT_EQ(l.GetReload(), c.reload) << "period " << c.period;
    }
}

TEST(PeriodicalListener, ANeverStartedListenerNeverFires)
{
    UnitService s;
    Listener l(&s);
    l.SetPeriod(1);
    for (int i = 0; i < 5; ++i) s.Tick();
    EXPECT_EQ(l.fired, 0);
    l.Start();
    s.Tick();
    EXPECT_EQ(l.fired, 1);
}

TEST_F(ClockTest, FiveMillisecondPeriodFiresOncePerTenMillisecondTick)
{
    LHMIPeriodicalService s;
    Listener l(&s);
    l.SetPeriod(5);
    l.Start();
    for (int i = 0; i < 4; ++i) {
        // Two periods of 5 fit into each step of 10, yet one tick may fire the listener only once.
        Advance(10);
        s.Tick();
    }
    EXPECT_EQ(l.fired, 4);
    // At least 10 and not exactly 10, because real time runs on top of the offset.
    for (int32_t e : l.elapsed) EXPECT_GE(e, 10);
}

TEST_F(ClockTest, LateTickFiresOnceAndShortensTheNextPeriod)
{
    LHMIPeriodicalService s;
    Listener l(&s);
    l.SetPeriod(100);
    l.Start();
    Advance(250);
    s.Tick();
    EXPECT_EQ(l.fired, 1) << "no catching up";
    EXPECT_EQ(l.GetCountdown(), 1) << "100 - 250 + 100, but at least 1";
}

TEST_F(ClockTest, ElapsedTimeIsRightAcrossTheClockWrap)
{
    // Bring the clock to 15 ms before the 32-bit wrap.
    mOffset = uint32_t(0u - 15u) - (GetTickMs() - mOffset);
    SetTickMsOffsetForTest(mOffset);
    LHMIPeriodicalService s;
    EXPECT_GT(s.GetLastTickTime(), 0xFFFFFF00u);
    Listener l(&s);
    l.SetPeriod(1000);
    l.Start();
    // From 15 ms before the wrap, 30 ms lead to about 15 on the new count.
    Advance(30);
    s.Tick();
    EXPECT_LT(s.GetLastTickTime(), 500u) << "the clock wrapped";
    EXPECT_EQ(l.fired, 0);
    // 1000 - 30, less the real time the test itself took (a busy machine
    // can stop it for a while); a wrong wrap would leave almost nothing.
    EXPECT_GE(l.GetCountdown(), 800);
    EXPECT_LE(l.GetCountdown(), 970);
}

TEST(PeriodicalService, AListenerMayLeaveDuringItsOwnTick)
{
    UnitService s;
    // On the heap, because it deletes itself while the service is going through its listeners; the
    // second one must still get its turn in that tick.
    auto* first = new Listener(&s);
    Listener second(&s);
    for (Listener* l : {first, &second}) {
        l->SetPeriod(1);
        l->Start();
    }
    first->onFire = [&] { delete first; };
    s.Tick();
    EXPECT_EQ(second.fired, 1);
    s.Tick();
    EXPECT_EQ(second.fired, 2);
}

class TickCounter : public LTimerHandler {
public:
    int count = 0;
    void OnTimer(LCFTimer*) override { ++count; }
};

TEST(LCFTimer, RepeatsOnTheCallingThreadsRunLoopUntilStopped)
{
    TickCounter h;
    LCFTimer t(&h);
    t.Start(5);
    ASSERT_TRUE(os::RunLoopRunUntil(os::MainRunLoop(), [&] { return h.count >= 3; }, 2000));
    t.Stop();
    const int n = h.count;
    // Room for about six more periods of 5 ms, so a timer still running would raise the count.
    os::RunLoopRunUntil(os::MainRunLoop(), [] { return false; }, 30);
    EXPECT_EQ(h.count, n);
}

}  // namespace
