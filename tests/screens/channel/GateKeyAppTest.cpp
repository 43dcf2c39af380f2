// The running program: the replica's "GATE/EXP" key opens the GATE /
// EXPANDER popup with its lamp, and a click on its EXPANDER radio on the
// LCD swaps the PARAM 2 column.
#include <gtest/gtest.h>

#include <string>

#include "support/PanelShots.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

using namespace panelshots;

// Panel points of the key and of the radio (LCD point + the LCD's place).
constexpr int kGateKeyX = 855, kGateKeyY = 203;
constexpr int kExpanderX = kLcdLeft + 52, kExpanderY = kLcdLeft + 377;

TEST(GateKeyApp, TheGateKeyOpensThePopupAndTheExpanderRadioSwapsTheSecondColumn)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());

    os::RgbaImage panel;
    int menuBar = 0;
    ASSERT_TRUE(WaitForStartPicture(app, panel, menuBar)) << "the start picture";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kGateKeyX, kGateKeyY, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_gate_popup"))
        << "the popup on CH 1, the GATE/EXP lamp lit";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kExpanderX, kExpanderY, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_gate_expander"))
        << "RATIO and KNEE in PARAM 2";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
