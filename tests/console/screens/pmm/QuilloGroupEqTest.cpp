// A personal-mixer group's miniature EQ curve (shapes, the selected unit, the
// delayed redraw) and the stepping of its mid frequency.
#include "console/screens/pmm/QuilloGroupEq.h"

#include <gtest/gtest.h>

#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIKey.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "support/QuilloWidgetFixture.h"
#include "support/golden.h"

namespace {

// A curve that counts the renderings of its image.
class CountingCurve : public CLCDPaneEQGraphQuilloGrp {
public:
    using CLCDPaneEQGraphQuilloGrp::CLCDPaneEQGraphQuilloGrp;
    // Counts and then draws as usual, so the number of renderings can be checked without changing
    // the curve's behaviour.
    void DrawCurve() override
    {
        ++renders;
        CLCDPaneEQGraphQuilloGrp::DrawCurve();
    }
    int renders = 0;
};

class QuilloGroupEq : public quillotest::QuilloWidgetTest {
protected:
    void SetUp() override
    {
        QuilloWidgetTest::SetUp();
        // Hands over the fixture's own key state, so a test can hold SHIFT by setting a flag.
        UseKeys(shiftKeys);
    }
    // Unit 2 is the default because it is the one selected when a test starts. Get() has no unit
    // argument and reads unit 2.
    static PrmId Group(int group, int prm, int unit = 2) { return CTargetQuillo(0, unit).GetGroupPrmId(group, prm); }
    static void Set(int group, int prm, int value, int unit = 2) { gQuilloCurStore->Set(Group(group, prm, unit), value); }
    static int Get(int group, int prm) { return gQuilloCurStore->Get(Group(group, prm)); }
    // The EQ of a group: low, mid and high gain, mid frequency.
    static void Eq(int group, int low, int mid, int high, int freq, int unit = 2)
    {
        // The parameter numbers do not follow the argument order: the high gain is 5 and the mid
        // frequency 4.
        Set(group, 2, low, unit);
        Set(group, 3, mid, unit);
        Set(group, 5, high, unit);
        Set(group, 4, freq, unit);
    }

    quillotest::ShiftKeys shiftKeys;
};

// The rows lit in a column of a curve's image: the first and the last.
struct GroupEqLit {
    // -1 means that no row of the column is lit.
    int top = -1, bottom = -1;
};
GroupEqLit LitRows(CLCDPaneEQGraphQuilloGrp& curve, int x)
{
    GroupEqLit lit;
    CHMIOffScreen1& image = curve.GetCurveImage();
    // Runs from the top row down: the first lit row sets top and each further one moves bottom. A
    // line one pixel thick gives the same number twice, and gaps between lit rows go unnoticed.
    for (int y = 0; y < image.Device().Height(); ++y)
        if (EQCurveImageBit(image, x, y)) {
            if (lit.top < 0) lit.top = y;
            lit.bottom = y;
        }
    return lit;
}

TEST_F(QuilloGroupEq, MidFrequencySteps)
{
    OpenScreen([](CHMIScriptBuilder& b) {
        // The id is group 3, parameter 4, the same value that Set(3, 4, ...) and Get(3, 4) use
        // below. The stepper is added right after the knob it serves.
        b.Add<CLCDCrsQuilloLedDialEqFreq>(HMIPt(40, 20),
                                          HMICtrl<CUICtrlPrmSelQuillo>(static_cast<PrmId>(0x30000000 | 3 << 13 | 4)));
        b.Add<CtrlStepper>(&QuilloEqFreqStepper);
    });
    struct Case {
        bool fine;
        int from, delta, to;
    };
    // Fine steps go to the next multiple in the direction of travel: of 1 below 1000, of 10 up to
    // 10000, of 100 above. So 1003 goes up to 1010 and 1005 down to 1000, while 1000 goes down to
    // 999, by the lower range's step. Coarse steps follow a fixed series, where 1030 falls back to
    // 1000. Both stop at 20 and 20000.
    const Case cases[] = {
        {true, 1003, 1, 1010},   {true, 9995, 1, 10000},  {true, 10050, 1, 10100}, {true, 10050, -1, 10000},
        {true, 10300, -1, 10200}, {true, 1005, -1, 1000}, {true, 1060, -1, 1050},  {true, 1000, -1, 999},
        {true, 500, 1, 501},     {true, 20, -1, 20},      {true, 20000, 1, 20000}, {false, 1000, 1, 1060},
        {false, 19000, 1, 20000}, {false, 20000, 1, 20000}, {false, 20, -1, 20},  {false, 1030, -1, 1000},
    };
    for (const Case& c : cases) {
        Set(3, 4, c.from);
        lcdtest::Tick(2);
        shiftKeys.shift = c.fine;
        // The key must count as handled even at the ends, where 20 and 20000 stay as they are.
        EXPECT_TRUE(Key(c.delta > 0 ? kHMIKeyStepUp : kHMIKeyStepDown));
        EXPECT_EQ(Get(3, 4), c.to) << (c.fine ? "fine " : "") << c.from << " by " << c.delta;
    }
    const CUIValueStepperQuilloEqFreq& s = QuilloEqFreqStepper;
    // 121 values make 120 steps over a ratio of 1000, about 6 percent each, which agrees with the
    // coarse step from 1000 to 1060.
    EXPECT_EQ(s.GetLast() - s.GetFirst() + 1, 121);
    EXPECT_EQ(s.StepToValue(s.GetFirst()), 20);
    EXPECT_EQ(s.StepToValue(s.GetLast()), 20000);
}

TEST_F(QuilloGroupEq, CurvesShowTheThreeBandsOfTheirGroup)
{
    // Each group but the flat one moves a single band, so the shape of a curve can be put down to
    // that band.
    Eq(0, 0, 0, 0, 1000);
    Eq(1, 0, 150, 0, 1000);
    Eq(2, -150, 0, 0, 1000);
    Eq(3, 0, 0, 150, 1000);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) {
        for (int g = 0; g < 4; ++g) b.Add<CLCDPaneEQGraphQuilloGrp>(HMIPt(10 + 30 * g, 10), HMISz(17, 13), g);
    });
    lcdtest::Tick(4);
    auto* flat = Nth<CLCDPaneEQGraphQuilloGrp>(w, 0);
    auto* peak = Nth<CLCDPaneEQGraphQuilloGrp>(w, 1);
    auto* lowCut = Nth<CLCDPaneEQGraphQuilloGrp>(w, 2);
    auto* highBoost = Nth<CLCDPaneEQGraphQuilloGrp>(w, 3);
    // Stops the test here if a pane is missing, since the checks below dereference all four.
    ASSERT_TRUE(flat && peak && lowCut && highBoost);
    EXPECT_EQ(flat->GetCurveColor(), 134);

    // Row 6 of 0 to 12, the middle one, is the 0 dB line.
    const int half = 13 / 2;
    for (int x = 0; x < 17; ++x) {
        EXPECT_EQ(LitRows(*flat, x).top, half) << x;
        EXPECT_EQ(LitRows(*flat, x).bottom, half) << x;
    }
    // The peak: highest in the middle, flat at both ends.
    EXPECT_LT(LitRows(*peak, 8).top, LitRows(*peak, 4).top);
    // Rows count downwards, so a smaller number is higher up.
    EXPECT_LT(LitRows(*peak, 8).top, LitRows(*peak, 12).top);
    EXPECT_EQ(LitRows(*peak, 0).top, half);
    EXPECT_EQ(LitRows(*peak, 16).top, half);
    // A column is lit from the curve to the 0 dB row. A boost therefore moves top and leaves
    // bottom at 6; a cut does the reverse, as the low shelf shows.
    EXPECT_EQ(LitRows(*peak, 8).bottom, half) << "a boost: nothing below the 0 dB row";
    // The low shelf pulls the left end down and leaves the right end.
    EXPECT_GT(LitRows(*lowCut, 0).bottom, half + 2);
    EXPECT_EQ(LitRows(*lowCut, 0).top, half);
    EXPECT_EQ(LitRows(*lowCut, 16).bottom, half);
    // The high shelf at 10 kHz lifts the right end only.
    EXPECT_LT(LitRows(*highBoost, 16).top, half - 1);
    EXPECT_EQ(LitRows(*highBoost, 0).top, half);

    const os::RgbaImage whole = graphtest::ToImage(*lcd->device);
    // Holds the four curves, the last of which ends at x 117 and y 23.
    os::RgbaImage part(120, 33);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 120; ++x) part.at(x, y) = whole.at(kLCDScreenArea.left + x, kLCDScreenArea.top + y);
    EXPECT_TRUE(test::MatchesGolden(part, "pmm/screens/group_eq_curves"));
}

