// The Sweepo page in FX EDIT: the eleven controls on their parameters, the
// mode selector counting backwards (encoder steps, reversed drag, knob
// frames, frame 10 for a MODE outside 0..4), the feedback knob's one
// decimal place, the level window on the page base inside the panel's
// surround, and the reviewed picture.
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPageFixture.h"
#include "console/screens/fx/vintage/VFxPageSweepo.h"

using namespace vfxpagetest;

namespace {

constexpr int kPageTestSweepo = kFxAlgoSweepo;
constexpr PrmId kSweepoModeId = Fx(0, kUnitPrmValues, 4);

class VFxPageSweepoTest : public VFxPageTest {
protected:
    VFxPageSweepoTest() : VFxPageTest(kPageTestSweepo) {}
    void Open() { VFxPageTest::Open<CVFxSweepoPaneBg>(); }
    static CVFxSweepoModeCrsDial* Selector() { return Nth<CVFxSweepoModeCrsDial>(0); }
};

TEST_F(VFxPageSweepoTest, ControlsEditTheirParameters)
{
    Open();
    const std::vector<CHMIPaneCtrlHolder*> controls = Controls();
    ASSERT_EQ(controls.size(), 11u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(BoundElement(controls[i]), static_cast<int>(i)) << "control " << i;
        EXPECT_EQ(controls[i]->GetControl()->GetLock(), &gFxCtrlLocks->selFx) << i;
    }
    ASSERT_NE(Selector(), nullptr);
    EXPECT_NE(dynamic_cast<CUIValueStepperSweepoMode*>(Selector()->GetControl()->GetStepper()), nullptr);
}

TEST_F(VFxPageSweepoTest, TheModeSelectorStepsInItsOwnOrder)
{
    Open();
    Focus(Selector());
    struct Case {
        int from;
        int key;
        int to;
    } const cases[] = {
        {0, kHMIKeyStepUp, 0},   {0, kHMIKeyStepDown, 1}, {4, kHMIKeyStepUp, 3},
        {4, kHMIKeyStepDown, 4}, {2, kHMIKeyStepUp, 1},   {1, kHMIKeyStepDown, 2},
        // From a loaded project: past the table's end, the encoder lands on its ends.
        {7, kHMIKeyStepUp, 0},   {-3, kHMIKeyStepDown, 4},
    };
    for (const Case& c : cases) {
        Load(kSweepoModeId, c.from);
        Ticks(2);
        Key(c.key);
        EXPECT_EQ(Get(kSweepoModeId), c.to) << "MODE " << c.from << (c.key == kHMIKeyStepUp ? " +1" : " -1");
    }
}

TEST_F(VFxPageSweepoTest, TheModeSelectorShowsItsFrames)
{
    Open();
    struct Case {
        int mode;
        int frame;
    } const cases[] = {{0, 10}, {1, 8}, {2, 6}, {3, 4}, {4, 2}, {7, 10}, {-1, 10}, {127, 10}};
    for (const Case& c : cases) {
        Load(kSweepoModeId, c.mode);
        Ticks(2);
        EXPECT_EQ(Selector()->GetKnobIndex(), c.frame) << "MODE " << c.mode;
    }
}

TEST_F(VFxPageSweepoTest, DraggingTheModeSelectorRightLowersTheMode)
{
    Load(kSweepoModeId, 2);
    Load(Fx(0, kUnitPrmValues, 0), 50);
    Open();
    // The range 0..4 spans 32 pixels: 16 to the right is two modes down.
    Drag(Selector(), 16, 0);
    EXPECT_EQ(Get(kSweepoModeId), 0);
    EXPECT_EQ(Focused(), Selector());
    Drag(Selector(), -8, 0);
    EXPECT_EQ(Get(kSweepoModeId), 1);
    // The other knobs turn the usual way.
    Drag(Nth<CVFxCrsDialRetraDS>(0), 16, 0);
    EXPECT_GT(Get(Fx(0, kUnitPrmValues, 0)), 50);
}

TEST_F(VFxPageSweepoTest, FeedbackInTenthsAndTheLevelWindow)
{
    Load(Fx(0, kUnitPrmValues, 0), 100);
    Load(Fx(0, kUnitPrmValues, 10), 80);
    const std::vector<uint8_t> feedback = SubDispOf("FEEDBACK", nullptr, 100, true);
    Open();
    Focus(Nth<CVFxCrsDialRetraDS>(0));
    EXPECT_EQ(subdisptest::PrmLayerPixels(), feedback) << "FEEDBACK 10.0";
    auto* level = Nth<CVFxCrsValueBoxVFD3>(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Cells(*level), " 80");
    // A child of the page base, on screen inside the panel's level surround.
    EXPECT_EQ(level->GetParent(), Nth<CLCDPaneVFxBase>(0));
    const CHMIRect panel = Nth<CVFxSweepoPaneBg>(0)->GetGlobalRect();
    const CHMIRect box = level->GetGlobalRect();
    EXPECT_GE(box.left, panel.left + 604);
    EXPECT_GE(box.top, panel.top + 115);
    EXPECT_LE(box.right, panel.left + 697);
    EXPECT_LE(box.bottom, panel.top + 150);
    // The encoder edits the level.
    Focus(static_cast<CHMIPane*>(level)->GetCursor());
    Key(kHMIKeyStepDown);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 10)), 79);
    EXPECT_EQ(Cells(*level), " 79");
}

TEST_F(VFxPageSweepoTest, LooksLikeTheFlanger)
{
    const int values[][2] = {{0, 60}, {1, 35}, {2, 20}, {3, 75}, {4, 1}, {5, 1},
                             {6, 0}, {7, 1}, {8, 1}, {9, 0}, {10, 80}};
    for (const auto& v : values) Load(Fx(0, kUnitPrmValues, v[0]), v[1]);
    Open();
    Focus(Selector());
    EXPECT_TRUE(MatchesLcd("sweepo_page"));
}

}  // namespace
