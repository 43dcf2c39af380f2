// FX EDIT switched to a unit with another algorithm: the page torn down, the
// generic grid built (twelve dials and value boxes), the key bar rebuilt and
// the popup drawn.  Target in Release: 2 ms a switch.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/kit/fx/FxControls.h"

static void BM_FxEditUnitChange(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    CreateFxCtrlLocks();
    // FX 1 "Dual GEQ V1", FX 2 "CH STRIP x2": every switch rebuilds the page.
    gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm), 0);
    gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockFx, 1, 0, kUnitPrmAlgorithm), 11);
    GetTargetFxServer().Select(0, -1, false);
    FxEditUniWindow().Open(nullptr, 0);
    for (int i = 0; i < 4; ++i) run.task->Tick();
    if (!FxEditUniWindow().FindOpenWindow()) {
        state.SkipWithError("FX EDIT did not open");
        DestroyFxCtrlLocks();
        return;
    }
    int unit = 0;
    for (auto _ : state) {
        unit ^= 1;
        GetTargetFxServer().Select(unit, -1, false);
        run.task->Tick();  // the key bar and what waits to be drawn
    }
    FxEditUniWindow().Close();
    run.task->Tick();
    DestroyFxCtrlLocks();
}
BENCHMARK(BM_FxEditUnitChange)->Unit(benchmark::kMicrosecond);
