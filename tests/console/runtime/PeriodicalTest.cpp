/*
 * Checks the periodic timer: a service ticks its registered listeners, each counts down in whole
 * ticks, and OnPeriodical runs when the count is used up. A period in milliseconds becomes a
 * reload value through the service's tick length, and this happens only while the service is
 * running. Much of the rest concerns changes during a tick, when listeners remove or delete
 * themselves or each other or tick the service again from inside. Listeners and service may also
 * be destroyed in either order.
 */
#include "console/runtime/Periodical.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A service with a 10 ms tick that can be put into the state it has before
// its construction ran (running flag clear).
class TestService : public CPeriodicalService {
public:
    // The running flag is set after the base constructor is done, so the value asked for here is
    // the one that counts.
    explicit TestService(bool running = true) : CPeriodicalService(false) { mRunning = running ? 1 : 0; }
    void SetRunning() { mRunning = 1; }
    int GetTickLength() const override { return 10; }
};

// Records the ticks at which it fired; runs an optional action when it fires.
class Recorder : public CPeriodicalListener {
public:
    // With reg false the listener knows its service but is not in the tick list until Register is
    // called.
    Recorder(CPeriodicalService* s, std::vector<std::string>* log, std::string name, bool reg = true)
        : CPeriodicalListener(s, reg), mLog(log), mName(std::move(name))
    {
    }
    void Tick(int elapsed) override
    {
        // The entry is written before the base class counts down, so the log shows each tick in
        // calling order, including ticks that do not fire and those nested in another.
        if (mLog) mLog->push_back("tick " + mName);
        CPeriodicalListener::Tick(elapsed);
    }
    void OnPeriodical() override
    {
        ++fired;
        if (onFire) onFire();
    }
    int fired = 0;
    std::function<void()> onFire;

private:
    std::vector<std::string>* mLog;
    std::string mName;
};

class HMICounter : public CHMIPeriodical {
public:
    // The test sets tick before each TickAll, so the list holds the numbers of the ticks that
    // fired.
    void OnPeriodical() override { firedAt.push_back(tick); }
    std::vector<int> firedAt;
    int tick = 0;
};

class HMIPeriodicalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service = CreateHMIPeriodicalService();
        before = service->GetListenerCount();  // global listeners of earlier tests in this process
    }
    void TearDown() override { DestroyHMIPeriodicalService(); }
    CHMIPeriodicalService* service = nullptr;
    int before = 0;
};

