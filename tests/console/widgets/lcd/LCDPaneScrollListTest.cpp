// The LCD list panes and list cursors: row colours, keys, dial, enter and
// click, enabling by count, and the data-tree list that follows another.
#include "console/widgets/lcd/LCDPaneScrollList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/runtime/DataTree.h"
#include "support/LcdWidgetFixture.h"

namespace {

using hmitest::CursorPane;
using lcdwidgettest::LcdWidgets;

// A list cursor that records the rows entered and the rows it draws.
class TestList : public CLCDCrsScrollListV {
public:
    using CLCDCrsScrollListV::CLCDCrsScrollListV;
    using CHMICursor::OnEnter;
    // Only notes the row and reports it as handled. The using declaration above keeps the base
    // class's other OnEnter visible, which this overload would otherwise hide.
    bool OnEnter(int n) override
    {
        entered.push_back(n);
        return true;
    }
    // Notes the pen and draws no text, so pixel probes in the rows see nothing but the row
    // colours.
    void DrawItemText(CHMIGraphPort& port, int n) override { pens.push_back({n, port.GetPen()}); }
    std::vector<int> entered;
    std::vector<std::pair<int, CHMIPoint>> pens;
};

// A cursor pane above the list, the list (its rows 20 pixels apart), a cursor pane below.
class Lists : public LcdWidgets {
protected:
    void Open(int count)
    {
        window = OpenScreen(
            [](CHMIScriptBuilder& b) {
                b.Add<CursorPane>(HMIPt(90, 10)).Add<PaneSize>(40, 20);
                b.Add<TestList>(HMIPt(10, 50), HMISz(200, 100));
                b.Add<CursorPane>(HMIPt(90, 200)).Add<PaneSize>(40, 20);
            },
            20);
        // The panes are reached in the order of the script above; adding one between them would
        // shift these pointers.
        above = &dynamic_cast<CursorPane*>(window->GetFirstChild())->mCursor;
        list = dynamic_cast<TestList*>(window->GetFirstChild()->GetNextSibling());
        below = &dynamic_cast<CursorPane*>(list->GetNextSibling())->mCursor;
        // Five rows of 20 pixels fill the list's height of 100.
        list->GetList().SetPageSize(5);
        list->GetList().SetCount(count);
    }
    CHMICursor* Focus() const { return GetFocusedCursor(); }
    // The list is a pane, a cursor and a mouse commander in one. Converting it to the cursor type
    // first lets it be compared with the focused cursor and called through the cursor interface.
    CHMICursor* ListCursor() const { return list; }
    int Current() const { return list->GetList().GetCurrent(); }
    // The row must already exist, so Open has to come first with a large enough count.
    void FocusList(int row)
    {
        window->GetOwnGroup()->SetCurrent(list);
        list->GetList().SetCurrent(row);
    }

