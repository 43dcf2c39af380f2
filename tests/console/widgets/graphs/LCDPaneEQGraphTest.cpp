// The EQ graph panes: curve rendering, the channel binding (filter apart while
// the EQ is off, channels without a high-pass section, bad stored values), the
// delayed redraw, the key-in filter and the 8-band markers and drags.
#include "console/widgets/graphs/LCDPaneEQGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/widgets/graphs/LCDPaneEQGraphCh.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/notify/PrmNotifiers.h"
#include "support/CaseName.h"
#include "support/UICtrlFixture.h"

namespace {

// ---- rendering

// A graph that plots one value in every column.
class FixedGraph : public CLCDPaneEQGraphBase {
public:
    FixedGraph(CEQGraphRatioTable* table, int width, int height)
        : CLCDPaneEQGraphBase(nullptr, CHMIRect(0, 0, width, height), table)
    {
    }
    // Ignores the column, so a rendering depends on value alone and the expected rows are the same
    // across the whole width.
    CQ15 GetResponse(int) override { return value; }
    // The tests call DrawCurve themselves, so the graph never asks for an update of its own.
    bool IsUpdateNeeded() override { return false; }
    CQ15 value;
};

// The lit rows of a column of a one-bit image, as "first..last" runs.
std::string LitRows(CHMIOffScreen1& image, int x)
{
    std::string runs;
    const int h = image.Device().Height();
    for (int y = 0; y < h; ++y) {
        // A run starts at a lit row whose upper neighbour is dark; other rows are skipped. The y >
        // 0 test keeps row -1 from being read. With rows 0 to 10 lit, y = 0 starts the run, the
        // inner loop carries last to 10, and rows 1 to 10 are passed over, giving "0..10". A dark
        // column gives an empty string.
        if (!EQCurveImageBit(image, x, y) || (y > 0 && EQCurveImageBit(image, x, y - 1))) continue;
        int last = y;
        while (last + 1 < h && EQCurveImageBit(image, x, last + 1)) ++last;
        runs += (runs.empty() ? "" : ",") + std::to_string(y) + ".." + std::to_string(last);
    }
    return runs;
}

struct CurveRow {
    const char* name;
    double db;
    const char* rows;  // of a 21-row image: the 0 dB row is 10
};
// With 21 rows the half height is 10 rows for 20 dB, so one row is 2 dB. +10 dB lies 5 rows above
// row 10, at row 5. +35 dB would need a row above the image and is held at row 0; -60 dB is held
// at row 20 in the same way.
const CurveRow kCurveRows[] = {
    {"flat lights only the 0 dB row", 0, "10..10"},
    {"plus 20 lights the top to the 0 dB row", 20, "0..10"},
    {"minus 20 lights the 0 dB row to the bottom", -20, "10..20"},
    {"plus 10 rises half way", 10, "5..10"},
    {"minus 10 stops one row above the curve", -10, "10..15"},
    {"beyond plus 20 is clipped at the top", 35, "0..10"},
    {"beyond minus 20 is clipped at the bottom", -60, "10..20"},
    {"a quarter decibel rounds to no pixel", 0.25, "10..10"},
    {"three quarters round to one pixel", -0.75, "10..10"},
};

class EQCurveImage : public ::testing::TestWithParam<CurveRow> {};

TEST_P(EQCurveImage, FillsFromTheCurveToTheZeroRow)
{
    CEQGraphRatioTable table(0);
    FixedGraph graph(&table, 40, 21);
    EXPECT_EQ(table.GetCount(), 40) << "the table follows the pane's width";
    graph.value = CQ15(GetParam().db);
    graph.DrawCurve();
    // The columns are the two ends of the 40-pixel image and both sides of a byte boundary (7 and
    // 8) and of a 32-bit boundary (31 and 32), where a one-bit drawing loop changes its mask or
    // its word.
    for (int x : {0, 7, 8, 31, 32, 39}) EXPECT_EQ(LitRows(graph.GetCurveImage(), x), GetParam().rows) << "column " << x;
}

INSTANTIATE_TEST_SUITE_P(Rows, EQCurveImage, ::testing::ValuesIn(kCurveRows), test::RowName());

// ---- channel binding

// The selected channel's EQ with a 451 x 121 graph.
class ChannelEQ : public ctrltest::UICtrlTest {
protected:
    static constexpr int kW = 451;
    // Half of 121 rows is 60, which puts 0 dB on row 60 at 3 pixels a dB, with row 120 as the
    // bottom. The row numbers expected below follow from this.
    static constexpr int kH = 121;
    void SetUp() override
    {
        UICtrlTest::SetUp();
        ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 0));
    }
    // A channel parameter written straight into the scene, unchecked (as a
    // loaded project may hold it); the graph hears nothing.
    void Raw(int prm, int value, int element = 0, int ch = 0)
    {
        // The value goes to the parameter's own place in the scene, in the form its descriptor
        // gives. As no notification is sent, a test has to call BindAndUpdate, or draw for the
        // first time, before the graph shows it.
        WritePrmValue(GetChPrmDesc(prm, element), LocateChPrm(Scene(kPrmBlockCh, ch), prm, element), value);
    }
    // A checked write; the next notifier flush tells the listeners.
    static void Set(int prm, int value, int element = 0, int kind = kPrmBlockCh, int ch = 0)
    {
        gCurPrmRW->Set(ScenePrmId::Make(kind, ch, element, prm), value);
        // Flushing here delivers the change inside the call, so a test can look at the graph's
        // pending delay straight after Set without passing any time.
        gPrmNotifierScene->FlushAll();
    }
    // Flat EQ bands; EQ on or off; high-pass at 100 Hz on or off.
    void Channel(bool eqOn, bool hpfOn)
    {
        // Only the gains are cleared. Type, frequency and Q keep what they held, so a test that
        // needs a certain shape sets them itself after this call.
        for (int b = 0; b < 4; ++b) Raw(kChPrmEqBandGain, 0, b);
        Raw(kChPrmEqSw, eqOn ? 1 : 0);
        Raw(kChPrmHpfSw, hpfOn ? 1 : 0);
        Raw(kChPrmHpfFreq, 100);
    }

    // Starts at width 0 and takes the width of the graph that is constructed with it, so FindStart
    // gives useful columns only after that. The graph works through this pointer, so the table has
    // to outlive it.
    CEQGraphRatioTable table{0};
};

