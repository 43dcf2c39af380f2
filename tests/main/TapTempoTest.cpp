// The running program: one press of F11 (the tap-tempo key) shows the
// tempo on the sub-display, "TEMPO" and the scene's 100.0.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/PanelShots.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

using panelshots::kLcdLeft;
using panelshots::kPanelHeight;
using panelshots::kPanelWidth;
// The sub-display's corner of the LCD, in LCD coordinates.
constexpr int kLeft = 636, kTop = 432, kWidth = 164, kHeight = 48;

os::RgbaImage Corner(const os::RgbaImage& lcdOrShot, int x0, int y0)
{
    os::RgbaImage out(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.at(x, y) = lcdOrShot.at(x0 + kLeft + x, y0 + kTop + y) | 0xFF000000u;
    return out;
}

bool Same(const os::RgbaImage& a, const os::RgbaImage& b)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((a.at(x, y) & 0xFFFFFFu) != (b.at(x, y) & 0xFFFFFFu)) return false;
    return true;
}

TEST(TapTempo, OneF11PressShowsTheTempoOnTheSubDisplay)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    os::RgbaImage start;
    ASSERT_TRUE(os::LoadPng(YUBO_GOLDEN_DIR "/hmi/task/hmi_task_start.png", start));
    const os::RgbaImage idle = Corner(start, 0, 0);
    test::RunningApp app;
    ASSERT_TRUE(app.Start());

    // The corner as the program shows it, once it has drawn its frame.
    os::RgbaImage shot;
    int menuBar = -1;
    const auto corner = [&] {
        if (!app.Screenshot(shot) || shot.width != kPanelWidth || shot.height <= kPanelHeight) return os::RgbaImage(1, 1);
        menuBar = shot.height - kPanelHeight;
        return Corner(shot, kLcdLeft, menuBar + kLcdLeft);
    };
    bool drawn = false;
    for (int i = 0; i < 600 && !drawn; ++i) {
        const os::RgbaImage c = corner();
        drawn = c.width == kWidth && Same(c, idle);
        if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(drawn) << "the frame's sub-display corner as at start";

    // The tempo shows for two seconds after a tap; a busy machine may miss
    // it, then the next try comes over five seconds later, so that it is
    // again the first tap of a series (which keeps the tempo).
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(5500));
        ASSERT_TRUE(app.SendKey("F11"));
        for (int i = 0; i < 30 && !shown; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const os::RgbaImage c = corner();
            shown = c.width == kWidth && !Same(c, idle);
        }
        if (!shown) continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the whole text drawn
        const os::RgbaImage c = corner();
        shown = c.width == kWidth && !Same(c, idle);
        if (shown) {
            EXPECT_TRUE(test::MatchesGolden(c, "app/main/tap_tempo_subdisp"));
        }
    }
    EXPECT_TRUE(shown) << "the sub-display showed the tempo";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
