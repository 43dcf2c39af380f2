// What the screen benchmarks share: a screen window in the LCD's screen
// area, and a new project with its stores, the target servers and the LCD
// with its window group, torn down in reverse.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDGraphStartup.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/data/pmm/VeskStartup.h"
#include "support/ParamMemory.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

namespace benchscreens {

class BenchScreen : public CLCDWindow {
public:
    BenchScreen(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent) { SetWindowId(kWinIdScreen); }
    static void WriteScript(CHMIScriptWriter& w)
    {
        CHMIWindow::WriteScript(w, HMIPt(1, 46), HMISz(720, 381), nullptr, nullptr);
    }
};

struct BenchProject {
    BenchProject()
    {
        CreateHMIPeriodicalService();
        test::CreateParamMemory();
        gCurPrmRW = gCurSceneRW;
        CreateTargetChServers();
        CreateLCDGraphics();
        activeGroup.emplace(CreateLCDWindowGroup());
        drawScript.emplace(gHMIDrawScript, &LCDDrawScript());
    }
    ~BenchProject()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        activeGroup.reset();
        DestroyLCDWindowGroup();
        drawScript.reset();
        DestroyLCDGraphics();
        DestroyTargetChServers();
        test::DestroyParamMemory();
    }
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter while it lives
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group while it lives
};

// A new project and a screen with the 32 small curves of an overview (17 x
// 17, at the strips' places), each built on its own server for one CH.
template <class Graph>
struct OverviewCurves {
    OverviewCurves()
    {
        screen = CHMIScriptBuilder().Add<BenchScreen>().Build();
        CHMIWindow* window = OpenWindowScript(&screen);
        for (int ch = 0; ch < 32; ++ch) {
            servers.push_back(std::make_unique<CTargetChServer>());
            servers.back()->Select(kTargetChCh, ch);
            gUIScriptTargetCh = servers.back().get();
            const CHMIPoint at(9 + 40 * (ch % 16), 63 + 158 * (ch / 16));
            const CHMIScript one = CHMIScriptBuilder().Add<Graph>(at, HMISz(17, 17)).Build();
            curves.push_back(static_cast<Graph*>(window->AddChildrenFromScript(&one)));
        }
        gUIScriptTargetCh = nullptr;
        HMIRedrawWindowGroups();
    }
    ~OverviewCurves()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        servers.clear();
    }
    CHMIScript screen;
    BenchProject project;
    std::vector<std::unique_ptr<CTargetChServer>> servers;
    std::vector<Graph*> curves;
};

// The curves redrawn from their cached images.
template <class Curves>
void RedrawCachedCurves(benchmark::State& state)
{
    Curves o;
    for (auto _ : state)
        for (auto* c : o.curves) c->Draw();
}

// The curves computed again (value `index` alternating between two values)
// and redrawn.
template <class Curves>
void RecomputeCurves(benchmark::State& state, int index, int a, int b)
{
    Curves o;
    int value = a;
    for (auto _ : state) {
        value = value == a ? b : a;
        for (auto* c : o.curves) {
            c->GetPrms()->SetValue(index, value);
            c->Draw();
        }
    }
}

// A new project with its personal mixers (unit 2 of port 0 selected), the
// controls' steppers, the value formatters and the widget images; the
// windows are closed first when it goes.
struct QuilloProject {
    QuilloProject()
    {
        CreatePersonalMixers(current.mBytes);
        CreateUICtrlGlobals();
        CreateUIValueFormatters();
        CreateLCDWidgetImages();
        gTargetQuilloServer->SetPortUnit(0, 2);
    }
    ~QuilloProject()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        DestroyLCDWidgetImages();
        DestroyUIValueFormatters();
        DestroyUICtrlGlobals();
        DestroyPersonalMixers();
    }
    QuilloProject(const QuilloProject&) = delete;
    QuilloProject& operator=(const QuilloProject&) = delete;

    BenchProject project;
    QuilloUnitImage current;
};

}  // namespace benchscreens
