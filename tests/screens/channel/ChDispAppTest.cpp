// The running program starts on the channel display for CH 1 (the whole
// panel as in its start picture), a click on strip 2's SEL key shows CH 2 on
// it, and the AUX layer key with strip 1's SEL shows AUX 1's layout.
#include <gtest/gtest.h>

#include <string>

#include "support/PanelShots.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

using namespace panelshots;

constexpr int kSel2X = 216, kSel2Y = 535;
constexpr int kSel1X = 180;
constexpr int kAuxLayerX = 931, kAuxLayerY = 479;

TEST(ChDispApp, TheProgramStartsOnTheChannelDisplayAndASelKeyShowsItsChannel)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());

    os::RgbaImage panel;
    int menuBar = 0;
    ASSERT_TRUE(WaitForStartPicture(app, panel, menuBar)) << "the start picture: the channel display of CH 1";

    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kSel2X, kSel2Y, panel));
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_chdisp_ch2")) << "CH 2 shown";
    EXPECT_TRUE(app.CloseAndWait());
}

TEST(ChDispApp, TheAuxLayerAndTheFirstSelKeyShowTheAuxLayout)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());

    os::RgbaImage panel;
    int menuBar = 0;
    ASSERT_TRUE(WaitForStartPicture(app, panel, menuBar));
    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kAuxLayerX, kAuxLayerY, panel)) << "the AUX layer";
    ASSERT_TRUE(ClickAndWaitForChange(app, menuBar, kSel1X, kSel2Y, panel)) << "AUX 1 selected";
    EXPECT_TRUE(test::MatchesGolden(WithoutClock(panel), "screens/channel/app_chdisp_aux1")) << "AUX 1's layout";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
