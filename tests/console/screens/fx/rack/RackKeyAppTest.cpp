// The running program: the replica's EFFECTS/GEQ key shows the rack's FX
// tab, F2 and F3 the GEQ and EXT FX tabs, "EDIT FX1" the effect edit popup,
// the rows' source buttons their select popups (an insert's once ENABLE,
// after its question, has switched it on) and a destination button the
// destination select popup; "EDIT\rGEQ1" opens GEQ EDIT, whose
// "20-630\rON FADER" lays bands 0-15 on the replica's strip faders: the
// fourth strip's fader pushed to the top tops out band 3 (the rack's GEQ 1
// row shows it too), and the key again gives the strips back.  FX EDIT's
// TEMPO and LIBRARY keys open their popups over it.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points: the EFFECTS/GEQ key; on the LCD (the screen area at (1, 46)
// of it, rows at (9, 9)): FX 1's source L, GEQ 1's source, EXT FX 1's
// ENABLE and, once enabled, its INSERT/SOURCE button.
constexpr int kRackKeyX = 855, kRackKeyY = 139;
constexpr int kAreaX = kLcdLeft + 1 + 9, kAreaY = kLcdLeft + 46 + 9;
constexpr int kFxSourceX = kAreaX + 69 + 30 + 51, kFxSourceY = kAreaY + 13 + 17;
constexpr int kGeqSourceX = kAreaX + 69 + 7 + 51, kGeqSourceY = kAreaY + 7 + 17;
constexpr int kEnableX = kAreaX + 78 + 31, kEnableY = kAreaY + 41 + 17;
constexpr int kInsertSourceX = kAreaX + 6 + 149 + 26 + 51, kInsertSourceY = kAreaY + 6 + 35 + 17;
// FX 3's destination L button: a new project feeds FX 3 from AUX 7.
constexpr int kFx3DestinationX = 660, kFx3DestinationY = 280;

// The fourth strip's fader (strip group at (163, 515), strips 36 apart, the
// 15 x 86 fader at (11, 67) of its strip): its knob at the centre (a flat
// band) and a point above the track's top.
constexpr int kStrip4FaderX = 163 + 3 * 36 + 11 + 7;
constexpr int kStrip4KnobY = 515 + 67 + 43;
constexpr int kAboveStrip4TrackY = 515 + 40;

using RackKeyApp = AppAtStart;

TEST_F(RackKeyApp, TheKeyShowsTheTabsAndTheRowsOpenTheirPopups)
{
    ASSERT_TRUE(Click(kRackKeyX, kRackKeyY));
    EXPECT_TRUE(Shows("screens/vfx/app_rack_fx")) << "the FX tab, LED 2 lit";
    ASSERT_TRUE(app.SendKey("F5"));  // EDIT FX1
    EXPECT_TRUE(Shows("screens/vfx/app_rack_edit_fx1")) << "the effect edit popup on FX 1";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    EXPECT_TRUE(Shows("screens/vfx/app_rack_fx"));
    ASSERT_TRUE(Click(kFxSourceX, kFxSourceY));
    EXPECT_TRUE(Shows("screens/vfx/app_rack_fx1_source")) << "FX INSERT/SOURCE SELECT";
    ASSERT_TRUE(app.SendKey("F8"));
    ASSERT_TRUE(Click(kFx3DestinationX, kFx3DestinationY));
    EXPECT_TRUE(Shows("screens/vfx/app_rack_fx3_destination")) << "FX DESTINATION SELECT of FX 3 L";
    ASSERT_TRUE(app.SendKey("F8"));

    ASSERT_TRUE(app.SendKey("F2"));  // GEQ 1-4
    EXPECT_TRUE(Shows("screens/vfx/app_rack_geq"));
    ASSERT_TRUE(Click(kGeqSourceX, kGeqSourceY));
    EXPECT_TRUE(Shows("screens/vfx/app_rack_geq1_source")) << "GEQ INSERT SELECT";
    ASSERT_TRUE(app.SendKey("F8"));

    ASSERT_TRUE(app.SendKey("F3"));  // EXT FX 1-4
    EXPECT_TRUE(Shows("screens/vfx/app_rack_ext_fx"));
    ASSERT_TRUE(Click(kEnableX, kEnableY));
    // A new project patches CH 17 from INPUT 17, the insert's return.
    EXPECT_TRUE(Shows("screens/vfx/app_rack_ext_fx1_question")) << "All assignment to INPUT 17/ASSIGNABLE OUT 7";
    ASSERT_TRUE(app.SendKey("F8"));  // ENABLE
    EXPECT_TRUE(Shows("screens/vfx/app_rack_ext_fx1_enabled")) << "enabled, the row filled";
    ASSERT_TRUE(Click(kInsertSourceX, kInsertSourceY));
    EXPECT_TRUE(Shows("screens/vfx/app_rack_ext_fx1_source")) << "the insert's select popup";
    ASSERT_TRUE(app.SendKey("F8"));

    ASSERT_TRUE(Click(kRackKeyX, kRackKeyY));  // closes the rack
    EXPECT_TRUE(app.CloseAndWait());
}

