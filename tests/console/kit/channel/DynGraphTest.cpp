// The dynamics graph base: ratio and knee texts, the point mapping, and a
// curve that is computed only after a value changed.
#include "console/kit/channel/DynGraph.h"

#include <gtest/gtest.h>

#include <string>

#include "console/graph/HMIDrawScript.h"
#include "console/hmi/script/HMIScript.h"

namespace {

std::string Text(CUIValueFormatter& f, int value, int size = 16)
{
    char buffer[16] = "xxxxxxxxxxxxxxx";
    f.Format(value, buffer, size);
    return buffer;
}

TEST(DynGraph, RatioAndKneeTexts)
{
    struct Case {
        int value;
        const char* ratio;
        const char* knee;
    };
    static constexpr Case kCases[] = {
        {0, "1.00:1", "HARD"}, {1, "1.12:1", "SOFT1"}, {7, "2.50:1", "SOFT7"}, {9, "4.00:1", "SOFT9"},
        {10, "5.60:1", ""},    {11, "8.00:1", ""},     {12, "16.0:1", ""},     {13, "INF:1", ""},
        {-1, "INF:1", ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Text(gUIValueFrmtChEditRatio, c.value), c.ratio) << c.value;
        EXPECT_EQ(Text(gUIValueFrmtChEditKnee, c.value), c.knee) << c.value;
    }
    EXPECT_EQ(GetRatioX100(12), 1600);
    EXPECT_EQ(GetRatioX100(13), 0);
    // Cut to the buffer and always terminated.
    EXPECT_EQ(Text(gUIValueFrmtChEditRatio, 12, 4), "16.");
    EXPECT_EQ(Text(gUIValueFrmtChEditKnee, 9, 3), "SO");
    EXPECT_EQ(Text(gUIValueFrmtChEditKnee, 9, 1), "");
}

TEST(DynGraph, PointsMapFractionsOntoThePort)
{
    CHMIOffScreen1 port(CHMIPoint(100, 50));
    const CHMIPoint low = CChEditGraphPrms::ToPoint(port, 0, 0);
    const CHMIPoint high = CChEditGraphPrms::ToPoint(port, 1, 1);
    const CHMIPoint mid = CChEditGraphPrms::ToPoint(port, 0.5, 0.5);
    EXPECT_EQ(low, CHMIPoint(-1, 50));
    EXPECT_EQ(high, CHMIPoint(99, 0));
    EXPECT_EQ(mid, CHMIPoint(49, 25));
    // Truncation towards zero below the axis.
    EXPECT_EQ(CChEditGraphPrms::ToPoint(port, -0.5, -2).y, 50 - static_cast<int>(-100 + 0.5));
}

// A diagonal whose computations are counted.
class CountingPrms : public CChEditGraphPrms {
public:
    CountingPrms() : CChEditGraphPrms(values) {}
    void Compute() override
    {
        CChEditGraphPrms::Compute();
        ++computed;
    }
    void DrawCurve(CHMIGraphPort& port) override
    {
        port.MoveTo(0, port.GetBounds().bottom - 1);
        DynLineTo(port, CHMIPoint(port.GetBounds().right - 1, values[0]));
    }
    int32_t values[2] = {0, 0};
    int computed = 0;
};

class CountingPane : public CChEditPaneGraph {
public:
    CountingPane(CDataStream& stream, CountingPrms* prms) : CChEditPaneGraph(stream, nullptr, prms, nullptr) {}
    bool UpdateParams() override { return GetPrms()->IsDirty(); }
    void DrawGrid(CHMIGraphPort& /*port*/) override { ++grids; }
    int grids = 0;
};

TEST(DynGraph, CurveIsComputedOnlyAfterAChange)
{
    CHMIScriptWriter w;
    w.Point(CHMIPoint(0, 0)).Point(CHMIPoint(20, 10));
    CHMIStream stream(w.Bytes().data());
    CountingPrms prms;
    CountingPane pane(stream, &prms);
    CHMIOffScreen8 port(20, 10);

    pane.DrawSelf(port);
    pane.DrawSelf(port);
    EXPECT_EQ(prms.computed, 1);
    EXPECT_EQ(pane.grids, 2);
    // Same value: still clean.
    prms.SetValue(0, 0);
    pane.DrawSelf(port);
    EXPECT_EQ(prms.computed, 1);
    // A new value: computed and drawn again into the cached image.
    prms.SetValue(0, 5);
    EXPECT_TRUE(prms.IsDirty());
    pane.DrawSelf(port);
    EXPECT_EQ(prms.computed, 2);
    EXPECT_FALSE(prms.IsDirty());

    // Set bits copied in the curve colour (22) over the back colour (0).
    port.SetForeColor(0);
    int curve = 0, back = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const int c = port.Device().Pixels()[y * port.Device().RowBytes() + x];
            curve += c == CChEditPaneGraph::kOnColor;
            back += c == 0;
        }
    EXPECT_EQ(curve, 20);
    EXPECT_EQ(curve + back, 200);
}

}  // namespace