TEST_F(QuilloGroupEq, ABurstOfChangesOrAUnitChangeRedrawsOnceAfterTheDelay)
{
    Eq(3, 0, 0, 0, 1000);
    // Unit 3 gets its own values before it is selected, so the switch further down has something
    // different to show.
    Eq(3, 0, 120, 0, 4000, 3);
    CHMIWindow* w = OpenScreen([](CHMIScriptBuilder& b) { b.Add<CountingCurve>(HMIPt(10, 10), HMISz(17, 13), 3); });
    lcdtest::Tick(4);
    auto* curve = Nth<CountingCurve>(w, 0);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->renders, 1) << "drawn when the screen opened";

    Set(3, 3, 60);
    Set(3, 4, 2000);
    Set(3, 5, -40);
    // One tick is enough for the changes to start the delay but not for it to run out; four more
    // are enough to finish it.
    lcdtest::Tick();
    EXPECT_TRUE(curve->GetDelay().IsPending());
    EXPECT_EQ(curve->renders, 1) << "nothing before the delay has passed";
    lcdtest::Tick(4);
    EXPECT_EQ(curve->renders, 2) << "one redraw for the three changes";
    EXPECT_FALSE(curve->GetDelay().IsPending());

    Set(4, 3, 100);  // another group's
    Set(3, 3, 60);   // the same value again
    // Neither write may start the delay: one is for a group this curve does not show, the other
    // changes nothing.
    lcdtest::Tick(4);
    EXPECT_EQ(curve->renders, 2);

    // Unit 3: its values, drawn once after the delay.
    gTargetQuilloServer->SetPortUnit(0, 3);
    // No tick has run since the switch, so selecting the unit itself starts the delay and fetches
    // the new values; just the drawing waits.
    EXPECT_TRUE(curve->GetDelay().IsPending());
    EXPECT_EQ(curve->GetMid().GetGainListener().GetCachedValue(), 120);
    EXPECT_EQ(curve->GetMid().GetFreq(), 4000);
    lcdtest::Tick(4);
    EXPECT_EQ(curve->renders, 3);
    Set(3, 3, 0, 2);  // the unit left behind
    // The curve must have stopped listening to unit 2, or this change of its old group would cause
    // a fourth rendering.
    lcdtest::Tick(4);
    EXPECT_EQ(curve->renders, 3);
    Set(3, 3, 30, 3);
    lcdtest::Tick(4);
    EXPECT_EQ(curve->renders, 4) << "the new unit's change";
}

}  // namespace
