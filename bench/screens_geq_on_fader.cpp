// Sixteen panel strip faders carrying GEQ bands moved together: the band
// writes of the faders' next write tick, the MUTE lamp refresh and the
// redraw of the sixteen band faders on the LCD (the task's ticks until the
// writes are heard included).  Target: 1 ms in Release.
#include <benchmark/benchmark.h>

#include <optional>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/panel/UIPanelGeqFader.h"
#include "console/params/store/SceneRW.h"
#include "console/screens/fx/GeqRowTestKit.h"

namespace {

using namespace geqrowtest;

// A write tick of the band faders, then the notifier's tick that the LCD hears.
constexpr int kGeqBenchTicks = CUIPanelGeqFader::kWriteMs / CHMIPeriodicalService::kTickMs + 1;

void BM_GeqBandsOnSixteenFadersMoved(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    GeqRowTestReplica panel;
    HookInstaller<CUIPanelReplica*> replica(gUIPanelReplica, &panel);
    HookInstaller<CPanelReplicaView*> view(gPanelReplicaView, &panel);
    HookInstaller<void (*)()> scheme(gPanelWindowsChangedHook, &PanelHandlerSchemeWindowsChanged);
    ScopedGeqOnFaderRange range(1);
    const CHMIScript script = CHMIScriptBuilder()
                                  .Add<GeqRowTestPopup>(HMIPt(-1, -1), HMISz(-1, 381), "GEQ ROW", nullptr)
                                  .Children([](CHMIScriptBuilder& b) { b.Add<GeqRowTestHolder>(HMIPt(8, 40)); })
                                  .Build();
    OpenWindowScript(&script);
    for (int i = 0; i < 6; ++i) run.task->Tick();
    if (!dynamic_cast<CUIPanelGeqFader*>(GetPanelFaderEntry(15))) {
        state.SkipWithError("the bands are not on the faders");
        return;
    }
    int position = 200;
    for (auto _ : state) {
        for (int strip = 0; strip < 16; ++strip) PostPanelFaderMove(strip, position);
        for (int i = 0; i < kGeqBenchTicks; ++i) run.task->Tick();
        position = position == 200 ? 60 : 200;
    }
    if (gCurSceneRW->Get(GeqOneBand(15)) == 0) state.SkipWithError("the bands were not written");
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    for (int i = 0; i < 4; ++i) run.task->Tick();
}
BENCHMARK(BM_GeqBandsOnSixteenFadersMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
