// One drag step on the EQ popup's graph: the gain and frequency writes of
// the picked band through the current-scene store, the listeners told, the
// curve computed again and the 451 x 121 graph redrawn.  Target: 1 ms.
#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "console/kit/channel/ChEditEQGraph.h"

namespace {

class Graph : public CChEditPaneEQGraph {
public:
    Graph(CDataStream& stream, CHMIPane* parent) : CChEditPaneEQGraph(stream, parent) { sLast = this; }
    static inline Graph* sLast = nullptr;
};

// A new project with its stores, CH 1 selected, and a screen with the graph.
struct DragScreen {
    DragScreen()
    {
        gSelTargetCh->Select(kTargetChCh, 0);
        script = CHMIScriptBuilder()
                     .Add<benchscreens::BenchScreen>()
                     .Children([](CHMIScriptBuilder& b) { b.Add<Graph>(HMIPt(10, 10), HMISz(451, 121)); })
                     .Build();
        OpenWindowScript(&script);
        HMIRedrawWindowGroups();
    }
    CHMIScript script;  // lives until the windows are closed
    benchscreens::BenchProject project;
};

}  // namespace

static void BM_EqGraphDragStep(benchmark::State& state)
{
    DragScreen screen;
    Graph& graph = *Graph::sLast;
    const CHMIRect& marker = graph.GetMarker(2);
    const CHMIPoint centre(marker.left + 3, marker.top + 3);
    if (graph.Press(centre) != 2) {
        state.SkipWithError("no band picked");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        graph.Drag(CHMIPoint(centre.x + step, centre.y - step));
        gPrmNotifierScene->FlushAll();
        for (int i = 0; i < 8 && graph.GetDelay().IsPending(); ++i) GetHMIPeriodicalService()->TickAll();
    }
}
BENCHMARK(BM_EqGraphDragStep)->Unit(benchmark::kMicrosecond);
