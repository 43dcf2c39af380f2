// The running program: the replica's PATCHBAY key shows the INPUT screen, a
// click on CH 1's cell at INPUT2 (with the override question answered)
// patches it and CURRENT ASSIGN names INPUT2, F2 shows OUTPUT, F1 INPUT
// again, F7 ("PREAMP EDIT") opens PREAMP EDIT, and the key closes the screen.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;
using panelshots::Rgb;

// Panel points: the PATCHBAY key, and CH 1's cell in the INPUT2 column (the
// screen area at (1, 46) of the LCD, the grid at (12 + 150, 72 + 57) of it,
// columns 25 pixels apart).
constexpr int kPatchbayPatchbayKeyX = 855, kPatchbayPatchbayKeyY = 168;
constexpr int kCellX = kLcdLeft + 1 + 12 + 150 + 25 + 11, kCellY = kLcdLeft + 46 + 72 + 57 + 9;

using PatchbayApp = AppAtStart;

TEST_F(PatchbayApp, TheKeyShowsInputAClickPatchesAndTheTabsAndPreampEditWork)
{
    ASSERT_TRUE(Click(kPatchbayPatchbayKeyX, kPatchbayPatchbayKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_patchbay_input")) << "INPUT on the console bank, LED lit";

    ASSERT_TRUE(Click(kCellX, kCellY));
    // The override question, when "Confirm Patchbay" is on: ASSIGN (F8); with
    // it off F8 is a free key of the screen.
    ASSERT_TRUE(app.SendKey("F8"));
    EXPECT_TRUE(Shows("screens/routing/app_patchbay_input_ch1_input2")) << "CH 1 on INPUT2";

    ASSERT_TRUE(app.SendKey("F2"));
    EXPECT_TRUE(Shows("screens/routing/app_patchbay_output_ch1_input2")) << "the OUTPUT tab";
    ASSERT_TRUE(app.SendKey("F1"));
    EXPECT_TRUE(Shows("screens/routing/app_patchbay_input_ch1_input2")) << "back on INPUT";
    ASSERT_TRUE(app.SendKey("F7"));
    EXPECT_TRUE(Shows("screens/routing/app_patchbay_preamp_edit")) << "PREAMP EDIT";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    EXPECT_TRUE(Shows("screens/routing/app_patchbay_input_ch1_input2"));

    ASSERT_TRUE(Click(kPatchbayPatchbayKeyX, kPatchbayPatchbayKeyY));
    // Closed: the channel display is back where the screen was.
    const int x = 300, y = 200;
    EXPECT_EQ(Rgb(panel.at(kLcdLeft + x, kLcdLeft + y)), Rgb(start.at(kLcdLeft + x, kLcdLeft + y)));
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
