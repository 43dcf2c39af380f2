// The running program: Console > RECORDER DESTINATION SELECT 1 and 2 open
// the popups of the recorder's L and R outputs, F8 (CLOSE) closes each.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

using SelDstApp = AppAtStart;

TEST_F(SelDstApp, TheConsoleMenuOpensBothRecorderDestinationPopups)
{
    ASSERT_TRUE(app.ChooseMenuItem("c", "d"));
    EXPECT_TRUE(Shows("screens/library/app_recdst_1")) << "the L output: the line from L, no channel";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    EXPECT_TRUE(panelshots::WaitForPanel(app, start, panel, menuBar)) << "the start picture again";

    ASSERT_TRUE(app.ChooseMenuItem("c", "e"));
    EXPECT_TRUE(Shows("screens/library/app_recdst_2")) << "the R output: the line from R";
    ASSERT_TRUE(app.SendKey("F8"));
    EXPECT_TRUE(panelshots::WaitForPanel(app, start, panel, menuBar));
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
