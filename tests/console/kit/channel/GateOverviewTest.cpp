// The GATE / EXPANDER OVERVIEW: where the strips stand, each strip on its
// own channel (mode, curve, threshold dial), and the gate right.
#include "console/kit/channel/ChEditGateOverview.h"

#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/kit/channel/ChEditGatePopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/channel/GateTestKit.h"

namespace {

using chedittest::ChEditTest;

// Checks the overview window by opening it through the gate popup, then reading its strips by
// channel number and comparing what they draw, what their dial is bound to and what the scene
// holds. Open() must run first, since the static lookups search whatever popup is on top. Tests
// change a parameter, let ticks pass where the window needs them, and read the strip again.
class GateOverview : public ChEditTest {
protected:
    // Opens the gate popup of `ch`, then its OVERVIEW.
    void Open(int ch)
    {
        Select(kTargetChCh, ch);
        Key(kKeyChEditGate);
        ASSERT_NE(dynamic_cast<CLCDWinPopupGATE*>(Popup()), nullptr);
        FKey(0);
        ASSERT_NE(View(), nullptr);
    }
    static CLCDWinPopupGCOvView* View() { return dynamic_cast<CLCDWinPopupGCOvView*>(Popup()); }
    static CLCDPaneGateOvChStrip* Strip(int ch)
    {
        for (int i = 0; CLCDPaneGateOvChStrip* s = Find<CLCDPaneGateOvChStrip>(View(), i); ++i)
            if (s->GetChannel() == ch) return s;
        return nullptr;
    }
    template <class T>
    static T* In(int ch)
    {
        return Find<T>(Strip(ch));
    }
    // The dial's control is cross-cast to its listener side to learn which parameter it edits. A
    // control that listens to no parameter gives kNoPrmId.
    static PrmId DialPrm(int ch)
    {
        auto* prm = dynamic_cast<CPrmListener*>(In<CLCDCrsDialSSP>(ch)->GetControl());
        return prm ? prm->GetRef().GetId() : kNoPrmId;
    }
};

TEST_F(GateOverview, StripsStandInTwoRowsSplitAfterTheEighth)
{
    Open(0);
    EXPECT_STREQ(View()->GetTitle(), "GATE / EXPANDER OVERVIEW");
    EXPECT_EQ(Count<CLCDPaneGateOvChStrip>(View()), 32);
    struct Case {
        int ch, x, y;
    };
    // Columns are 40 apart from x = 30, with 6 more after the eighth: index 7 is at 30 + 7 * 40 =
    // 310, index 8 at 30 + 8 * 40 + 6 = 356. Indices 16 to 31 fill the upper row.
    for (const Case c : {Case{16, 30, 8}, Case{0, 30, 166}, Case{8, 356, 166}, Case{7, 310, 166}, Case{31, 636, 8}}) {
        ASSERT_NE(Strip(c.ch), nullptr);
        EXPECT_EQ(Strip(c.ch)->GetRect().left, c.x) << c.ch;
        EXPECT_EQ(Strip(c.ch)->GetRect().top, c.y) << c.ch;
        EXPECT_EQ(Strip(c.ch)->GetSize(), CHMIPoint(37, 153));
    }
    EXPECT_TRUE(MatchesLcd("gate_overview"));
}

TEST_F(GateOverview, EachStripFollowsTheGateTypeOfItsChannel)
{
    Set(kTargetChCh, 3, kGatePrmType, kGateTypeExpander);
    Open(3);
    struct Case {
        int type;
        const char* text;
        int thresholdPrm;
    };
    for (const Case c : {Case{kGateTypeExpander, "EXP", 24}, Case{kGateTypeDucking, "DUCK", 29},
                         Case{kGateTypeGate, "GATE", 19}}) {
        Set(kTargetChCh, 3, kGatePrmType, c.type);
        Ticks(2);
        EXPECT_EQ(gatetest::DrawnText(*In<CGateOvPaneGateType>(3)), c.text);
        EXPECT_EQ(In<CGateOvPaneGateGraph>(3)->GetPrms()->GetValue(CChEditGraphPrmsGate::kType), c.type);
        EXPECT_EQ(DialPrm(3), Prm(kTargetChCh, 3, c.thresholdPrm));
        EXPECT_EQ(DialPrm(4), Prm(kTargetChCh, 4, 19)) << "CH 5 stays";
    }
    // A type that matches none of the three cases must leave the name blank and the dial unbound,
    // not keep the last valid type.
    Loaded(3, kGatePrmType, 3);
    EXPECT_EQ(gatetest::DrawnText(*In<CGateOvPaneGateType>(3)), "");
    EXPECT_EQ(DialPrm(3), kNoPrmId);
}

TEST_F(GateOverview, AStripsControlsEditItsOwnChannelUnderTheGateRight)
{
    Open(0);
    const int ch1 = Get(kTargetChCh, 0, kGatePrmThreshold), ch12 = Get(kTargetChCh, 11, kGatePrmThreshold);
    In<CLCDCrsDialSSP>(11)->Step(1, 0);
    Ticks(1);
    EXPECT_EQ(Get(kTargetChCh, 11, kGatePrmThreshold), ch12 + 10);
    EXPECT_EQ(Get(kTargetChCh, 0, kGatePrmThreshold), ch1);
    EXPECT_EQ(gUISelectedCh->GetIndex(), 0) << "CH 1 stays selected";
    In<CGateOvPaneGateSw>(11)->Push();
    Ticks(1);
    EXPECT_EQ(Get(kTargetChCh, 11, kGatePrmSw), 1);

    // With the right withdrawn, the same step and push must change nothing: the threshold stays at
    // +10 instead of +20, and the switch stays 1 instead of toggling back.
    SetUser(projtest::UserId(kUserPrmInputSections, 4), 0);
    gatetest::ClearSubDisp();
    In<CLCDCrsDialSSP>(11)->Step(1, 0);
    In<CGateOvPaneGateSw>(11)->Push();
    Ticks(1);
    EXPECT_EQ(Get(kTargetChCh, 11, kGatePrmThreshold), ch12 + 10);
    EXPECT_EQ(Get(kTargetChCh, 11, kGatePrmSw), 1);
    EXPECT_TRUE(gatetest::ShowsOperationDenied());
}

}  // namespace