TEST_F(RackKeyApp, GeqEditLaysItsBandsOnTheStripFaders)
{
    ASSERT_TRUE(Click(kRackKeyX, kRackKeyY));
    ASSERT_TRUE(app.SendKey("F2"));  // GEQ 1-4
    EXPECT_TRUE(Shows("screens/vfx/app_rack_geq"));
    ASSERT_TRUE(app.SendKey("F5"));  // EDIT GEQ1
    EXPECT_TRUE(Shows("screens/vfx/app_geq_edit_geq1")) << "GEQ EDIT on GEQ 1";
    ASSERT_TRUE(app.SendKey("F5"));  // 20-630 ON FADER
    EXPECT_TRUE(Shows("screens/vfx/app_geq_edit_on_fader")) << "bands 0-15 highlighted and on the strip faders";
    ASSERT_TRUE(app.Drag(kStrip4FaderX, menuBar + kStrip4KnobY, kStrip4FaderX, menuBar + kAboveStrip4TrackY));
    EXPECT_TRUE(Shows("screens/vfx/app_geq_edit_band4_top")) << "band 3 and the fourth strip's fader at +15 dB";
    ASSERT_TRUE(app.SendKey("F5"));
    EXPECT_TRUE(Shows("screens/vfx/app_geq_edit_strips_back")) << "the strips carry their channels again";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    EXPECT_TRUE(Shows("screens/vfx/app_rack_geq_band4_top")) << "the rack's GEQ 1 row shows band 3 at the top";
    EXPECT_TRUE(app.CloseAndWait());
}

// A new project's FX 3 runs LONG DELAY: "EDIT FX3" and its TEMPO key show
// the TEMPO popup over FX EDIT; FX 4's "EDIT FX4", LIBRARY and DETAIL show
// the effect library with each entry's share of the effects' memory.
TEST_F(RackKeyApp, TempoAndTheLibraryDetailOpenOverFxEdit)
{
    ASSERT_TRUE(Click(kRackKeyX, kRackKeyY));
    ASSERT_TRUE(Key("F7"));  // EDIT FX3
    ASSERT_TRUE(Key("F6"));  // TEMPO
    EXPECT_TRUE(Shows("screens/vfx/app_fx3_tempo")) << "TEMPO over FX EDIT of FX 3";
    ASSERT_TRUE(Key("F8"));  // CLOSE: TEMPO
    ASSERT_TRUE(Key("F8"));  // CLOSE: FX EDIT
    ASSERT_TRUE(Key("F8"));  // EDIT FX4
    ASSERT_TRUE(Key("F7"));  // LIBRARY
    ASSERT_TRUE(Key("F1"));  // DETAIL
    EXPECT_TRUE(Shows("screens/library/app_fx4_library_detail")) << "FX LIBRARY of FX 4 with its memory shares";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
