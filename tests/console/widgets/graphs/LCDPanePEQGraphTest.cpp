// The parametric EQ panes: type mapping, grid positions, which bands add to
// the curve, redraw requests, and dragging a marker.
#include "console/widgets/graphs/LCDPanePEQGraph.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/runtime/Periodical.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"

namespace {

// The screen's side: eight band records, and the records stored back.
template <class Pane>
class FakeScreenPane : public Pane {
public:
    FakeScreenPane() : Pane(nullptr, CHMIPoint(0, 0)) {}
    void GetBand(int band, SPEQBandRecord& record) override { record = bands[band]; }
    // Keeps the record, so a following drag starts from it, and notes the band number. The length
    // of stored is then the number of writes.
    void SetBand(int band, const SPEQBandRecord& record) override
    {
        bands[band] = record;
        stored.push_back(band);
    }
    SPEQBandRecord bands[8];
    std::vector<int> stored;
};

// A lock that refuses and counts the refusals shown.
class RefusingLock : public CHMICtrlLock {
public:
    // Always refuses, so a drag has to stop before it stores anything.
    bool IsLocked() const override { return true; }
    void ShowLocked() override { ++shown; }
    int shown = 0;
};

SPEQBandRecord Band(int type, int hz, double db, bool active = true)
{
    // Q is not set and keeps the record's default.
    SPEQBandRecord r;
    r.type = type;
    r.active = active;
    r.prm.SetFreq(CQ15(hz));
    r.prm.SetGain(CQ15(db));
    return r;
}

TEST(PEQGraph, RecordTypesMapToCalculators)
{
    // The index is the record type. Type 9 and numbers outside the table, below or above, give the
    // flat calculator, so a bad record cannot select a filter.
    const int expected[] = {kEQCalcPKG2, kEQCalcLSV1, kEQCalcHSV1, kEQCalcLPF1, kEQCalcHPF1,
                            kEQCalcLPF2, kEQCalcHPF2, kEQCalcBPF2, kEQCalcBRF2, kEQCalcFlat};
    for (int type = 0; type < 10; ++type) EXPECT_EQ(PEQTypeToCalcType(type), expected[type]) << type;
    EXPECT_EQ(PEQTypeToCalcType(-1), kEQCalcFlat);
    EXPECT_EQ(PEQTypeToCalcType(200), kEQCalcFlat);
}

TEST(PEQGraph, GridLinesSitAtTheDecades)
{
    FakeScreenPane<CLCDPanePEQGraphL> large;
    const std::vector<int> l(large.GetVLines(), large.GetVLines() + CLCDPanePEQGraphL::kVLines);
    // A decade is 200 pixels wide and 20 Hz sits at column 7. 100 Hz is 0.699 decades higher,
    // about 140 pixels, hence 147; 20 kHz is three decades up, at 607.
    EXPECT_EQ(l, (std::vector<int>{7, 87, 147, 207, 287, 347, 407, 487, 547, 607}));
    EXPECT_EQ(large.GetHalf(), 80);
    // 80 rows for 20 dB make 4 pixels a dB.
    EXPECT_DOUBLE_EQ(large.GetScale(), 4.0);

    FakeScreenPane<CLCDPanePEQGraphS> small;
    const std::vector<int> s(small.GetVLines(), small.GetVLines() + CLCDPanePEQGraphS::kVLines);
    // Here a decade is 90 pixels and the lines run from 50 Hz to 10 kHz: 50 Hz is 0.398 decades
    // above 20 Hz, so column 36, and each doubling adds about 27.
    EXPECT_EQ(s, (std::vector<int>{36, 63, 90, 125, 152, 179, 215, 242}));
    EXPECT_EQ(small.GetSize(), CHMIPoint(269, 39));

    FakeScreenPane<CLCDPanePEQGraphM> medium;
    EXPECT_EQ(medium.GetSize(), CHMIPoint(617, 41));
    // The medium pane shares the large one's frequency axis; only its height differs, with 20 rows
    // for 20 dB.
    EXPECT_EQ(medium.GetVLines()[9], 607);
    EXPECT_EQ(medium.GetHalf(), 20);
}

TEST(PEQGraph, OnlyActiveFilteringBandsAddToTheCurve)
{
    FakeScreenPane<CLCDPanePEQGraphL> pane;
    pane.bands[0] = Band(0, 1000, 12, false);  // inactive
    pane.bands[1] = Band(9, 1000, 12);         // THRU
    pane.bands[2] = Band(15, 1000, 12);        // beyond the types
    pane.UpdateBands();
    pane.DrawCurve();
    CHMIOffScreen1& image = pane.GetCurveImage();
    // A step of 7 visits each bit position within a byte and ends exactly on the last column, 616.
    for (int x = 0; x < 617; x += 7) {
        ASSERT_TRUE(EQCurveImageBit(image, x, 80)) << x;
        ASSERT_FALSE(EQCurveImageBit(image, x, 79)) << x;
        ASSERT_FALSE(EQCurveImageBit(image, x, 81)) << x;
    }

    pane.bands[0].active = true;
    EXPECT_TRUE(pane.UpdateBands());
    pane.DrawCurve();
    // The marker's centre gives the column of 1 kHz, where the peak is highest.
    const int x = pane.GetMarkerRect(0).left + 3;
    // 12 dB is 48 rows, so the top is near row 32. The rows on either side are tested and row 32
    // itself is left open to rounding. If band 1 or 2 were added as well, the curve would be
    // higher and light row 31.
    EXPECT_TRUE(EQCurveImageBit(image, x, 80 - 47)) << "+12 dB at 4 pixels a dB";
    EXPECT_FALSE(EQCurveImageBit(image, x, 80 - 49));
}

TEST(PEQGraph, UpdateAndRedrawAsksForARedrawOnlyAfterAChange)
{
    FakeScreenPane<CLCDPanePEQGraphS> pane;
    pane.bands[3] = Band(1, 200, -6);
    pane.Draw();  // reads the bands and draws at once
    EXPECT_FALSE(pane.GetDelay().IsPending());
    pane.UpdateAndRedraw();
    EXPECT_FALSE(pane.GetDelay().IsPending()) << "nothing changed";
    // UpdateAndRedraw compares with the values taken over by the first draw, so this change of 2
    // dB is what starts the delay.
    pane.bands[3].prm.SetGain(CQ15(-8));
    pane.UpdateAndRedraw();
    EXPECT_TRUE(pane.GetDelay().IsPending());
}

class PEQDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        pane.bands[4] = Band(0, 1000, 0);
        pane.bands[5] = Band(7, 100, 0, false);  // markers show inactive bands too
        pane.UpdateBands();
    }
    CHMIPoint Centre(int band)
    {
        const CHMIRect r = pane.GetMarkerRect(band);
        return CHMIPoint(r.left + 3, r.top + 3);
    }
    FakeScreenPane<CLCDPanePEQGraphL> pane;
};

