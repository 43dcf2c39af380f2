// The personal-mixer manager in the running program, offline: the console key
// of port 0 through the key manager opens it on the virtual unit, and a
// click on the LCD's SETUP key opens that unit's setup popup; both as the
// main window's LCD shows them.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/MainFrame.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloSetupWindow.h"
#include "console/screens/pmm/QuilloUnitList.h"
#include "support/AppPanelFixture.h"
#include "support/PaneSearch.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

using QuilloManagerInProgram = test::AppPanelInputFixture;

std::string UnitName(int port, int unit)
{
    std::string name;
    for (int i = 0; i < kQuilloUnitNameSize; ++i)
        name += static_cast<char>(gQuilloCurStore->Get(QuilloUnitNamePrm(port, unit, i)));
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

TEST_F(QuilloManagerInProgram, Key396OpensTheManagerOnTheVirtualUnitAndItsSetupKeyTheSetupPopup)
{
    gUIKeyManager->KeyDown(396);
    gUIKeyManager->KeyUp(396);
    ASSERT_TRUE(Pump([] { return QuilloManagerWindow().FindOpenWindow() != nullptr; }));
    CHMIWindow* manager = QuilloManagerWindow().FindOpenWindow();
    EXPECT_STREQ(manager->GetTitle(), "Pimbo MANAGER");
    EXPECT_EQ(gTargetQuilloServer->GetPort(), 0);
    auto* list = test::FindPaneOfType<CLCDCrsQuilloList>(manager);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList().GetCount(), 1);
    EXPECT_EQ(UnitName(0, list->UnitAt(0)), "Virtual");
    auto* count = test::FindPaneOfType<CLCDPaneQuilloNumOfUnits>(manager);
    ASSERT_NE(count, nullptr);
    char text[32];
    count->FormatText(text, sizeof text);
    EXPECT_STREQ(text, "1 unit");
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/frame/quillo_manager"));

    // The SETUP key (the second F-key) clicked on the LCD.
    const LRect at = gMainFrame->GetLCDPane()->GetRootRect();
    const int x = at.left + LCDFKeyLeft(2) + kLCDFKeyWidth / 2, y = at.top + kLCDFKeyTop + kLCDFKeyHeight / 2;
    ASSERT_TRUE(input.Click(LRect{x - 1, y - 1, x + 1, y + 1}));
    ASSERT_TRUE(Pump([] { return QuilloSetupWindow().FindOpenWindow() != nullptr; }));
    EXPECT_STREQ(GetLCDWindowGroup()->GetFocusWindow()->GetTitle(), "Pimbo SETUP");
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/frame/quillo_setup"));
}

}  // namespace
