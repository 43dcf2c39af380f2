// The running program: the replica's DCA GROUP key shows the screen, F8
// (F-key 7) opens DCA GROUP ASSIGN, a click on CH 3's button and the SEL key
// of CH 5's strip make them members of DCA 1; the MUTE GROUP key shows its
// screen and a click on F-key 1 ("MUTE 2") mutes group 2.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points: the DCA GROUP and MUTE GROUP keys, CH 5's SEL key; on the
// LCD, CH 3's button of the popup's first page and F-key 1.
constexpr int kDcaKeyX = 920, kDcaKeyY = 86;
constexpr int kMuteKeyX = 920, kMuteKeyY = 114;
constexpr int kCh5SelX = 324, kCh5SelY = 535;
constexpr int kCh3ButtonX = kLcdLeft + 66, kCh3ButtonY = kLcdLeft + 296;
constexpr int kFKey1X = kLcdLeft + 124, kFKey1Y = kLcdLeft + 452;

using GroupAssignApp = AppAtStart;

TEST_F(GroupAssignApp, DcaGroupAssignsByButtonAndSelKey)
{
    ASSERT_TRUE(Click(kDcaKeyX, kDcaKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_dca_group")) << "DCA 1 to 8, the DCA GROUP lamp lit";

    ASSERT_TRUE(app.SendKey("F8"));
    EXPECT_TRUE(Shows("screens/routing/app_dca_assign")) << "DCA GROUP ASSIGN on CH 1-32";

    ASSERT_TRUE(Click(kCh3ButtonX, kCh3ButtonY));
    ASSERT_TRUE(Click(kCh5SelX, kCh5SelY));
    EXPECT_TRUE(Shows("screens/routing/app_dca_assign_ch3_ch5")) << "CH 3 and CH 5 ticked, CH 5's lamp blinking";
    EXPECT_TRUE(app.CloseAndWait());
}

TEST_F(GroupAssignApp, MuteGroupKeyTwoMutesGroupTwo)
{
    ASSERT_TRUE(Click(kMuteKeyX, kMuteKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_mute_group")) << "mute groups 1 to 4, the MUTE GROUP lamp lit";
    ASSERT_TRUE(Click(kFKey1X, kFKey1Y));
    EXPECT_TRUE(Shows("screens/routing/app_mute_group_2_on")) << "MUTE 2 lit and column 2's MUTE on";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
