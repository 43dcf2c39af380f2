// The running program: Console > HELP over METER shows the METER page, Down
// moves it up by one line of 10 pixels and F8 (CLOSE) closes it; over SYSTEM
// it shows the SYSTEM page and the menu item again closes it; over the input
// channel's EQ popup (titled 4-BAND EQ) it shows the EQ page.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

// The panel's METER and EQ keys.
constexpr int kMeterKeyX = 855, kMeterKeyY = 115;
constexpr int kHelpEqKeyX = 920, kHelpEqKeyY = 203;

using HelpApp = AppAtStart;

TEST_F(HelpApp, TheConsoleMenuShowsThePageOfTheScreenShown)
{
    ASSERT_TRUE(Click(kMeterKeyX, kMeterKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_meter"));

    ASSERT_TRUE(app.ChooseMenuItem("c", "h"));
    EXPECT_TRUE(Shows("screens/routing/app_help_meter")) << "HELP over METER: the METER page, LED 17 lit";
    ASSERT_TRUE(app.SendKey("Down"));
    EXPECT_TRUE(Shows("screens/routing/app_help_meter_down")) << "the page one line of 10 pixels higher";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    EXPECT_TRUE(Shows("screens/routing/app_meter")) << "METER again";

    ASSERT_TRUE(Click(kMeterKeyX, kMeterKeyY));  // closes METER
    ASSERT_TRUE(app.ChooseMenuItem("c", "s"));
    EXPECT_TRUE(Shows("screens/routing/app_system"));
    ASSERT_TRUE(app.ChooseMenuItem("c", "h"));
    EXPECT_TRUE(Shows("screens/routing/app_help_system")) << "HELP over SYSTEM: the SYSTEM page";
    ASSERT_TRUE(app.ChooseMenuItem("c", "h"));
    EXPECT_TRUE(Shows("screens/routing/app_system")) << "the item again closes HELP";

    ASSERT_TRUE(Click(kHelpEqKeyX, kHelpEqKeyY));
    ASSERT_TRUE(app.ChooseMenuItem("c", "h"));
    EXPECT_TRUE(Shows("screens/routing/app_help_eq")) << "HELP over CH 1's EQ popup: the EQ page";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
