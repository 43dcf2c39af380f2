// The compressor overview's 32 small transfer curves (17 x 17): all redrawn
// from their cached curves, and all computed again and redrawn.  Target:
// 1 ms for each of the two in Release.
#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "console/kit/channel/ChEditCompGraph.h"

namespace {

// The overview's curves, each with the widest knee (the longest path).
struct OverviewCurves : benchscreens::OverviewCurves<CCompOvPaneCompGraph> {
    OverviewCurves()
    {
        for (CCompOvPaneCompGraph* c : curves) c->GetPrms()->SetValue(CChEditGraphPrmsComp::kKnee, 9);
        HMIRedrawWindowGroups();
    }
};

}  // namespace

static void BM_CompOverviewRedrawCached(benchmark::State& state)
{
    benchscreens::RedrawCachedCurves<OverviewCurves>(state);
}
BENCHMARK(BM_CompOverviewRedrawCached)->Unit(benchmark::kMicrosecond);

static void BM_CompOverviewRecompute(benchmark::State& state)
{
    benchscreens::RecomputeCurves<OverviewCurves>(state, CChEditGraphPrmsComp::kThreshold, -240, -230);
}
BENCHMARK(BM_CompOverviewRecompute)->Unit(benchmark::kMicrosecond);