TEST_F(ChannelEQ, WithTheEqOffTheFilterIsDrawnAloneOverTheBands)
{
    CLCDPaneEQGraphTargetCh graph(nullptr, CHMIRect(0, 0, kW, kH), &table, gSelTargetCh);
    Channel(false, true);
    Raw(kChPrmEqBandType, 0, 0);
    Raw(kChPrmEqBandFreq, 1000, 1);
    // Gains are stored in tenths of a decibel and elements count from 0. The graph's own band 0 is
    // the high-pass filter, so element 1 here is the graph's band 2.
    Raw(kChPrmEqBandGain, 120, 1);  // +12 dB on band 2
    graph.BindAndUpdate();
    graph.DrawCurve();
    EXPECT_TRUE(graph.IsFilterSeparate());
    EXPECT_EQ(graph.GetCurveColor(), kGraphOffColor) << "the bands in colour 6";
    const std::string zeroRow = "60..60";
    EXPECT_EQ(LitRows(graph.GetCurveImage(), 0), zeroRow) << "the bands' sum leaves the filter out";
    EXPECT_EQ(LitRows(graph.GetFilterImage(), 0), "60..120") << "the filter cuts beyond -20 dB at 20 Hz";
    // FindStart counts from the right end of the axis, hence the subtraction from the width to get
    // the column of 1 kHz.
    const int peak = kW - table.FindStart(CQ15(1000));
    // 12 dB at 3 pixels a dB is 36 rows, and 60 - 36 = 24.
    EXPECT_EQ(LitRows(graph.GetCurveImage(), peak), "24..60") << "+12 dB: 36 pixels";
    EXPECT_EQ(LitRows(graph.GetFilterImage(), peak), zeroRow);

    // The EQ on: one sum, filter included, in colour 134.
    Raw(kChPrmEqSw, 1);
    // The return value tells that something changed; here it is the switch written just before.
    EXPECT_TRUE(graph.BindAndUpdate());
    graph.DrawCurve();
    EXPECT_FALSE(graph.IsFilterSeparate());
    EXPECT_EQ(graph.GetCurveColor(), kGraphCurveColor);
    EXPECT_EQ(LitRows(graph.GetCurveImage(), 0), "60..120") << "the filter is part of the sum";
    EXPECT_EQ(LitRows(graph.GetCurveImage(), peak), "24..60");

    // The filter off: band 0 flat, nothing apart.
    Raw(kChPrmEqSw, 0);
    Raw(kChPrmHpfSw, 0);
    graph.BindAndUpdate();
    EXPECT_FALSE(graph.IsFilterSeparate());
    EXPECT_EQ(graph.GetBand(0).GetCalc(), GetEQGraphCalc(kEQCalcFlat));
}

