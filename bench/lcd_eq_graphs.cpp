// One redraw of an EQ graph after every band changed: the responses computed,
// the curve rendered and copied to the LCD.  Targets: the 451 x 121 channel
// EQ graph (high-pass filter and four bands) 0.5 ms, the 617 x 161 parametric
// EQ graph with eight active bands 1 ms.
#include <benchmark/benchmark.h>
#include <optional>

#include "host/core/Hook.h"
#include "BenchScreens.h"
#include "console/runtime/Periodical.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDGraphStartup.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/widgets/graphs/LCDPanePEQGraph.h"
#include "console/widgets/lcd/LCDDrawScript.h"

namespace {

using benchscreens::BenchScreen;

// Times two EQ graphs that sit on one LCD screen, with setup and the first redraw kept outside the
// timed loops. GraphScreen builds both panes from a script, and each pane records itself in its
// class's sLast, through which the benchmark reaches it. Each pass switches between two sets of
// band values before drawing, so a redraw never meets the values of the pass before. The channel
// graph has its bands set from outside, while the parametric one supplies them through its GetBand
// override.
CEQGraphRatioTable gTable(0);

class ChannelGraph : public CLCDPaneEQGraph {
public:
    ChannelGraph(CDataStream& stream, CHMIPane* parent) : CLCDPaneEQGraph(stream, parent, &gTable) { sLast = this; }
    // The script creates the pane, so no caller gets a pointer to it; this one is valid only while
    // the GraphScreen lives.
    static inline ChannelGraph* sLast = nullptr;
};

class ParametricGraph : public CLCDPanePEQGraphL {
public:
    ParametricGraph(CDataStream& stream, CHMIPane* parent) : CLCDPanePEQGraphL(stream, parent) { sLast = this; }
    void GetBand(int band, SPEQBandRecord& record) override
    {
        record.active = true;
        record.type = band % 9;
        record.prm.SetFreq(CQ15(60 << band));
        // Band 5 gets gain 1 either way (6 - 5 and 5 - 4), and the frequency ignores flip, so it
        // is Q, 1.5 or 2.5, that makes every band differ between passes.
        record.prm.SetGain(CQ15(flip ? 6 - band : band - 4));
        record.prm.SetQ(CQ15(flip ? 1.5 : 2.5));
    }
    bool flip = false;
    static inline ParametricGraph* sLast = nullptr;
};

struct GraphScreen {
    GraphScreen()
    {
        CreateHMIPeriodicalService();
        CreateLCDGraphics();
        activeGroup.emplace(CreateLCDWindowGroup());
        drawScript.emplace(gHMIDrawScript, &LCDDrawScript());
        script = CHMIScriptBuilder()
                     .Add<BenchScreen>()
                     .Children([](CHMIScriptBuilder& b) {
                         b.Add<ChannelGraph>(HMIPt(10, 10), HMISz(451, 121));
                         // No size is passed here, unlike above. The channel graph ends at y =
                         // 131, so the two do not overlap.
                         b.Add<ParametricGraph>(HMIPt(10, 150));
                     })
                     .Build();
        // The script is passed by address and is a member, so it outlives the window, which the
        // destructor body closes.
        OpenWindowScript(&script);
        HMIRedrawWindowGroups();
    }
    ~GraphScreen()
    {
        // Windows close first, while their group, the draw script and the graphics still exist;
        // the group stops being active before it is destroyed.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        activeGroup.reset();
        DestroyLCDWindowGroup();
        drawScript.reset();
        DestroyLCDGraphics();
    }
    CHMIScript script;
    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter while it lives
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group while it lives
};

}  // namespace

static void BM_ChannelEQGraphAllBandsChanged(benchmark::State& state)
{
    GraphScreen screen;
    ChannelGraph& graph = *ChannelGraph::sLast;
    graph.GetBand(0).SetFilterType(kEQCalcHPF2);
    // Filter types are set once, outside the timing, as the loop changes only frequency, gain and
    // Q.
    for (int b = 1; b <= 4; ++b) graph.GetBand(b).SetFilterType(b == 1 ? kEQCalcLSV1 : kEQCalcPKG2);
    bool flip = false;
    for (auto _ : state) {
        for (int b = 0; b < CLCDPaneEQGraph::kBands; ++b) {
            CEQGraphBandPrm prm;
            // Each band lies two octaves above the last: 80, 320, 1280 and so on, or 100, 400,
            // 1600.
            prm.SetFreq(CQ15((flip ? 80 : 100) << (2 * b)));
            // Gains run 6, 3, 0, -3, -6 or the reverse. Band 2 stays at 0 both ways, but its
            // frequency and Q still change.
            prm.SetGain(CQ15(flip ? 6 - 3 * b : 3 * b - 6));
            prm.SetQ(CQ15(flip ? 1.0 : 2.0));
            graph.GetBand(b).SetPrm(prm);
        }
        graph.Draw();
        flip = !flip;
    }
}
BENCHMARK(BM_ChannelEQGraphAllBandsChanged)->Unit(benchmark::kMicrosecond);

static void BM_ParametricEQGraphLEightBands(benchmark::State& state)
{
    GraphScreen screen;
    ParametricGraph& graph = *ParametricGraph::sLast;
    for (auto _ : state) {
        // Flipped before UpdateBands, since GetBand reads it when the bands are fetched.
        graph.flip = !graph.flip;
        graph.UpdateBands();
        graph.Draw();
    }
}
BENCHMARK(BM_ParametricEQGraphLEightBands)->Unit(benchmark::kMicrosecond);
