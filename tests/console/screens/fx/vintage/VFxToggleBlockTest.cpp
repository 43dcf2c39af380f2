// The vintage pages' switching block: which of its two scripts it builds for
// the toggle parameter of the edited unit, and the swap when another unit
// is edited or its link switch changes, also while a cursor inside has the
// focus.
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/screens/fx/vintage/VFxToggleBlock.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/ui/UICtrlPrm.h"

using namespace vfxtest;

namespace {

constexpr int kToggleTestTapella = kFxAlgoTapella;
constexpr int kToggleTestDelayX2 = kFxAlgoDelayX2;
// The control ids of the dial each script holds.
constexpr int kToggleIdA = 71;
constexpr int kToggleIdB = 72;

class VFxToggleBlockTest : public VFxTest {
protected:
    // A script of one cursor dial on parameter n with control id `id`.
    static CHMIScript DialScript(int n, int id)
    {
        CHMIScriptBuilder b;
        b.Add<CLCDCrsDialSP>(HMIPt(10, 10), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)));
        b.Add<CtrlPrmSelector>(n);
        b.Add<CtrlId>(id);
        return b.Build();
    }
    // The block over toggle parameter `param`, with a plain dial beside it.
    CLCDPaneSelFxToggleCtrlPrmBlk* OpenBlock(int param)
    {
        atMin = DialScript(3, kToggleIdA);
        atMax = DialScript(4, kToggleIdB);
        OpenPopup([&](CHMIScriptBuilder& b) {
            b.Add<CLCDCrsDialSP>(HMIPt(200, 10), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)));
            b.Add<CtrlPrmSelector>(5);
            b.Add<CLCDPaneSelFxToggleCtrlPrmBlk>(HMIPt(10, 40), HMISz(100, 80), &atMin, &atMax, param, 3);
        });
        return Nth<CLCDPaneSelFxToggleCtrlPrmBlk>(0);
    }
    // The control id of the dial the block shows (0: none).
    static int Shown()
    {
        CLCDPaneSelFxToggleCtrlPrmBlk* block = Nth<CLCDPaneSelFxToggleCtrlPrmBlk>(0);
        if (!block) return -1;
        auto* dial = dynamic_cast<CLCDCrsDialSP*>(block->GetFirstChild());
        if (!dial || !dial->GetControl()) return 0;
        return dial->GetControl()->GetId();
    }
    static void Tapella(int unit) { Load(Fx(unit, kUnitPrmAlgorithm), kToggleTestTapella); }
    void Edit(int unit)
    {
        GetTargetFxServer().Select(unit, -1, false);
        Ticks(2);
    }

    CHMIScript atMin;
    CHMIScript atMax;
};

TEST_F(VFxToggleBlockTest, ScriptAAtTheMinimumScriptBAtTheMaximumNoneBetween)
{
    Tapella(0);
    Load(Fx(0, kUnitPrmValues, 0), 0);
    CLCDPaneSelFxToggleCtrlPrmBlk* block = OpenBlock(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetBackColor(), 3);
    EXPECT_EQ(Shown(), kToggleIdA) << "SW 0";
    Load(Fx(0, kUnitPrmValues, 0), 1);
    Ticks(2);
    EXPECT_EQ(Shown(), kToggleIdB) << "SW 1, heard without an edit here";
    // MODE is 0..11: between its ends the block stays empty.
    CloseAll();
    struct Case {
        int mode;
        int shown;
    } const cases[] = {{0, kToggleIdA}, {5, 0}, {11, kToggleIdB}};
    for (const Case& c : cases) {
        Load(Fx(0, kUnitPrmValues, 1), c.mode);
        OpenBlock(1);
        EXPECT_EQ(Shown(), c.shown) << "MODE " << c.mode;
        CloseAll();
    }
}

TEST_F(VFxToggleBlockTest, AnotherUnitWithTheOtherValueSwapsTheScripts)
{
    for (int unit : {0, 1}) Tapella(unit);
    Load(Fx(0, kUnitPrmValues, 0), 0);
    Load(Fx(1, kUnitPrmValues, 0), 1);
    ASSERT_NE(OpenBlock(0), nullptr);
    ASSERT_EQ(Shown(), kToggleIdA);
    Edit(1);
    EXPECT_EQ(Shown(), kToggleIdB);
    // The dial of script B is bound to the unit now edited.
    auto* dial = dynamic_cast<CLCDCrsDialSP*>(Nth<CLCDPaneSelFxToggleCtrlPrmBlk>(0)->GetFirstChild());
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dynamic_cast<CPrmListener*>(dial->GetControl())->GetPrmId(), Fx(1, kUnitPrmValues, 4));
    // Now unit 1 is edited: its value moving swaps back.
    Load(Fx(1, kUnitPrmValues, 0), 0);
    Ticks(2);
    EXPECT_EQ(Shown(), kToggleIdA);
    Load(Fx(0, kUnitPrmValues, 0), 1);
    Ticks(2);
    EXPECT_EQ(Shown(), kToggleIdA) << "unit 0 is not edited any more";
}

TEST_F(VFxToggleBlockTest, SwapsWhileACursorInsideHasTheFocus)
{
    for (int unit : {0, 1}) Tapella(unit);
    Load(Fx(0, kUnitPrmValues, 0), 0);
    Load(Fx(1, kUnitPrmValues, 0), 1);
    CLCDPaneSelFxToggleCtrlPrmBlk* block = OpenBlock(0);
    ASSERT_NE(block, nullptr);
    auto* inside = dynamic_cast<CLCDCrsDialSP*>(block->GetFirstChild());
    ASSERT_NE(inside, nullptr);
    Focus(inside);
    ASSERT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(inside));
    Edit(1);  // the focused dial goes with script A
    EXPECT_EQ(Shown(), kToggleIdB);
    Ticks(4);
    EXPECT_NE(GetFocusedCursor(), nullptr) << "the focus moved to a cursor that exists";
    // The focus on script B's dial, then the value moved from here.
    Focus(Nth<CLCDPaneSelFxToggleCtrlPrmBlk>(0)->GetFirstChild()->GetCursor());
    Write(Fx(1, kUnitPrmValues, 0), 0);
    Ticks(4);
    EXPECT_EQ(Shown(), kToggleIdA);
    Key(kHMIKeyEnter);  // keys reach whatever has the focus now
    Ticks(2);
}

TEST_F(VFxToggleBlockTest, FollowsTheLinkSwitchOfADualAlgorithm)
{
    // DELAY x2 with its link on reads channel 2's parameter 12 from channel
    // 1's parameter 3: the toggle parameter is looked up again as the switch moves.
    Write(Fx(0, kUnitPrmAlgorithm), kToggleTestDelayX2);
    Write(Fx(0, kFxPrmDualLink), 0);
    CLCDPaneSelFxToggleCtrlPrmBlk* block = OpenBlock(12);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetTogglePrmId(), Fx(0, kUnitPrmValues, 12));
    Write(Fx(0, kFxPrmDualLink), 1);
    Ticks(2);
    EXPECT_EQ(block->GetTogglePrmId(), Fx(0, kUnitPrmValues, 3));
    Write(Fx(0, kFxPrmDualLink), 0);
    Ticks(2);
    EXPECT_EQ(block->GetTogglePrmId(), Fx(0, kUnitPrmValues, 12));
}

}  // namespace
