// The METER screen (layout D): building and drawing the whole screen (the
// layer pane with 58 strips and their meters, the channel display closed
// first), and a change of the panel's fader layer (the panel's strips, the
// old frames erased, the new ones drawn).  Targets in
// Release: 2 ms to open, 0.2 ms a layer change.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/panel/UIPanelLayer.h"
#include "console/screens/channel/ChDispScreen.h"
#include "console/screens/meter/MeterScreen.h"

static void BM_MeterScreenOpen(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    for (auto _ : state) {
        // From the channel display (closed within the time) to METER.
        OpenLCDScreen(&MeterScreenScript());
        run.task->Tick();
        benchmark::DoNotOptimize(dynamic_cast<CLCDScreenMeter*>(GetLCDWindowGroup()->FindWindow(kWinIdScreen)));
        state.PauseTiming();
        OpenLCDScreen(&ChDispScreenScript());
        run.task->Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MeterScreenOpen)->Unit(benchmark::kMicrosecond);

static void BM_MeterLayerChange(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    OpenLCDScreen(&MeterScreenScript());
    for (int i = 0; i < 4; ++i) run.task->Tick();
    int n = 0;
    for (auto _ : state) {
        gUIPanelLayer->SelectLayer((n++ & 1) ? 0 : 2, 0);
        run.task->Tick();
    }
}
BENCHMARK(BM_MeterLayerChange)->Unit(benchmark::kMicrosecond);
