// The program starts under a display, shows its main window and quits cleanly
// when the window is closed.
#include <gtest/gtest.h>

#include "support/gui_smoke.h"

TEST(AppSmoke, StartsShowsWindowAndQuitsOnClose)
{
    ASSERT_TRUE(test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());
    os::RgbaImage shot;
    ASSERT_TRUE(app.Screenshot(shot));
    EXPECT_GT(shot.width, 0);
    EXPECT_GT(shot.height, 0);
    EXPECT_TRUE(app.CloseAndWait());
}
