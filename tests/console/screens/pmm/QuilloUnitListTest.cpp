// The personal-mixer unit list: rows, cells, the actions of ENTER and of
// clicks, the fine modifier, and how the current row and the selected unit
// follow each other.
#include "console/screens/pmm/QuilloUnitList.h"

#include <gtest/gtest.h>

#include <memory>
#include <cstring>
#include <string>

#include "console/hmi/input/HMIKey.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/OnlineState.h"
#include "console/screens/pmm/QuilloUnitEdit.h"
#include "support/QuilloWidgetFixture.h"
#include "support/golden.h"

namespace {

// Fixture for a list on a real screen. Tests change the store, the selection or the input, let
// ticks pass, then read the list and the number of open windows.
class QuilloUnitList : public quillotest::QuilloScreenTest {
protected:
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        // Tests flip shiftKeys.shift while a list is open, so the modifier source is a member and
        // not a local of one test.
        UseKeys(shiftKeys);
    }
    // Rows are 28 pixels high, so the default 8 rows make a 224-pixel list. The two ticks let the
    // screen settle before a test reads it.
    template <class L = CLCDCrsQuilloList>
    L* Open(int rows = 8)
    {
        screen = OpenScreen([rows](CHMIScriptBuilder& b) {
            b.Add<L>(HMIPt(10, 10), HMISz(352, 28 * rows));
        });
        lcdtest::Tick(2);
        return Nth<L>(screen, 0);
    }
    // Clicks at a point of the list's row (list coordinates of that row).
    bool Click(CLCDCrsQuilloListBase* list, int row, int x)
    {
        const CHMIPoint o = list->GetOrigin();
        CLCDMouse* mouse = GetLCDMouse();
        // Aims at the middle of the row: row 2 is hit at 28 * 2 + 14 = 70 pixels below the list's
        // top. The x value alone decides which cell is clicked.
        mouse->SetPoint(CQ15(o.x + x), CQ15(o.y + 28 * row + 14));
        mouse->UpdatePosition();
        const bool handled = mouse->ButtonDown(0);
        // The release follows at once so that the next Click is a fresh press; the result returned
        // is that of the press.
        mouse->ButtonUp(0);
        lcdtest::Tick(2);
        return handled;
    }
    // A screen holding just the list counts as 1, so 2 means that an action opened a popup.
    int Windows() const { return static_cast<int>(Ids().size()); }
    // Takes the port first, whereas QuilloPrmId::Make wants the unit before the port; the same
    // swap is made in SetSetting.
    static int Mute(int port, int unit)
    {
        return gQuilloCurStore->Get(QuilloPrmId::Make(QuilloPrmId::kMixMisc, unit, port, 0, 0, 5));
    }
    static void SetSetting(int port, int unit, int prm, int value)
    {
        gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kSystem, unit, port, 0, 0, prm), value);
    }

    quillotest::ShiftKeys shiftKeys;
    CHMIWindow* screen = nullptr;
};

TEST_F(QuilloUnitList, TheNumberCellArrangesOnlyWithTwoUnits)
{
    test::ListQuilloUnits(0, {2});
    auto* list = Open();
    ASSERT_TRUE(list->SetColumn(0));
    // Execute reports the cell as handled even when no popup opens, so the window count is what
    // tells the two cases apart.
    EXPECT_TRUE(list->Execute());
    EXPECT_EQ(Windows(), 1) << "one unit: nothing to arrange";
    test::ListQuilloUnits(0, {2, 3});
    lcdtest::Tick(2);
    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    EXPECT_EQ(Windows(), 2) << "ARRANGE UNIT";
}

TEST_F(QuilloUnitList, MemoryNumbersShowPlusOneOnlineAndDashesOffline)
{
    // Memory numbers are stored from zero: 0 reads as 01 and 15 as 16. Unit 1 is on row 0, and
    // GetMemoryText takes the row, not the unit.
    SetSetting(0, 1, 1, 0);
    SetSetting(0, 2, 1, 15);
    auto* list = Open();
    char text[8];
    list->GetMemoryText(0, text, sizeof text);
    EXPECT_STREQ(text, "01");
    list->GetMemoryText(1, text, sizeof text);
    EXPECT_STREQ(text, "16");

    // No tick follows, because the text is worked out from the online state at the moment of the
    // call.
    online.state = OnlineState::Offline;
    list->GetMemoryText(1, text, sizeof text);
    EXPECT_STREQ(text, "---");
    for (int column : {1, 2, 3, 4}) {
        list->SetColumn(column);
        EXPECT_FALSE(list->Execute()) << "offline, column " << column;
    }
    // The refused cells must also have had no effect: no mute set and no popup opened.
    EXPECT_EQ(Mute(0, 2), 0);
    EXPECT_EQ(Windows(), 1);
    list->SetColumn(0);
    EXPECT_TRUE(list->Execute()) << "the number cell still answers";
}

