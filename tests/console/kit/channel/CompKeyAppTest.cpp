// The running program: the replica's "COMP" key opens the COMPRESSOR popup
// on CH 1, and on the AUX layer a click on AUX 1's SEL key hands it over to
// the COMPRESSOR / LIMITER popup.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

// Panel points: the COMP key, the AUX layer key, the first strip's SEL key.
constexpr int kCompKeyX = 855, kCompKeyY = 222;
constexpr int kCompAuxLayerX = 930, kCompAuxLayerY = 479;
constexpr int kStrip1SelX = 180, kStrip1SelY = 535;

using CompKeyApp = AppAtStart;

TEST_F(CompKeyApp, TheCompKeyOpensThePopupAndAnAuxSelHandsItOver)
{
    ASSERT_TRUE(Click(kCompKeyX, kCompKeyY));
    EXPECT_TRUE(Shows("screens/channel/app_comp_popup")) << "the COMPRESSOR popup on CH 1, the COMP lamp lit";

    ASSERT_TRUE(Click(kCompAuxLayerX, kCompAuxLayerY));
    ASSERT_TRUE(Click(kStrip1SelX, kStrip1SelY));
    EXPECT_TRUE(Shows("screens/channel/app_comp_aux_handover"))
        << "the COMPRESSOR / LIMITER popup on AUX 1, the first strip of the AUX layer";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
