// The Veltro x2 page in FX EDIT: the 22 controls on their parameters, MOD
// LINK turning channel B's LFO knobs over to channel A's parameters (and
// back) while the other knobs and the level windows stay, a focused knob
// following the link without an edit, the depth's one decimal place, the
// link listener following the edited unit, and the reviewed picture.
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPageFixture.h"
#include "console/screens/fx/vintage/VFxPageVeltro.h"

using namespace vfxpagetest;

namespace {

constexpr int kPageTestVeltro = kFxAlgoVeltroX2;
constexpr int kVeltroModLink = 0;

class VFxPageVeltroTest : public VFxPageTest {
protected:
    VFxPageVeltroTest() : VFxPageTest(kPageTestVeltro) {}
    void Open() { VFxPageTest::Open<CVFxVeltroPaneBg>(); }
    // Channel B's dial n (0-5): the page's dials are A's six, then B's.
    static CVFxCrsDialRetraDS* DialB(int n) { return Nth<CVFxCrsDialRetraDS>(6 + n); }
    static CVFxCrsSlideSwH* ModLinkSwitch() { return Nth<CVFxCrsSlideSwH>(0); }
};

TEST_F(VFxPageVeltroTest, ControlsEditTheirParametersWhileUnlinked)
{
    Open();
    const std::vector<CHMIPaneCtrlHolder*> controls = Controls();
    // Script order: A's ten, B's ten, MOD LINK and CH-B MOD.
    const int expected[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 0, 1};
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(BoundElement(controls[i]), expected[i]) << "control " << i;
        CHMIControl* control = controls[i]->GetControl();
        EXPECT_EQ(control->GetLock(), &gFxCtrlLocks->selFx) << i;
        // The level windows are plain effect controls, every other one follows MOD LINK.
        const bool level = expected[i] == 11 || expected[i] == 21;
        EXPECT_EQ(dynamic_cast<CUICtrlPrmSelFxVeltro*>(control) == nullptr, level) << i;
    }
}

TEST_F(VFxPageVeltroTest, ModLinkHandsChannelBsLfoKnobsToChannelA)
{
    Open();
    Load(Fx(0, kUnitPrmValues, 2), 50);
    Load(Fx(0, kUnitPrmValues, 12), 20);
    const std::vector<CHMIPaneCtrlHolder*> controls = Controls();
    ASSERT_EQ(controls.size(), 22u);
    // Channel B's ten controls (10-19) with MOD LINK on.
    const int linked[] = {2, 3, 4, 5, 16, 17, 18, 19, 20, 21};
    // Turned on and off again with the LCD mouse and the enter key.
    subdisptest::ClearSubDisp();
    Click(ModLinkSwitch());
    ASSERT_EQ(Get(Fx(0, kUnitPrmValues, kVeltroModLink)), 1);
    EXPECT_EQ(GetLCDSubDispManager()->GetPrmLayer().GetMode(), 0) << "no knob focused, none shown";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(BoundElement(controls[10 + i]), linked[i]) << "B control " << i;
    EXPECT_EQ(DialB(0)->GetControl()->GetValue(), 50) << "shows A's LFO1 DEPTH";
    // The encoder on B's LFO-1 depth edits A's.
    Focus(DialB(0));
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 2)), 51);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 12)), 20);

    Focus(ModLinkSwitch());
    Key(kHMIKeyEnter);
    ASSERT_EQ(Get(Fx(0, kUnitPrmValues, kVeltroModLink)), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(BoundElement(controls[10 + i]), 12 + i) << "B control " << i;
    Focus(DialB(0));
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 12)), 21);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 2)), 51);
}

TEST_F(VFxPageVeltroTest, AFocusedKnobFollowsTheLinkWithoutAnEdit)
{
    Load(Fx(0, kUnitPrmValues, 2), 50);
    Load(Fx(0, kUnitPrmValues, 12), 0);
    const std::vector<uint8_t> own = SubDispOf("LFO-1", "DEPTH", 0, true);
    const std::vector<uint8_t> channelA = SubDispOf("LFO-1", "DEPTH", 50, true);
    ASSERT_NE(own, channelA);
    Open();
    CVFxCrsDialRetraDS* knob = DialB(0);
    Focus(knob);
    EXPECT_EQ(subdisptest::PrmLayerPixels(), own);
    const int ownFrame = knob->GetKnobIndex();
    // MOD LINK as the console delivers it: nothing is edited.
    Load(Fx(0, kUnitPrmValues, kVeltroModLink), 1);
    Ticks(4);
    EXPECT_EQ(Focused(), knob);
    EXPECT_EQ(subdisptest::PrmLayerPixels(), channelA) << "LFO-1 DEPTH 5.0";
    EXPECT_NE(knob->GetKnobIndex(), ownFrame);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 2)), 50);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 12)), 0);
}

TEST_F(VFxPageVeltroTest, TheLinkIsTheEditedUnitsOwn)
{
    Load(Fx(0, kUnitPrmValues, kVeltroModLink), 1);
    Load(Fx(2, kUnitPrmAlgorithm), kPageTestVeltro);
    Load(Fx(2, kUnitPrmValues, kVeltroModLink), 0);
    Load(Fx(2, kFxPrmDualLink), 0);  // FX 3's channels apart
    Open();
    EXPECT_EQ(Bound(DialB(0)), Fx(0, kUnitPrmValues, 2));
    GetTargetFxServer().Select(2, -1, false);
    Ticks(3);
    EXPECT_EQ(Bound(DialB(0)), Fx(2, kUnitPrmValues, 12)) << "FX 3's link is off";
    Load(Fx(2, kUnitPrmValues, kVeltroModLink), 1);
    Ticks(2);
    EXPECT_EQ(Bound(DialB(0)), Fx(2, kUnitPrmValues, 2)) << "FX 3's link heard";
}

TEST_F(VFxPageVeltroTest, LooksLikeThePhaser)
{
    const int values[][2] = {{0, 0}, {1, 1}, {2, 50}, {3, 30}, {4, 80}, {5, 10}, {6, 64}, {7, 45},
                             {8, 1}, {9, 1}, {10, 0}, {11, 0}, {12, 20}, {13, 90}, {14, 0}, {15, 95},
                             {16, 100}, {17, 70}, {18, 0}, {19, 1}, {20, 1}, {21, -60}};
    for (const auto& v : values) Load(Fx(0, kUnitPrmValues, v[0]), v[1]);
    Open();
    Focus(Nth<CVFxCrsDialRetraDS>(0));
    EXPECT_TRUE(MatchesLcd("veltro_page"));
}

}  // namespace