TEST_F(ChannelEQ, AChannelWithoutAHighPassSectionShowsNoFilterBand)
{
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChAux, 0));
    // Bit 4 of the section mask stands for the high-pass section. The test proves nothing unless
    // the aux lacks it, so this is checked first.
    ASSERT_FALSE(gSelTargetCh->GetSectionMask() & 4);
    // The switch is turned on all the same, so a flat band 0 can only come from the missing
    // section and not from a filter that is off.
    gCurPrmRW->Set(ScenePrmId::Make(kPrmBlockAux, 0, 0, kChPrmHpfSw), 1);
    CLCDPaneEQGraphTargetCh graph(nullptr, CHMIRect(0, 0, kW, kH), &table, gSelTargetCh);
    graph.BindAndUpdate();
    EXPECT_EQ(graph.GetBand(0).GetCalc(), GetEQGraphCalc(kEQCalcFlat));
    EXPECT_FALSE(graph.IsFilterSeparate());

    // Back on an input channel whose filter is on, the band appears.
    Channel(false, true);
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 0));
    // BindAndUpdate is not called again: selecting the channel is enough to make the living graph
    // read the new channel's values.
    EXPECT_EQ(graph.GetBand(0).GetCalc(), GetEQGraphCalc(kEQCalcHPF2)) << "a change of channel re-binds";
    EXPECT_TRUE(graph.IsFilterSeparate());
}

TEST_F(ChannelEQ, BadStoredValuesDrawFlat)
{
    CLCDPaneEQGraphTargetCh graph(nullptr, CHMIRect(0, 0, kW, kH), &table, gSelTargetCh);
    Channel(true, false);
    Raw(kChPrmEqBandType, 9, 0);   // outside 0..4
    Raw(kChPrmEqBandType, 200, 3);
    // The two bands with bad types get +15 dB, so if either were drawn after all, the curve would
    // rise above 0 dB and the check of the response below would fail.
    Raw(kChPrmEqBandGain, 150, 0);
    Raw(kChPrmEqBandGain, 150, 3);
    Raw(kChPrmEqBandFreq, 0, 1);     // below the band's range
    Raw(kChPrmEqBandQ, 0, 1);
    Raw(kChPrmEqBandGain, -180, 1);
    graph.BindAndUpdate();
    EXPECT_EQ(graph.GetBand(1).GetCalc(), GetEQGraphCalc(kEQCalcFlat));
    EXPECT_EQ(graph.GetBand(4).GetCalc(), GetEQGraphCalc(kEQCalcFlat));
    EXPECT_EQ(graph.GetBand(2).mFreq, CQ15(20)) << "limited to the band's range";
    EXPECT_EQ(graph.GetBand(2).mQ, CEQGraphBandPrm::QMin());
    graph.DrawCurve();
    for (int x = 0; x < kW; ++x) {
        // Compared as a raw number: a flat band has to add exactly nothing in each column, not
        // merely something small.
        ASSERT_EQ(graph.GetBand(1).GetValue(x).Raw(), 0) << x;
        ASSERT_LE(graph.GetResponse(x).ToDouble(), 0.0) << x;  // only the cut of band 2 remains
    }
}

// A channel graph that counts its curve renderings.
class CountingGraph : public CLCDPaneEQGraphTargetCh {
public:
    using CLCDPaneEQGraphTargetCh::CLCDPaneEQGraphTargetCh;
    // Counts at the virtual call, so both the first draw and the delayed redraws pass through
    // here.
    void DrawCurve() override
    {
        ++renders;
        CLCDPaneEQGraphTargetCh::DrawCurve();
    }
    int renders = 0;
};

