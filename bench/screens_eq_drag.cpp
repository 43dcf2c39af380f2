// One drag step on the EQ popup's graph: the gain and frequency writes of
// the picked band through the current-scene store, the listeners told, the
// curve computed again and the 451 x 121 graph redrawn.  Target: 1 ms.
#include <benchmark/benchmark.h>

#include "hmi/core/Periodical.h"
#include "hmi/graph/LCDGraph.h"
#include "hmi/graph/LCDGraphStartup.h"
#include "hmi/script/HMIPaneStream.h"
#include "hmi/window/LCDWindow.h"
#include "lcd/widgets/LCDDrawScript.h"
#include "params/flash/FlashMemory.h"
#include "params/id/PrmStorage.h"
#include "params/notify/PrmListenerKinds.h"
#include "params/store/ProjPrm.h"
#include "params/store/SceneRW.h"
#include "params/store/SysPrmRW.h"
#include "params/store/UserPrm.h"
#include "params/target/TargetCh.h"
#include "screens/channel/ChEditEQGraph.h"

namespace {

class BenchScreen : public CLCDWindow {
public:
    BenchScreen(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent) { SetWindowId(kWinIdScreen); }
    static void WriteScript(CHMIScriptWriter& w)
    {
        CHMIWindow::WriteScript(w, HMIPt(1, 46), HMISz(720, 381), nullptr, nullptr);
    }
};

class Graph : public CChEditPaneEQGraph {
public:
    Graph(CDataStream& stream, CHMIPane* parent) : CChEditPaneEQGraph(stream, parent) { sLast = this; }
    static inline Graph* sLast = nullptr;
};

// A new project with its stores, CH 1 selected, and a screen with the graph.
struct DragScreen {
    DragScreen()
    {
        CreateHMIPeriodicalService();
        CreateEmuFlashMemory();
        CreatePrmNotifiers();
        CreateProjectRecord();
        ProjDataBlock* block = gProjPrm->GetCurrentBlock();
        CreateSceneStores(block->GetSceneImage(), block->GetSystemPart());
        CreateSysPrmStores();
        CreateUsrPrmStores();
        gProjPrm->Install(nullptr, false);
        InitProjDataBlock(gProjPrm->GetCurrentBlock(), kPrmOpReset);
        gCurPrmRW = gCurSceneRW;
        CreateTargetChServers();
        gSelTargetCh->Select(kTargetChCh, 0);
        BuildNearestColorTable();
        CreateLCDGraphics();
        SetActiveWindowGroup(CreateLCDWindowGroup());
        InstallLCDDrawScript();
        script = CHMIScriptBuilder()
                     .Add<BenchScreen>()
                     .Children([](CHMIScriptBuilder& b) { b.Add<Graph>(HMIPt(10, 10), HMISz(451, 121)); })
                     .Build();
        OpenWindowScript(&script);
        HMIRedrawWindowGroups();
    }
    ~DragScreen()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        SetActiveWindowGroup(nullptr);
        DestroyLCDWindowGroup();
        RemoveLCDDrawScript();
        DestroyLCDGraphics();
        DestroyTargetChServers();
        DestroyUsrPrmStores();
        DestroySysPrmStores();
        DestroySceneStores();
        DestroyProjectRecord();
        DestroyPrmNotifiers();
        DestroyEmuFlashMemory();
    }
    CHMIScript script;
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
