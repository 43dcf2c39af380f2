// The running program: Console > SYSTEM Screen shows SYSTEM; a click on
// "44.1 kHz" asks first and CANCEL keeps 48 kHz; a click on the PANEL dial
// and Shift+Return open PANEL BLACKOUT; the menu item again closes SYSTEM.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points on the LCD (the screen area starts at (1, 46) of it): the
// "44.1 kHz" radio button and the PANEL dial.
constexpr int kScreenLeft = kLcdLeft + 1, kScreenTop = kLcdLeft + 46;
constexpr int k441X = kScreenLeft + 16 + 19 + 5 + 6, k441Y = kScreenTop + 17 + 119 + 44 + 6;
constexpr int kPanelDialX = kScreenLeft + 16 + 420 + 5 + 9, kPanelDialY = kScreenTop + 17 + 47 + 32 + 9;

using SystemScreenApp = AppAtStart;

TEST_F(SystemScreenApp, TheConsoleMenuOpensAndClosesSystem)
{
    ASSERT_TRUE(app.ChooseMenuItem("c", "s"));
    EXPECT_TRUE(Shows("screens/routing/app_system")) << "SYSTEM: versions, settings, the icon row, LOCK CONSOLE";

    ASSERT_TRUE(Click(k441X, k441Y));
    EXPECT_TRUE(Shows("screens/routing/app_system_sampling_question")) << "the question, 48 kHz still lit";
    ASSERT_TRUE(app.SendKey("F7"));  // CANCEL
    EXPECT_TRUE(Shows("screens/routing/app_system_sampling_kept")) << "48 kHz lit, 44.1 kHz focused";

    ASSERT_TRUE(Click(kPanelDialX, kPanelDialY));
    ASSERT_TRUE(app.SendKey("Return", os::X11Probe::kShift));
    EXPECT_TRUE(Shows("screens/routing/app_system_panel_blackout")) << "PANEL BLACKOUT over SYSTEM";

    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    ASSERT_TRUE(app.ChooseMenuItem("c", "s"));
    EXPECT_TRUE(panelshots::WaitForPanel(app, start, panel, menuBar)) << "SYSTEM closed: the start picture again";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
