// The running program starts on the channel display for CH 1 (the whole
// panel as in its start picture), a click on strip 2's SEL key shows CH 2 on
// it, and the AUX layer key with strip 1's SEL shows AUX 1's layout.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

constexpr int kSel2X = 216, kSel2Y = 535;
constexpr int kSel1X = 180;
constexpr int kAuxLayerX = 931, kAuxLayerY = 479;

using ChDispApp = AppAtStart;

TEST_F(ChDispApp, TheProgramStartsOnTheChannelDisplayAndASelKeyShowsItsChannel)
{
    ASSERT_TRUE(Click(kSel2X, kSel2Y));
    EXPECT_TRUE(Shows("screens/channel/app_chdisp_ch2")) << "CH 2 shown";
    EXPECT_TRUE(app.CloseAndWait());
}

TEST_F(ChDispApp, TheAuxLayerAndTheFirstSelKeyShowTheAuxLayout)
{
    ASSERT_TRUE(Click(kAuxLayerX, kAuxLayerY)) << "the AUX layer";
    ASSERT_TRUE(Click(kSel1X, kSel2Y)) << "AUX 1 selected";
    EXPECT_TRUE(Shows("screens/channel/app_chdisp_aux1")) << "AUX 1's layout";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
