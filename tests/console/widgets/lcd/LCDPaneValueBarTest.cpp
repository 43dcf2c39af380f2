// Send bars: the filled part for a value (an empty range shows the empty
// bar), the variant of the send's switch and point, the split and its
// marks, and dragging with and without Control.
#include "console/widgets/lcd/LCDPaneValueBar.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/FakePrmStore.h"
#include "support/ScopedGlobal.h"
#include "support/WidgetTestKit.h"

namespace {

using widgettest::Int;
using widgettest::IntWithDefault;
using widgettest::ModifierKeys;
using widgettest::WidgetScreens;

constexpr PrmId kSwitch = 0x01000101;
// The two ids are keys into the fake store, where the tests put the values that the bars read.
constexpr PrmId kPoint = 0x01000102;

// A pane whose background colour is 71.
class Back71 : public CHMIPaneRect {
public:
    using CHMIPaneRect::CHMIPaneRect;
    int GetBackColor() const override { return 71; }
};

// Gives each test a fake store as the current parameter source. A test opens a screen, binds the
// bar, fills the store and then draws, in that order.
class SendBars : public WidgetScreens {
protected:
    void SetUp() override
    {
        WidgetScreens::SetUp();
        curStore.emplace(gCurPrmRW, &store);
    }
    void TearDown() override
    {
        // The base goes first, so that whatever it tears down still finds the fake store as the
        // current one.
        WidgetScreens::TearDown();
        curStore.reset();
    }
    // Binds a bar's listeners to the switch and point of the fake store.
    void Bind(CLCDCrsVBarSendH* bar)
    {
        bar->GetSwitchListener().InitPrm(kSwitch);
        bar->GetPointListener().InitPrm(kPoint);
    }
    // Declared before `curStore` and so destroyed after it: the global does not outlast the store
    // it points to.
    test::FakePrmStore store;
    std::optional<test::ScopedGlobal<CPrmRW*>> curStore;  // store from SetUp to TearDown
};

TEST_F(SendBars, TheBarIsFilledRightOfTheValue)
{
    // The first black column is 2 + 128 * (value - min) / (max - min): 50 in 0 to 100 gives 2 + 64
    // = 66. A full bar would give 130, which is past its end, hence -1. The range 5 to 5 has no
    // such quotient and is drawn empty, from column 2.
    struct Case {
        int min, max, value, firstBlack;  // -1: none
    };
    // HM bar: x 2 to 130 (128 wide).
    const Case cases[] = {{0, 128, 128, -1}, {0, 128, 0, 2}, {0, 128, 64, 66}, {5, 5, 5, 2}, {0, 100, 50, 66}};
    for (const Case& c : cases) {
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsVBarSendHM>(HMIPt(20, 20), Int(c.min, c.max, c.value));
        }, 67);
        auto* bar = Nth<CLCDCrsVBarSendHM>(w, 0);
        ASSERT_NE(bar, nullptr);
        Bind(bar);
        store.values[kSwitch] = 1;
        store.values[kPoint] = 1;
        bar->Draw();
        int first = -1;
        // The scan stops at the first black column and leaves -1 if there is none.
        for (int x = 2; x < 130 && first < 0; ++x)
            if (PanePixel(*bar, x, 7) == 0) first = x;
        EXPECT_EQ(first, c.firstBlack) << c.min << ".." << c.max << " at " << c.value;
        if (first >= 0) {
            // Black has to run on to the right end, so a stray black pixel inside the filled part
            // does not pass for its edge.
            for (int x = first; x < 130; ++x) EXPECT_EQ(PanePixel(*bar, x, 7), 0) << x;
        }
        Group().CloseWindows(-1, -1);
        store.values.clear();
    }
}

// Off: variant 0 whatever the point; on: 1 for points 1 and 2, 2 for 3, 0 else.
TEST_F(SendBars, TheVariantFollowsTheSwitchAndThePoint)
{
    struct Case {
        int on, point, style, nominal, upper;
    };
    // The points 0, 4 and -1 fall back to variant 0 even when the switch is on. Variant 0 has one
    // colour, 64, on both sides of the split; the other two have a second colour above it.
    const Case cases[] = {
        {0, 1, 0, 64, 64}, {0, 3, 0, 64, 64}, {1, 0, 0, 64, 64}, {1, 1, 1, 81, 83},
        {1, 2, 1, 81, 83}, {1, 3, 2, 86, 88}, {1, 4, 0, 64, 64}, {1, -1, 0, 64, 64},
    };
    for (const Case& c : cases) {
        // The value is at the top of its range, so the bar is filled to its end and both sampled
        // columns show a fill colour.
        CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<CLCDCrsVBarSendHS>(HMIPt(20, 20), Int(0, 10, 10)); }, 67);
        auto* bar = Nth<CLCDCrsVBarSendHS>(w, 0);
        ASSERT_NE(bar, nullptr);
        Bind(bar);
        store.values[kSwitch] = c.on;
        store.values[kPoint] = c.point;
        EXPECT_EQ(bar->GetBarStyle(), c.style) << c.on << " " << c.point;
        bar->Draw();
        // The split of this bar is at x 49, so column 20 lies below the nominal level and column
        // 58 above it.
        EXPECT_EQ(PanePixel(*bar, 20, 6), c.nominal) << c.on << " " << c.point;
        EXPECT_EQ(PanePixel(*bar, 58, 6), c.upper) << "above the nominal level";
        Group().CloseWindows(-1, -1);
        store.values.clear();
    }
}

