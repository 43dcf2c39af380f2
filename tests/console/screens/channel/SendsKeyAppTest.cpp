// The running program: the replica's "SENDS" key opens the aux page of the
// AUX / MTX SENDS popup, and a click on the second pair's AUX LINK on the
// LCD asks for the link confirmation.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points: the SENDS key, and AUX 3/4's LINK switch on the LCD.
constexpr int kSendsKeyX = 920, kSendsKeyY = 222;
constexpr int kAuxLinkX = kLcdLeft + 679, kAuxLinkY = kLcdLeft + 212;

using SendsKeyApp = AppAtStart;

TEST_F(SendsKeyApp, TheSendsKeyOpensTheAuxPageAndAuxLinkAsksFirst)
{
    ASSERT_TRUE(Click(kSendsKeyX, kSendsKeyY));
    EXPECT_TRUE(Shows("screens/channel/app_sends_popup")) << "the aux page on CH 1, the SENDS lamp lit";

    ASSERT_TRUE(Click(kAuxLinkX, kAuxLinkY));
    EXPECT_TRUE(Shows("screens/channel/app_sends_link_question")) << "LINK AUX3 (...) and AUX4 (...)?";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