TEST_F(PEQDrag, FarLeftIsTwentyHertzAndTheTopTwentyDecibels)
{
    const CHMIPoint c = Centre(4);
    // The press is off centre by (1, -2); the later drag back adds the same offset, so the
    // marker's centre and not the pointer sets the values.
    pane.BeginDrag(CHMIPoint(c.x + 1, c.y - 2));
    ASSERT_EQ(pane.GetPickedBand(), 4);
    // The point is outside the pane on both axes, so frequency and gain have to be limited before
    // the record is stored.
    EXPECT_EQ(pane.Drag(CHMIPoint(-50, -50)), 1);
    EXPECT_EQ(pane.bands[4].prm.mFreq, CQ15(20)) << "the axis starts at 18.4 Hz";
    EXPECT_EQ(pane.bands[4].prm.mGain, CQ15(20));
    EXPECT_EQ(pane.bands[4].type, 0) << "the rest of the record is kept";

    // 40 pixels below the 0 dB row: -10 dB.
    pane.Drag(CHMIPoint(c.x + 1, 80 + 40 - 2));
    // 40 rows at 4 pixels a dB are 10 dB.
    EXPECT_EQ(pane.bands[4].prm.mGain, CQ15(-10));
    // One column is 1/200 of a decade, a factor of 1.0116, so the frequency may be off by about
    // 1.2 percent after the trip through a whole column.
    EXPECT_NEAR(pane.bands[4].prm.mFreq.ToDouble(), 1000.0, 1000.0 * 0.012) << "back over its column";
    // Each Drag stores the band once; BeginDrag stores nothing.
    EXPECT_EQ(pane.stored, (std::vector<int>{4, 4}));
}

TEST_F(PEQDrag, APressBeyondTenPixelsPicksNothing)
{
    const CHMIPoint c = Centre(5);
    // 3 pixels to the marker's left edge and 11 beyond it, just past the pick distance. Band 5 is
    // inactive, yet the press at 10 pixels further down picks it.
    pane.BeginDrag(CHMIPoint(c.x - 3 - 11, c.y));
    EXPECT_EQ(pane.GetPickedBand(), -1);
    EXPECT_EQ(pane.Drag(CHMIPoint(300, 10)), 1) << "no band: handled, nothing changes";
    EXPECT_TRUE(pane.stored.empty());
    pane.BeginDrag(CHMIPoint(c.x - 3 - 10, c.y));
    EXPECT_EQ(pane.GetPickedBand(), 5);
}

TEST_F(PEQDrag, ARefusingLockChangesNothing)
{
    RefusingLock lock;
    pane.SetLock(&lock);
    const CHMIPoint c = Centre(4);
    pane.BeginDrag(c);
    // The target point would change both frequency and gain if the lock let it through. A refusal
    // returns 0, unlike a drag with no band picked, which returns 1.
    EXPECT_EQ(pane.Drag(CHMIPoint(0, 0)), 0);
    EXPECT_TRUE(pane.stored.empty());
    EXPECT_EQ(lock.shown, 1);
}

}  // namespace
