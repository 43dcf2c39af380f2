// The running program: the replica's "EQ" key opens the EQUALIZER popup
// (the key's lamp lit), a strip's SEL key moves it to that channel, and a
// second click on "EQ" closes it.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;
using panelshots::Rgb;

// Panel points of the keys.
constexpr int kEqKeyX = 920, kEqKeyY = 203;
constexpr int kEqSel2X = 216, kEqSel2Y = 535;

using EqKeyApp = AppAtStart;

TEST_F(EqKeyApp, TheEqKeyOpensThePopupASelKeyMovesItAndASecondClickClosesIt)
{
    ASSERT_TRUE(Click(kEqKeyX, kEqKeyY));
    EXPECT_TRUE(Shows("screens/channel/app_eq_popup")) << "the popup on CH 1, the EQ lamp lit";

    ASSERT_TRUE(Click(kEqSel2X, kEqSel2Y));
    EXPECT_TRUE(Shows("screens/channel/app_eq_popup_ch2")) << "the popup on CH 2";

    ASSERT_TRUE(Click(kEqKeyX, kEqKeyY));
    // Closed: the popup's title row shows the screen again, as at start.
    const int x = 300, y = 60;
    EXPECT_EQ(Rgb(panel.at(kLcdLeft + x, kLcdLeft + y)), Rgb(start.at(kLcdLeft + x, kLcdLeft + y)));
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
