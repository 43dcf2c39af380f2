// The running program shows the console panel in its main window: the 800 x
// 480 picture the HMI task draws at start sits at (11, 11) of the panel,
// which fills the 965 x 685 below the menu bar, with the panel's pictures at
// the layout's places around it, and the menu bar above them.  A smaller
// window shows scroll bars and scrolls to the panel's bottom-right corner.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/PanelShots.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

using panelshots::Crop;
using panelshots::kLcdHeight;
using panelshots::kLcdLeft;
using panelshots::kLcdWidth;
using panelshots::kPanelHeight;
using panelshots::kPanelWidth;
using panelshots::Rgb;

// The clock of the LCD's title bar (date and time) changes while the
// program runs; in panel coordinates.
bool InClock(int x, int y) { return y >= kLcdLeft && y < kLcdLeft + 45 && x >= kLcdLeft + 477 && x < kLcdLeft + 564; }

// The bar under the F-keys takes the colour of the panel's fader layer,
// which the HMI task on its own (the start picture) has not chosen yet; in
// LCD coordinates.
bool InLayerBar(int x, int y) { return y >= 476 && y < 479 && x >= 1 && x < 634; }
// The channel display's AUX 1 send row, highlighted while AUX 1 is the
// selected send bus, as the running program starts; the bare HMI task of
// the start picture has no selected send bus.
bool InAux1SendRow(int x, int y) { return y >= 84 && y < 125 && x >= 421 && x < 499; }

int CountDiffering(const os::RgbaImage& panel, const os::RgbaImage& golden)
{
    int differing = 0;
    for (int y = 0; y < kLcdHeight; ++y)
        for (int x = 0; x < kLcdWidth; ++x)
            if (!InClock(kLcdLeft + x, kLcdLeft + y) && !InLayerBar(x, y) && !InAux1SendRow(x, y) &&
                Rgb(panel.at(kLcdLeft + x, kLcdLeft + y)) != Rgb(golden.at(x, y)))
                ++differing;
    return differing;
}

// Starts the program on a display of its own and waits until its LCD shows
// the complete start picture (the HMI task draws the frame first and the
// screen's contents in later steps; on a busy machine they can be seconds
// apart).  `panel` gets the 965 x 685 below the menu bar.
class LcdShown : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
        os::RgbaImage golden;
        ASSERT_TRUE(os::LoadPng(YUBO_GOLDEN_DIR "/hmi/task/hmi_task_start.png", golden));
        ASSERT_EQ(golden.width, kLcdWidth);
        ASSERT_EQ(golden.height, kLcdHeight);
        ASSERT_TRUE(app.Start());
        int differing = -1;
        for (int i = 0; i < 600; ++i) {
            ASSERT_TRUE(app.Screenshot(shot));
            if (shot.width == kPanelWidth && shot.height > kPanelHeight) {
                menuBar = shot.height - kPanelHeight;
                panel = Crop(shot, 0, menuBar, kPanelWidth, kPanelHeight);
                differing = CountDiffering(panel, golden);
                if (differing == 0) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(shot.width, kPanelWidth);
        ASSERT_GT(shot.height, kPanelHeight) << "a menu bar above the panel";
        EXPECT_LT(menuBar, 60);
        EXPECT_EQ(differing, 0) << "pixels of the LCD that differ from the start picture";
        if (differing) {
            EXPECT_TRUE(
                test::MatchesGolden(Crop(panel, kLcdLeft, kLcdLeft, kLcdWidth, kLcdHeight), "hmi/task/hmi_task_start"))
                << "see the diff picture";
        }
        // The panel's keys and lamps (CH DISP lit, the strips) follow the
        // LCD through the panel's own updates and can come a moment later;
        // what was last seen is compared by the tests.
        panelshots::WaitForStartPicture(app, panel, menuBar);
    }

    test::PrivateDisplay display;
    test::RunningApp app;
    os::RgbaImage shot, panel;
    int menuBar = 0;
};