    CHMIWindow* window = nullptr;
    CHMICursor* above = nullptr;
    TestList* list = nullptr;
    CHMICursor* below = nullptr;
};

TEST_F(Lists, AnEmptyListIsSkippedByTheFocusUntilItHasRows)
{
    Open(0);
    EXPECT_FALSE(ListCursor()->IsAvailable());
    // With no rows in the list the focus starts on the pane above it, and the key below has to
    // step over the list to the next one.
    ASSERT_EQ(Focus(), above);
    EXPECT_TRUE(Key(kHMIKeyCursorDown));
    EXPECT_EQ(Focus(), below) << "past the empty list";

    // Setting a count is enough to make the list available again; only the emptying further down
    // needs the extra Update.
    list->GetList().SetCount(5);
    EXPECT_TRUE(ListCursor()->IsAvailable());
    EXPECT_TRUE(Key(kHMIKeyCursorUp));
    EXPECT_EQ(Focus(), ListCursor());

    list->GetList().SetCount(0);
    list->GetList().Update();  // emptying moves no current item, so the owner tells the list
    EXPECT_FALSE(ListCursor()->IsAvailable());
    // The list is unavailable at once, but the focus is checked only after a tick has run.
    lcdtest::Tick();
    EXPECT_NE(Focus(), ListCursor()) << "the focus left the emptied list";
}

TEST_F(Lists, UpAndDownMoveTheRowAndLeaveTheListAtItsEnds)
{
    Open(5);
    FocusList(2);
    enum Where { kList, kAbove };
    struct Step {
        int key;
        int row;
        Where focus;
    };
    // One walk up and back from row 2. Up on row 0 leaves for the pane above and keeps the row at
    // 0. The first Down then only returns to the list, still on row 0, and the next one is the
    // first to move.
    const Step steps[] = {
        {kHMIKeyCursorUp, 1, kList},   {kHMIKeyCursorUp, 0, kList},   {kHMIKeyCursorUp, 0, kAbove},
        {kHMIKeyCursorDown, 0, kList}, {kHMIKeyCursorDown, 1, kList}, {kHMIKeyCursorDown, 2, kList},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(Key(s.key));
        EXPECT_EQ(Current(), s.row);
        EXPECT_EQ(Focus(), s.focus == kList ? ListCursor() : above) << "row " << s.row;
    }
    // Goes straight to the last of the five rows, where Down has no row left and passes the focus
    // on without changing the current one.
    list->GetList().SetCurrent(4);
    EXPECT_TRUE(Key(kHMIKeyCursorDown));
    EXPECT_EQ(Focus(), below) << "down on the last row";
    EXPECT_EQ(Current(), 4);
}

TEST_F(Lists, TheDialMovesAgainstItsStep)
{
    Open(5);
    FocusList(2);
    // A positive step goes towards the first row: +1 takes row 2 to 1, and two steps of -1 take it
    // to 3.
    EXPECT_TRUE(ListCursor()->OnValueStep(+1, 0));
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(ListCursor()->OnValueStep(-1, 0));
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(ListCursor()->OnValueStep(-1, 0));
    EXPECT_EQ(Current(), 3);
    EXPECT_TRUE(Key(kHMIKeyStepUp)) << "the dial's keys step alike";
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(Key(kHMIKeyStepDown));
    EXPECT_EQ(Current(), 3);
    EXPECT_EQ(Focus(), ListCursor());
}

TEST_F(Lists, EnterEntersTheCurrentRow_AndAClickSelectsAndFocuses)
{
    Open(5);
    FocusList(3);
    EXPECT_TRUE(Key(kHMIKeyEnter));
    EXPECT_EQ(list->entered, (std::vector<int>{3}));

    // The focus is moved away first, so that finding it on the list afterwards is the work of the
    // click.
    window->GetOwnGroup()->SetCurrent(above);
    // 25 pixels down falls in row 1, which covers 20 to 37. The window is searched with the screen
    // position, while OnMouseDown gets the same point relative to the list.
    const CHMIPoint row1 = list->GetOrigin().Add(CHMIPoint(20, 25));
    CHMIMouseCommander* commander = window->FindCommanderAt(row1);
    ASSERT_EQ(commander, static_cast<CHMIMouseCommander*>(list));
    EXPECT_TRUE(commander->OnMouseDown(0, CHMIPoint(20, 25)));
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Focus(), ListCursor());
}

