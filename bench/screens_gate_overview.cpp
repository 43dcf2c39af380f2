// The gate overview's 32 small transfer curves (17 x 17): all redrawn from
// their cached curves, and all computed again and redrawn.  Target: 1 ms
// for each of the two in Release.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchScreens.h"
#include "screens/channel/ChEditGateGraph.h"
#include "surface/ui/UICtrlPrmTargetCh.h"

namespace {

// A new project with its stores and a screen with 32 curves, one per CH.
struct OverviewCurves {
    OverviewCurves()
    {
        screen = CHMIScriptBuilder().Add<benchscreens::BenchScreen>().Build();
        CHMIWindow* window = OpenWindowScript(&screen);
        for (int ch = 0; ch < 32; ++ch) {
            servers.push_back(std::make_unique<CTargetChServer>());
            servers.back()->Select(kTargetChCh, ch);
            gUIScriptTargetCh = servers.back().get();
            const CHMIPoint at(9 + 40 * (ch % 16), 63 + 158 * (ch / 16));
            const CHMIScript one = CHMIScriptBuilder().Add<CGateOvPaneGateGraph>(at, HMISz(17, 17)).Build();
            curves.push_back(static_cast<CGateOvPaneGateGraph*>(window->AddChildrenFromScript(&one)));
        }
        gUIScriptTargetCh = nullptr;
        HMIRedrawWindowGroups();
    }
    ~OverviewCurves()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        servers.clear();
    }
    CHMIScript screen;
    benchscreens::BenchProject project;
    std::vector<std::unique_ptr<CTargetChServer>> servers;
    std::vector<CGateOvPaneGateGraph*> curves;
};

}  // namespace

static void BM_GateOverviewRedrawCached(benchmark::State& state)
{
    OverviewCurves o;
    for (auto _ : state)
        for (CGateOvPaneGateGraph* c : o.curves) c->Draw();
}
BENCHMARK(BM_GateOverviewRedrawCached)->Unit(benchmark::kMicrosecond);

static void BM_GateOverviewRecompute(benchmark::State& state)
{
    OverviewCurves o;
    int threshold = -500;
    for (auto _ : state) {
        threshold = threshold == -500 ? -490 : -500;
        for (CGateOvPaneGateGraph* c : o.curves) {
            c->GetPrms()->SetValue(CChEditGraphPrmsGate::kThreshold, threshold);
            c->Draw();
        }
    }
}
BENCHMARK(BM_GateOverviewRecompute)->Unit(benchmark::kMicrosecond);
