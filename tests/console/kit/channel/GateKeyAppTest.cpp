// The running program: the replica's "GATE/EXP" key opens the GATE /
// EXPANDER popup with its lamp, and a click on its EXPANDER radio on the
// LCD swaps the PARAM 2 column.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points of the key and of the radio (LCD point + the LCD's place).
constexpr int kGateKeyX = 855, kGateKeyY = 203;
constexpr int kExpanderX = kLcdLeft + 52, kExpanderY = kLcdLeft + 377;

using GateKeyApp = AppAtStart;

TEST_F(GateKeyApp, TheGateKeyOpensThePopupAndTheExpanderRadioSwapsTheSecondColumn)
{
    ASSERT_TRUE(Click(kGateKeyX, kGateKeyY));
    EXPECT_TRUE(Shows("screens/channel/app_gate_popup")) << "the popup on CH 1, the GATE/EXP lamp lit";

    ASSERT_TRUE(Click(kExpanderX, kExpanderY));
    EXPECT_TRUE(Shows("screens/channel/app_gate_expander")) << "RATIO and KNEE in PARAM 2";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
