/*
 * Drives a scroll list whose owner can refuse items, first on its own and then inside panes built
 * from scripts, and checks the top and the current item after the steps. ListFixture ties a bare
 * list to an Owner whose refused set the tests swap between calls. RowList and ItemRow hold a list
 * in a vertical and a horizontal pane. Bar attaches to a RowList by its pane id, so presses on the
 * bar move the list and changes of the list move the thumb. Steps within a test build on the state
 * left by earlier ones, so their order matters.
 */
#include "console/hmi/list/HMIScrollList.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/HMITestPanes.h"

namespace {

// An owner that refuses some items and counts the changes it hears.
class Owner : public CHMIScrollOwner {
public:
    // The list asks this while it looks for a new current item. A test can therefore change what
    // is selectable at any point by assigning refused, with no call to the list.
    bool CanSelect(int n) override { return refused.count(n) == 0; }
    void OnScrollChanged() override { ++changes; }
    std::set<int> refused;
    int changes = 0;
};

struct ListFixture : ::testing::Test {
    ListFixture() : list(&owner) {}
    void Make(int count, int page)
    {
        list.SetPageSize(page);
        list.SetCount(count);
    }
    // Declared before the list, which is built from its address and is destroyed first.
    Owner owner;
    CHMIScrollList list;
};

TEST_F(ListFixture, MovingSkipsUnselectableItems)
{
    Make(10, 5);
    ASSERT_EQ(list.GetCurrent(), 0);
    list.SetCurrent(3);
    owner.refused = {4, 5};
    // Items 4 and 5 are refused, so one step down lands on 6. With 5 rows on a page the top
    // becomes 6 - 5 + 1 = 2.
    EXPECT_TRUE(list.MoveCurrent(+1));
    EXPECT_EQ(list.GetCurrent(), 6);
    EXPECT_EQ(list.GetTop(), 2) << "the page follows the current item";

    list.SetCurrent(3);
    owner.refused = {4, 5, 6, 7, 8, 9};
    // No item after 3 is selectable and a step of one has nothing to fall back to, so the call
    // fails and leaves the current item alone.
    EXPECT_FALSE(list.MoveCurrent(+1));
    EXPECT_EQ(list.GetCurrent(), 3);

    owner.refused = {1, 2};
    EXPECT_TRUE(list.MoveCurrent(-1));
    EXPECT_EQ(list.GetCurrent(), 0);
    owner.refused = {};
    list.SetCurrent(5);
    owner.refused = {0, 1, 2};
    // The target is 5 - 4 = 1. Items 1 and 0 are refused, so the search turns round and tries 2,
    // refused as well, then 3.
    EXPECT_TRUE(list.MoveCurrent(-4)) << "nothing at 1 or before: back toward the current item";
    EXPECT_EQ(list.GetCurrent(), 3);
}

TEST_F(ListFixture, AShortListCannotPageAndClampsRequests)
{
    Make(3, 10);
    // All 3 items fit on a page of 10, so there is no other top to go to.
    EXPECT_FALSE(list.ScrollTo(CHMIScrollList::kHalfPageDown, 1.0));
    EXPECT_TRUE(list.SetCurrent(7));
    EXPECT_EQ(list.GetCurrent(), 2);
}

TEST_F(ListFixture, ABoundPositionStoreRestoresAndFollows)
{
    Make(20, 5);
    // The first value is the top, the second the current item. Binding loads both into the list,
    // and later changes are written back through the pointer, so the store has to stay alive while
    // it is bound.
    SHMIScrollPosition store{5, 8};
    list.BindPosition(&store);
    EXPECT_EQ(list.GetTop(), 5);
    EXPECT_EQ(list.GetCurrent(), 8);
    list.SetCurrent(12);
    EXPECT_EQ(store.current, 12);
    // Item 12 becomes the last of 5 rows: 12 - 5 + 1 = 8.
    EXPECT_EQ(store.top, 8);
}

TEST_F(ListFixture, PagingPastTheCurrentItemSelectsOnTheNewPage)
{
    Make(30, 10);
    owner.refused = {5};
    list.SetCurrent(2);
    // Half of a 10-row page is 5, so the new page holds items 5 to 14. Item 2 is no longer on it
    // and item 5 is refused, which leaves 6.
    EXPECT_TRUE(list.ScrollTo(CHMIScrollList::kHalfPageDown, 1.0));
    EXPECT_EQ(list.GetTop(), 5);
    EXPECT_EQ(list.GetCurrent(), 6) << "the first selectable item of the new page";

    owner.refused = {};
    // The next half page would show items 10 to 19, all refused here. The top must not move on its
    // own, or the current item would be off the page.
    for (int n = 10; n < 30; ++n) owner.refused.insert(n);
    EXPECT_FALSE(list.ScrollTo(CHMIScrollList::kHalfPageDown, 1.0)) << "nothing selectable on the new page";
    EXPECT_EQ(list.GetTop(), 5);
    EXPECT_EQ(list.GetCurrent(), 6);

    owner.refused = {};
    // An absolute position of 1.0 is the last full page: 30 - 10 = 20.
    EXPECT_TRUE(list.ScrollTo(CHMIScrollList::kAbsolute, 1.0));
    EXPECT_EQ(list.GetTop(), 20);
    EXPECT_EQ(list.GetCurrent(), 20);
    EXPECT_TRUE(list.ScrollTo(CHMIScrollList::kLineUp, 1.0));
    EXPECT_EQ(list.GetTop(), 19);
    EXPECT_EQ(list.GetCurrent(), 20) << "still on the page: only the top moves";
}

TEST_F(ListFixture, RevalidateMovesACurrentItemThatLeftTheList)
{
    Make(10, 5);
    list.SetCurrent(9);
    list.SetCount(4);
    EXPECT_EQ(list.GetCurrent(), 9) << "not corrected by SetCount";
    list.RevalidateCurrent();
    // With 4 items left the last index is 3. The second call below finds 3 and 2 refused and goes
    // on down to 1.
    EXPECT_EQ(list.GetCurrent(), 3);
    owner.refused = {3, 2};
    list.RevalidateCurrent();
    EXPECT_EQ(list.GetCurrent(), 1);
}

TEST_F(ListFixture, EnsureCurrentVisibleMovesThePageOnlyAsFarAsNeeded)
{
    Make(20, 5);
    // Starts with items 10 to 14 on the page, so item 3 lies above it. From top 3, item 12 then
    // lies below the page and gives 12 - 5 + 1 = 8, and item 10 is already within 8 to 12.
    list.SetTop(10);
    list.SetCurrent(3);
    list.EnsureCurrentVisible();
    EXPECT_EQ(list.GetTop(), 3) << "above the page: the page starts at it";
    list.SetCurrent(12);
    list.EnsureCurrentVisible();
    EXPECT_EQ(list.GetTop(), 8) << "below the page: it becomes the last row";
    list.SetCurrent(10);
    list.EnsureCurrentVisible();
    EXPECT_EQ(list.GetTop(), 8) << "on the page: nothing moves";

    CHMIScrollList unpaged(&owner);
    unpaged.SetCount(20);
    unpaged.SetCurrent(15);
    unpaged.EnsureCurrentVisible();
    EXPECT_EQ(unpaged.GetTop(), 0) << "without a page size nothing moves";
}

// A vertical list pane of 10-pixel rows that records the rows it draws.
class RowList : public CHMIPaneScrollListV {
public:
    RowList(CDataStream& stream, CHMIPane* parent) : CHMIPaneScrollListV(stream, parent)
    {
        SetItemPitch(10);
        mList.SetPageSize(4);
    }
    // Stores the port's vertical origin, which shows where the pane placed the row on the screen.
    void DrawItem(CHMIGraphPort& port, int n, const CHMIRect&) override { drawn.push_back({n, port.GetOrigin().y}); }
    // Rows past the end of the list are recorded with a negative number, to tell them from real
    // items in the same vector.
    void DrawEmptyItem(CHMIGraphPort&, int n, const CHMIRect&) override { drawn.push_back({-n, 0}); }
    std::vector<std::pair<int, int>> drawn;
};

class Bar : public CHMIPaneScrollBar {
public:
    using CHMIPaneScrollBar::CHMIPaneScrollBar;
    // A negative thumb position means that there is no thumb; the empty rectangle then keeps hit
    // tests from finding one.
    CHMIRect GetThumbRect() override
    {
        const int pos = GetThumbPos();
        return pos < 0 ? CHMIRect() : CHMIRect(0, pos, mTrack.Width(), pos + mThumbLength);
    }
};

// A horizontal list pane of 30-pixel items with 2-pixel gaps.
class ItemRow : public CHMIPaneScrollListH {
public:
    ItemRow(CDataStream& stream, CHMIPane* parent) : CHMIPaneScrollListH(stream, parent)
    {
        SetItemPitch(30);
        SetItemGap(2);
        mList.SetPageSize(3);
    }
    void DrawItem(CHMIGraphPort&, int, const CHMIRect&) override {}
};

TEST(HMIPaneScrollList, HorizontalItemsStandSideBySideFromTheTopItem)
{
    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(200, 200));
    b.Add<ItemRow>(HMIPt(10, 20), HMISz(90, 16));
    const CHMIScript s = b.Build();
    CHMIWindow* w = BuildWindowScript(&s);
    auto* row = dynamic_cast<ItemRow*>(w->GetFirstChild());
    ASSERT_NE(row, nullptr);
    row->GetList().SetCount(10);
    // The pitch of 30 includes the gap of 2, so an item is 28 wide and item 2 starts at 60.
    EXPECT_EQ(row->GetItemRect(0), CHMIRect(0, 0, 28, 16));
    EXPECT_EQ(row->GetItemRect(2), CHMIRect(60, 0, 88, 16));
    row->GetList().SetTop(4);
    EXPECT_EQ(row->GetItemRect(5), CHMIRect(30, 0, 58, 16)) << "counted from the top item";
    // 31 / 30 is column 1, counted from top item 4.
    EXPECT_EQ(row->PointToItem(CHMIPoint(31, 3)), 5);
    delete w;
}

