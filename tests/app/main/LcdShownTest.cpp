// The running program shows the console software's LCD in its main window:
// the 800 x 480 picture the HMI task draws at start sits at (11, 11) of the
// panel, which fills the 965 x 685 below the menu bar, and nothing of it
// shows outside that rectangle.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

constexpr int kWidth = 800, kHeight = 480;
constexpr int kPanelWidth = 965, kPanelHeight = 685;
// The LCD's place in the window: (11, 11) of the panel, which lies below the
// menu bar (set once the window's height is known).
int kLeft = 11, kTop = 11;

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

os::RgbaImage Crop(const os::RgbaImage& shot, int left, int top, int width, int height)
{
    os::RgbaImage out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.at(x, y) = shot.at(left + x, top + y) | 0xFF000000u;
    return out;
}

// The clock of the title bar (date and time) changes while the program runs.
bool InClock(int x, int y) { return y < 45 && x >= 477 && x < 564; }

int CountDiffering(const os::RgbaImage& shot, const os::RgbaImage& golden)
{
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!InClock(x, y) && Rgb(shot.at(kLeft + x, kTop + y)) != Rgb(golden.at(x, y))) ++differing;
    return differing;
}

TEST(LcdShown, TheHMITaskStartPictureAppearsAtElevenElevenOfTheMainWindow)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    os::RgbaImage golden;
    ASSERT_TRUE(os::LoadPng(std::string(YUBO_GOLDEN_DIR) + "/hmi/task/hmi_task_start.png", golden));
    ASSERT_EQ(golden.width, kWidth);
    ASSERT_EQ(golden.height, kHeight);

    test::RunningApp app;
    ASSERT_TRUE(app.Start());
    // The HMI task draws the frame first and the screen's contents in later
    // steps; on a busy machine they can be seconds apart.  Wait until the
    // picture is complete (or give up after 30 s and report what is there).
    os::RgbaImage shot;
    int differing = -1;
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(app.Screenshot(shot));
        if (shot.width == kPanelWidth && shot.height > kPanelHeight) {
            kTop = shot.height - kPanelHeight + 11;
            differing = CountDiffering(shot, golden);
            if (differing == 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(shot.width, kPanelWidth);
    ASSERT_GT(shot.height, kPanelHeight) << "a menu bar above the panel";
    const int menuBar = shot.height - kPanelHeight;
    EXPECT_LT(menuBar, 60);

    // The background frame's lines: y 45 and 427, x 721.
    for (int x : {10, 400, 790}) {
        EXPECT_EQ(Rgb(shot.at(kLeft + x, kTop + 45)), Rgb(golden.at(x, 45))) << "line y 45 at x " << x;
        const int lx = x < 633 ? x : 700;
        EXPECT_EQ(Rgb(shot.at(kLeft + lx, kTop + 427)), Rgb(golden.at(lx, 427))) << "line y 427 at x " << lx;
    }
    for (int y : {50, 200, 420})
        EXPECT_EQ(Rgb(shot.at(kLeft + 721, kTop + y)), Rgb(golden.at(721, y))) << "line x 721 at y " << y;

    // The whole picture, but for the running clock, is the one of the start.
    const os::RgbaImage lcd = Crop(shot, kLeft, kTop, kWidth, kHeight);
    EXPECT_EQ(differing, 0) << "pixels of the LCD that differ from the start picture";
    if (differing) {
        EXPECT_TRUE(test::MatchesGolden(lcd, "hmi/task/hmi_task_start")) << "see the diff picture";
    }

    // Around the LCD the client area shows one plain background, and none
    // of the LCD's picture: no frame line continues past its edges.
    const uint32_t outside = Rgb(shot.at(kLeft - 1, kTop - 1));
    for (int x = kLeft - 1; x <= kLeft + kWidth; x += 7) {
        EXPECT_EQ(Rgb(shot.at(x, kTop - 1)), outside) << "above the LCD at x " << x;
        EXPECT_EQ(Rgb(shot.at(x, kTop + kHeight)), outside) << "below the LCD at x " << x;
    }
    for (int y = kTop - 1; y <= kTop + kHeight; y += 7) {
        EXPECT_EQ(Rgb(shot.at(kLeft - 1, y)), outside) << "left of the LCD at y " << y;
        EXPECT_EQ(Rgb(shot.at(kLeft + kWidth, y)), outside) << "right of the LCD at y " << y;
    }
    EXPECT_NE(outside, Rgb(golden.at(400, 200))) << "the LCD's body colour is not the background";
    EXPECT_EQ(Rgb(shot.at(900, menuBar + 600)), outside);
    EXPECT_EQ(Rgb(shot.at(kPanelWidth - 1, shot.height - 1)), outside) << "the panel reaches the window's corner";

    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
