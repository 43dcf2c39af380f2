// The scrolling assignment matrix: the cursor keys move the lists and leave
// the matrix only at its edges, SHIFT takes bigger steps, the lists ignore
// the keys while another cursor is current, and the cell cursor follows the
// lists and presses on ENTER; the matrix lines light their cells, redraw
// only the cells that change and press the matrix on a click.
#include "console/kit/panes/AssignMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "support/LcdWidgetFixture.h"

namespace {

class TestMatrixFrame : public CLCDCrsMatrixFrame {
public:
    using CLCDCrsMatrixFrame::CLCDCrsMatrixFrame;
    // Only counts and reports the press as handled. Both ENTER and a click on a matrix line end up
    // here, so presses tells how often the matrix was pressed by either.
    bool OnEnterCell() override
    {
        ++presses;
        return true;
    }
    int presses = 0;
};

class TestRows : public CLCDPaneMatrixScrollListV {
public:
    // Five of 30 rows are visible. Over the list's height of 100 px that makes a row 20 px high,
    // which the cell positions in the tests rely on.
    TestRows(CDataStream& stream, CHMIPane* parent) : CLCDPaneMatrixScrollListV(stream, parent)
    {
        mList.SetPageSize(5);
        mList.SetCount(30);
    }
    void DrawItemText(CHMIGraphPort&, int) override {}
};

class TestColumns : public CLCDPaneMatrixScrollListH {
public:
    // Eight of 20 columns are visible, each 25 px wide over the list's 200 px.
    TestColumns(CDataStream& stream, CHMIPane* parent) : CLCDPaneMatrixScrollListH(stream, parent)
    {
        mList.SetPageSize(8);
        mList.SetCount(20);
    }
};

class AssignMatrix : public lcdwidgettest::LcdWidgets {
protected:
    void SetUp() override
    {
        LcdWidgets::SetUp();
        UseKeys(shiftKeys);
        w = OpenScreen([](CHMIScriptBuilder& b) {
            // This pane gives the Up key a cursor to go to above the matrix. Nothing is placed to
            // the right, so Right on the last column finds no target.
            b.Add<lcdwidgettest::FramedPane>(HMIPt(150, 10)).Add<PaneSize>(100, 20);
            b.Add<TestMatrixFrame>(HMIPt(10, 60), HMISz(400, 160), nullptr).Children([](CHMIScriptBuilder& m) {
                m.Add<TestColumns>(HMIPt(150, 3), HMISz(200, 30));
                m.Add<TestRows>(HMIPt(3, 38), HMISz(140, 100));
            });
        });
        // The index runs over the cursors of the window in the order they were added, whatever
        // their type: the pane is 0 and the frame is 1.
        frame = Nth<TestMatrixFrame>(w, 1);
        above = Nth<lcdwidgettest::FramedPane>(w, 0);
        ASSERT_TRUE(frame && above);
        rows = &dynamic_cast<CHMIPaneScrollList*>(w->FindDescendant(kMatrixRowListId))->GetList();
        columns = &dynamic_cast<CHMIPaneScrollList*>(w->FindDescendant(kMatrixColumnListId))->GetList();
        Focus(frame);
    }
    void Focus(CHMICursor* cursor)
    {
        w->GetCrsGroup()->SetCurrent(cursor);
        lcdtest::Tick(2);
    }
    // Shift is held for this one key and released again before the ticks, so it can't leak into
    // the next press. The result tells whether the key was handled.
    bool Press(int key, bool shift = false)
    {
        shiftKeys.shift = shift;
        const bool handled = Key(key);
        shiftKeys.shift = false;
        lcdtest::Tick(2);
        return handled;
    }
    CHMICursor* Current() const { return w->GetCrsGroup()->GetCurrent(); }
    // A pixel of the frame's pane.
    int FramePixel(int x, int y) const
    {
        // Cell rectangles count from the frame's own corner while Pixel counts from the screen's,
        // so the frame's origin is added.
        const CHMIPoint o = frame->GetOrigin();
        return Pixel(o.x + x, o.y + y);
    }

