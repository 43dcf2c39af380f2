// Sleep and wake watching without a login manager: no events, and nothing
// hangs or leaks when the watcher goes while its bus calls are still out.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/os_power.h"
#include "platform/os/os_runloop.h"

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
