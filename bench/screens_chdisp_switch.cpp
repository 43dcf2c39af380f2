// Switching the selected channel with the channel display open: CH 1, AUX 1,
// CH 2 in turn, each with its block rebuilds and the LCD redrawn.  Target:
// 2 ms per switch in Release.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UISelectedCh.h"

static void BM_ChDispSwitchChannel(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    const int kinds[3][2] = {{kTargetChCh, 0}, {kTargetChAux, 0}, {kTargetChCh, 1}};
    int n = 0;
    for (auto _ : state) {
        const int* next = kinds[n++ % 3];
        gUISelectedCh->Select(next[0], next[1]);
        run.task->Tick();  // the selection applied, the blocks rebuilt and the LCD redrawn
        run.task->Tick();
    }
}
BENCHMARK(BM_ChDispSwitchChannel)->Unit(benchmark::kMicrosecond);
