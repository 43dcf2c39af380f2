// The program starts under a display, shows its main window with the panel
// below the menu bar, keeps running its heartbeat and quits cleanly when the
// window is closed (and the save question answered); shut-down waits for
// another instance that is saving its preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/PrivateDisplay.h"
#include "host/runtime/LExclusiveLock.h"
#include "support/gui_smoke.h"

namespace {

// The date and time in the LCD's title bar (the LCD sits at (11, 11) of the
// panel, which fills the window below the menu bar); empty while the window
// is not at the panel's size.
std::vector<uint32_t> Clock(const os::RgbaImage& shot)
{
    std::vector<uint32_t> pixels;
    const int menuBar = shot.height - 685;
    if (shot.width != 965 || menuBar <= 0 || menuBar >= 60) return pixels;
    for (int y = menuBar + 11 + 2; y < menuBar + 11 + 44; ++y)
        for (int x = 11 + 477; x < 11 + 564; ++x) pixels.push_back(shot.at(x, y) & 0xFFFFFFu);
    return pixels;
}

bool HasText(const std::vector<uint32_t>& clock)
{
    return !clock.empty() && std::any_of(clock.begin(), clock.end(), [&](uint32_t p) { return p != clock[0]; });
}

}  // namespace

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

    // The heartbeat drives the console software, whose clock in the LCD's
    // title bar shows the seconds: once drawn, it goes on changing.  (A busy
    // machine may take seconds for the first picture: wait up to 30 s.)
    std::vector<uint32_t> shown;
    int changes = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (changes < 2 && std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(app.Screenshot(shot));
        const std::vector<uint32_t> clock = Clock(shot);
        if (HasText(clock) && clock != shown) {
            if (!shown.empty()) ++changes;
            shown = clock;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(HasText(shown)) << "the LCD's clock was drawn";
    EXPECT_EQ(changes, 2) << "the clock ticks on: the heartbeat runs";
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