TEST_F(ChannelEQ, ChangesWithinTwentyMillisecondsCostOneRedrawAfterTheFirst)
{
    CountingGraph graph(nullptr, CHMIRect(0, 0, kW, kH), &table, gSelTargetCh);
    Channel(true, false);
    // The first draw also binds the listeners; without it the changes below would not reach the
    // graph.
    graph.Draw();
    ASSERT_EQ(graph.renders, 1) << "bound and drawn on the first draw";

    Set(kChPrmEqBandGain, 30, 1);  // 0 ms
    Set(kChPrmEqBandGain, 60, 2);
    EXPECT_TRUE(graph.GetDelay().IsPending());
    Tick();                        // 10 ms
    Set(kChPrmEqBandFreq, 2000, 1);
    EXPECT_EQ(graph.renders, 1);
    Tick();  // 20 ms after the first
    // The delay runs from the first change and later ones do not restart it: the third change came
    // at 10 ms, yet the redraw is done at 20 ms.
    EXPECT_EQ(graph.renders, 2);
    // Two more ticks give a second redraw, had one been queued by the later changes, time to show
    // up in the count.
    Tick();
    Tick();
    EXPECT_EQ(graph.renders, 2) << "one redraw for the three changes";

    Set(kChPrmEqBandFreq, 2000, 1);  // no change: no redraw
    EXPECT_FALSE(graph.GetDelay().IsPending());
}

// ---- key-in filter

TEST_F(ChannelEQ, AKeyInBandPassPeaksAtZeroAndOtherTypesAreFlat)
{
    CLCDPaneKeyInFltGraph graph(nullptr, CHMIRect(0, 0, 200, 61), &table);
    // Any four channel parameters serve as the dynamics screen's.
    auto bind = [](CPrmListener& l, int prm) { l.InitPrm(ScenePrmId::Make(kPrmBlockCh, 0, 0, prm)); };
    // Each of the four listeners is bound separately. The values are written raw afterwards, so
    // UpdateBand has to fetch them through these bindings.
    bind(graph.GetSwitchListener(), kChPrmEqSw);
    bind(graph.GetTypeListener(), kChPrmEqBandType);
    bind(graph.GetFreqListener(), kChPrmEqBandFreq);
    bind(graph.GetQListener(), kChPrmEqBandQ);
    Raw(kChPrmEqSw, 1);
    Raw(kChPrmEqBandType, 2);
    Raw(kChPrmEqBandFreq, 1000);
    Raw(kChPrmEqBandQ, 200);
    graph.UpdateBand();
    // A Q of 2, stored as 200, is a gain of about 6 dB. The tolerance is under two steps of a
    // 15-bit fraction, one step being about 0.00003. With the offset taken into account the
    // response peaks at 0 dB, as the loop below checks.
    EXPECT_NEAR(graph.GetLevelOffset().ToDouble(), 6.0075, 0.00005);
    double peak = -100;
    for (int x = 0; x < 200; ++x) peak = std::max(peak, graph.GetResponse(x).ToDouble());
    // The columns are samples of the axis and need not fall exactly on 1 kHz, so the highest one
    // may miss the true peak a little.
    EXPECT_NEAR(peak, 0.0, 0.05);
    EXPECT_EQ(graph.GetCurveColor(), kGraphCurveColor);

    struct Row {
        int type;
        int calc;
    };
    // The rows run after the band-pass, so an offset of 0 also shows that the earlier 6 dB was
    // cleared. The calculator follows the type even though the switch is off; only the colour
    // changes. Type 7 must stay last, because the loop after this one reads the response it
    // leaves.
    for (const Row& row : {Row{0, kEQCalcHPF2}, Row{3, kEQCalcLPF2}, Row{1, kEQCalcFlat}, Row{7, kEQCalcFlat}}) {
        Raw(kChPrmEqBandType, row.type);
        Raw(kChPrmEqSw, 0);
        graph.UpdateBand();
        EXPECT_EQ(graph.GetBand().GetCalc(), GetEQGraphCalc(row.calc)) << row.type;
        EXPECT_EQ(graph.GetLevelOffset().Raw(), 0) << row.type;
        EXPECT_EQ(graph.GetCurveColor(), kGraphOffColor);
    }
    for (int x = 0; x < 200; ++x) ASSERT_EQ(graph.GetResponse(x).Raw(), 0) << "type 7 is flat";
}

