// The INSERT/SOURCE and DESTINATION buttons: their texts, the unit they
// select and the popups they open.
#include <cstring>
#include <string>

#include "console/params/id/PrmNames.h"
#include "console/params/target/TargetCh.h"
#include "console/screens/fx/rack/FxSourceButtons.h"
#include "console/screens/fx/rack/VFxTestFixture.h"

using namespace vfxtest;

namespace {

// Fixture for the source and destination buttons. The tests write patching into the scene, let it
// tick through, and read back what the buttons say.
class FxSourceButtonsTest : public VFxTest {
protected:
    // Returns the button's text, or "NONE" if the button reports no source. In that case kind and
    // index are left as the caller set them, so they mean something only when a real text came
    // back.
    static std::string Text(CLCDCrsBtnSelSrc* button, int* kind = nullptr, int* index = nullptr)
    {
        char text[32] = {};
        int k = -1, i = -1;
        if (!button->GetSourceText(text, sizeof text, &k, &i)) return "NONE";
        if (kind) *kind = k;
        if (index) *index = i;
        return text;
    }
    void PatchChannel(int channel, int source)
    {
        Write(ScenePrmId::Make(kPrmBlockInPb, channel, 0, kPbPrmSource), source);
        Ticks(2);
    }
    // Opens one destination block for the given unit. Unit -1 makes the block follow the edited
    // effect instead of staying on one.
    void OpenDestination(int unit)
    {
        OpenPopup([unit](CHMIScriptBuilder& b) {
            b.Add<CLCDPanePrmBlkRackFxDst>(HMIPt(10, 10), HMISz(122, 88), unit);
        });
    }
    static bool WindowTitled(const std::string& title)
    {
        // Windows without a title are passed over before the comparison, since a string must not
        // be compared with a null pointer.
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (w->GetTitle() && title == w->GetTitle()) return true;
        return false;
    }
    // Counts destination buttons among the pane's direct children, not deeper ones; a null pane
    // gives 0.
    static int Count(CHMIPane* pane)
    {
        int n = 0;
        for (CHMIPane* c = pane ? pane->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
            n += dynamic_cast<CLCDCrsBtnSelDstFx*>(c) ? 1 : 0;
        return n;
    }
};

// Checks both ends of the value ranges, and the first values outside them, -1 and 55. Indexes
// count from the start of a range: 45 is AUX4 OUT with index 45 - 42 = 3. The AUX outputs, 42 to
// 49, are valid for effects but refused for a GEQ.
TEST_F(FxSourceButtonsTest, SourceTextsByValue)
{
    struct Case {
        int value;
        const char* effect;  // with AUX outputs
        const char* insert;  // GEQ
        int kind, index;
    } const cases[] = {
        {0, "CH1 INS", "CH1 INS", kTargetChCh, 0},
        {31, "CH32 INS", "CH32 INS", kTargetChCh, 31},
        {32, "MAIN L INS", "MAIN L INS", kTargetChMain, 0},
        {33, "MAIN R INS", "MAIN R INS", kTargetChMain, 1},
        {34, "AUX1 INS", "AUX1 INS", kTargetChAux, 0},
        {41, "AUX8 INS", "AUX8 INS", kTargetChAux, 7},
        {42, "AUX1 OUT", nullptr, kTargetChAux, 0},
        {45, "AUX4 OUT", nullptr, kTargetChAux, 3},
        {49, "AUX8 OUT", nullptr, kTargetChAux, 7},
        {50, "MTX1 INS", "MTX1 INS", kTargetChMtx, 0},
        {53, "MTX4 INS", "MTX4 INS", kTargetChMtx, 3},
        {54, "MAIN C INS", "MAIN C INS", kTargetChMainC, 0},
        {-1, nullptr, nullptr, 0, 0},
        {55, nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool auxOut : {true, false}) {
            const char* want = auxOut ? c.effect : c.insert;
            char text[32] = {};
            // The start values appear in no row of the table, so a call that succeeds without
            // filling in kind and index is noticed.
            int kind = -9, index = -9;
            ASSERT_EQ(FormatUnitSource(c.value, auxOut, text, sizeof text, &kind, &index), want != nullptr)
                << c.value << " aux out " << auxOut;
            // A refused value has no text, kind or index to compare.
            if (!want) continue;
            EXPECT_STREQ(text, want) << c.value;
            EXPECT_EQ(kind, c.kind) << c.value;
            EXPECT_EQ(index, c.index) << c.value;
        }
    }
}

// Gives the same source number to both kinds of button: 45 reads AUX4 OUT on the effect and NONE
// on the GEQ, which takes no AUX outputs.
TEST_F(FxSourceButtonsTest, ButtonsReadTheirUnitsSource)
{
    Write(Fx(1, kUnitPrmInsertPosition, 0), 45);
    Write(Geq(2, kUnitPrmInsertPosition), 45);
    // Source 45 belongs to AUX index 3, so this is the name that the kind and index reported by
    // the button must lead to.
    SetTargetChName("DRUMS", kTargetChAux, 3);
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsBtnSelSrcRackFx>(HMIPt(10, 10), HMICtrl<CUICtrlPrmFx>(Fx(1, kUnitPrmInsertPosition, 0)));
        b.Add<CLCDCrsBtnSelSrcRackGeq>(HMIPt(10, 60), HMICtrl<CUICtrlPrmGeq>(Geq(2, kUnitPrmInsertPosition)));
    });
    int kind = -1, index = -1;
    EXPECT_EQ(Text(Nth<CLCDCrsBtnSelSrcRackFx>(0), &kind, &index), "AUX4 OUT");
    char name[8];
    ASSERT_TRUE(GetTargetChName(kind, index, name));
    EXPECT_STREQ(name, "DRUMS") << "the second line names AUX 4";
    EXPECT_EQ(Text(Nth<CLCDCrsBtnSelSrcRackGeq>(0)), "NONE");
    Write(Fx(1, kUnitPrmInsertPosition, 0), 50);
    Ticks(2);
    EXPECT_EQ(Text(Nth<CLCDCrsBtnSelSrcRackFx>(0)), "MTX1 INS");
}

