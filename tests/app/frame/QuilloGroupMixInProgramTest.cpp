// The group mix screen in the running program, offline: page A of the virtual
// unit opened through its tab memorizer shows on the main window's LCD, and
// a click on the LCD's "EDIT EQ" key shows the EQ view.
#include <gtest/gtest.h>

#include <functional>

#include "app/frame/MainFrame.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloGroupMixWindows.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "console/panel/PaneEmuLCD.h"
#include "support/AppPanelFixture.h"
#include "support/PanelInput.h"
#include "support/ScopedGlobal.h"
#include "support/golden.h"

namespace {

using QuilloGroupMixInProgram = test::AppPanelInputFixture;

// The mid-frequency knobs of the focused window (the EQ view's).
int FreqKnobs()
{
    CHMIWindow* w = GetLCDWindowGroup()->GetFocusWindow();
    int count = 0;
    std::function<void(CHMIPane*)> walk = [&](CHMIPane* p) {
        for (; p; p = p->GetNextSibling()) {
            count += dynamic_cast<CLCDCrsQuilloLedDialEqFreq*>(p) != nullptr;
            walk(p->GetFirstChild());
        }
    };
    if (w) walk(w->GetFirstChild());
    return count;
}

TEST_F(QuilloGroupMixInProgram, AClickOnEditEqShowsTheEqView)
{
    test::ScopedGlobal eqView(QuilloGrpMixEqView, 0);
    ASSERT_TRUE(gTargetQuilloServer->SetPortUnit(0, 1)) << "the virtual unit";
    ASSERT_TRUE(QuilloGrpMixTabs().OpenTab(0, nullptr));
    ASSERT_NE(GetLCDWindowGroup()->GetFocusWindow(), nullptr);
    EXPECT_EQ(FreqKnobs(), 0) << "the mix view";

    // Page A on the main window's LCD (the clock masked).
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/frame/quillo_group_mix"));

    // The middle of key 3 ("EDIT EQ") on the LCD.
    const LRect at = gMainFrame->GetLCDPane()->GetRootRect();
    const int x = at.left + LCDFKeyLeft(3) + kLCDFKeyWidth / 2, y = at.top + kLCDFKeyTop + kLCDFKeyHeight / 2;
    ASSERT_TRUE(input.Click(LRect{x - 1, y - 1, x + 1, y + 1}));
    EXPECT_TRUE(Pump([] { return QuilloGrpMixEqView == 1; })) << "the view switched";
    EXPECT_TRUE(Pump([] { return FreqKnobs() == 8; })) << "the EQ view's knobs";
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/frame/quillo_group_mix_eq"));
}

}  // namespace