TEST(HMIPaneScrollList, DrawsThePageAndTakesKeysAndPresses)
{
    struct Keys : hmitest::CursorKeyManager {
        bool IsEnterKey(int code) const override { return code == kHMIKeyEnter; }
    } keys;
    ScopedKeyManager current(&keys);

    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(200, 200));
    b.Add<RowList>(HMIPt(10, 20), HMISz(100, 40)).Add<PaneId>(3);
    b.Add<Bar>(HMIPt(120, 20), HMISz(10, 40));
    const CHMIScript s = b.Build();
    CHMIWindow* w = BuildWindowScript(&s);
    auto* rows = dynamic_cast<RowList*>(w->FindPane(3));
    ASSERT_NE(rows, nullptr);
    // The bar is added right after the list pane in the script, which makes it the next sibling.
    auto* bar = dynamic_cast<Bar*>(rows->GetNextSibling());
    ASSERT_TRUE(bar->AttachById(w, 3));

    rows->GetList().SetCount(3);
    bar->OnScrollChanged();
    EXPECT_EQ(bar->GetThumbPos(), -1) << "everything visible: no thumb";
    EXPECT_EQ(bar->HitTestPart(CHMIPoint(5, 5)), CHMIPaneScrollBar::kPartNone);

    rows->drawn.clear();
    rows->Draw();
    // The pane starts at y 20 and its rows are 10 high, so items 0 to 2 stand at 20, 30 and 40.
    // The fourth row has no item and comes out as -3.
    EXPECT_EQ(rows->drawn, (std::vector<std::pair<int, int>>{{0, 20}, {1, 30}, {2, 40}, {-3, 0}}));

    rows->GetList().SetCount(12);
    EXPECT_TRUE(rows->OnKeyDown(kHMIKeyCursorDown));
    EXPECT_EQ(rows->GetList().GetCurrent(), 1);
    EXPECT_FALSE(rows->OnKeyDown(kHMIKeyCursorLeft)) << "a vertical list takes no sideways keys";
    // The point is local to the pane: 35 / 10 is row 3, and the top is still 0.
    EXPECT_TRUE(rows->OnPress(0, CHMIPoint(5, 35)));
    EXPECT_EQ(rows->GetList().GetCurrent(), 3);
    rows->GetList().SetCurrent(11);
    EXPECT_FALSE(rows->OnKeyDown(kHMIKeyCursorDown)) << "the end of the list";

    // Item 11 on a page of 4 gives the top 11 - 4 + 1 = 8.
    EXPECT_EQ(bar->GetInfo().top, 8) << "the bar heard the list";
    EXPECT_EQ(bar->GetThumbPos(), 40 - 13) << "a thumb of 40 x 4 / 12 at the end of the track";

    // Pressing the track after the thumb pages down at once and again while held.
    rows->GetList().SetCurrent(0);
    ASSERT_EQ(bar->GetThumbPos(), 0);
    EXPECT_EQ(bar->HitTestPart(CHMIPoint(5, 30)), CHMIPaneScrollBar::kPartPageDown);
    // The thumb covers 0 to 13, so 30 lies after it. A page step is half of the 4 rows: the top
    // goes to 2 at once and, after the tick, to 4.
    EXPECT_TRUE(bar->OnMouseDown(0, CHMIPoint(5, 30)));
    EXPECT_EQ(rows->GetList().GetTop(), 2);
    EXPECT_EQ(rows->GetList().GetCurrent(), 2) << "the current item stays on the page";
    hmitest::Tick(40);
    EXPECT_EQ(rows->GetList().GetTop(), 4);
    bar->OnMouseUp(0, CHMIPoint(5, 30));
    hmitest::Tick(40);
    EXPECT_EQ(rows->GetList().GetTop(), 4) << "released: no more repeats";

    // Dragging the thumb to the end of the track shows the last page.
    ASSERT_EQ(bar->HitTestPart(CHMIPoint(5, bar->GetThumbPos() + 1)), CHMIPaneScrollBar::kPartThumb);
    bar->OnMouseDown(0, CHMIPoint(5, bar->GetThumbPos() + 1));
    // 60 is beyond the 40-pixel track, so the thumb stops at its end and the top at 12 - 4 = 8.
    bar->OnTrackMove(CHMIPoint(5, 60));
    EXPECT_EQ(rows->GetList().GetTop(), 8);
    bar->OnMouseUp(0, CHMIPoint(5, 60));
    delete w;
}

}  // namespace
