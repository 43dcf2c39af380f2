// The running program: the replica's "EQ" key opens the EQUALIZER popup
// (the key's lamp lit), a strip's SEL key moves it to that channel, and a
// second click on "EQ" closes it.
#include <gtest/gtest.h>

#include <string>

#include "support/PanelShots.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

using namespace panelshots;

// Panel points of the keys.
constexpr int kEqKeyX = 920, kEqKeyY = 203;
constexpr int kSel2X = 216, kSel2Y = 535;

TEST(EqKeyApp, TheEqKeyOpensThePopupASelKeyMovesItAndASecondClickClosesIt)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    os::RgbaImage start;  // the whole panel at start
    ASSERT_TRUE(os::LoadPng(std::string(YUBO_GOLDEN_DIR) + "/app/main/panel_start.png", start));
    test::RunningApp app;
    ASSERT_TRUE(app.Start());

    os::RgbaImage panel;
    int menuBar = 0;
    ASSERT_TRUE(WaitForStartPicture(app, start, panel, menuBar)) << "the start picture";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kEqKeyX, kEqKeyY, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_eq_popup"))
        << "the popup on CH 1, the EQ lamp lit";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kSel2X, kSel2Y, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_eq_popup_ch2"))
        << "the popup on CH 2";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kEqKeyX, kEqKeyY, panel));
    // Closed: the popup's title row shows the screen again, as at start.
    const int x = 300, y = 60;
    EXPECT_EQ(Rgb(panel.at(kLcdLeft + x, kLcdLeft + y)), Rgb(start.at(kLcdLeft + x, kLcdLeft + y)));
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