    lcdwidgettest::ShiftWidgetKeys shiftKeys;
    CHMIWindow* w = nullptr;
    TestMatrixFrame* frame = nullptr;
    lcdwidgettest::FramedPane* above = nullptr;
    CHMIScrollList* rows = nullptr;
    CHMIScrollList* columns = nullptr;
};

// A key first tries to move its list, and the focus leaves only when the list is already at that
// edge. From row 1, the first Up therefore goes to row 0 and the second one leaves.
TEST_F(AssignMatrix, CursorKeysMoveTheListsAndLeaveTheMatrixOnlyAtItsEdge)
{
    EXPECT_TRUE(Press(kHMIKeyCursorDown));
    EXPECT_EQ(rows->GetCurrent(), 1);
    EXPECT_TRUE(Press(kHMIKeyCursorUp));
    EXPECT_EQ(rows->GetCurrent(), 0);
    EXPECT_EQ(Current(), static_cast<CHMICursor*>(frame)) << "a row above the first: still in the matrix";
    EXPECT_TRUE(Press(kHMIKeyCursorUp));
    EXPECT_EQ(Current(), static_cast<CHMICursor*>(above)) << "on the first row the key leaves the matrix";

    Focus(frame);
    EXPECT_TRUE(Press(kHMIKeyCursorRight, true));
    EXPECT_EQ(columns->GetCurrent(), 8) << "SHIFT: eight columns";
    EXPECT_TRUE(Press(kHMIKeyCursorDown, true));
    EXPECT_EQ(rows->GetCurrent(), 6) << "SHIFT: six rows";
    // The list scrolls just far enough to show the current row at the bottom of the page: 6 - 5 +
    // 1 = 2.
    EXPECT_EQ(rows->GetTop(), 2);

    columns->SetCurrent(19);
    EXPECT_FALSE(Press(kHMIKeyCursorRight)) << "the last column: nothing to the right";
    EXPECT_EQ(columns->GetCurrent(), 19);
    EXPECT_EQ(Current(), static_cast<CHMICursor*>(frame));

    // While another cursor is current the lists leave the keys alone.
    Focus(above);
    // If the column list took the key, it would move from 19 to 18.
    Press(kHMIKeyCursorLeft);
    EXPECT_EQ(columns->GetCurrent(), 19);
}

TEST_F(AssignMatrix, TheCellCursorFollowsTheListsAndEnterPresses)
{
    rows->SetCurrent(3);
    columns->SetCurrent(2);
    lcdtest::Tick(2);
    // Column 2 and row 3 with nothing scrolled. The rectangle reaches 2 px past the cell on the
    // left and at the bottom: left 198, top 98, right 225, bottom 120.
    const CHMIRect cell(150 + 25 * 2 - 2, 38 + 20 * 3, 150 + 25 * 3, 38 + 20 * 4 + 2);
    EXPECT_EQ(frame->GetCellRect(), cell);
    EXPECT_EQ(FramePixel(cell.left, cell.top + 10), frame->GetFrameColor()) << "drawn round the cell";

    // Scrolling keeps the cursor on the page.
    rows->SetCurrent(10);
    lcdtest::Tick(2);
    ASSERT_EQ(rows->GetTop(), 6);
    const CHMIRect moved(cell.left, 38 + 20 * 4, cell.right, 38 + 20 * 5 + 2);
    EXPECT_EQ(frame->GetCellRect(), moved);
    EXPECT_EQ(FramePixel(moved.left, moved.top + 10), frame->GetFrameColor());
    // The probe is at y 108 and the new rectangle starts at y 118, so this pixel lies outside the
    // new drawing and shows whether the old one was removed.
    EXPECT_EQ(FramePixel(cell.left, cell.top + 10), frame->GetEraseColor()) << "the old place is erased";
    // GetRect is in the root's coordinates and lies 2 px inside the drawn cell on all four sides.
    const CHMIRect r = frame->GetRect(), root = frame->GetRectInRoot();
    EXPECT_EQ(r, CHMIRect(root.left + moved.left + 2, root.top + moved.top + 2, root.left + moved.right - 2,
                          root.top + moved.bottom - 2));

    EXPECT_TRUE(Press(kHMIKeyEnter));
    EXPECT_EQ(frame->presses, 1);
}

// The count is a limit on the index: 10 allows columns 0 to 9. Both a direct SetCurrent and the
// cursor key respect it, and a refused move leaves the current column as it was.
TEST_F(AssignMatrix, ColumnsFromTheSelectableCountOnCannotBecomeCurrent)
{
    auto* list = dynamic_cast<CLCDPaneMatrixScrollListH*>(w->FindDescendant(kMatrixColumnListId));
    ASSERT_NE(list, nullptr);
    list->SetSelectableCount(10);
    EXPECT_FALSE(columns->SetCurrent(12));
    EXPECT_TRUE(columns->SetCurrent(9));
    EXPECT_FALSE(Press(kHMIKeyCursorRight));
    EXPECT_EQ(columns->GetCurrent(), 9);
}

// The assignment of each row: the column it is assigned to, -1 none.
int gAssigned[30];

// A row line over gAssigned (8 cells, like the columns' page).
class TestRowLine : public CLCDPaneMatrixLineInput {
public:
    TestRowLine(CDataStream& stream, CHMIPane* parent) : CLCDPaneMatrixLineInput(stream, parent, 8) {}
    // Gives the cell on the visible page, not the column: column 3 with the page starting at 1 is
    // cell 2. The result can lie outside the 8 cells when the column is scrolled out of view, and
    // -1 means none.
    int GetAssignedCell(const SHMIScrollInfo& columns) override
    {
        SHMIScrollInfo rows;
        if (!Own().QueryScrollInfo(rows) || rows.top + mK >= 30) return -1;
        const int a = gAssigned[rows.top + mK];
        return a < 0 ? -1 : a - columns.top;
    }
    // The assignment changed elsewhere: the cells follow.
    void Reassigned() { Refresh(); }
};

class MatrixLines : public AssignMatrix {
protected:
    void SetUp() override
    {
        // gAssigned is shared by the tests in this file, so assignments of an earlier test are
        // cleared before the lines are opened.
        std::fill(std::begin(gAssigned), std::end(gAssigned), -1);
        // Calls the grandparent on purpose, because this fixture opens a screen of its own. As
        // AssignMatrix::SetUp doesn't run, above stays null and can't be used in these tests.
        lcdwidgettest::LcdWidgets::SetUp();
        UseKeys(shiftKeys);
        w = OpenScreen([](CHMIScriptBuilder& b) {
            b.Add<TestMatrixFrame>(HMIPt(10, 60), HMISz(400, 160), nullptr).Children([](CHMIScriptBuilder& m) {
                m.Add<TestColumns>(HMIPt(150, 3), HMISz(200, 30));
                m.Add<TestRows>(HMIPt(3, 38), HMISz(140, 100));
                // Line k starts at 38 + 20 * k, level with row k of the list page. With 18 px of
                // height it leaves 2 px free between lines.
                for (int k = 0; k < 5; ++k) m.Add<TestRowLine>(HMIPt(150, 38 + 20 * k), HMISz(198, 18), k);
            });
        });
        frame = Nth<TestMatrixFrame>(w, 0);
        ASSERT_NE(frame, nullptr);
        rows = &dynamic_cast<CHMIPaneScrollList*>(w->FindDescendant(kMatrixRowListId))->GetList();
        columns = &dynamic_cast<CHMIPaneScrollList*>(w->FindDescendant(kMatrixColumnListId))->GetList();
        lcdtest::Tick(2);
    }
    TestRowLine* Line(int k) { return dynamic_cast<TestRowLine*>(w->FindDescendant(kMatrixFirstLineId + k)); }
    void ClearCounts()
    {
        for (int k = 0; k < 5; ++k) Line(k)->ClearDrawnCells();
    }
};

TEST_F(MatrixLines, AClickOnAnotherLinesCellMovesBothListsAndAssignsOnce)
{
    ASSERT_EQ(rows->GetCurrent(), 0);
    ASSERT_EQ(columns->GetCurrent(), 0);
    EXPECT_TRUE(Line(3)->OnMouseDown(0, CHMIPoint(25 * 5 + 4, 6)));
    EXPECT_EQ(rows->GetCurrent(), 3);
    EXPECT_EQ(columns->GetCurrent(), 5);
    EXPECT_EQ(frame->presses, 1);
    EXPECT_EQ(Current(), static_cast<CHMICursor*>(frame)) << "the matrix takes the focus";
    // Refused by the column list: no press.
    auto* list = dynamic_cast<CLCDPaneMatrixScrollListH*>(w->FindDescendant(kMatrixColumnListId));
    list->SetSelectableCount(6);
    // Column 7 is past the 6 selectable ones. The click still counts as handled, but the column
    // stays at 5 and nothing is pressed.
    EXPECT_TRUE(Line(1)->OnMouseDown(0, CHMIPoint(25 * 7 + 4, 6)));
    EXPECT_EQ(columns->GetCurrent(), 5);
    EXPECT_EQ(frame->presses, 1);
}

// A cell is on the crosshair when its row or its column is current. The checks use state 1 for a
// plain cell, 2 for one on the crosshair, 3 for an assigned one and 4 for an assigned one on the
// crosshair.
TEST_F(MatrixLines, LeavingAnAssignedCrosshairCellRedrawsOnlyTheTwoChangedLines)
{
    gAssigned[2] = 3;
    // gAssigned was written directly, which the line can't notice, so it has to be told.
    Line(2)->Reassigned();
    rows->SetCurrent(2);
    columns->SetCurrent(3);
    lcdtest::Tick(2);
    EXPECT_EQ(Line(2)->GetCellState(3), 4) << "assigned on the crosshair";
    EXPECT_EQ(Line(2)->GetCellState(0), 2) << "the current row";
    EXPECT_EQ(Line(0)->GetCellState(3), 2) << "the current column";
    EXPECT_EQ(Line(0)->GetCellState(1), 1);

    ClearCounts();
    rows->SetCurrent(4);
    lcdtest::Tick(2);
    EXPECT_EQ(Line(2)->GetCellState(3), 4) << "still on the current column";
    EXPECT_EQ(Line(2)->GetCellState(0), 1);
    for (int k : {0, 1, 3}) EXPECT_EQ(Line(k)->GetDrawnCells(), 0) << "line " << k;
    EXPECT_EQ(Line(2)->GetDrawnCells(), 7) << "every cell but the current column's";
    EXPECT_EQ(Line(4)->GetDrawnCells(), 7);

    ClearCounts();
    columns->SetCurrent(0);
    lcdtest::Tick(2);
    EXPECT_EQ(Line(2)->GetCellState(3), 3) << "assigned, off the crosshair";
    // Cell 3 goes from state 4 to 3 and cell 0 becomes part of the current column. The other six
    // cells look the same as before and aren't drawn again.
    EXPECT_EQ(Line(2)->GetDrawnCells(), 2);
}

TEST_F(MatrixLines, AnAssignedColumnPastTheUsableCountShowsState5)
{
    auto* list = dynamic_cast<CLCDPaneMatrixScrollListH*>(w->FindDescendant(kMatrixColumnListId));
    list->SetUsableCount(5);
    gAssigned[1] = 6;
    rows->SetCurrent(3);
    lcdtest::Tick(2);
    Line(1)->Reassigned();
    EXPECT_EQ(Line(1)->GetCellState(6), 5);
    EXPECT_EQ(Line(1)->GetCellState(7), 0) << "past the usable count";
    EXPECT_EQ(Line(1)->GetCellState(4), 1);
    // Past the column count there is nothing, assigned or not.
    columns->SetCount(7);
    rows->Update(true);
    lcdtest::Tick(2);
    // With a count of 7 the last column is 6. Cell 7 is now past the end, while the assignment in
    // cell 6 still shows.
    EXPECT_EQ(Line(1)->GetCellState(7), 0);
    EXPECT_EQ(Line(1)->GetCellState(6), 5);
}

}  // namespace