// Patches one return to several channels in turn and checks which of them the button names.
TEST_F(FxSourceButtonsTest, DestinationShowsTheLowestChannelFedByTheReturn)
{
    // An AUX output on the left side is what makes the block show a button for the left return;
    // the right side adds none here.
    Write(Fx(0, kUnitPrmInsertPosition, 0), 42);
    OpenDestination(0);
    auto* block = Nth<CLCDPanePrmBlkRackFxDst>(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetState(), 1);
    ASSERT_EQ(Count(block), 1);
    auto* button = Nth<CLCDCrsBtnSelDstFx>(0);
    // A return's source number is 106 plus two per unit plus the side, so the left return of FX 1
    // is 106.
    EXPECT_EQ(button->GetReturnSource(), 106);
    EXPECT_EQ(Text(button), "NONE");
    int kind = -1, index = -1;
    struct Step {
        int channel;
        const char* text;
        int index;
    } const steps[] = {{4, "CH5 IN", 4}, {8, "CH5 IN", 4}, {2, "CH3 IN", 2}};
    // The patches add up, as no step takes an earlier one back. CH5 is shown first, stays when CH9
    // is added, and gives way to CH3, the lowest of the three.
    for (const Step& s : steps) {
        PatchChannel(s.channel, 106);
        EXPECT_EQ(Text(Nth<CLCDCrsBtnSelDstFx>(0), &kind, &index), s.text) << "CH" << s.channel + 1;
        EXPECT_EQ(kind, kTargetChCh);
        EXPECT_EQ(index, s.index);
    }
}

