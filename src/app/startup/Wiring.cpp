#include "app/startup/Wiring.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Cquorin_emuApp.h"
#include "app/glue/LibraryGlue.h"
#include "app/glue/PanelGlue.h"
#include "app/glue/PanelOutput.h"
#include "app/glue/SyncGlue.h"
#include "app/startup/Startup.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/frame/SceneStatus.h"
#include "console/graph/HMIDrawScript.h"
#include "console/hmi/subdisp/TransportCtrl.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/panel/FaderCalibrator.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/panel/UISelectedAux.h"
#include "console/panel/recorder/Transport.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/rules/PrmCheckerSys.h"
#include "console/params/rules/PrmSoloManager.h"
#include "console/params/store/ConfigPrm.h"
#include "console/params/store/PrmTransmitter.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/system/OnlineState.h"
#include "console/project/storage/SongList.h"
#include "console/kit/ScreenOpeners.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/screens/library/SceneNameEdit.h"
#include "console/screens/groups/DcaGrpAsgn.h"
#include "console/screens/patchbay/PBScreens.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloMemoryScreens.h"
#include "console/screens/select/SrcSelectPopups.h"
#include "console/screens/system/PowerOff.h"
#include "console/widgets/graphs/UIAnalyzerManager.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/widgets/message/SystemMessages.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "host/core/Hook.h"
#include "host/ui/window/LAppDelegate.h"
#include "host/ui/window/LShellDialogs.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/LibConsoleLink.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/QuilloOutput.h"

