// Opening CHANNEL LIBRARY over the channel display: the popup built from
// its script (target box, list of 17 presets and the user entries, RECALL
// PARAM box, F-key bar) and drawn the first time, then closed.  Target: 2 ms
// in Release.  For comparison, an empty popup of the same size opened and
// drawn the same way.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/library/ChLibPopup.h"

static void BM_ChannelLibraryOpen(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    benchscreens::LibraryRun libraries;
    CHMIWindow* screen = GetLCDWindowGroup()->FindWindow(kWinIdScreen);
    CHMIFKeyCmdr* key = screen ? screen->FindCmdr(3, -1) : nullptr;
    for (auto _ : state) {
        OpenChannelLibrary(0, key);
        HMIRedrawWindowGroups();  // the first draw
        state.PauseTiming();
        GetLCDWindowGroup()->CloseWindows(kWinIdPopup2, kWinIdPopup2);
        run.task->Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChannelLibraryOpen)->Unit(benchmark::kMicrosecond);

static void BM_EmptyPopupOpen(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    static const CHMIScript script =
        CHMIScriptBuilder().Add<CLCDWindowPopup2>(HMIPt(-1, -1), HMISz(-1, 315), "EMPTY", nullptr).Build();
    for (auto _ : state) {
        OpenWindowScript(&script);
        HMIRedrawWindowGroups();
        state.PauseTiming();
        GetLCDWindowGroup()->CloseWindows(kWinIdPopup2, kWinIdPopup2);
        run.task->Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmptyPopupOpen)->Unit(benchmark::kMicrosecond);