TEST_F(SendBars, EachSizeSplitsAndMarksItsNominalLevel)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsVBarSendHM>(HMIPt(20, 20), Int(0, 10, 10));
        b.Add<Back71>(HMIPt(0, 100), HMISz(300, 60)).Children([](CHMIScriptBuilder& c) {
            c.Add<CLCDCrsVBarSendHS>(HMIPt(20, 20), Int(0, 10, 10));
        });
    }, 67);
    lcdtest::Tick(2);
    auto* hm = Nth<CLCDCrsVBarSendHM>(w, 0);
    auto* hs = dynamic_cast<CLCDCrsVBarSendHS*>(Nth<CHMIPane>(w, 1)->GetFirstChild());
    ASSERT_TRUE(hm && hs);
    EXPECT_EQ(hm->GetSize(), CHMIPoint(132, 14));
    EXPECT_EQ(hm->GetBarRect(), CHMIRect(2, 2, 130, 12));
    // The split lies 96 pixels into the 128 of the HM bar, and below 47 pixels into the 64 of the
    // HS bar, so each size has its own.
    EXPECT_EQ(hm->GetUpperRect(), CHMIRect(98, 2, 130, 12));
    EXPECT_EQ(hm->GetBarFrameRect(), CHMIRect(2, 2, 98, 12));
    EXPECT_EQ(hs->GetSize(), CHMIPoint(68, 12));
    EXPECT_EQ(hs->GetUpperRect(), CHMIRect(49, 2, 66, 10));
    EXPECT_EQ(hm->GetMargin(), CHMIRect(-2, -4, 2, 4));
    // The HM bar is 14 rows high, so these rows are the two above and the two below it, outside
    // the pane but within its margin of 4. The HS bar is 12 high, which moves its lower marks to
    // rows 12 and 13.
    for (int y : {-2, -1, 14, 15}) EXPECT_EQ(PanePixel(*hm, 98, y), 34) << y;
    for (int y : {-2, -1, 12, 13}) EXPECT_EQ(PanePixel(*hs, 49, y), 0) << y << " on a background of 71";
}

TEST_F(SendBars, DraggingTheBarsWidthSweepsTheRangeUnlessControlEndsIt)
{
    ModifierKeys keys;
    struct Case {
        bool control, withDefault;
        // The value moves by dx * 1000 / 128 from its start: 13 pixels give 101.56, so 500 becomes
        // 601 with the fraction dropped. Control stops the drag only for a control with a default:
        // that case stays at 500, the one without goes on to 1000.
        int start, dx, value;
    };
    // HM bar: 128 pixels wide; range 0..1000.
    const Case cases[] = {{false, false, 0, 128, 1000}, {false, false, 500, -32, 250}, {false, true, 500, 13, 601},
                          {true, true, 500, 64, 500},   {true, false, 500, 64, 1000}};
    for (const Case& c : cases) {
        keys.control = c.control;
        CHMIWindow* w = OpenScreen([&c](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsVBarSendHM>(HMIPt(100, 100),
                                     c.withDefault ? IntWithDefault(0, 1000, c.start, 300) : Int(0, 1000, c.start));
        });
        auto* bar = Nth<CLCDCrsVBarSendHM>(w, 0);
        ASSERT_NE(bar, nullptr);
        // The drag counts from the start value, not from the place pressed. In the second case the
        // pointer ends 16 pixels into the bar, which as a position would be 125, yet 250 is
        // expected.
        Drag(HMIPt(150, 107), c.dx, 0);
        EXPECT_EQ(ValueOf(bar), c.value) << c.control << c.withDefault << " " << c.dx;
        EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(bar)) << "the press focuses the bar";
        Group().CloseWindows(-1, -1);
    }
}

}  // namespace
