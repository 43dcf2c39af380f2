// The running program: the replica's "SENDS" key opens the aux page of the
// AUX / MTX SENDS popup, and a click on the second pair's AUX LINK on the
// LCD asks for the link confirmation.
#include <gtest/gtest.h>

#include <string>

#include "support/PanelShots.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

using namespace panelshots;

// Panel points: the SENDS key, and AUX 3/4's LINK switch on the LCD.
constexpr int kSendsKeyX = 920, kSendsKeyY = 222;
constexpr int kAuxLinkX = kLcdLeft + 679, kAuxLinkY = kLcdLeft + 212;

TEST(SendsKeyApp, TheSendsKeyOpensTheAuxPageAndAuxLinkAsksFirst)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());

    os::RgbaImage panel;
    int menuBar = 0;
    ASSERT_TRUE(WaitForStartPicture(app, panel, menuBar)) << "the start picture";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kSendsKeyX, kSendsKeyY, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_sends_popup"))
        << "the aux page on CH 1, the SENDS lamp lit";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kAuxLinkX, kAuxLinkY, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_sends_link_question"))
        << "LINK AUX3 (...) and AUX4 (...)?";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
