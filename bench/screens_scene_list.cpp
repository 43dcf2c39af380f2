// Redrawing the SCENE screen's 16 rows (number, name, date, LOCK and FILT
// boxes, the nine recall-parameter marks and the memory column) over 16
// stored scenes, as a scene selection or a library change asks.  Target:
// 1 ms in Release.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "HMITaskRun.h"
#include "console/data/library/SceneManager.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/screens/library/SceneList.h"
#include "console/screens/library/SceneScreen.h"

static void BM_SceneListRedraw(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    benchscreens::LibraryRun libraries;
    CreateSceneManager();
    for (int n = 0; n < 16; ++n) {
        char name[kSceneNameLength + 1];
        std::snprintf(name, sizeof name, "Scene %02d Stage", n);
        SSceneLinkOptions options;
        options.mLinkMemory = n % 2 == 0;
        options.mMemory = static_cast<uint8_t>(n % 17);
        gSceneCtrl.StoreSceneNamed(n, name, options, nullptr);
        if (n % 3 == 0) gSceneManager->SetProtect(n, true, kLibFlagsLocal);
    }
    gSceneManager->SelectNumber(0, false);
    OpenLCDScreen(&SceneScreenScript());
    for (int i = 0; i < 20; ++i) run.task->Tick();  // the screen change waits for a periodic tick
    CHMIWindow* screen = GetLCDWindowGroup()->FindWindow(kWinIdScreen);
    CLCDCrsSceneListBase* list = FindSceneList(screen);
    if (!list) state.SkipWithError("no scene list");
    for (auto _ : state) {
        list->Invalidate();
        HMIRedrawWindowGroups();
    }
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    run.task->Tick();
    DestroySceneManager();
}
BENCHMARK(BM_SceneListRedraw)->Unit(benchmark::kMicrosecond);
