// The gate's transfer curve: the three shapes on the popup's 159 x 159
// graph (one-bit pictures looked at by a person), the limited knee and the
// infinite ratio.
#include "console/kit/channel/ChEditGateGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "support/GraphTestSupport.h"
#include "support/golden.h"

namespace {

constexpr int kGateSize = 159;

struct Curve {
    int type, threshold, ratio, range, knee;
};

void Draw(CChEditGraphPrmsGate& prms, CHMIOffScreen1& image, const Curve& c)
{
    prms.SetValue(CChEditGraphPrmsGate::kType, c.type);
    prms.SetValue(CChEditGraphPrmsGate::kThreshold, c.threshold);
    prms.SetValue(CChEditGraphPrmsGate::kRatio, c.ratio);
    prms.SetValue(CChEditGraphPrmsGate::kRange, c.range);
    prms.SetValue(CChEditGraphPrmsGate::kKnee, c.knee);
    prms.Compute();
    image.Device().Clear();
    image.SetForeColor(1);
    prms.DrawCurve(image);
}

std::vector<int> GateSetRows(CHMIOffScreen1& image, int x) { return graphtest::CurveRows(image, x); }

TEST(GateGraph, CurvesOfTheThreeTypes)
{
    // GATE with the deepest range, DUCKING, EXPANDER (knee 2), EXPANDER with
    // an infinite ratio, EXPANDER at 0 dB with the widest knee, an unknown type.
    static constexpr Curve kCurves[] = {
        {kGateTypeGate, -500, 6, -32768, 2},     {kGateTypeDucking, -240, 6, -200, 2},
        {kGateTypeExpander, -240, 6, -200, 2},   {kGateTypeExpander, -240, 13, -200, 0},
        {kGateTypeExpander, 0, 6, -200, 9},      {3, -240, 6, -200, 2},
    };
    constexpr int n = sizeof(kCurves) / sizeof(kCurves[0]);
    graphtest::CurveSheet sheet(kGateSize, n);
    CChEditGraphPrmsGate prms;
    CHMIOffScreen1 image(CHMIPoint(kGateSize, kGateSize));
    for (int i = 0; i < n; ++i) {
        Draw(prms, image, kCurves[i]);
        sheet.Put(i, image);
    }
    EXPECT_TRUE(test::MatchesGolden(sheet.image, "screens/channel/gate_curves"));
}

TEST(GateGraph, ShapesAtTheThreshold)
{
    CChEditGraphPrmsGate prms;
    CHMIOffScreen1 image(CHMIPoint(kGateSize, kGateSize));

    // GATE, threshold -48 dB, range at its minimum: the step at the
    // threshold runs from the unity line to the bottom edge.
    Draw(prms, image, {kGateTypeGate, -480, 6, -32768, 0});
    const int tx = CChEditGraphPrms::ToPoint(image, prms.GetThreshold(), 0).x;
    const std::vector<int> step = GateSetRows(image, tx);
    ASSERT_FALSE(step.empty());
    EXPECT_EQ(step.back(), kGateSize - 1);
    EXPECT_EQ(step.front(), CChEditGraphPrms::ToPoint(image, 0.5, 0.5).y);
    EXPECT_EQ(static_cast<int>(step.size()), step.back() - step.front() + 1);
    // Nothing below the threshold stays inside the graph.
    EXPECT_TRUE(GateSetRows(image, tx - 10).empty());

    // EXPANDER with an infinite ratio: vertical below the threshold.
    Draw(prms, image, {kGateTypeExpander, -480, 13, 0, 0});
    EXPECT_EQ(prms.GetSlope(), 0.0);
    const std::vector<int> drop = GateSetRows(image, tx);
    ASSERT_FALSE(drop.empty());
    EXPECT_EQ(drop.back(), kGateSize - 1);
    EXPECT_TRUE(GateSetRows(image, tx - 2).empty());

    // EXPANDER at 0 dB with knee SOFT9: the knee is cut to the top edge
    // (K = 1 - T = 0) and the line is straight.
    Draw(prms, image, {kGateTypeExpander, 0, 6, 0, 9});
    EXPECT_DOUBLE_EQ(prms.GetKnee(), 0.0);
    EXPECT_EQ(GateSetRows(image, kGateSize - 1).front(), 0);

    // An unknown type draws nothing.
    Draw(prms, image, {5, -240, 6, -200, 2});
    for (int x = 0; x < kGateSize; ++x) EXPECT_TRUE(GateSetRows(image, x).empty()) << x;
}

}  // namespace
