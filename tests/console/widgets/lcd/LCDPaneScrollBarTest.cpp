// The framed scroll bars: their fixed ids and widths, the 15-pixel thumb and
// the lists they are attached to.
#include "console/widgets/lcd/LCDPaneScrollBar.h"

#include <gtest/gtest.h>

#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "support/LcdWidgetFixture.h"

namespace {

using lcdwidgettest::LcdWidgets;

// Adds nothing but the inherited constructors; the tests work with the list's model and its bar,
// not with what its rows show.
class TestListV : public CLCDPaneScrollListV {
public:
    using CLCDPaneScrollListV::CLCDPaneScrollListV;
};
class TestListH : public CLCDPaneScrollListH {
public:
    using CLCDPaneScrollListH::CLCDPaneScrollListH;
    // The rows stay blank, since only the list's id and the missing link to the horizontal bar
    // matter here.
    void DrawItem(CHMIGraphPort&, int, const CHMIRect&) override {}
};

TEST_F(LcdWidgets, BarsHaveTheirIdAndWidth_AndAListDrivesTheBarBuiltBeforeIt)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        // The bar comes before its list in the script, which is the order in which the list finds
        // it. The width of 40 asked for here is not kept: the bar comes out 19 wide, and the
        // horizontal one below 19 high instead of 50.
        b.Add<CLCDPaneScrollBarVwF>(HMIPt(300, 10), HMISz(40, 200));
        b.Add<TestListV>(HMIPt(10, 10), HMISz(280, 200));
        b.Add<CLCDPaneScrollBarHwF>(HMIPt(10, 250), HMISz(280, 50));
        b.Add<TestListH>(HMIPt(10, 300), HMISz(280, 20));
    });
    auto* vbar = dynamic_cast<CLCDPaneScrollBarVwF*>(w->GetFirstChild());
    auto* list = dynamic_cast<TestListV*>(vbar->GetNextSibling());
    auto* hbar = dynamic_cast<CLCDPaneScrollBarHwF*>(list->GetNextSibling());
    auto* hlist = dynamic_cast<TestListH*>(hbar->GetNextSibling());
    ASSERT_TRUE(vbar && list && hbar && hlist);
    // The cast compares the bare 16 bits. In a signed 16-bit type an id such as 0xFF05 is negative
    // and would not equal the positive constant.
    EXPECT_EQ(static_cast<uint16_t>(hlist->GetId()), 0xFF05);
    EXPECT_EQ(vbar->GetSize(), CHMIPoint(19, 200));
    EXPECT_EQ(hbar->GetSize(), CHMIPoint(280, 19));
    EXPECT_EQ(static_cast<uint16_t>(vbar->GetId()), 0xFF02);
    EXPECT_EQ(static_cast<uint16_t>(hbar->GetId()), 0xFF03);
    EXPECT_EQ(static_cast<uint16_t>(list->GetId()), 0xFF04);
    // Compares addresses: the bar is tied to this list's own model, so the changes made to the
    // model below reach it.
    EXPECT_EQ(vbar->GetScrollList(), &list->GetList());
    EXPECT_EQ(hbar->GetScrollList(), nullptr) << "no list attaches a horizontal bar";

    list->GetList().SetPageSize(10);
    list->GetList().SetCount(40);
    list->GetList().SetCurrent(20);
    EXPECT_EQ(vbar->GetInfo().count, 40) << "the bar follows the list";
}

TEST_F(LcdWidgets, TheThumbIsFifteenPixelsWhateverTheCount)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        // 204 high less 2 pixels at each end gives the track of 200, and less the 15 of the thumb
        // the travel of 185.
        b.Add<CLCDPaneScrollBarVwF>(HMIPt(300, 10), HMISz(19, 204));
        b.Add<TestListV>(HMIPt(10, 10), HMISz(280, 200));
    });
    auto* bar = dynamic_cast<CLCDPaneScrollBarVwF*>(w->GetFirstChild());
    auto* list = dynamic_cast<TestListV*>(bar->GetNextSibling());
    ASSERT_TRUE(bar && list);
    struct Case {
        int count, page, top, pos;
    };
    // Track 200 long: the thumb travels 185 pixels.
    const Case cases[] = {{11, 10, 1, 185}, {100, 10, 45, 92}, {1000, 10, 990, 185}, {30, 5, 0, 0}};
    // The position is 185 * top / (count - page), rounded down. For 100 rows in pages of 10 at top
    // 45 that is 185 * 45 / 90 = 92.5, so 92; 1 of 1 and 990 of 990 both reach the end at 185.
    for (const Case& c : cases) {
        CHMIScrollList& model = list->GetList();
        model.SetPageSize(c.page);
        model.SetCount(c.count);
        model.SetCurrent(c.top);
        model.SetTopKeepCurrent(c.top);
        model.Update(true);
        EXPECT_EQ(bar->GetThumbLength(), 15);
        EXPECT_EQ(bar->GetThumbPos(), c.pos) << c.count << "/" << c.page;
        const CHMIRect thumb = bar->GetThumbRect();
        // The thumb runs from 2 to 17 across a bar 19 wide, so 2 pixels stay free on either side.
        EXPECT_EQ(thumb, CHMIRect(2, 2 + c.pos, 17, 17 + c.pos)) << c.count << "/" << c.page;
        // The bar's top is at y = 10 on the screen. Column 309 is the middle of its 19 columns,
        // and 7 rows down is the middle of the thumb.
        const int screenY = 10 + thumb.top;
        EXPECT_NE(ScreenPixel(309, screenY + 7), 0) << "the thumb is drawn at its rectangle";
        // At position 0 the pixel above the thumb belongs to the frame and not to the track, so it
        // is not checked.
        if (c.pos > 0) {
            EXPECT_EQ(ScreenPixel(309, screenY - 1), 0) << "the track above it is black";
        }
    }
}

}  // namespace
