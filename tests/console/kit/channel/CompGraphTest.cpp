// The compressor and limiter transfer curves on the popups' 159 x 159 graph:
// the curve constants, the make-up of auto gain, the points the path runs
// through, the knee cut at 0 dB, the clipped gain, the limiter's own shape,
// and a sheet of curves looked at by a person.
#include "console/kit/channel/ChEditCompGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "support/GraphTestSupport.h"
#include "support/golden.h"

namespace {

constexpr int kSize = 159;

struct Comp {
    int threshold, ratio, knee, gain, autoGain;
};

// Stores the values (in the calculator's order, from index `first`),
// computes the curve and draws it into the image.
void DrawValues(CChEditGraphPrms& prms, CHMIOffScreen1& image, int first, const Comp& c)
{
    int index = first;
    for (int v : {c.threshold, c.ratio, c.knee, c.gain, c.autoGain}) prms.SetValue(index++, v);
    prms.Compute();
    image.Device().Clear();
    image.SetForeColor(1);
    prms.DrawCurve(image);
}
void Draw(CChEditGraphPrmsComp& prms, CHMIOffScreen1& image, const Comp& c)
{
    DrawValues(prms, image, 0, c);
}
void DrawLmt(CChEditGraphPrmsLmt& prms, CHMIOffScreen1& image, int type, const Comp& c)
{
    prms.SetValue(CChEditGraphPrmsLmt::kType, type);
    DrawValues(prms, image, CChEditGraphPrmsLmt::kThreshold, c);
}

std::vector<int> SetRows(CHMIOffScreen1& image, int x)
{
    return graphtest::CurveRows(image, x);
}

bool Lit(CHMIOffScreen1& image, double x, double y)
{
    const CHMIPoint p = CChEditGraphPrms::ToPoint(image, x, y);
    return p.x >= 0 && p.x < kSize && p.y >= 0 && p.y < kSize && EQCurveImageBit(image, p.x, p.y);
}

// The same, a row up or down allowed (a line's rounding between vertices).
bool LitNear(CHMIOffScreen1& image, double x, double y)
{
    const CHMIPoint p = CChEditGraphPrms::ToPoint(image, x, y);
    for (int dy = -1; dy <= 1; ++dy)
        if (p.x >= 0 && p.x < kSize && p.y + dy >= 0 && p.y + dy < kSize && EQCurveImageBit(image, p.x, p.y + dy))
            return true;
    return false;
}

TEST(CompGraph, ConstantsAndTheCornersOfThePath)
{
    struct Case {
        Comp comp;
        double t, s, k, makeUp;
        double corners[2][2];  // the knee's end and the 0 dB end of the path
    };
    static const Case kCases[] = {
        // -8.0 dB, 2.50:1, hard: 0 dB in comes out at -4.8 dB.
        {{-80, 7, 0, 0, 0}, 5.0 / 6, 0.4, 0, 0, {{5.0 / 6, 5.0 / 6}, {1.0, 0.9}}},
        // The same with auto gain: 0.9 is not below 0.875, no make-up.
        {{-80, 7, 0, 0, 1}, 5.0 / 6, 0.4, 0, 0, {{5.0 / 6, 5.0 / 6}, {1.0, 0.9}}},
        // -24.0 dB, 4.00:1, auto gain: +12 dB make-up, 0 dB in at -6 dB out.
        {{-240, 9, 0, 0, 1}, 0.5, 0.25, 0, 0.25, {{0.5, 0.75}, {1.0, 0.875}}},
        // Infinite ratio: flat from the threshold on.
        {{-120, 13, 0, 0, 0}, 0.75, 0, 0, 0, {{0.75, 0.75}, {1.0, 0.75}}},
        // Knee SOFT9 is 12 dB either side of the threshold.
        {{-240, 7, 9, 0, 0}, 0.5, 0.4, 0.25, 0, {{0.75, 0.6}, {1.0, 0.7}}},
        // Gain -6.0 dB without auto gain moves the whole curve down.
        {{-240, 13, 0, -60, 0}, 0.5, 0, 0, -0.125, {{0.5, 0.375}, {1.0, 0.375}}},
    };
    CChEditGraphPrmsComp prms;
    CHMIOffScreen1 image(CHMIPoint(kSize, kSize));
    for (const Case& c : kCases) {
        Draw(prms, image, c.comp);
        const SCompCurve& curve = prms.GetCurve();
        const std::string what = "threshold " + std::to_string(c.comp.threshold) + " ratio " +
                                 std::to_string(c.comp.ratio) + " auto " + std::to_string(c.comp.autoGain);
        EXPECT_NEAR(curve.t, c.t, 1e-9) << what;
        EXPECT_NEAR(curve.s, c.s, 1e-9) << what;
        EXPECT_NEAR(curve.k, c.k, 1e-9) << what;
        EXPECT_NEAR(curve.MakeUp(c.comp.autoGain != 0), c.makeUp, 1e-9) << what;
        for (const auto& p : c.corners) EXPECT_TRUE(Lit(image, p[0], p[1])) << what << " at " << p[0] << "," << p[1];
        // Below the knee: slope 1 from the make-up.
        const double x = (c.t - c.k) / 2;
        if (x + c.makeUp > 0) {
            EXPECT_TRUE(LitNear(image, x, x + c.makeUp)) << what;
        }
    }
}

TEST(CompGraph, FlatAboveTheThresholdWithAnInfiniteRatio)
{
    CChEditGraphPrmsComp prms;
    CHMIOffScreen1 image(CHMIPoint(kSize, kSize));
    Draw(prms, image, {-240, 13, 0, 0, 0});
    const int row = CChEditGraphPrms::ToPoint(image, 0.5, 0.5).y;
    for (int x = CChEditGraphPrms::ToPoint(image, 0.5, 0).x + 1; x < kSize; ++x)
        EXPECT_EQ(SetRows(image, x), std::vector<int>{row}) << x;
}

TEST(CompGraph, AKneeRunningPastZeroDecibelsStopsAtTheRightEdge)
{
    CChEditGraphPrmsComp prms;
    CHMIOffScreen1 image(CHMIPoint(kSize, kSize));
    Draw(prms, image, {0, 7, 9, 0, 0});
    // The knee starts at x = 0.75; its last drawn point lies just past x = 1,
    // below the top: the closing segments (to (1, 1)) are not drawn.
    const std::vector<int> edge = SetRows(image, kSize - 1);
    ASSERT_FALSE(edge.empty());
    EXPECT_GT(edge.front(), 3) << "no segment back to the top right corner";
    EXPECT_TRUE(Lit(image, 0.5, 0.5)) << "unity below the knee";
}

TEST(CompGraph, AGainAboveTheTopIsClipped)
{
    CChEditGraphPrmsComp prms;
    CHMIOffScreen1 image(CHMIPoint(kSize, kSize));
    Draw(prms, image, {-80, 7, 0, 400, 0});
    EXPECT_NEAR(prms.GetCurve().g, 400 / 480.0, 1e-9);
    EXPECT_TRUE(LitNear(image, 0.05, 400 / 480.0 + 0.05));
    // Beyond x = 1/6 the curve lies above the graph: nothing inside it.
    for (int x = 30; x < kSize; ++x) EXPECT_TRUE(SetRows(image, x).empty()) << x;
}

TEST(CompGraph, TheLimiterTypesDrawTheirOwnShapes)
{
    CChEditGraphPrmsLmt prms;
    CChEditGraphPrmsComp comp;
    CHMIOffScreen1 image(CHMIPoint(kSize, kSize)), reference(CHMIPoint(kSize, kSize));

    // Limiter, -12.0 dB, hard: (0, 0) to (0.75, 0.75) to (1, 0.75); ratio,
    // gain and auto gain of the compressor play no part.
    DrawLmt(prms, image, kLmtTypeLimiter, {-120, 7, 0, 60, 1});
    const int row = CChEditGraphPrms::ToPoint(image, 0.75, 0.75).y;
    EXPECT_TRUE(LitNear(image, 0.25, 0.25));
    EXPECT_TRUE(Lit(image, 0.75, 0.75));
    for (int x = CChEditGraphPrms::ToPoint(image, 0.75, 0).x + 1; x < kSize; ++x)
        EXPECT_EQ(SetRows(image, x), std::vector<int>{row}) << x;

    // Compressor type: the compressor's curve, auto gain included.
    const Comp c{-240, 9, 2, 0, 1};
    DrawLmt(prms, image, kLmtTypeComp, c);
    Draw(comp, reference, c);
    for (int x = 0; x < kSize; ++x) EXPECT_EQ(SetRows(image, x), SetRows(reference, x)) << x;

    // Any other type: nothing.
    DrawLmt(prms, image, 2, c);
    for (int x = 0; x < kSize; ++x) EXPECT_TRUE(SetRows(image, x).empty()) << x;
}

TEST(CompGraph, Curves)
{
    // Compressor: 2.50:1 at -8 dB; 4:1 at -24 dB with auto gain; infinite
    // ratio; SOFT9 at 0 dB; +40 dB gain.  Limiter: -12 dB hard; the fresh
    // limiter (0 dB, knee 2).
    static constexpr Comp kComp[] = {
        {-80, 7, 0, 0, 0}, {-240, 9, 4, 0, 1}, {-240, 13, 0, 0, 0}, {0, 7, 9, 0, 0}, {-80, 7, 0, 400, 0},
    };
    static constexpr Comp kLmt[] = {{-120, 13, 0, 0, 0}, {0, 13, 2, 0, 0}};
    constexpr int n = 7;
    graphtest::CurveSheet sheet(kSize, n);
    CChEditGraphPrmsComp comp;
    CChEditGraphPrmsLmt lmt;
    CHMIOffScreen1 image(CHMIPoint(kSize, kSize));
    for (int i = 0; i < n; ++i) {
        if (i < 5)
            Draw(comp, image, kComp[i]);
        else
            DrawLmt(lmt, image, kLmtTypeLimiter, kLmt[i - 5]);
        sheet.Put(i, image);
    }
    EXPECT_TRUE(test::MatchesGolden(sheet.image, "screens/channel/comp_curves"));
}

}  // namespace