TEST_F(HMIPeriodicalTest, PeriodBecomesWholeTicksOfTenMs)
{
    // The period is divided by the tick length of 10 ms and truncated: 25 gives 2. A positive
    // period below one tick, such as 5, is raised to 1, because a reload of 0 means stopped.
    struct Case {
        double ms;
        int reload;
        std::vector<int> firedAt;  // over ticks 1..8
    };
    const Case cases[] = {
        {100, 10, {}},             // the default: every 10 ticks
        {25, 2, {2, 4, 6, 8}},     // truncated toward zero
        {20, 2, {2, 4, 6, 8}},
        {19, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {5, 1, {1, 2, 3, 4, 5, 6, 7, 8}},  // any positive period is at least one tick
        {1, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {0, 0, {}},                // stopped
    };
    for (const Case& c : cases) {
        HMICounter l;
        EXPECT_EQ(l.GetService(), service);
        // The 100 ms case leaves the listener untouched, so it checks the built-in default. For
        // the others SetPeriod cuts the initial count of 10 to the new reload, so a period of 25
        // ms first fires at tick 2.
        if (c.ms != 100) l.SetPeriod(c.ms);
        EXPECT_EQ(l.GetReload(), c.reload) << c.ms << " ms";
        for (l.tick = 1; l.tick <= 8; ++l.tick) service->TickAll();
        EXPECT_EQ(l.firedAt, c.firedAt) << c.ms << " ms";
    }
    EXPECT_EQ(service->GetListenerCount(), before) << "each listener left the list in its destructor";
}

TEST_F(HMIPeriodicalTest, DefaultIsHundredMsStartedAndCreateIsIdempotent)
{
    // A second create call hands back the existing service, so listeners that are already
    // registered stay with it.
    EXPECT_EQ(CreateHMIPeriodicalService(), service);
    EXPECT_EQ(GetHMIPeriodicalService(), service);
    HMICounter l;
    EXPECT_EQ(l.GetPeriod(), 100);
    EXPECT_EQ(l.GetCountdown(), 10);
    HMICounter second;
    EXPECT_EQ(second.GetCountdown(), 10);
    HMICounter* loose = new HMICounter;
    EXPECT_EQ(service->GetListenerCount(), before + 3);
    delete loose;
    EXPECT_EQ(service->GetListenerCount(), before + 2);
}

TEST(PeriodicalListener, CountdownBelowZeroFiresOnceAndReloads)
{
    TestService s;
    Recorder l(&s, nullptr, "a");
    l.SetPeriod(30);
    ASSERT_EQ(l.GetCountdown(), 3);
    // The count goes from 3 to -2. That fires once, and the next count starts at the full 3: the
    // overshoot is not carried over.
    l.Tick(5);
    EXPECT_EQ(l.fired, 1);
    EXPECT_EQ(l.GetCountdown(), 3);
}

TEST(PeriodicalListener, StopSurvivesSetPeriodUntilStart)
{
    TestService s;
    Recorder l(&s, nullptr, "a");
    l.SetPeriod(50);
    l.Stop();
    // The new period only replaces the reload value. The count stays at 0, which means stopped,
    // until Start loads it with 20 / 10 = 2.
    l.SetPeriod(20);
    EXPECT_EQ(l.GetCountdown(), 0);
    for (int i = 0; i < 5; ++i) s.TickAll();
    EXPECT_EQ(l.fired, 0);
    l.Start();
    EXPECT_EQ(l.GetCountdown(), 2);
    s.TickAll();
    s.TickAll();
    EXPECT_EQ(l.fired, 1);
}

TEST(PeriodicalListener, SetPeriodCutsOnlyLongerRunningCounts)
{
    TestService s;
    Recorder l(&s, nullptr, "a");
    l.SetPeriod(100);  // countdown 10
    l.SetPeriod(300);  // a shorter running count runs on
    EXPECT_EQ(l.GetCountdown(), 10);
    l.SetPeriod(40);   // a longer one is cut
    EXPECT_EQ(l.GetCountdown(), 4);
    // One tick takes the count to 3, so the 4 after Restart is a real reload and not the old
    // value.
    l.Tick(1);
    l.Restart();
    EXPECT_EQ(l.GetCountdown(), 4);
    l.Tick(1);
    // A plain SetPeriod would let the shorter running count of 3 go on; this call replaces it with
    // 30 at once.
    l.SetPeriodAndRestart(300);
    EXPECT_EQ(l.GetCountdown(), 30);
}

TEST(PeriodicalService, ListenerRemovingItselfOrOthersKeepsTheWalk)
{
    TestService s;
    std::vector<std::string> log;
    Recorder a(&s, &log, "a"), b(&s, &log, "b"), c(&s, &log, "c"), d(&s, &log, "d");
    for (Recorder* r : {&a, &b, &c, &d}) r->SetPeriod(10);
    // b is the member being ticked when it leaves, while c removes a member that is still ahead.
    // The walk has to go on to c in the first case and must not reach d in the second.
    b.onFire = [&] { b.Unregister(); };
    c.onFire = [&] { d.Unregister(); };  // the member the walk returns next
    s.TickAll();
    EXPECT_EQ(log, (std::vector<std::string>{"tick a", "tick b", "tick c"}));
    log.clear();
    s.TickAll();
    EXPECT_EQ(log, (std::vector<std::string>{"tick a", "tick c"}));
}

TEST(PeriodicalService, AModalLoopOpenedByAListenerLeavesTheOuterTickItsPlace)
{
    // b opens a dialog whose modal loop ticks the service twice; in the
    // second case c leaves during the first of those ticks.
    const struct {
        bool cLeaves;
        std::vector<std::string> log;
    } cases[] = {
        {false,
         {"tick a", "tick b", "tick a", "tick b", "tick c", "tick d", "tick a", "tick b", "tick c", "tick d", "tick c",
          "tick d"}},
        {true, {"tick a", "tick b", "tick a", "tick b", "tick c", "tick d", "tick a", "tick b", "tick d", "tick d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cLeaves);
        TestService s;
        std::vector<std::string> log;
        Recorder ra(&s, &log, "a"), rb(&s, &log, "b"), rc(&s, &log, "c"), rd(&s, &log, "d");
        for (Recorder* r : {&ra, &rb, &rc, &rd}) r->SetPeriod(10);
        bool opened = false;  // the dialog opens once
        rb.onFire = [&] {
            if (opened) return;
            // Has to be set before the inner ticks: they fire b again, and without the flag each
            // of them would open another loop without end.
            opened = true;
            for (int i = 0; i < 2; ++i) s.TickAll();
        };
        if (c.cLeaves) rc.onFire = [&] { rc.Unregister(); };
        s.TickAll();
        EXPECT_EQ(log, c.log);
        // One firing comes from each of the two inner ticks and one from the outer tick that
        // resumes after them.
        EXPECT_EQ(rd.fired, 3) << "every tick reached the last listener";
        log.clear();
        s.TickAll();
        // Shows that no position is left over from the nested walks: the tick starts at the head
        // again.
        EXPECT_EQ(log.size(), c.cLeaves ? 3u : 4u) << "the next tick walks the whole list";
    }
}

TEST(PeriodicalService, ListenerDeletingItselfDuringTheWalk)
{
    TestService s;
    Recorder a(&s, nullptr, "a");
    auto* b = new Recorder(&s, nullptr, "b");
    Recorder c(&s, nullptr, "c");
    for (Recorder* r : {&a, b, &c}) r->SetPeriod(10);
    // The listener is gone when its Tick returns, so the walk may not read its links afterwards.
    // It has to know by then that c comes next.
    b->onFire = [b] { delete b; };
    s.TickAll();
    EXPECT_EQ(c.fired, 1);
    EXPECT_EQ(s.GetListenerCount(), 2);
}

TEST(PeriodicalService, RegisterAtHeadTicksFirst)
{
    TestService s;
    std::vector<std::string> log;
    Recorder a(&s, &log, "a"), b(&s, &log, "b");
    Recorder late(&s, &log, "late", false);
    late.SetPeriod(10);
    EXPECT_EQ(s.GetListenerCount(), 2);
    late.Register(true);
    // b is registered already. Registering it again moves it to the head, in front of late, and
    // does not list it twice.
    b.Register(true);
    s.TickAll();
    EXPECT_EQ(log, (std::vector<std::string>{"tick b", "tick late", "tick a"}));
    EXPECT_EQ(late.fired, 1);
}

TEST(PeriodicalService, ListenersMadeBeforeTheServiceRunsWaitForUpdatePeriods)
{
    // Without the running flag, SetPeriod and Start only record what was asked for. The reload
    // stays 0 and the count -1, the mark of a listener that has not been started yet.
    TestService s(false);  // as before its construction: running flag clear
    Recorder withPeriod(&s, nullptr, "p"), noPeriod(&s, nullptr, "z");
    withPeriod.SetPeriod(20);
    withPeriod.Start();
    noPeriod.Start();
    EXPECT_EQ(withPeriod.GetPeriod(), 20);
    EXPECT_EQ(withPeriod.GetReload(), 0);
    EXPECT_EQ(withPeriod.GetCountdown(), -1);
    s.SetRunning();
    // Setting the flag alone changes nothing for listeners made earlier, since their counts are
    // still -1.
    for (int i = 0; i < 4; ++i) s.TickAll();
    EXPECT_EQ(withPeriod.fired, 0) << "not ticked before UpdatePeriods";

    // Converts the recorded periods now that the service runs: 20 ms becomes 2 ticks, so the four
    // ticks below fire twice. A period of 0 has nothing to convert and stays at -1.
    s.UpdatePeriods();
    EXPECT_EQ(withPeriod.GetCountdown(), 2);
    EXPECT_EQ(noPeriod.GetCountdown(), -1) << "period 0 never starts by UpdatePeriods";
    for (int i = 0; i < 4; ++i) s.TickAll();
    EXPECT_EQ(withPeriod.fired, 2);
    EXPECT_EQ(noPeriod.fired, 0);
}

TEST(PeriodicalService, ListenerOutlivingItsServiceUnregistersSafely)
{
    // Registered or only made for the service (as a manager that waits for its
    // first request is), a listener that outlives the service lets go of it.
    for (bool reg : {true, false}) {
        auto* s = new TestService;
        Recorder l(s, nullptr, "a", reg);
        // The service also keeps track of listeners that are made for it but not registered. One
        // that dies first has to be struck off there too, or the service's destructor would reach
        // into freed memory.
        auto* gone = new Recorder(s, nullptr, "b", reg);
        delete gone;  // leaves the service's books before the service goes
        delete s;
        // The service's destructor clears the pointer in each listener that is left. The calls
        // below then have no service to work with and must cope with null.
        EXPECT_EQ(l.GetService(), nullptr) << reg;
        l.SetPeriod(10);  // records only
        l.Register(false);
        l.Unregister();
    }
}

}  // namespace
