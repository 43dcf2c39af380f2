// The program starts under a display, shows its main window at the panel's
// size, keeps running its heartbeat and quits cleanly when the window is
// closed; shut-down waits for another instance that is saving its preferences.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/PrivateDisplay.h"
#include "platform/runtime/LExclusiveLock.h"
#include "support/gui_smoke.h"

TEST(AppSmoke, StartsShowsWindowAndQuitsOnClose)
{
    test::PrivateDisplay display;  // other tests' windows carry the same title
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());
    os::RgbaImage shot;
    ASSERT_TRUE(app.Screenshot(shot));
    EXPECT_EQ(shot.width, 965) << "the panel's size";
    EXPECT_EQ(shot.height, 685);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // heartbeats run
    EXPECT_TRUE(app.Running());
    EXPECT_TRUE(app.CloseAndWait());
}

TEST(AppSmoke, QuittingWaitsWhileAnotherInstanceHoldsThePreferenceLock)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay());
    test::RunningApp app;
    ASSERT_TRUE(app.Start());
    // The program's lock directory lives in its private runtime folder.
    setenv("XDG_RUNTIME_DIR", app.ConfigDir().c_str(), 1);
    LMutex other("VelmarYubo : Save Preference");
    ASSERT_TRUE(other.TryLock());
    EXPECT_EQ(app.WaitExit(100), -1);
    EXPECT_FALSE(app.CloseAndWait(800)) << "shut-down waits for the lock";
    EXPECT_TRUE(app.Running());
    other.Close();
    EXPECT_EQ(app.WaitExit(30000), 0);
}
