// The response calculators, the conversions, the frequency axis, the band
// limits and the band curve cache.
#include "console/widgets/graphs/EQGraphCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/CaseName.h"

namespace {

// dB values are compared to four decimals.
constexpr double kTol = 0.00005;

// One point on a response curve: the gain in dB, the ratio of the frequency to the band's own, the
// Q, and the dB value expected there.
struct ResponseRow {
    const char* name;
    int type;
    double gain;
    double r;  // NAN: the raw ratio below
    int32_t rawR;
    double q;
    double db;
};

// Ratios given raw where the double would not say exactly which fixed-point
// number is meant.
const ResponseRow kResponses[] = {
    {"flat reads 0 at any ratio", kEQCalcFlat, 12, 3.0, 0, 2, 0},
    {"LPF1 at the corner", kEQCalcLPF1, 0, 1.0, 0, 2, -2.9885},
    {"HPF1 at the corner", kEQCalcHPF1, 0, 1.0, 0, 2, -2.9885},
    {"LPF1 far above the ratio limit stays finite", kEQCalcLPF1, 0, 30000.0, 0, 2, -48.1584},
    {"LPF2 Q2 at the corner", kEQCalcLPF2, 0, 1.0, 0, 2, 6.0075},
    {"LPF2 above 100 is gain minus 80", kEQCalcLPF2, 5, 200.0, 0, 7, 5 - 80},
    {"LPF2 Q2 at 20", kEQCalcLPF2, 0, 20.0, 0, 2, -52.0249},
    {"HPF2 Q2 at the corner", kEQCalcHPF2, 0, 1.0, 0, 2, 6.0075},
    {"PKG2 boost at the centre", kEQCalcPKG2, 12, 1.0, 0, 2, 11.9756},
    {"PKG2 cut at the centre", kEQCalcPKG2, -12, 1.0, 0, 2, -11.9756},
    {"PKG2 boost an octave above", kEQCalcPKG2, 12, 2.0, 0, 2, 3.9375},
    {"PKG2 far away is flat", kEQCalcPKG2, 12, 0.001, 0, 2, 0},
    {"LSV1 far below the corner", kEQCalcLSV1, 12, 1.0 / 1024, 0, 2, 11.9756},
    {"LSV1 at the corner", kEQCalcLSV1, 12, 1.0, 0, 2, 10.3019},
    {"LSV1 cut mirrors the boost", kEQCalcLSV1, -12, 1.0, 0, 2, -10.3019},
    {"HSV1 far above the corner", kEQCalcHSV1, 12, 1000.0, 0, 2, 11.9756},
    {"HSV1 at the corner", kEQCalcHSV1, 12, 1.0, 0, 2, 10.3019},
    {"HSV1 at ratio 0 is flat", kEQCalcHSV1, 12, 0.0, 0, 2, 0},
    {"HSV1 where the square of the ratio would wrap", kEQCalcHSV1, 12, NAN, 11863284, 2, 11.9756},
    {"BPF2 Q2 peak", kEQCalcBPF2, 0, 1.0, 0, 2, 6.0075},
    {"BPF2 Q0 5 peak", kEQCalcBPF2, 0, 1.0, 0, 0.5, -6.0075},
    {"BPF2 at ratio 0 is the peak", kEQCalcBPF2, 0, 0.0, 0, 2, 6.0075},
    {"BRF2 exactly at the centre", kEQCalcBRF2, 3, 1.0, 0, 2, 3 - 40},
    {"BRF2 Q2 at 1 1", kEQCalcBRF2, 0, NAN, 36044, 2, -8.9531},
};

class EQGraphResponse : public ::testing::TestWithParam<ResponseRow> {};

TEST_P(EQGraphResponse, MatchesTheFixedPointResult)
{
    const ResponseRow& row = GetParam();
    // CQ15 has 15 fraction bits, so raw 36044 is 36044 / 32768, just under 1.1. Raw 11863284 is
    // about 362.04, whose square is about 131072, or 2^32 in raw form: the point where 32 bits run
    // over.
    const CQ15 r = std::isnan(row.r) ? CQ15::FromRaw(row.rawR) : CQ15(row.r);
    const CQ15 db = GetEQGraphCalc(row.type)->CalcResponse(CQ15(row.gain), r, CQ15(row.q));
    EXPECT_NEAR(db.ToDouble(), row.db, kTol);
}

INSTANTIATE_TEST_SUITE_P(Calculators, EQGraphResponse, ::testing::ValuesIn(kResponses), test::RowName());

TEST(EQGraphConversions, PowerToDBAndAmplitude)
{
    struct Row {
        double x;
        double db;
    };
    // Ratios below 1 and negative ones read 0 dB. For 2.0 the expected value is 2.9885 and not the
    // exact 3.0103, so these numbers record the calculation's own results.
    for (const Row& row : {Row{1.0, 0}, Row{2.0, 2.9885}, Row{100.0, 20}, Row{0.5, 0}, Row{-3.0, 0}}) {
        EXPECT_NEAR(PowerToDB(CQ15(row.x)).ToDouble(), row.db, kTol) << row.x;
        EXPECT_NEAR(PowerToDB(row.x).ToDouble(), row.db, kTol) << row.x;
    }
    // The double form takes ratios beyond the fixed-point range, 10 dB a decade.
    EXPECT_NEAR(PowerToDB(2e9).ToDouble(), 92.9885, kTol);
    EXPECT_EQ(PowerToDB(std::nan("")).Raw(), 0);

    // The tables' ends, and six-decimal rounding before the truncation.
    EXPECT_EQ(EQGraphDBTableEntry(0).Raw(), 0);
    EXPECT_EQ(EQGraphDBTableEntry(500), CQ15(10));
    EXPECT_EQ(EQGraphAmpTableEntry(0), CQ15(1));
    EXPECT_EQ(EQGraphAmpTableEntry(40), CQ15(10));
    // Entry i stands for i / 2 dB: entry 20 is 10 dB, and 10^(10 / 20) = 3.162278.
    EXPECT_EQ(EQGraphAmpTableEntry(20), CQ15(3.162278));

    // Half-decibel steps, gains limited to 20 dB either way.
    EXPECT_EQ(DBToAmplitude(CQ15(-12)), EQGraphAmpTableEntry(24));
    // 6.9 dB is 13.8 half-decibel steps, and the fraction is dropped, giving entry 13. The line
    // above shows that a cut uses the entry of its magnitude: -12 dB reads entry 24.
    EXPECT_EQ(DBToAmplitude(CQ15(6.9)), EQGraphAmpTableEntry(13));
    // 45 dB is held at 20 dB, which is entry 40, the last one checked above.
    EXPECT_EQ(DBToAmplitude(CQ15(45)), CQ15(10));
}

TEST(EQGraphCalcTable, TypesOutsideTheTableAreFlat)
{
    // The pointers themselves are compared: an unknown type gets the very calculator used for
    // flat, and never null.
    for (int type : {-1, 10, 12, 255}) EXPECT_EQ(GetEQGraphCalc(type), GetEQGraphCalc(kEQCalcFlat)) << type;
    EXPECT_NE(GetEQGraphCalc(kEQCalcPKG2), GetEQGraphCalc(kEQCalcFlat));
    EXPECT_TRUE(IsEQTypeWithGain(2) && !IsEQTypeWithGain(3));
    EXPECT_TRUE(IsEQTypeWithQ(0) && IsEQTypeWithQ(4) && !IsEQTypeWithQ(1));
}

TEST(EQGraphBandPrm, SettersKeepTheLimits)
{
    CEQGraphBandPrm prm;
    EXPECT_EQ(prm.mFreq, CQ15(20));
    EXPECT_EQ(prm.mQ, CQ15(2));
    prm.SetQ(CQ15(0.05));
    // The lower limit is 0.1, and 0.1 * 32768 = 3276.8 is cut to 3276.
    EXPECT_EQ(prm.mQ.Raw(), 3276);
    prm.SetQ(CQ15(25));
    EXPECT_EQ(prm.mQ, CQ15(20));
    prm.SetFreq(CQ15(25000));
    EXPECT_EQ(prm.mFreq, CQ15(20000));
    prm.SetFreq(CQ15(3));
    EXPECT_EQ(prm.mFreq, CQ15(20));
    prm.SetGain(CQ15(-30));
    EXPECT_EQ(prm.mGain, CQ15(-20));
    // A value inside the limits passes through unchanged.
    prm.SetGain(CQ15(4.5));
    EXPECT_EQ(prm.mGain, CQ15(4.5));
}

TEST(EQGraphRatioTable, RunsFromOneOverSpanToSpan)
{
    // 100 columns give 200 entries, twice the width, so a band anywhere on the axis finds a ratio
    // for each column. The axis runs from 20 to 20000 Hz, hence the ratios from 1/1000 to 1000.
    CEQGraphRatioTable table(100);
    ASSERT_EQ(table.GetCount(), 100);
    EXPECT_NEAR(table.GetRatio(0).ToDouble(), 0.001, 1e-4);
    EXPECT_NEAR(table.GetRatio(199).ToDouble(), 1000.0, 1e-3);
    // An index past the end repeats the last entry.
    EXPECT_EQ(table.GetRatio(200), table.GetRatio(199));
    for (int i = 1; i < 200; ++i) ASSERT_GT(table.GetRatio(i), table.GetRatio(i - 1)) << i;

    // A band at the lowest frequency starts at the middle (column 0 is its
    // frequency); at the highest, at the first entry.
    EXPECT_EQ(table.FindStart(CQ15(20)), 100);
    // The band's own column is the count minus the start: 100 - 1 = 99, the last column, just as
    // 100 - 100 = 0 is the first.
    EXPECT_EQ(table.FindStart(CQ15(20000)), 1);
    // A frequency above the axis stops at entry 0 and does not go negative.
    EXPECT_EQ(table.FindStart(CQ15(30000)), 0);

    // With no columns there are no entries, and both lookups answer 0. A negative count is taken
    // as 0 as well.
    table.SetCount(0);
    EXPECT_EQ(table.GetRatio(0).Raw(), 0);
    EXPECT_EQ(table.FindStart(CQ15(1000)), 0);
    table.SetCount(-4);
    EXPECT_EQ(table.GetCount(), 0);

    CEQGraphRatioTable wide(18.4, 22200.0);
    EXPECT_EQ(wide.GetCount(), 0);
    // An axis wider than the band limits puts 20 Hz and 20000 Hz inside the graph, at columns 7
    // and 607 of 617.
    wide.SetCount(617);
    EXPECT_EQ(617 - wide.FindStart(CQ15(20)), 7);
    EXPECT_EQ(617 - wide.FindStart(CQ15(20000)), 607);
}

TEST(EQGraphBandCurve, RecalculatesOnlyAfterAChange)
{
    CEQGraphRatioTable table(64);
    // The curve works on the table it is given and keeps no copy, so the table must outlive it.
    // The count changes at the end of this test rely on that.
    CEQGraphBandCurve curve(&table);
    // A new curve has nothing calculated yet; the first GetValue does the work and clears the
    // flag.
    EXPECT_TRUE(curve.IsDirty());
    EXPECT_EQ(curve.GetValue(10).Raw(), 0) << "flat at first";
    EXPECT_FALSE(curve.IsDirty());

    curve.SetFilterType(kEQCalcPKG2);
    CEQGraphBandPrm prm;
    prm.SetFreq(CQ15(1000));
    prm.SetGain(CQ15(12));
    curve.SetPrm(prm);
    ASSERT_TRUE(curve.IsDirty());
    // Finds the first column with the highest value. One column of tolerance is allowed below,
    // because the band's frequency rarely falls exactly on a column.
    int peak = 0;
    for (int x = 0; x < 64; ++x)
        if (curve.GetValue(x) > curve.GetValue(peak)) peak = x;
    EXPECT_NEAR(peak, 64 - table.FindStart(CQ15(1000)), 1) << "the peak sits at the band's column";
    EXPECT_GT(curve.GetValue(peak).ToDouble(), 11.0);

    curve.SetPrm(prm);
    curve.SetFilterType(kEQCalcPKG2);
    EXPECT_FALSE(curve.IsDirty()) << "the same values and calculator change nothing";
    // Passing the same pointer still marks the curve dirty, unlike the same parameters or filter
    // type.
    curve.SetRatioTable(&table);
    EXPECT_TRUE(curve.IsDirty()) << "a table may have been rebuilt";

    curve.SetFilterType(12);
    EXPECT_EQ(curve.GetCalc(), GetEQGraphCalc(kEQCalcFlat));
    for (int x = 0; x < 64; ++x) ASSERT_EQ(curve.GetValue(x).Raw(), 0) << x;

    curve.SetFilterType(kEQCalcPKG2);
    // The count changes without a word to the curve, so GetValue has to notice the new size by
    // itself. The old peak column no longer exists then and must read 0 dB.
    table.SetCount(0);
    EXPECT_EQ(curve.GetValue(peak).Raw(), 0) << "a table of no columns reads 0 dB";
    table.SetCount(32);
    EXPECT_GT(curve.GetValue(32 - table.FindStart(CQ15(1000))).ToDouble(), 11.0) << "follows the new count";
    // A curve without a ratio table also reads 0 dB.
    CEQGraphBandCurve none;
    EXPECT_EQ(none.GetValue(0).Raw(), 0);
}

}  // namespace