namespace {

// A beat lamp: user button n (key 1792 + n) has LED 43 + n; other keys have no lamp.
void ShowTempoLamp(int key, bool on)
{
    if (key >= 1792 && key < 1800) SetPanelLED(43 + key - 1792, on ? 1 : 0);
}

int AskToSaveChanges() { return gTheApp ? gTheApp->QuerySaveChanges() : IDOK; }

// The seams, stage by stage: hook (declared in) <- what is installed.
//
// Four hooks name an object that the HMI task makes and deletes while it
// runs; that object installs itself with a HookInstaller member for its life,
// so they are not wired here:
//   gPanelLayerStripHandler (widgets/ui/UIPanelHandlers.h) and
//   gModelLayerState (widgets/ui/ModelConfig.h) <- the panel layer (panel/UIPanelLayer.h);
//   gDefaultPanelEncoderHandler (hmi/window/PanelHandlers.h) <- the first encoder (panel/UIEncoder.h);
//   gUIUserButtonKeys (widgets/ui/UIKeyManager.h) <- the user-button manager (task/userbtn/UserBtnManager.h).
// gTransportClock (panel/recorder/Transport.h) and gVFxDextalLampClock
// (screens/fx/vintage/VFxPageDextal.h) are the monotonic clock unless a
// test installs another; gFxPageScripts (screens/fx/FxEditPages.h) is the
// effect pages' own table unless a test installs pages of its own.
void Install(WiringStage stage, HookList& hooks)
{
    switch (stage) {
    case WiringStage::Rules:
        // params/rules/PrmChecker.h <- the scene rules of params/rules/PrmCheckerRules.h
        hooks.Install(gSceneCheckerFactory, &MakeSceneRuleChecker);
        // params/store/SysPrmRW.h <- the system rules of params/rules/PrmCheckerSys.h
        hooks.Install(gSysCheckerFactory, &MakeSysRuleChecker);
        // params/rules/PrmSoloManager.h <- none: every console-side store keeps its own solo manager
        hooks.Install(gPrmSoloManagerFactory, nullptr);
        // params/store/ConfigPrm.h <- panel/FaderCalibrator.h
        hooks.Install(gFaderCalibrationSink, &gFaderCalibrator);
        // hmi/subdisp/TransportCtrl.h <- panel/recorder/Transport.h
        hooks.Install(gTransportLookup, &FindTransport);
        break;
    case WiringStage::SceneManager:
        // params/store/SceneRW.h <- data/library/SceneManager.h
        hooks.Install(gScenePrmWriteListener, gSceneManager);
        break;
    case WiringStage::DrawScript:
        // graph/HMIDrawScript.h <- widgets/lcd/LCDDrawScript.h
        hooks.Install(gHMIDrawScript, &LCDDrawScript());
        break;
    case WiringStage::Screens:
        // params/rules/PrmChecker.h <- widgets/message/SystemMessages.h
        hooks.Install(gPrmCautionView, &LCDPrmCautionView());
        // frame/SceneStatus.h <- data/library/TargetScene.h
        hooks.Install(gSceneStatusSource, &TargetSceneStatus());
        // hmi/window/PanelHandlers.h <- widgets/ui/UIPanelHandlers.h
        hooks.Install(gPanelWindowsChangedHook, &PanelHandlerSchemeWindowsChanged);
        // params/notify/PrmNotifiers.h <- screens/system/PowerOff.h
        hooks.Install(gPrmSettingsChangedHook, &NoteSettingsChanged);
        // panel/UIPanelLayer.h <- screens/groups/DcaGrpAsgn.h
        hooks.Install(gOpenDcaGroupScreen, &OpenDcaGroupScreen);
        // data/library/SceneManager.h <- screens/library/SceneNameEdit.h
        hooks.Install(gOpenSceneStore, &OpenSceneStorePopup);
        // kit/ScreenOpeners.h <- screens/patchbay/PBScreens.h, screens/pmm/QuilloMemoryScreens.h
        // and screens/pmm/QuilloManagerWindow.h
        hooks.Install(gOpenPatchbayOnChannel, &OpenPatchbayOnChannel);
        hooks.Install(gOpenQuilloMemoryList, &OpenQuilloMemoryListWindow);
        hooks.Install(gQuilloManagerWindow, &QuilloManagerWindow);
        // kit/ScreenOpeners.h <- screens/select/SrcSelectPopups.h and screens/fx/rack/RackScreen.h
        hooks.Install(gUnitSelectPopup, &UnitSelectPopupScript);
        hooks.Install(gOpenRackTab, &OpenRackTab);
        break;
    case WiringStage::Tempo:
        // widgets/ui/UIKeyManager.h <- panel/UISelectedAux.h
        hooks.Install(gUIPanelKeyOwners, &SelectedAuxKeys());
        // widgets/ui/TempoTask.h <- the replica's user-button lamps
        hooks.Install(gTempoLampOutput, &ShowTempoLamp);
        break;
    case WiringStage::Storage:
        // panel/recorder/Transport.h <- project/storage/SongList.h
        hooks.Install(gUITransportTitle, &SongPlayerTitle);
        break;
    case WiringStage::OnlineManager:
        // link/online/OnlineManager.h <- the online manager of the start-up
        hooks.Install(gOnlineManager, StartupOnlineManager());
        break;
    case WiringStage::Online:
        // params/system/OnlineState.h <- link/online/OnlineManager.h
        hooks.Install(gOnlineStateSource, StartupOnlineManager());
        // params/store/PrmTransmitter.h <- link/online/ConsoleOutput.h
        hooks.Install(gPrmTransmitter, &ConsoleOutput());
        // data/pmm/QuilloPrmRW.h <- link/online/QuilloOutput.h
        hooks.Install(gQuilloTransmitter, &QuilloOutput());
        // link/online/OnlineSyncState.h <- app/glue/SyncGlue.h
        hooks.Install(gOnlineSyncHost, &SyncGlueHost());
        // data/library/LibManager.h <- link/online/LibConsoleLink.h
        hooks.Install(gLibConsoleLink, &LibConsoleOutput());
        // widgets/meters/LevelMeterManager.h <- link/online/ConsoleOutput.h
        hooks.Install(gLevelMeterSender, &SendConsoleDT1);
        // widgets/graphs/UIAnalyzerManager.h <- link/online/ConsoleOutput.h
        hooks.Install(gAnalyzerSender, &SendConsoleDT1);
        // link/online/LibraryRouting.h <- app/glue/LibraryGlue.h
        hooks.Install(gMainFramePoster, &PostToMainFrame);
        break;
    case WiringStage::AppDelegate:
        // host/ui/window/LAppDelegate.h <- app/AppDelegate.h
        hooks.Install(gAppDelegate, StartupAppDelegate());
        break;
    case WiringStage::App:
        // app/Cquorin_emuApp.h <- the application object of the start-up
        hooks.Install(gTheApp, StartupApplication());
        // link/online/OnlineManager.h <- app/Cquorin_emuApp.h
        hooks.Install(gSaveQuestion, &AskToSaveChanges);
        break;
    case WiringStage::Panel:
        // panel/PanelGlue.h <- app/glue/PanelGlue.h
        hooks.Install(gPanelGlue, &HostPanelGlue());
        // widgets/ui/UILEDManager.h <- app/glue/PanelGlue.h
        hooks.Install(gPanelLedSink, &HostPanelLeds());
        // widgets/ui/UIPanelHandlers.h <- app/glue/PanelGlue.h
        hooks.Install(gUIPanelReplica, &HostPanelReplica());
        // panel/UIPanelChFader.h <- app/glue/PanelGlue.h
        hooks.Install(gPanelReplicaView, &HostPanelReplicaView());
        break;
    }
}

struct SWiredStage {
    explicit SWiredStage(WiringStage s) : stage(s) {}
    WiringStage stage;
    HookList hooks;
};

// The wired stages, in wiring order.
constinit std::vector<std::unique_ptr<SWiredStage>> gWired;

[[noreturn]] void WiringFault(const char* what, WiringStage stage)
{
    std::fprintf(stderr, "wiring: stage %d %s\n", static_cast<int>(stage), what);
    std::abort();
}

}  // namespace

void Wire(WiringStage stage)
{
    for (const auto& wired : gWired)
        if (wired->stage == stage) WiringFault("is wired twice", stage);
    auto wired = std::make_unique<SWiredStage>(stage);
    Install(stage, wired->hooks);
    gWired.push_back(std::move(wired));
}

void Unwire(WiringStage stage)
{
    if (gWired.empty() || gWired.back()->stage != stage) WiringFault("is not the last one wired", stage);
    gWired.pop_back();
}

bool NothingWired() { return gWired.empty(); }
