// Switching the selected channel with the channel display open: CH 1, AUX 1,
// CH 2 in turn, each with its block rebuilds and the LCD redrawn.  Target:
// 2 ms per switch in Release.
#include <benchmark/benchmark.h>

#include "hmi/core/Periodical.h"
#include "hmi/graph/LCDGraph.h"
#include "hmi/graph/LCDGraphStartup.h"
#include "hmi/subdisp/LCDSubDisp.h"
#include "hmi/task/HMITask.h"
#include "hmi/window/LCDWindow.h"
#include "lcd/meters/LevelMeterManager.h"
#include "lcd/values/LCDPaneValueBox.h"
#include "lcd/values/UIValueFormatters.h"
#include "lcd/widgets/LCDDrawScript.h"
#include "lcd/widgets/LCDMouse.h"
#include "lcd/widgets/LCDWidgetImages.h"
#include "params/id/PrmStorage.h"
#include "params/store/ProjPrm.h"
#include "params/store/SceneRW.h"
#include "params/store/SysPrmRW.h"
#include "params/store/UserPrm.h"
#include "params/target/TargetCh.h"
#include "support/ParamMemory.h"
#include "surface/ui/UICtrlGlobals.h"
#include "surface/ui/UILEDManager.h"
#include "surface/ui/UISelectedCh.h"

namespace {

// A new project with its stores and the HMI task started: the channel
// display is open on CH 1.
struct ChDispRun {
    ChDispRun()
    {
        CreateHMIPeriodicalService();
        BuildNearestColorTable();
        CreateLCDGraphics();
        test::CreateParamMemory();
        InstallLCDDrawScript();
        CreateUISelectedCh();
        CreateTargetChServers();
        CreateUICtrlGlobals();
        CreateUIValueFormatters();
        CreateValueBoxPainters();
        CreateLCDWidgetImages();
        CreateLCDMouse();
        CreateLCDSubDisp();
        CreateLevelMeterManager();
        CreateLCDWindowGroup();
        CreateUILEDManager();
        task = CreateHMITask();
        task->Init();
        task->Start();
        for (int i = 0; i < 4; ++i) task->Tick();
    }
    ~ChDispRun()
    {
        task->Exit();
        DestroyHMITask();
        DestroyUILEDManager();
        CHMIWindowGroup::SetActive(nullptr);
        DestroyLCDWindowGroup();
        DestroyLevelMeterManager();
        DestroyLCDSubDisp();
        DestroyLCDMouse();
        DestroyLCDWidgetImages();
        DestroyValueBoxPainters();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
        DestroyUISelectedCh();
        DestroyTargetChServers();
        RemoveLCDDrawScript();
        test::DestroyParamMemory();
        DestroyLCDGraphics();
    }
    CHMITask* task = nullptr;
};

}  // namespace

static void BM_ChDispSwitchChannel(benchmark::State& state)
{
    ChDispRun run;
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
