// The Dextal x2 page of FX EDIT open, both delay-rate lamps running: one
// 10 ms tick of the HMI task, once on a clock that stands still between
// two flashes (nothing changes), once on a clock that moves 100 ms a tick
// over periods of 200 ms (both lamps go on or off, drawn, every tick).
// Targets: 0.05 ms and 0.2 ms in Release.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxPageDextal.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"

namespace {

constexpr int kBenchDextalAlgorithm = 15;
constexpr int kBenchDextalTimes[] = {7, 23};

uint32_t gBenchDextalNow = 1000;
uint32_t BenchDextalClock() { return gBenchDextalNow; }

// The page block of FX EDIT reduced to the page: always state 1.
class BenchDextalBlock : public CLCDPanePrmBlk {
public:
    using CLCDPanePrmBlk::CLCDPanePrmBlk;
    int GetBlockState() const override { return 1; }
};

// FX 1 as a console delivers it, both TIMEs at `timeUs`.
void BenchDextalDeliver(PrmId id, int value)
{
    SPrmHandle h;
    if (gCurSceneRW->Resolve(id, &h)) gCurSceneRW->WriteValue(&h, value);
    gDefaultPrmNotifier->NotifyChanged(id);
}

// The page open in a popup with both lamps on TIME `timeUs`; `body` runs the
// measured loop.
template <class Body>
void BenchDextalPage(benchmark::State& state, int timeUs, Body body)
{
    HookInstaller<uint32_t (*)()> clock{gVFxDextalLampClock, &BenchDextalClock};
    benchscreens::HMITaskRun run;
    CreateFxCtrlLocks();
    CreateVFxValueGlobals();
    CreateVFxPainters();
    BenchDextalDeliver(ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm), kBenchDextalAlgorithm);
    for (int n : kBenchDextalTimes) BenchDextalDeliver(ScenePrmId::Make(kPrmBlockFx, 0, n, kUnitPrmValues), timeUs);
    GetTargetFxServer().Select(0, -1, false);
    const CHMIScript& page = VFxDextalPageScript();
    const CHMIScript popup = CHMIScriptBuilder()
                                 .Add<CLCDWindowPopupX>(HMIPt(49, 198), HMISz(702, 236), "FX", nullptr)
                                 .Children([&](CHMIScriptBuilder& b) {
                                     b.Add<BenchDextalBlock>(HMIPt(0, 0), HMISz(702, 236), &page, nullptr);
                                 })
                                 .Build();
    CHMIWindow* window = OpenWindowScript(&popup);
    for (int i = 0; i < 4; ++i) run.task->Tick();
    HMIRedrawWindowGroups();
    body(state, *run.task);
    if (window) window->Close();
    run.task->Tick();
    DestroyVFxPainters();
    DestroyVFxValueGlobals();
    DestroyFxCtrlLocks();
}

void BM_VFxDextalTickNoChange(benchmark::State& state)
{
    // 4.8 s periods, the clock 1 s into one: both lamps dark and staying so.
    gBenchDextalNow = 1000;
    BenchDextalPage(state, 4800000, [](benchmark::State& s, CHMITask& task) {
        gBenchDextalNow += 1000;
        task.Tick();
        for (auto _ : s) task.Tick();
    });
}
BENCHMARK(BM_VFxDextalTickNoChange)->Unit(benchmark::kMicrosecond);

void BM_VFxDextalTickLampRedraw(benchmark::State& state)
{
    // 200 ms periods and 100 ms a tick: each tick both lamps change.
    gBenchDextalNow = 1000;
    BenchDextalPage(state, 200000, [](benchmark::State& s, CHMITask& task) {
        for (auto _ : s) {
            gBenchDextalNow += 100;
            task.Tick();
        }
    });
}
BENCHMARK(BM_VFxDextalTickLampRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
