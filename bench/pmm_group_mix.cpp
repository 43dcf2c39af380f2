// A full redraw of the group mix screen's page A in its mix view: the window
// with its header and frame, the 8 groups' names and solo keys, the 8 EQ
// curves recomputed from their bands and the 24 LED knobs with their values.
// Target: 1 ms a redraw in Release.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchScreens.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/pmm/QuilloGroupMixWindows.h"
#include "support/PaneSearch.h"

namespace {

// Unit 2 of port 0 with an EQ on every group, and page A open.
struct GroupMixPage {
    GroupMixPage()
    {
        const CTargetQuillo unit(0, 2);
        for (int g = 0; g < 8; ++g) {
            gQuilloCurStore->Set(unit.GetGroupPrmId(g, 2), -100 + 20 * g);
            gQuilloCurStore->Set(unit.GetGroupPrmId(g, 3), 120 - 30 * g);
            gQuilloCurStore->Set(unit.GetGroupPrmId(g, 4), 200 + 600 * g);
            gQuilloCurStore->Set(unit.GetGroupPrmId(g, 5), 10 * g);
            gQuilloCurStore->Set(unit.GetAssignPrmId(g), g);
        }
        QuilloGrpMixEqView = 0;
        if (QuilloGrpMixTabs().OpenTab(0, nullptr)) window = GetLCDWindowGroup()->GetFocusWindow();
        curves = test::AllPanesOfType<CLCDCrsEQGraphQuilloGrp>(window);
        HMIRedrawWindowGroups();
    }
    benchscreens::QuilloProject project;
    CHMIWindow* window = nullptr;
    std::vector<CLCDCrsEQGraphQuilloGrp*> curves;
};

}  // namespace

static void BM_QuilloGroupMixPageRedraw(benchmark::State& state)
{
    GroupMixPage run;
    if (!run.window || run.curves.size() != 8) {
        state.SkipWithError("no group mix page");
        return;
    }
    for (auto _ : state) {
        // Every band of every curve is calculated again.
        for (CLCDCrsEQGraphQuilloGrp* curve : run.curves) {
            for (int b = 0; b < CLCDPaneEQGraph::kBands; ++b) curve->GetBand(b).SetDirty();
            curve->SetUpdateNeeded();
        }
        run.window->Draw();
        HMIRedrawWindowGroups();
    }
}
BENCHMARK(BM_QuilloGroupMixPageRedraw)->Unit(benchmark::kMicrosecond);
