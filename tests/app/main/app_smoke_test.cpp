// The program starts under a display, shows its main window with the panel
// below the menu bar, keeps running its heartbeat and quits cleanly when the
// window is closed (and the save question answered); shut-down waits for
// another instance that is saving its preferences.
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
    EXPECT_EQ(shot.width, 965) << "the panel's width";
    EXPECT_GT(shot.height, 685) << "the panel's height below the menu bar";
    EXPECT_LT(shot.height, 685 + 60);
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
    ASSERT_TRUE(app.RequestClose());
    ASSERT_TRUE(app.WaitForAlert()) << "the save question";
    ASSERT_TRUE(app.AnswerAlert("n", os::X11Probe::kAlt));
    EXPECT_EQ(app.WaitExit(800), -1) << "shut-down waits for the lock";
    EXPECT_TRUE(app.Running());
    other.Close();
    EXPECT_EQ(app.WaitExit(30000), 0);
}
