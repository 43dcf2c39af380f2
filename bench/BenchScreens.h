// What the screen benchmarks share: a screen window in the LCD's screen
// area, and a new project with its stores, the target servers and the LCD
// with its window group, torn down in reverse.
#pragma once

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
        BuildNearestColorTable();
        CreateLCDGraphics();
        SetActiveWindowGroup(CreateLCDWindowGroup());
        InstallLCDDrawScript();
    }
    ~BenchProject()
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
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;
};

}  // namespace benchscreens