// The block's state has a bit per side: 1 for the left and 2 for the right, set when that side's
// source is an AUX output. With 5 and 49 only the right counts, giving state 2. The last row uses
// 50 and 41, the values just outside the AUX outputs, and gives 0.
TEST_F(FxSourceButtonsTest, DestinationBlockFollowsTheAuxSources)
{
    OpenDestination(1);
    auto* block = Nth<CLCDPanePrmBlkRackFxDst>(0);
    ASSERT_NE(block, nullptr);
    struct Case {
        int left, right, state;
        int returns[2];
    } const cases[] = {
        {-1, -1, 0, {-1, -1}}, {42, 3, 1, {108, -1}}, {5, 49, 2, {109, -1}},
        {43, 44, 3, {108, 109}}, {50, 41, 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        Write(Fx(1, kUnitPrmInsertPosition, 0), c.left);
        Write(Fx(1, kUnitPrmInsertPosition, 1), c.right);
        Ticks(2);
        EXPECT_EQ(block->GetState(), c.state) << c.left << "/" << c.right;
        for (int i = 0; i < 2; ++i) {
            // Buttons are found by order, not by side: in state 2 the only button is number 0 and
            // carries the right return, 109. A missing button is compared as -1.
            auto* button = Nth<CLCDCrsBtnSelDstFx>(i);
            EXPECT_EQ(button ? button->GetReturnSource() : -1, c.returns[i]) << c.left << "/" << c.right;
        }
    }
}

// Both units have an AUX output on the left, so the block's state is 1 before and after the
// switch. A rebuild triggered by the state alone would leave the button on FX 1's return.
TEST_F(FxSourceButtonsTest, FollowingBlockRebuildsForANewUnit)
{
    Write(Fx(0, kUnitPrmInsertPosition, 0), 42);
    Write(Fx(2, kUnitPrmInsertPosition, 0), 47);
    OpenDestination(-1);
    EXPECT_EQ(Nth<CLCDCrsBtnSelDstFx>(0)->GetReturnSource(), 106);
    GetTargetFxServer().Select(2, 0, false);
    Ticks(2);
    auto* block = Nth<CLCDPanePrmBlkRackFxDst>(0);
    EXPECT_EQ(block->GetUnit(), 2);
    ASSERT_NE(Nth<CLCDCrsBtnSelDstFx>(0), nullptr);
    // The left return of FX 3 is 106 + 2 * 2 = 110.
    EXPECT_EQ(Nth<CLCDCrsBtnSelDstFx>(0)->GetReturnSource(), 110) << "same state, new unit: rebuilt";
}

TEST_F(FxSourceButtonsTest, DestinationButtonSelectsQuietlyThenOpensItsPopup)
{
    Write(Fx(2, kUnitPrmInsertPosition, 1), 43);
    OpenDestination(2);
    CLCDCrsBtnSelDstFx* button = nullptr;
    // Searches by return number, as the test does not rely on how many buttons the block has or on
    // their order. The right return of FX 3 is 106 + 2 * 2 + 1 = 111.
    for (int i = 0; Nth<CLCDCrsBtnSelDstFx>(i); ++i)
        if (Nth<CLCDCrsBtnSelDstFx>(i)->GetReturnSource() == 111) button = Nth<CLCDCrsBtnSelDstFx>(i);
    ASSERT_NE(button, nullptr) << "FX 3 R";
    // Another unit and side are selected after the block opens, so the push itself has to bring
    // back unit 2 and side 1. The listener comes after this line so that this selection is not
    // counted.
    GetTargetFxServer().Select(0, 0, true);
    CountingFxListener listener;
    EXPECT_TRUE(button->Push());
    Ticks(4);
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 2);
    EXPECT_EQ(GetTargetFxServer().GetSub(), 1);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(WindowTitled("FX DESTINATION SELECT")) << "the destination popup opened";
}

TEST_F(FxSourceButtonsTest, FocusSelectsTheButtonsUnit)
{
    GetTargetFxServer().Select(3, 0, true);
    // Created before the popup, unlike in the test above, because here the notice sent while the
    // popup opens is the one to be counted.
    CountingFxListener listener;
    // The first button takes the focus as the popup opens.
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsBtnSelSrcRackFx>(HMIPt(10, 10), HMICtrl<CUICtrlPrmFx>(Fx(1, kUnitPrmInsertPosition, 1)));
        b.Add<CLCDCrsBtnSelSrcRackGeq>(HMIPt(10, 60), HMICtrl<CUICtrlPrmGeq>(Geq(2, kUnitPrmInsertPosition)));
        b.Add<CLCDCrsBtnSelSrcRackExtIns>(HMIPt(10, 110), HMICtrl<CUICtrlPrm>(ExtIns(3, kExtInsPrmPosition)));
        b.Add<CLCDCrsBtnSelSrcEditFx>(HMIPt(200, 10), HMICtrl<CUICtrlPrmSelFx>(kUnitPrmInsertPosition));
    });
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 1);
    EXPECT_EQ(GetTargetFxServer().GetSub(), 1);
    EXPECT_EQ(listener.calls, 1);
    Focus(Nth<CLCDCrsBtnSelSrcRackGeq>(0));
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 2);
    Focus(Nth<CLCDCrsBtnSelSrcRackExtIns>(0));
    EXPECT_EQ(GetTargetExtInsServer().GetUnit(), 3);
    Focus(Nth<CLCDCrsBtnSelSrcEditFx>(0));
    // The edit button names a parameter but no unit, so the unit chosen by the first button stays.
    // Only the side changes, from 1 to 0.
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 1);
    EXPECT_EQ(GetTargetFxServer().GetSub(), 0) << "the edit button sets its side";
    EXPECT_EQ(listener.calls, 1) << "quietly";
}

}  // namespace
