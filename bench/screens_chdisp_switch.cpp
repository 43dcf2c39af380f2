// Switching the selected channel with the channel display open: CH 1, AUX 1,
// CH 2 in turn, each with its block rebuilds and the LCD redrawn.  Target:
// 2 ms per switch in Release.
#include <benchmark/benchmark.h>
#include <optional>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDGraphStartup.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/task/HMITask.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "console/params/target/TargetCh.h"
#include "support/ParamMemory.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"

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
        drawScript.emplace(gHMIDrawScript, &LCDDrawScript());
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
        drawScript.reset();
        test::DestroyParamMemory();
        DestroyLCDGraphics();
    }
    CHMITask* task = nullptr;    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter while it lives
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
