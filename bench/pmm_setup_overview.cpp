// A full redraw of the personal-mixer setup popup ("Pimbo SETUP"): the unit's
// line, versions and seven knobs, 40 source faders and 16 group knobs with
// their names and values.  Target: 1 ms a redraw in Release.
#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloSetupWindow.h"
#include "support/PersonalMixers.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace {

// A new project with three personal mixers on port 1, the first selected
// and its setup popup open.
struct SetupPopup {
    SetupPopup()
    {
        CreateUICtrlGlobals();
        CreateUIValueFormatters();
        CreateValueBoxPainters();
        CreateLCDWidgetImages();
        test::ListQuilloUnits(1, {5, 6, 7});
        gTargetQuilloServer->SetPortUnit(1, 5);
        for (int s = 0; s < kQuilloSourceCount; ++s)
            gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kMixCh, 5, 1, s, 0, 14), -20 * s);
        if (QuilloSetupWindow().Open(nullptr, 0)) window = QuilloSetupWindow().FindOpenWindow();
        HMIRedrawWindowGroups();
    }
    ~SetupPopup()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        DestroyLCDWidgetImages();
        DestroyValueBoxPainters();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
    }
    benchscreens::BenchProject project;
    test::PersonalMixers mixers;
    CHMIWindow* window = nullptr;
};

}  // namespace

static void BM_QuilloSetupFullRedraw(benchmark::State& state)
{
    SetupPopup run;
    if (!run.window) {
        state.SkipWithError("no setup popup");
        return;
    }
    for (auto _ : state) {
        run.window->Invalidate();
        HMIRedrawWindowGroups();
    }
}
BENCHMARK(BM_QuilloSetupFullRedraw)->Unit(benchmark::kMicrosecond);
