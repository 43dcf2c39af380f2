// Sleep and wake watching over a login manager of the test's own on a private
// bus: the events in order, the delay inhibitor held until the sleep callback
// returned, nothing for a watcher that has gone; and without a system bus no
// events, and nothing hangs or leaks when the watcher goes while its bus
// calls are still out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "host/os/os_power.h"
#include "host/os/os_runloop.h"
#include "support/FakeLoginManager.h"

namespace {

bool Pump(const std::function<bool()>& done, int ms = 5000)
{
    return os::RunLoopRunUntil(os::MainRunLoop(), done, ms);
}

TEST(PowerWatcher, SleepAndWakeArriveInOrderAndSleepWaitsForTheCallback)
{
    test::FakeLoginManager login;
    ASSERT_TRUE(login.Ok()) << login.Error();
    std::vector<os::PowerEvent> events;
    std::vector<int> heldDuringCallback;
    {
        os::PowerWatcher watcher([&](os::PowerEvent e) {
            events.push_back(e);
            heldDuringCallback.push_back(login.HeldInhibitors());
        });
        ASSERT_TRUE(Pump([&] { return login.InhibitCalls().size() == 1 && login.HeldInhibitors() == 1; }))
            << "the watcher takes a delay inhibitor at start";
        const test::FakeLoginManager::Inhibit& first = login.InhibitCalls()[0];
        EXPECT_EQ(first.what, "sleep");
        EXPECT_EQ(first.who, YUBO_DISPLAY_NAME);
        EXPECT_EQ(first.mode, "delay");
        EXPECT_TRUE(events.empty());

        ASSERT_TRUE(login.PrepareForSleep(true));
        ASSERT_TRUE(Pump([&] { return events.size() == 1 && login.HeldInhibitors() == 0; }))
            << "the sleep reaches the callback and the inhibitor is let go";
        EXPECT_EQ(events, std::vector<os::PowerEvent>{os::PowerEvent::WillSleep});
        EXPECT_EQ(heldDuringCallback, std::vector<int>{1}) << "the machine waits while the callback runs";

        ASSERT_TRUE(login.PrepareForSleep(false));
        ASSERT_TRUE(Pump([&] { return events.size() == 2 && login.HeldInhibitors() == 1; }))
            << "after the wake the next sleep is delayed again";
        EXPECT_EQ(events, (std::vector<os::PowerEvent>{os::PowerEvent::WillSleep, os::PowerEvent::HasPoweredOn}));
        EXPECT_EQ(login.InhibitCalls().size(), 2u);
    }
    EXPECT_TRUE(Pump([&] { return login.HeldInhibitors() == 0; })) << "the watcher lets its inhibitor go";
    ASSERT_TRUE(login.PrepareForSleep(true));
    Pump([] { return false; }, 200);
    EXPECT_EQ(events.size(), 2u) << "a watcher that has gone hears nothing";
}

TEST(PowerWatcher, AWatcherGoneBeforeItsBusAnsweredTakesNothingAndHearsNothing)
{
    test::FakeLoginManager login;
    ASSERT_TRUE(login.Ok()) << login.Error();
    int events = 0;
    {
        os::PowerWatcher early([&](os::PowerEvent) { ++events; });
    }
    Pump([] { return false; }, 200);
    ASSERT_TRUE(login.PrepareForSleep(true));
    ASSERT_TRUE(login.PrepareForSleep(false));
    Pump([] { return false; }, 200);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(login.InhibitCalls().empty());
}

TEST(PowerWatcher, WithoutASystemBusThereAreNoEventsAndShutDownIsClean)
{
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/yubo-test-bus", 1);
    int events = 0;
    {
        os::PowerWatcher early([&](os::PowerEvent) { ++events; });  // gone before its bus answered
    }
    {
        os::PowerWatcher watcher([&](os::PowerEvent) { ++events; });
        os::RunLoopRunUntil(os::MainRunLoop(), [] { return false; }, 200);
    }
    os::RunLoopRunUntil(os::MainRunLoop(), [] { return false; }, 100);
    EXPECT_EQ(events, 0);
}

}  // namespace
