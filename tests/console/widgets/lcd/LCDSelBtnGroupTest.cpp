// Select-button groups: ALL and CLR over a box and over nested boxes, the
// members a box gathers, and where a box draws its label.
#include "console/widgets/lcd/LCDSelBtnGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/widgets/lcd/LCDPaneVImg.h"
#include "support/WidgetTestKit.h"

namespace {

using widgettest::Int;
using widgettest::WidgetScreens;

class SelBtnGroups : public WidgetScreens {
protected:
    // Values of the select buttons of the window, in build order.
    std::vector<int> Values(CHMIWindow* w)
    {
        std::vector<int> values;
        Collect(w, values);
        return values;
    }
    // Goes depth first and takes a pane before its children, so the buttons of an inner box stand
    // between those built before and after that box. The recursion ends at panes without children.
    void Collect(CHMIPane* pane, std::vector<int>& values)
    {
        for (CHMIPane* p = pane->GetFirstChild(); p; p = p->GetNextSibling()) {
            // ALL, CLR and the boxes are passed over by the cast: the expected lists below have
            // one entry for each of the five plain select buttons.
            if (auto* b = dynamic_cast<CLCDCrsSelBtnBase*>(p)) values.push_back(ValueOf(b));
            Collect(p, values);
        }
    }
};

TEST_F(SelBtnGroups, AllSelectsAndClrClearsTheButtonsOfTheBoxAndOfInnerBoxes)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneSelBtnBox>(HMIPt(10, 10), HMISz(400, 200), "OUTER").Children([](CHMIScriptBuilder& o) {
            o.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 30), Int(0, 1, 0), "A");
            // The range of 2 to 5 with a start of 3 shows that ALL and CLR go to the ends of a
            // button's own range, 5 and 2, and not to 1 and 0.
            o.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 50), Int(2, 5, 3), "B");
            o.Add<CLCDPaneSelBtnBox>(HMIPt(100, 30), HMISz(200, 100), "INNER").Children([](CHMIScriptBuilder& i) {
                i.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 30), Int(0, 1, 0), "C");
                i.Add<CLCDCrsSelBtnALL>(HMIPt(100, 30));
            });
            o.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 70), Int(0, 1, 1), "D");
            o.Add<CLCDCrsSelBtnALL>(HMIPt(10, 150));
            o.Add<CLCDCrsSelBtnCLR>(HMIPt(60, 150));
        });
        // This button is outside both boxes and must stay 0 throughout; it is the last value in
        // each list.
        b.Add<CLCDCrsSelBtnBlue>(HMIPt(500, 10), Int(0, 1, 0), "OUT");
    });
    auto* outer = Nth<CLCDPaneSelBtnBox>(w, 0);
    ASSERT_NE(outer, nullptr);
    // The inner box counts as one member, so C is not counted here, and neither are the ALL and
    // CLR buttons.
    EXPECT_EQ(outer->GetMembers().GetCount(), 4) << "A, B, the inner box and D";
    EXPECT_EQ(Values(w), (std::vector<int>{0, 3, 0, 1, 0}));

    // Children are linked in build order: A, then B, then the inner box. Inside that box C comes
    // first and ALL second.
    CHMIPane* inner = outer->GetFirstChild()->GetNextSibling()->GetNextSibling();
    auto* innerAll = dynamic_cast<CLCDCrsSelBtnALL*>(inner->GetFirstChild()->GetNextSibling());
    ASSERT_NE(innerAll, nullptr);
    EXPECT_TRUE(innerAll->Push());
    EXPECT_EQ(Values(w), (std::vector<int>{0, 3, 1, 1, 0})) << "the inner ALL reaches only its box";

    // ALL is at (10, 150) within a box at (10, 10), so its corner is at (20, 160) on the screen
    // and the click lands 5 pixels inside. D is 1 already and stays 1, so ALL sets and does not
    // toggle.
    EXPECT_TRUE(Press(HMIPt(25, 165))) << "a click on the outer ALL";
    Release();
    EXPECT_EQ(Values(w), (std::vector<int>{1, 5, 1, 1, 0})) << "outer ALL: its buttons and the inner box's";

    EXPECT_TRUE(Press(HMIPt(75, 165))) << "a click on CLR";
    Release();
    EXPECT_EQ(Values(w), (std::vector<int>{0, 2, 0, 0, 0}));
}