TEST_F(Lists, RowsAreTwentyApartAndTheCurrentRowShowsTheFocus)
{
    // Eight rows are more than the page of five, so the count of pens shows that rows beyond the
    // page are not drawn.
    Open(8);
    list->GetList().SetCurrent(1);
    window->GetOwnGroup()->SetCurrent(above);
    // Drops what was recorded while the window opened and the row changed, so that the list holds
    // exactly one draw.
    list->pens.clear();
    list->CHMIPane::Draw();
    ASSERT_EQ(list->pens.size(), 5u) << "one page";
    // The pen is the same for every row, so it is relative to the row and not to the list.
    for (const auto& [row, pen] : list->pens) EXPECT_EQ(pen, CHMIPoint(9, 4)) << row;
    // Row r covers y = 20 r .. 20 r + 17 of the list; the gap below shows the screen.
    struct Probe {
        int y, unfocused, focused;
    };
    // Rows 18 and 19 are the gap. 20 and 37 are the first and last line of the current row 1, the
    // only one whose colour depends on the focus: 36 with it, 37 without. Row 2 starts at 40.
    const Probe probes[] = {{0, 0, 0}, {17, 0, 0}, {18, 20, 20}, {20, 37, 36}, {37, 37, 36}, {40, 0, 0}};
    for (const Probe& p : probes) EXPECT_EQ(ScreenPixel(15, 50 + p.y), p.unfocused) << p.y;
    // No draw is asked for here: moving the focus must by itself bring the row to its other
    // colour.
    window->GetOwnGroup()->SetCurrent(list);
    for (const Probe& p : probes) EXPECT_EQ(ScreenPixel(15, 50 + p.y), p.focused) << p.y;
}

// ---- data-tree lists

// Counts its draws.
class CountingDTree : public CLCDCrsScrollDTree {
public:
    using CLCDCrsScrollDTree::CLCDCrsScrollDTree;
    void DrawSelf(CHMIGraphPort& port) override
    {
        ++draws;
        CLCDCrsScrollDTree::DrawSelf(port);
    }
    int draws = 0;
};

// Three categories of two, three and one names.
struct Catalogue {
    CDataTree root;
    // Each node is hung under the parent given as its second argument, and the order of creation
    // is the order of the children. A is therefore child 0 with two names, B child 1 with three
    // and C child 2 with one.
    Catalogue()
    {
        static const char* const names[] = {"A", "B", "C", "A1", "A2", "B1", "B2", "B3", "C1"};
        auto ref = [](const char* s) { return RefRegistry::Register(s); };
        CDataTree* a = new CDataTree(ref(names[0]), &root);
        CDataTree* b = new CDataTree(ref(names[1]), &root);
        CDataTree* c = new CDataTree(ref(names[2]), &root);
        new CDataTree(ref(names[3]), a);
        new CDataTree(ref(names[4]), a);
        new CDataTree(ref(names[5]), b);
        new CDataTree(ref(names[6]), b);
        new CDataTree(ref(names[7]), b);
        new CDataTree(ref(names[8]), c);
    }
};

TEST_F(LcdWidgets, ADataTreeListShowsTheChildrenOfTheCategoryChosenInTheListItWatches)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CountingDTree>(HMIPt(10, 10), HMISz(100, 100));
        // The second list gets an id of its own, so that the search for kPaneId below can only
        // mean the category list.
        b.Add<CountingDTree>(HMIPt(200, 10), HMISz(100, 100)).Add<PaneId>(0x107);
    });
    auto* categories = dynamic_cast<CountingDTree*>(w->GetFirstChild());
    auto* names = dynamic_cast<CountingDTree*>(categories->GetNextSibling());
    ASSERT_TRUE(categories && names);
    EXPECT_FALSE(names->IsAvailable()) << "no tree: no rows";
    Catalogue catalogue;
    categories->GetList().SetPageSize(5);
    names->GetList().SetPageSize(5);
    categories->SetTree(&catalogue.root);
    ASSERT_TRUE(names->GetWatch().AttachById(w, CLCDPaneScrollListV::kPaneId));
    // Called by hand this one time, to take over the category that is already current. In the
    // steps below a change of row in the category list is enough.
    names->FollowWatchedList();
    EXPECT_EQ(names->GetTree(), catalogue.root.GetChild(0));
    EXPECT_EQ(names->GetList().GetCount(), 2);
    EXPECT_TRUE(names->IsAvailable());

    struct Step {
        int category, count;
    };
    // The walk starts on category 0 and ends there, so each step is a real change. The counts 3, 1
    // and 2 all differ from the one before and show that the rows were replaced.
    for (const Step& s : {Step{1, 3}, Step{2, 1}, Step{0, 2}}) {
        categories->GetList().SetCurrent(s.category);
        EXPECT_EQ(names->GetTree(), catalogue.root.GetChild(s.category));
        EXPECT_EQ(names->GetList().GetCount(), s.count);
        EXPECT_EQ(names->GetList().GetCurrent(), 0) << "each category starts on its first name";
    }

    // Three changes within 20 ms redraw once, 20 ms after the first.
    lcdtest::Tick(3);
    // The ticks before this let redraws still due from the steps above pass, so the count starts
    // from a quiet list.
    names->draws = 0;
    categories->GetList().SetCurrent(1);
    categories->GetList().SetCurrent(2);
    lcdtest::Tick();
    // This change comes one tick into the wait. The redraw is still due one tick later, so a
    // further change neither restarts the delay nor, as the last check shows, adds a second draw.
    categories->GetList().SetCurrent(1);
    EXPECT_EQ(names->draws, 0);
    lcdtest::Tick();
    EXPECT_EQ(names->draws, 1);
    lcdtest::Tick(3);
    EXPECT_EQ(names->draws, 1);

    // The link is cut before the tree is taken away, so that a change in the category list cannot
    // give this list a tree again.
    names->GetWatch().Attach(nullptr);
    names->SetTree(nullptr);
    EXPECT_EQ(names->GetList().GetCount(), 0);
    EXPECT_FALSE(names->IsAvailable());
    Group().CloseWindows(-1, -1);  // before the catalogue goes
}

