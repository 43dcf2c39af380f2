// The EQ popup's graph: grid and markers from the band parameters, a press
// picks the nearest marker within its square, a drag with the LCD mouse
// writes gain then frequency through the store, clamped, unless the lock
// refuses.
#include "console/kit/channel/ChEditEQGraph.h"

#include "console/widgets/lcd/LCDMouse.h"
#include "console/kit/channel/ChEditTestFixture.h"

namespace {

using chedittest::ChEditTest;

// Drives the graph through the popup that the EQ key opens, on CH 1. Helpers turn a marker into a
// graph point and a graph point into an LCD point. Tests either call Press and Drag directly or
// work the LCD mouse, then read the outcome from the stored parameters, the marker positions and
// the record of sent parameters.
class EqGraph : public ChEditTest {
protected:
    void SetUp() override
    {
        ChEditTest::SetUp();
        Key(kKeyChEditEq);
        graph = Find<CChEditPaneEQGraph>(Popup());
        ASSERT_NE(graph, nullptr);
        Ticks(4);
        // Cleared last, so that the record holds only what the test itself causes.
        sent.clear();
    }
    CHMIPoint Centre(int band) const
    {
        const CHMIRect& r = graph->GetMarker(band);
        return CHMIPoint(r.left + 3, r.top + 3);
    }
    // The LCD point of a graph point.
    CHMIPoint OnLcd(CHMIPoint p) const
    {
        const CHMIRect g = graph->GetGlobalRect();
        return CHMIPoint(g.left + p.x, g.top + p.y);
    }
    // A press at `from` and a move to `to` (graph points) with the LCD mouse.
    void MouseDrag(CHMIPoint from, CHMIPoint to)
    {
        CLCDMouse* mouse = GetLCDMouse();
        const CHMIPoint a = OnLcd(from), b = OnLcd(to);
        mouse->SetPoint(CQ15(a.x), CQ15(a.y));
        // The position is updated before the button goes down, so that the press lands on `from`
        // and not where the pointer stood before.
        mouse->UpdatePosition();
        mouse->ButtonDown(0);
        mouse->SetPoint(CQ15(b.x), CQ15(b.y));
        mouse->UpdatePosition();
        mouse->ButtonUp(0);
        Ticks(4);
    }
    static PrmId Band(int prm, int band) { return Prm(kTargetChCh, 0, prm, band); }

    CChEditPaneEQGraph* graph = nullptr;
};

TEST_F(EqGraph, GridAndMarkersSitAtTheirFrequenciesAndGains)
{
    EXPECT_EQ(graph->GetZeroRow(), 60);
    const int w = graph->GetSize().x;
    EXPECT_EQ(graph->GetGridX(4), w - ChEditEQGraphRatioTable().FindStart(CQ15(1000)));
    for (int i = 1; i < CChEditPaneEQGraph::kGridLines; ++i) EXPECT_GT(graph->GetGridX(i), graph->GetGridX(i - 1));
    Set(kTargetChCh, 0, kChPrmEqBandGain, 60, 1);    // +6 dB: 18 rows up
    Set(kTargetChCh, 0, kChPrmEqBandGain, -60, 2);   // -6 dB: a row lower than +6 dB is high
    Ticks(4);
    // Gain is stored in tenths of a dB and drawn at 3 rows per dB: 60 is 6 dB, so the centre lies
    // at row 60 - 18 = 42.
    EXPECT_EQ(Centre(1).y, 60 - 18);
    EXPECT_EQ(Centre(2).y, 60 + 1 + 18);
    EXPECT_EQ(Centre(3).x, w - ChEditEQGraphRatioTable().FindStart(CQ15(10000)));
}

TEST_F(EqGraph, APressPicksTheNearestMarkerOnlyWithinItsSquare)
{
    const CHMIPoint c = Centre(2);
    struct Case {
        int dx, dy, picked;
    };
    // The square reaches 13 pixels each way and 14 misses. The corner (-13, -13) still counts,
    // although it is about 18 pixels away in a straight line. The table ends on a miss, which the
    // Drag check below relies on.
    for (const Case k : {Case{13, 0, 2}, Case{14, 0, -1}, Case{-13, -13, 2}, Case{0, 13, 2}, Case{-14, 0, -1},
                         Case{0, 14, -1}})
        EXPECT_EQ(graph->Press(CHMIPoint(c.x + k.dx, c.y + k.dy)), k.picked) << k.dx << "," << k.dy;
    EXPECT_EQ(graph->Drag(CHMIPoint(10, 10)), 0) << "nothing picked, nothing written";
    EXPECT_TRUE(sent.empty());

    Set(kTargetChCh, 0, kChPrmEqBandFreq, 2000, 1);  // LO-MID onto HI-MID
    Ticks(4);
    // The markers coincide only if both bands also have the same gain, so this is checked before
    // the tie is tried.
    ASSERT_EQ(graph->GetMarker(1), graph->GetMarker(2)) << Get(kTargetChCh, 0, kChPrmEqBandFreq, 1);
    EXPECT_EQ(graph->Press(Centre(2)), 1) << "equal distances: the lower band";
}

TEST_F(EqGraph, AMouseDragWritesGainThenFrequencyClamped)
{
    const CHMIPoint c = Centre(2);
    MouseDrag(CHMIPoint(c.x + 2, c.y + 1), CHMIPoint(c.x + 22, -30));
    // Row 0 is 60 rows above the zero row, and 60 / 3 gives the 20 dB.
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandGain, 2), 150) << "+20 dB at the top row, clamped to +15.0 dB";
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, Band(kChPrmEqBandGain, 2)) << "gain first, sent to the console";
    EXPECT_EQ(sent[1].first, Band(kChPrmEqBandFreq, 2));
    const int hz = Get(kTargetChCh, 0, kChPrmEqBandFreq, 2);
    EXPECT_GT(hz, 2000);
    EXPECT_LT(hz, 3000);
    // 15 dB times 3 rows is 45, so the marker stops at row 15 although the pointer left the graph
    // at the top.
    EXPECT_EQ(Centre(2).y, 60 - 45) << "the marker follows the stored +15 dB";

    // Ending on row 60, the zero row, brings the gain back from 150 to 0.
    MouseDrag(Centre(2), CHMIPoint(graph->GetSize().x + 40, 60));
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandFreq, 2), 20000) << "the column past the last, clamped";
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandGain, 2), 0);
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandQ, 2), 300) << "Q is never changed";
    EXPECT_EQ(graph->GetPickedBand(), -1) << "released";
}

TEST_F(EqGraph, ARefusingLockWritesNothing)
{
    SetUser(projtest::UserId(kUserPrmInputSections, 6), 0);
    sent.clear();
    const CHMIPoint c = Centre(0);
    // Unlocked, this drag would change both values: row 10 is 50 rows above zero, more than +15
    // dB.
    MouseDrag(c, CHMIPoint(c.x + 30, 10));
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandFreq, 0), 100);
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandGain, 0), 0);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