TEST_F(SelBtnGroups, AButtonLeavesItsGroupWhenItGoesAndAGroupReleasesItsMembers)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneSelBtnBox>(HMIPt(10, 10), HMISz(200, 100), "BOX").Children([](CHMIScriptBuilder& o) {
            o.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 30), Int(0, 1, 0), "A");
            o.Add<CLCDCrsSelBtnBlue>(HMIPt(10, 50), Int(0, 1, 0), "B");
        });
    });
    auto* box = Nth<CLCDPaneSelBtnBox>(w, 0);
    ASSERT_NE(box, nullptr);
    // Deleting A must take it out of both the list of children and the group. `Select` then walks
    // the members, where a pointer left behind to A would be used after its deletion.
    delete box->GetFirstChild();
    EXPECT_EQ(box->GetMembers().GetCount(), 1);
    box->Select();
    // With A gone, the first child is now B.
    EXPECT_EQ(ValueOf(dynamic_cast<CLCDCrsSelBtnBase*>(box->GetFirstChild())), 1);
    // Closing the screen destroys the box before its children (checked by the sanitizers).
}

// The x range of the label pixels (colour 34) in a box.
std::pair<int, int> LabelSpan(const std::vector<CHMIPoint>& pixels)
{
    // The start values lie outside any box used here, so the first pixel replaces both. Without
    // pixels the result is {10000, -1}, and a negative right edge tells that no label was drawn.
    int left = 10000, right = -1;
    for (CHMIPoint p : pixels) {
        left = std::min<int>(left, p.x);
        right = std::max<int>(right, p.x);
    }
    return {left, right};
}

TEST_F(SelBtnGroups, ABoxDrawsItsLabelAtItsPlaceOrCentred)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneSelBtnBoxCT>(HMIPt(10, 10), HMISz(120, 40), "EQ");
        b.Add<CLCDPaneSelBtnBox>(HMIPt(10, 60), HMISz(120, 40), "EQ");
        // The label position is a separate entry that follows its box in the script; the two boxes
        // above have none and use their own placing.
        b.Add<CLCDPaneSelBtnBox>(HMIPt(10, 110), HMISz(120, 40), "EQ").Add<SelBtnBoxLabelPos>(50, 20);
    });
    lcdtest::Tick(2);
    auto* ct = Nth<CHMIPane>(w, 0);
    EXPECT_EQ(PanePixel(*ct, 2, 30), CLCDPaneSelBtnBox::kBackColor);
    const auto centred = LabelSpan(PixelsOf(*ct, CHMIRect(0, 0, 120, 40), 34));
    // Rules out a missing label before its centre is computed. The box is 120 wide, so the centre
    // expected next is 60.
    ASSERT_GE(centred.second, 0);
    EXPECT_NEAR((centred.first + centred.second) / 2.0, 60, 1.0);

    const auto plain = LabelSpan(PixelsOf(*Nth<CHMIPane>(w, 1), CHMIRect(0, 0, 120, 40), 34));
    EXPECT_GE(plain.first, 24);
    EXPECT_LE(plain.first, 26);

    auto* moved = Nth<CLCDPaneSelBtnBox>(w, 2);
    EXPECT_EQ(moved->GetLabelPos(), CHMIPoint(50, 20));
    const std::vector<CHMIPoint> pixels = PixelsOf(*moved, CHMIRect(0, 0, 120, 40), 34);
    // Needed because the loop over the pixels below would pass without checking anything if there
    // were none.
    ASSERT_FALSE(pixels.empty());
    EXPECT_GE(LabelSpan(pixels).first, 50);
    for (CHMIPoint p : pixels) EXPECT_GE(p.y, 20);
}

}  // namespace
