// The Dimmo page in FX EDIT: the nine controls on their parameters, which
// mode buttons DIMENSION MODE lights (none for a negative value from a
// file), presses by mouse and enter key (a lit button does nothing), the
// neighbours of the strip, and the reviewed picture at mode 6.
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPageDimmo.h"
#include "console/screens/fx/vintage/VFxPageFixture.h"

using namespace vfxpagetest;

namespace {

constexpr int kPageTestDimmo = kFxAlgoDimmo;
constexpr PrmId kDimmoModeId = Fx(0, kUnitPrmValues, 1);

class VFxPageDimmoTest : public VFxPageTest {
protected:
    VFxPageDimmoTest() : VFxPageTest(kPageTestDimmo) {}
    void Open() { VFxPageTest::Open<CVFxDimmoPaneBg>(); }
    // The strip's buttons: OFF, grey 1-3, black.
    static std::vector<CVFxDimmoCrsBtn*> Buttons()
    {
        std::vector<CVFxDimmoCrsBtn*> all;
        for (int i = 0; CVFxDimmoCrsBtn* b = Nth<CVFxDimmoCrsBtn>(i); ++i) all.push_back(b);
        return all;
    }
    // Which of grey 1-3 and black are lit, as "g1 g2 g3 b" flags.
    static std::vector<int> Lit()
    {
        std::vector<int> lit;
        const std::vector<CVFxDimmoCrsBtn*> buttons = Buttons();
        for (std::size_t i = 1; i < buttons.size(); ++i) lit.push_back(buttons[i]->GetImageIndex());
        return lit;
    }
};

TEST_F(VFxPageDimmoTest, ControlsEditTheirParameters)
{
    Open();
    const std::vector<CHMIPaneCtrlHolder*> controls = Controls();
    // The five buttons in the strip, EFF, DIR, LEVEL, then IN MODE below.
    const int expected[] = {1, 1, 1, 1, 1, 2, 3, 4, 0};
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(BoundElement(controls[i]), expected[i]) << "control " << i;
        EXPECT_EQ(controls[i]->GetControl()->GetLock(), &gFxCtrlLocks->selFx) << i;
    }
    ASSERT_EQ(Buttons().size(), 5u);
    EXPECT_EQ(Buttons()[0]->GetParent(), Nth<CVFxDimmoPaneBtnFrm>(0));
}

TEST_F(VFxPageDimmoTest, TheModeLightsItsButtons)
{
    Open();
    struct Case {
        int mode;
        std::vector<int> lit;  // grey 1, grey 2, grey 3, black
    } const cases[] = {
        {0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}, {3, {0, 0, 1, 0}}, {4, {0, 0, 0, 1}},
        {5, {1, 0, 0, 1}}, {6, {0, 1, 0, 1}}, {7, {0, 0, 1, 1}},
        // From a loaded project: none lit, whatever the remainder.
        {-1, {0, 0, 0, 0}}, {-27, {0, 0, 0, 0}}, {-32768, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Load(kDimmoModeId, c.mode);
        ASSERT_EQ(Get(kDimmoModeId), c.mode) << "stored unchecked";
        Ticks(2);
        EXPECT_EQ(Lit(), c.lit) << "DIMENSION MODE " << c.mode;
    }
}

TEST_F(VFxPageDimmoTest, PressesSetTheButtonsValueUnlessLit)
{
    Open();
    const std::vector<CVFxDimmoCrsBtn*> b = Buttons();
    ASSERT_EQ(b.size(), 5u);
    struct Case {
        const char* what;
        int from;
        int button;
        bool mouse;  // else the enter key on the focused button
        int after;
    } const cases[] = {
        {"grey 1 at 6", 6, 1, true, 1},   {"black at 6", 6, 4, true, 6},   {"grey 2 at 6", 6, 2, false, 6},
        {"grey 3 at 6", 6, 3, false, 3},  {"OFF at 5", 5, 0, true, 0},     {"black at -1", -1, 4, false, 4},
    };
    for (const Case& c : cases) {
        Load(kDimmoModeId, c.from);
        Ticks(2);
        if (c.mouse) {
            Click(b[c.button]);
        } else {
            Focus(b[c.button]);
            Key(kHMIKeyEnter);
        }
        EXPECT_EQ(Get(kDimmoModeId), c.after) << c.what;
    }
    Load(kDimmoModeId, 6);
    Ticks(2);
    Click(b[1]);
    EXPECT_EQ(Lit(), (std::vector<int>{1, 0, 0, 0})) << "only grey 1 lit";
}

TEST_F(VFxPageDimmoTest, RightFromBlackReachesTheEffectSwitchAndDownStays)
{
    Open();
    const std::vector<CVFxDimmoCrsBtn*> b = Buttons();
    ASSERT_EQ(b.size(), 5u);
    auto* effect = Nth<CVFxCrsSlideSwV>(0);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetControl()->GetId(), kVFxDimmoEffectId);
    Focus(b[4]);
    Key(kHMIKeyCursorRight);
    EXPECT_EQ(Focused(), effect);
    for (CVFxDimmoCrsBtn* button : b) {
        Focus(button);
        Key(kHMIKeyCursorDown);
        EXPECT_EQ(Focused(), button) << "down from button " << button->GetButtonValue();
    }
}

TEST_F(VFxPageDimmoTest, LooksLikeTheChorusAtModeSix)
{
    const int values[][2] = {{0, 1}, {1, 6}, {2, 1}, {3, 0}, {4, -12}};
    for (const auto& v : values) Load(Fx(0, kUnitPrmValues, v[0]), v[1]);
    Open();
    Focus(Buttons()[2]);
    EXPECT_TRUE(MatchesLcd("dimmo_page"));
}

}  // namespace
