// The gate overview's 32 small transfer curves (17 x 17): all redrawn from
// their cached curves, and all computed again and redrawn.  Target: 1 ms
// for each of the two in Release.
#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "console/kit/channel/ChEditGateGraph.h"

namespace {
using OverviewCurves = benchscreens::OverviewCurves<CGateOvPaneGateGraph>;
}  // namespace

static void BM_GateOverviewRedrawCached(benchmark::State& state)
{
    benchscreens::RedrawCachedCurves<OverviewCurves>(state);
}
BENCHMARK(BM_GateOverviewRedrawCached)->Unit(benchmark::kMicrosecond);

static void BM_GateOverviewRecompute(benchmark::State& state)
{
    benchscreens::RecomputeCurves<OverviewCurves>(state, CChEditGraphPrmsGate::kThreshold, -500, -490);
}
BENCHMARK(BM_GateOverviewRecompute)->Unit(benchmark::kMicrosecond);