// ---- 8 bands: markers and drags

class EightBands : public ChannelEQ {
protected:
    static constexpr int kW8 = 300;
    static constexpr int kH8 = 81;  // half 40: 2 pixels a dB
    void SetUp() override
    {
        ChannelEQ::SetUp();
        // The frequencies are 100, 200, 400 and 800 Hz, then the same again for bands 4 to 7. Band
        // 7 is therefore stored with the frequency and gain of band 3, and a press there is
        // expected to pick 3.
        for (int b = 0; b < 8; ++b) {
            Raw(kChPrmEqBandFreq, 100 << (b % 4), b);
            Raw(kChPrmEqBandGain, 0, b);
            Raw(kChPrmEqBandQ, 100, b);
        }
        Raw(kChPrmEqBandType, 3, 0);  // band 1 a low-pass
        // +6 dB lifts this marker 12 pixels above the 0 dB row, away from band 6, which is stored
        // at the same 400 Hz.
        Raw(kChPrmEqBandGain, 60, 2);
        graph = std::make_unique<CLCDPaneEQGraph8TargetCh>(nullptr, CHMIRect(0, 0, kW8, kH8), &table, gSelTargetCh);
        // Needed for the drag tests: with the markers hidden, Drag returns 0 and changes nothing.
        graph->SetMarkersShown(true);
        graph->BindAndUpdate();
    }
    void TearDown() override
    {
        graph.reset();  // before the target servers go
        ChannelEQ::TearDown();
    }
    CHMIPoint Centre(int band) const
    {
        // A marker is 7 pixels wide, so its centre lies 3 pixels in from the left and top.
        const CHMIRect r = graph->GetMarkerRect(band);
        return CHMIPoint(r.left + 3, r.top + 3);
    }
    int Value(int prm, int element) { return gCurPrmRW->Get(ScenePrmId::Make(kPrmBlockCh, 0, element, prm)); }

    std::unique_ptr<CLCDPaneEQGraph8TargetCh> graph;
};

TEST_F(EightBands, MarkersSitAtTheBandsFrequencyAndGain)
{
    const CHMIRect r = graph->GetMarkerRect(2);
    EXPECT_EQ(r.Width(), 7);
    EXPECT_EQ(r.left + 3, kW8 - table.FindStart(CQ15(400)));
    EXPECT_EQ(r.top + 3, 40 - 12) << "+6 dB at 2 pixels a dB";
}

TEST_F(EightBands, ADragMovesFrequencyAndGainOfThePickedBand)
{
    const CHMIPoint c = Centre(2);
    // The press is 2 pixels right of and 1 below the centre. The same offset is added to the drag
    // point, so the centre itself should land 20 columns further right, on row 10.
    graph->BeginDrag(CHMIPoint(c.x + 2, c.y + 1));
    ASSERT_EQ(graph->GetPickedBand(), 2);
    EXPECT_EQ(graph->Drag(CHMIPoint(c.x + 2 + 20, 10 + 1)), 1);
    // 30 rows above the 0 dB row at 2 pixels a dB is 15 dB, stored as 150 tenths.
    EXPECT_EQ(Value(kChPrmEqBandGain, 2), 150) << "(40 - 10) x 20 / 40 dB";
    // The axis spans three decades from 20 Hz over width - 0.5 columns. Column 150, for example,
    // lies 300/599 of the way along, at about 636 Hz.
    const double hz = 20.0 * std::pow(1000.0, 2.0 * (c.x + 20) / (2.0 * kW8 - 1));
    EXPECT_LE(Value(kChPrmEqBandFreq, 2), hz) << "rounded down";
    EXPECT_NEAR(Value(kChPrmEqBandFreq, 2), hz, 2.0) << "from a fixed-point ratio";
}