TEST_F(QuilloUnitList, CellsToggleAtOnceAndTheNameNeedsASecondClick)
{
    auto* list = Open();
    ASSERT_EQ(list->GetList().GetCurrent(), 1) << "unit 2 is selected";
    // Row 2 is not the current row here, so this one click has to do both things, move the row and
    // toggle the cell.
    Click(list, 2, 320);
    EXPECT_EQ(Mute(0, 3), 1) << "the mute cell toggles at once";
    EXPECT_EQ(gTargetQuilloServer->GetUnit(), 3) << "and its row became current";
    Click(list, 2, 270);
    EXPECT_EQ(gQuilloCurStore->Get(QuilloPrmId::Make(QuilloPrmId::kSystem, 3, 0, 0, 0, 4)), 1) << "memory safe";
    Click(list, 2, 70);
    EXPECT_EQ(Mute(0, 3), 0) << "the picture toggles mute too";

    // The click moves from row 2 to row 0, so the name cell is newly chosen and the first click
    // must not open the editor.
    Click(list, 0, 150);
    EXPECT_EQ(list->GetColumn(), 1);
    EXPECT_EQ(Windows(), 1) << "the first click only chooses the cell";
    Click(list, 0, 150);
    EXPECT_EQ(Windows(), 2) << "the second opens NAME EDIT";
}

TEST_F(QuilloUnitList, TheRowAndTheSelectedUnitFollowEachOther)
{
    // Twelve units exceed the 8 visible rows, which leaves room for the larger step and for a
    // target beyond the first page.
    test::ListQuilloUnits(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    gTargetQuilloServer->SetUnit(1);
    auto* list = Open();
    ASSERT_EQ(list->GetList().GetCurrent(), 0);
    // With shift, one press moves 8 / 2 = 4 rows, from row 0 to row 4, which holds unit 5. Without
    // it the next press moves one row, to unit 6.
    shiftKeys.shift = true;
    EXPECT_TRUE(Key(kHMIKeyCursorDown));
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetList().GetCurrent(), 4) << "half of 8 rows";
    EXPECT_EQ(gTargetQuilloServer->GetUnit(), 5) << "moving the row selects its unit";
    shiftKeys.shift = false;
    EXPECT_TRUE(Key(kHMIKeyCursorDown));
    lcdtest::Tick(2);
    EXPECT_EQ(gTargetQuilloServer->GetUnit(), 6);

    gTargetQuilloServer->SetUnit(11);
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetList().GetCurrent(), 10) << "selecting elsewhere moves the row";
}

TEST_F(QuilloUnitList, AUnitThatBecomesTheMonitorLeavesPortOnesList)
{
    gTargetQuilloServer->SetPortUnit(1, 6);
    auto* list = Open();
    EXPECT_EQ(list->GetList().GetCount(), 3);
    EXPECT_EQ(list->GetList().GetCurrent(), 1);
    // Unit 5 held row 0, so its removal moves unit 6 up from row 1 to row 0.
    SetSys(kSysPrmEngMonDevId, 5);
    lcdtest::Tick(2);
    EXPECT_EQ(list->GetList().GetCount(), 2) << "unit 5 is the monitor now";
    EXPECT_EQ(list->UnitAt(0), 6);
}

TEST_F(QuilloUnitList, TheOneLineListNeverShowsTheNumberCell)
{
    // Set before the list opens, so that the list starts from the very column it has to refuse.
    QuilloOneLineColumn = 0;
    auto* list = Open<CLCDCrsQuilloListOneLine>(1);
    EXPECT_FALSE(list->SetColumn(0));
    list->SetColumn(1);
    // Whether the key counts as handled is left open; what matters is that the column does not
    // reach 0, and the next check pins it to 1.
    EXPECT_FALSE(Key(kHMIKeyCursorLeft) && list->GetColumn() == 0);
    EXPECT_EQ(list->GetColumn(), 1);
    EXPECT_TRUE(Key(kHMIKeyCursorRight));
    EXPECT_EQ(list->GetColumn(), 2);
}

TEST_F(QuilloUnitList, APictureOfThreeUnits)
{
    const char* names[] = {"VOCAL", "GUITAR", "DRUMS"};
    for (int unit = 1; unit <= 3; ++unit)
        for (int i = 0; i < 8; ++i) {
            const char* n = names[unit - 1];
            gQuilloCurStore->Set(QuilloUnitNamePrm(0, unit, i), i < static_cast<int>(std::strlen(n)) ? n[i] : ' ');
        }
    // Gives the rows different looks: unit 2 is muted, while unit 3 is memory safe with stored
    // memory 6, shown as 07.
    gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kMixMisc, 2, 0, 0, 0, 5), 1);
    SetSetting(0, 3, 4, 1);
    SetSetting(0, 3, 1, 6);
    auto* list = Open();
    list->SetColumn(2);
    lcdtest::Tick(2);
    const os::RgbaImage whole = graphtest::ToImage(*lcd->device);
    const CHMIPoint o = list->GetOrigin();
    // Cuts out the list with 2 extra pixels on each side, 352 + 4 = 356, and four rows, one more
    // than the three units need.
    os::RgbaImage part(356, 28 * 4);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) part.at(x, y) = whole.at(o.x - 2 + x, o.y + y);
    EXPECT_TRUE(test::MatchesGolden(part, "pmm/screens/unit_list"));
}

}  // namespace
