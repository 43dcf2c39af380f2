// One 16-source step of the personal-mixer source strips (SHIFT + left or
// right): the 16 columns' cells bound to the new sources, the names bound
// to their outputs, and the window redrawn.  Target: 1 ms a step in Release.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchScreens.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/screens/pmm/QuilloSourceWindows.h"

namespace {

// A new project with its personal mixers, unit 2 of port 0 selected and the
// source-order window open.
struct SourceStrips {
    SourceStrips()
    {
        CreateLevelMeterManager();
        CHMIWindow* window = OpenWindowScriptWithArg(&QuilloSourceListWindow(), nullptr);
        list = window ? dynamic_cast<CLCDCrsQuilloChStripList*>(window->FindDescendant(CLCDPaneScrollListH::kPaneId))
                      : nullptr;
        HMIRedrawWindowGroups();
    }
    ~SourceStrips()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        DestroyLevelMeterManager();
    }
    benchscreens::QuilloProject project;
    CLCDCrsQuilloChStripList* list = nullptr;
};

}  // namespace

static void BM_QuilloSourceListShiftStep(benchmark::State& state)
{
    SourceStrips run;
    if (!run.list) {
        state.SkipWithError("no source list");
        return;
    }
    // 0 -> 16 -> 32 -> 16 -> 0: every step shows 16 other sources.
    const int path[4] = {16, 32, 16, 0};
    int n = 0;
    for (auto _ : state) {
        run.list->GetList().SetCurrent(path[n++ % 4]);
        HMIRedrawWindowGroups();
    }
}
BENCHMARK(BM_QuilloSourceListShiftStep)->Unit(benchmark::kMicrosecond);
