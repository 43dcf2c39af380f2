// The unit "NAME EDIT" in the running program, offline: opened by its script
// for the virtual unit it shows the unit's name on the main window's LCD,
// and characters typed on the computer keyboard and OK rename the unit.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/MainFrame.h"
#include "console/task/HMITask.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloUnitEdit.h"
#include "console/panel/PaneEmuLCD.h"
#include "support/AppPanelFixture.h"
#include "support/PanelInput.h"
#include "support/golden.h"

namespace {

using QuilloNameEditInProgram = test::AppPanelInputFixture;

std::string NameEditUnitName(int port, int unit)
{
    std::string name;
    for (int i = 0; i < 8; ++i) name += static_cast<char>(gQuilloCurStore->Get(QuilloUnitNamePrm(port, unit, i)));
    return name;
}

TEST_F(QuilloNameEditInProgram, TheVirtualUnitIsRenamedFromTheKeyboard)
{
    ASSERT_EQ(NameEditUnitName(0, 1), "Virtual ");
    ASSERT_TRUE(gTargetQuilloServer->SetPortUnit(0, 1));
    ASSERT_NE(OpenWindowScript(&QuilloSelNameEditPopup()), nullptr);
    CLCDCrsNameEdit* edit = CLCDCrsNameEdit::GetCurrent();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetBuffer(), 8), "Virtual ");

    // The popup on the main window's LCD (the clock masked).
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/frame/quillo_virtual_name_edit"));

    // "MIX" typed with Shift over the first three characters, then OK.
    for (const char* key : {"m", "i", "x"}) ASSERT_TRUE(input.Key(key, os::X11Probe::kShift));
    ASSERT_TRUE(Pump([&] { return std::string(edit->GetBuffer(), 8) == "MIXtual "; }))
        << std::string(edit->GetBuffer(), 8);
    CHMIWindow* popup = GetLCDWindowGroup()->GetFocusWindow();
    ASSERT_NE(popup, nullptr);
    CHMIFKeyCmdr* ok = popup->FindCmdr(7, -1);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->Execute());
    EXPECT_EQ(NameEditUnitName(0, 1), "MIXtual ");
}

}  // namespace
