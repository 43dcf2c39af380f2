// A new project with its stores and the HMI task started, as the program
// runs it: the channel display open on CH 1 as the home screen.  Torn down
// in reverse.
#pragma once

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
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "support/ParamMemory.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"

namespace benchscreens {

// Brackets a benchmark with one local object: the constructor puts global services in place and
// the destructor takes them down, so little state is held here. The graphics, stores, servers and
// widget resources all exist before the task is created, initialised, started and ticked.
// LibraryRun does the same for the library storage, and neither struct creates what the other
// does.
struct HMITaskRun {
    HMITaskRun()
    {
        CreateHMIPeriodicalService();
        CreateLCDGraphics();
        test::CreateParamMemory();
        // Installed once the graphics and the parameter memory exist, and reset before either is
        // destroyed.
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
        // These ticks run in the constructor, so a benchmark that times its loop afterwards does
        // not count them.
        for (int i = 0; i < 4; ++i) task->Tick();
    }
    ~HMITaskRun()
    {
        // The task exits while the windows, meters and widget images it ran with still exist.
        task->Exit();
        DestroyHMITask();
        DestroyUILEDManager();
        // No scoped active group is held here, so the active pointer is cleared by hand; otherwise
        // it could still name the group destroyed next.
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
        // Reset by hand, because the member's own destructor would run only after this body, when
        // the graphics are already gone.
        drawScript.reset();
        test::DestroyParamMemory();
        DestroyLCDGraphics();
    }
    // A copy would tear down the same global services a second time.
    HMITaskRun(const HMITaskRun&) = delete;
    HMITaskRun& operator=(const HMITaskRun&) = delete;

    // Not owned: DestroyHMITask disposes of the task, and the pointer must not be used after that.
    CHMITask* task = nullptr;
    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter while it lives
};

// The library storage, formatted, with the entry models and managers.
struct LibraryRun {
    LibraryRun()
    {
        CreateLibDataMemory();
        GetLibDataMemory()->Open();
        // Formatting needs the opened storage and comes before the libraries and managers, so that
        // they start on formatted entries.
        FormatLibraryStorage();
        CreateLibraries();
        CreateLibManagers();
    }
    ~LibraryRun()
    {
        DestroyLibManagers();
        DestroyLibraries();
        DestroyLibDataMemory();
    }
    LibraryRun(const LibraryRun&) = delete;
    LibraryRun& operator=(const LibraryRun&) = delete;
};

}  // namespace benchscreens
