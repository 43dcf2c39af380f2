// The console model's name and picture panes: where they draw, and that they
// follow a change of the model.
#include "console/kit/panes/ModelPanes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/WidgetTestKit.h"

namespace {

// Opens windows built from short scripts, lets the name and picture panes draw themselves, and
// measures the result in screen pixels. Each test compares where the ink lies with where the
// pane's position and size say it should lie, and the name test also changes the model and
// measures again. The fixture creates the model info before a test opens a window. It destroys it
// only after the base class has torn its screens down, so whatever that step still does finds the
// model in place.
class ModelPanes : public widgettest::WidgetScreens {
protected:
    void SetUp() override
    {
        WidgetScreens::SetUp();
        CreateModelInfo();
    }
    void TearDown() override
    {
        WidgetScreens::TearDown();
        DestroyModelInfo();
    }
    // The box around the pixels of the pane that differ from colour 0
    // (empty when there are none), in the pane's coordinates.
    CHMIRect Ink(CHMIPane* pane) const
    {
        const CHMIPoint o = pane->GetOrigin();
        const CHMIRect r = pane->GetLocalBounds();
        // The box starts inside out, so the first inked pixel sets all four edges through min and
        // max. A pane without ink keeps left beyond right, which the ASSERT_LT checks in the tests
        // catch.
        int left = r.right, top = r.bottom, right = r.left, bottom = r.top;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Pixel(o.x + x, o.y + y) != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    // The right and bottom edges are exclusive: a single pixel at x 5 gives 5 to
                    // 6, a width of 1.
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        return CHMIRect(left, top, right, bottom);
    }
};

TEST_F(ModelPanes, TheNameIsCentredUnlessItsSizeIsNegativeAndFollowsTheModel)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneModelName>(HMIPt(100, 100), HMISz(200, 30), 34, 0);
        b.Add<CLCDPaneModelName>(HMIPt(100, 200), HMISz(-300, -100), 34, 0);
    });
    auto* centred = Nth<CLCDPaneModelName>(w, 0);
    auto* fromPen = Nth<CLCDPaneModelName>(w, 1);
    ASSERT_TRUE(centred && fromPen);
    EXPECT_STREQ(CurrentModelName(), "Velmar");

    const CHMIRect a = Ink(centred);
    ASSERT_LT(a.left, a.right) << "the name is drawn";
    EXPECT_NEAR((a.left + a.right) / 2, 100, 2) << "centred across";
    // Half of the height of 30 is 15; 7 above that is 8, so a top from 5 to 11 passes.
    EXPECT_NEAR(a.top, 15 - 7, 3) << "7 above the middle";
    const CHMIRect b = Ink(fromPen);
    EXPECT_LE(b.left, 1) << "from the pen";
    EXPECT_LE(b.top, 3);
    EXPECT_EQ(b.right - b.left, a.right - a.left) << "the same text";

    // Nothing asks the pane to redraw: the model change alone has to bring the new name to the
    // screen during the ticks.
    gModelInfoServer->SetModel(0);
    lcdtest::Tick(2);
    const CHMIRect c = Ink(centred);
    EXPECT_LT(c.right - c.left, a.right - a.left) << "Ostra is narrower than Velmar: the pane was redrawn";
    EXPECT_NEAR((c.left + c.right) / 2, 100, 2);
}

TEST_F(ModelPanes, TheConsolePictureIsCentredInEachDirectionWhoseSizeIsNotNegative)
{
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneModelIcon>(HMIPt(10, 10), HMISz(100, 60));
        b.Add<CLCDPaneModelIcon>(HMIPt(200, 10), HMISz(-1, 60));
        b.Add<CLCDPaneModelIcon>(HMIPt(10, 300), HMISz(-1, -1));
    });
    struct Case {
        int pane;
        CHMIPoint corner;  // where the 64 x 32 picture should start
    };
    // Centring gives (100 - 64) / 2 = 18 across and (60 - 32) / 2 = 14 down. A direction with a
    // negative size starts at 0 instead.
    const Case cases[] = {{0, {18, 14}}, {1, {0, 14}}, {2, {0, 0}}};
    auto* reference = Nth<CLCDPaneModelIcon>(w, 2);
    ASSERT_NE(reference, nullptr);
    const CHMIRect ink = Ink(reference);
    ASSERT_LT(ink.left, ink.right) << "the picture is drawn";
    // The ink must fit in 64 x 32, or the block compared below would miss part of the picture.
    EXPECT_LE(ink.right, 64);
    EXPECT_LE(ink.bottom, 32);
    const CHMIPoint ro = reference->GetOrigin();
    for (const Case& c : cases) {
        auto* pane = Nth<CLCDPaneModelIcon>(w, c.pane);
        ASSERT_NE(pane, nullptr);
        const CHMIPoint o = pane->GetOrigin();
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                differing += Pixel(o.x + c.corner.x + x, o.y + c.corner.y + y) != Pixel(ro.x + x, ro.y + y);
        EXPECT_EQ(differing, 0) << "pane " << c.pane;
    }
}

}  // namespace
