// LAYER VIEW (layout E): a change of the panel's fader layer between CH 1-16
// and CH 17-32, which re-targets the 16 strips (their controls, meters,
// blocks and names follow through the strip servers) and redraws them.
// Target in Release: 2 ms a layer change.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/panel/UIPanelLayer.h"
#include "console/screens/meter/LayerView.h"
#include "console/screens/meter/MeterScreen.h"

static void BM_LayerViewLayerChange(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    OpenLCDScreen(&MeterLayerViewScreenScript());
    for (int i = 0; i < 4; ++i) run.task->Tick();
    if (!dynamic_cast<CLCDScreenMeterLV*>(GetLCDWindowGroup()->FindWindow(kWinIdScreen))) {
        state.SkipWithError("LAYER VIEW did not open");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        gUIPanelLayer->SelectLayer((n++ & 1) ? 0 : 1, 0);
        run.task->Tick();
    }
}
BENCHMARK(BM_LayerViewLayerChange)->Unit(benchmark::kMicrosecond);