TEST_F(LcdWidgets, DataTreeRowsAreTheTextsOfTheMappedChildren)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDCrsScrollDTree>(HMIPt(10, 10), HMISz(100, 100)); });
    auto* list = dynamic_cast<CLCDCrsScrollDTree*>(w->GetFirstChild());
    ASSERT_NE(list, nullptr);
    // A node that shows its children in reverse order.
    struct Reversed : CDataTree {
        // With two children row 0 maps to child 1 and row 1 to child 0, so "LAST" stands on top. A
        // list that ignored the mapping would show the texts the other way round.
        int MapIndex(int n) override { return GetCount() - 1 - n; }
    } node;
    static const char* const texts[] = {"FIRST", "LAST"};
    new CDataTree(RefRegistry::Register(texts[0]), &node);
    new CDataTree(RefRegistry::Register(texts[1]), &node);
    list->GetList().SetPageSize(2);
    list->SetTree(&node);
    lcdtest::Tick(3);

    graphtest::LcdCanvas expected;
    expected.port.SetBackColor(0);
    expected.port.FillRect(CHMIRect(0, 0, 100, 40));
    // Repeats the row layout by hand: 18 pixels filled out of every 20, with the text starting at
    // (9, 4) within the row.
    auto row = [&](int y, const char* text, int fore, int back) {
        expected.port.SetForeColor(fore);
        expected.port.SetBackColor(back);
        expected.port.FillRect(CHMIRect(0, y, 100, y + 18));
        expected.port.MoveTo(9, y + 4);
        expected.port.DrawString(text);
    };
    expected.port.Reset();
    // Row 0 is the current one and its background depends on whether the list has the focus, so
    // the expected colour is taken from the list's state. The other row is 15 on 0.
    row(0, "LAST", 0, list->GetState() == CHMICursor::kFocused ? 36 : 37);
    row(20, "FIRST", 15, 0);
    // Ends at 38, the bottom of the second row (20 + 18), so nothing below the rows is compared.
    const CHMIRect area(0, 0, 100, 38);
    const CHMIRect onLcd = area.OffsetBy(CHMIPoint(kLCDScreenArea.left + 10, kLCDScreenArea.top + 10));
    EXPECT_EQ(graphtest::Indexes(*lcd->device, onLcd), graphtest::Indexes(expected.device, area));
    SHMIScrollInfo info;
    list->GetList().GetScrollInfo(info);
    // The current row is 0, so its element is child 1, the node that shows "LAST".
    EXPECT_EQ(info.element, node.GetChild(1)) << "the element of the current row, mapped";
    Group().CloseWindows(-1, -1);  // before the node goes
}

}  // namespace
