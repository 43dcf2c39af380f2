// The Tapella page of FX EDIT built and drawn: the page base, the panel's
// background with its pictures and green frames, the sixteen knobs,
// switches and VFD windows bound to the edited unit, and the whole page
// drawn, as the page block builds it when FX EDIT shows the tape echo.
// Target: 1 ms in Release.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/vintage/VFxPageTapella.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxPanels.h"

namespace {

constexpr int kBenchTapellaAlgorithm = 13;

// The page block of FX EDIT reduced to the page: always state 1.
class BenchTapellaBlock : public CLCDPanePrmBlk {
public:
    using CLCDPanePrmBlk::CLCDPanePrmBlk;
    int GetBlockState() const override { return 1; }
};

void BM_VFxTapellaPageBuildAndDraw(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    CreateFxCtrlLocks();
    CreateVFxValueGlobals();
    CreateVFxPainters();
    // FX 1 holds the tape echo as a console delivers it.
    SPrmHandle h;
    const PrmId algorithm = ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm);
    if (gCurSceneRW->Resolve(algorithm, &h)) gCurSceneRW->WriteValue(&h, kBenchTapellaAlgorithm);
    gDefaultPrmNotifier->NotifyChanged(algorithm);
    GetTargetFxServer().Select(0, -1, false);
    const CHMIScript& page = VFxTapellaPageScript();
    const CHMIScript popup = CHMIScriptBuilder()
                                 .Add<CLCDWindowPopupX>(HMIPt(49, 198), HMISz(702, 236), "FX", nullptr)
                                 .Children([&](CHMIScriptBuilder& b) {
                                     b.Add<BenchTapellaBlock>(HMIPt(0, 0), HMISz(702, 236), &page, nullptr);
                                 })
                                 .Build();
    for (auto _ : state) {
        CHMIWindow* window = OpenWindowScript(&popup);
        run.task->Tick();
        HMIRedrawWindowGroups();
        state.PauseTiming();
        if (window) window->Close();
        run.task->Tick();
        state.ResumeTiming();
    }
    DestroyVFxPainters();
    DestroyVFxValueGlobals();
    DestroyFxCtrlLocks();
}
BENCHMARK(BM_VFxTapellaPageBuildAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
