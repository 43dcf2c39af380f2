// The running program: the replica's METER key shows the METER screen
// (layout D), a click on CH 3's strip selects CH 3, Shift+F6 (key 4101)
// opens the extended METER SETUP, F3 (F-key 2) shows NAME LIST, where a
// click on AUX 2's row selects AUX 2; the key closes the screen and opens
// NAME LIST again.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points: the METER key; on the LCD (the screen area at (1, 46), where
// the layer pane's strips are placed), the fader track of CH 3's strip
// above its knob (block (81, 255), strip 2 at (60 + 48, 5), the track 70
// rows down) and AUX 2's row of NAME LIST (frame (71, 4),
// holder (17, 20), row 1 at (2, 22)).
constexpr int kMeterMeterKeyX = 855, kMeterMeterKeyY = 115;
constexpr int kCh3StripX = kLcdLeft + 1 + 81 + 60 + 48 + 9, kCh3StripY = kLcdLeft + 46 + 255 + 5 + 75;
constexpr int kAux2RowX = kLcdLeft + 1 + 71 + 17 + 2 + 60, kAux2RowY = kLcdLeft + 46 + 4 + 20 + 22 + 9;

using MeterScreenApp = AppAtStart;

TEST_F(MeterScreenApp, TheKeyShowsTheMetersAndTheTabsFollowTheSelection)
{
    ASSERT_TRUE(Click(kMeterMeterKeyX, kMeterMeterKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_meter")) << "layout D on CH 1, the METER lamp lit";

    ASSERT_TRUE(Click(kCh3StripX, kCh3StripY));
    EXPECT_TRUE(Shows("screens/routing/app_meter_ch3")) << "CH 3 selected: its strip focused, its name on top";

    ASSERT_TRUE(app.SendKey("F6", os::X11Probe::kShift));
    EXPECT_TRUE(Shows("screens/routing/app_meter_setup_ext")) << "METER SETUP with METER MODE";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    EXPECT_TRUE(Shows("screens/routing/app_meter_ch3"));

    ASSERT_TRUE(app.SendKey("F3"));
    EXPECT_TRUE(Shows("screens/routing/app_name_list")) << "NAME LIST on CH 3";
    ASSERT_TRUE(Click(kAux2RowX, kAux2RowY));
    EXPECT_TRUE(Shows("screens/routing/app_name_list_aux2")) << "AUX 2 selected";

    ASSERT_TRUE(Click(kMeterMeterKeyX, kMeterMeterKeyY));  // closes to the channel display
    ASSERT_TRUE(Click(kMeterMeterKeyX, kMeterMeterKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_name_list_aux2")) << "the key opens the tab shown last";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