TEST_F(EightBands, ALowPassBandMovesOnlyInFrequency)
{
    const CHMIPoint c = Centre(0);
    const int before = Value(kChPrmEqBandGain, 0);
    graph->BeginDrag(c);
    ASSERT_EQ(graph->GetPickedBand(), 0);
    // Row 0 would mean +20 dB for a band whose gain can be dragged, so an unchanged gain shows
    // that the vertical movement is ignored.
    graph->Drag(CHMIPoint(c.x + 30, 0));
    EXPECT_EQ(Value(kChPrmEqBandGain, 0), before);
    EXPECT_GT(Value(kChPrmEqBandFreq, 0), 100);
}

TEST_F(EightBands, APressFarFromEveryMarkerPicksNothing)
{
    const CHMIPoint c = Centre(3);  // the highest band, 800 Hz
    // The marker reaches 3 pixels from its centre, so this press is 11 pixels outside its right
    // edge, one more than the pick distance.
    graph->BeginDrag(CHMIPoint(c.x + 3 + 11, c.y));
    EXPECT_EQ(graph->GetPickedBand(), -1);
    EXPECT_EQ(graph->Drag(CHMIPoint(10, 10)), 0);
    EXPECT_EQ(Value(kChPrmEqBandFreq, 3), 800);
    graph->BeginDrag(CHMIPoint(c.x + 3 + 10, c.y));
    EXPECT_EQ(graph->GetPickedBand(), 3) << "10 pixels outside still picks";
}

TEST_F(EightBands, ARefusingLockChangesNothing)
{
    // Takes away the user's access to channel 0, which makes the graph's lock refuse the drag.
    SetUser(ctrltest::UserId(kUserPrmChannelAccess, 0), 0);
    const CHMIPoint c = Centre(2);
    graph->BeginDrag(c);
    EXPECT_EQ(graph->Drag(CHMIPoint(c.x + 40, 0)), 0);
    EXPECT_EQ(Value(kChPrmEqBandGain, 2), 60);
    EXPECT_EQ(Value(kChPrmEqBandFreq, 2), 400);
    EXPECT_TRUE(ShowsOperationDenied());

    // Access is given back first, so the 0 below can only come from the hidden markers.
    SetUser(ctrltest::UserId(kUserPrmChannelAccess, 0), 1);
    graph->SetMarkersShown(false);
    EXPECT_EQ(graph->Drag(CHMIPoint(c.x + 40, 0)), 0) << "hidden markers are not dragged";
}

}  // namespace

namespace {

// ---- grid

TEST(GraphScale, DecadeLinesOfTheAxis)
{
    CLCDGraphScaleDraw5 scale;
    struct Row {
        int width;
        std::vector<int> lines;
    };
    // 100 Hz lies log10(5) / 3 = 0.233 of the way from 20 Hz to 20 kHz, which is column 105 of 451
    // and column 29 of 125. The last line sits on width - 1. Slots without a line hold -1, and one
    // scale object is given both widths in turn.
    for (const Row& row : {Row{451, {0, 105, 255, 405, 450, -1, -1, -1}}, Row{125, {0, 29, 70, 112, 124, -1, -1, -1}}}) {
        scale.SetWidth(row.width);
        EXPECT_EQ(std::vector<int>(scale.GetLines(), scale.GetLines() + 8), row.lines) << row.width;
    }
}

TEST(GraphScale, DottedLinesInColour17)
{
    // The port is larger than the grid, so the pixel past the width and the line on row 8 can be
    // read back.
    CHMIOffScreen8 port(24, 9);
    CLCDGraphScaleDraw5 scale;
    scale.SetWidth(20);  // 0, 4, 11, 17, 19
    scale.DrawScale(port, CHMIPoint(20, 8), 3);
    auto at = [&](int x, int y) { return *port.Device().GetPixelAddress(x, y); };
    // Three lines over a height of 8 are 4 rows apart, the last one on the height itself.
    for (int y : {0, 4, 8}) {
        EXPECT_EQ(at(2, y), 17) << "horizontal line " << y;
        EXPECT_EQ(at(3, y), 0) << "dotted on even x";
        EXPECT_EQ(at(20, y), 17) << "one pixel past the width";
        EXPECT_EQ(at(22, y), 0);
    }
    EXPECT_EQ(at(11, 2), 17) << "vertical line";
    EXPECT_EQ(at(11, 3), 0) << "dotted on even y";
    EXPECT_EQ(at(10, 2), 0);
    EXPECT_EQ(at(17, 6), 17);
}

}  // namespace
