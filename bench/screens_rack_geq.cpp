// Building and drawing the rack's GEQ tab: four rows with 124 band faders,
// the four GEQ blocks, eight meters and the link columns, as the
// EFFECTS/GEQ key or the tab key shows it (the task's ticks until it is
// built included).  Target: 3 ms in Release.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/screens/fx/rack/GeqRackBlock.h"
#include "console/screens/fx/rack/RackScreen.h"

namespace {

bool HasGeqBlock(CHMIPane* pane)
{
    if (dynamic_cast<CLCDPanePrmBlkGeqPeq*>(pane)) return true;
    for (CHMIPane* c = pane ? pane->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
        if (HasGeqBlock(c)) return true;
    return false;
}

bool RackGeqShown() { return HasGeqBlock(GetLCDWindowGroup()->FindWindow(kWinIdScreen)); }

// Opens the tab and ticks the task until it is built (at most `ticks` ticks).
bool OpenRackGeq(benchscreens::HMITaskRun& run, int ticks)
{
    OpenLCDScreen(&RackGeqScreenScript());
    for (int i = 0; i < ticks && !RackGeqShown(); ++i) run.task->Tick();
    return RackGeqShown();
}

// Shows another tab in its place (outside the timing).
void LeaveRackGeq(benchscreens::HMITaskRun& run)
{
    OpenLCDScreen(&RackExtFxScreenScript());
    for (int i = 0; i < 50 && RackGeqShown(); ++i) run.task->Tick();
}

void BM_RackGeqTabBuildAndDraw(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    const bool opened = OpenRackGeq(run, 50);
    LeaveRackGeq(run);
    if (!opened || RackGeqShown()) {
        state.SkipWithError("the GEQ tab did not open");
        return;
    }
    for (auto _ : state) {
        OpenRackGeq(run, 50);
        HMIRedrawWindowGroups();
        state.PauseTiming();
        LeaveRackGeq(run);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RackGeqTabBuildAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