TEST_F(LcdShown, TheStartPictureSitsAtElevenElevenOfThePanelWithThePanelAroundIt)
{
    // The whole panel, the running clock blanked: the backgrounds, the
    // ONLINE key, the buttons frame with its keys and the strips of the
    // first layer's layout.
    EXPECT_TRUE(panelshots::PanelShowsSoon(app, menuBar, panel, "app/main/panel_start", [](int, int) { return false; }));
    // The whole window, as the user guide shows it: the menu bar (File,
    // Edit, Setup, Console, Help) above the panel.
    const auto window = [&] {
        os::RgbaImage shot;
        if (!app.Screenshot(shot)) return shot;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                shot.at(x, y) = y >= menuBar && InClock(x, y - menuBar) ? 0xFF000000u : shot.at(x, y) | 0xFF000000u;
        return shot;
    };
    EXPECT_TRUE(test::BecomesGolden(window, "app/main/window_start", test::SleepUntil));
    EXPECT_TRUE(app.CloseAndWait());
}

using panelshots::ClickAndWaitForChange;

TEST_F(LcdShown, TheLayerKeysAndSendsOnFaderChangeThePanel)
{
    // "CH 17-32": the strips show channels 17 to 32 and the key lights.
    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, 888, 479, panel));
    // SENDS ON FADER: the bus keys' frame in place of the screen keys, the
    // key lit, the AUX 1 lamp blinking (masked with the clock).
    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, 856, 440, panel));
    EXPECT_TRUE(panelshots::PanelShowsSoon(app, menuBar, panel, "app/main/panel_sends_on_fader", [](int x, int y) {
        return x >= 847 && x < 887 && y >= 132 && y < 160;
    }));
    EXPECT_TRUE(app.CloseAndWait());
}

// Where the panel's bottom-right corner shows in a window of `width` x
// `height` whose view has scroll bars `bar` pixels thick: the view's
// bottom-right block equals the panel's; -1 when no thickness up to 40 fits.
int ScrollBarThickness(const os::RgbaImage& shot, const os::RgbaImage& panel, int menuBar)
{
    for (int bar = 1; bar <= 40; ++bar) {
        const int viewW = shot.width - bar, viewH = shot.height - menuBar - bar;
        if (viewW <= 100 || viewH <= 100) break;
        bool same = true;
        for (int dy = 1; dy <= 100 && same; dy += 3)
            for (int dx = 1; dx <= 100 && same; dx += 3)
                same = Rgb(shot.at(viewW - dx, menuBar + viewH - dy)) == Rgb(panel.at(kPanelWidth - dx, kPanelHeight - dy));
        if (same) return bar;
    }
    return -1;
}

TEST_F(LcdShown, ASmallerWindowShowsScrollBarsAndScrollsToThePanelsBottomRightCorner)
{
    constexpr int kSmallWidth = 600, kSmallHeight = 450;
    ASSERT_TRUE(app.Resize(kSmallWidth, kSmallHeight));
    const auto waitFor = [&](auto done) {
        for (int i = 0; i < 200; ++i) {
            if (app.Screenshot(shot) && done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return shot.width == kSmallWidth && shot.height == kSmallHeight; }));
    // At first the panel's top-left shows: the LCD's corner at (11, 11).
    ASSERT_TRUE(waitFor([&] {
        return Rgb(shot.at(kLcdLeft + 5, menuBar + kLcdLeft + 5)) == Rgb(panel.at(kLcdLeft + 5, kLcdLeft + 5)) &&
               Rgb(shot.at(200, menuBar + 200)) == Rgb(panel.at(200, 200));
    }));
    EXPECT_EQ(ScrollBarThickness(shot, panel, menuBar), -1) << "not yet at the bottom-right corner";

    // The scroll bars lie along the right and bottom edges: a click near the
    // far end of each moves it there.
    ASSERT_TRUE(app.Click(kSmallWidth - 60, kSmallHeight - 4));
    ASSERT_TRUE(app.Click(kSmallWidth - 4, kSmallHeight - 60));
    int bar = -1;
    EXPECT_TRUE(waitFor([&] { return (bar = ScrollBarThickness(shot, panel, menuBar)) > 0; }))
        << "the view shows the panel's bottom-right corner beside its scroll bars";
    EXPECT_GE(bar, 3) << "scroll bars of their own beside the panel";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
