// The list of the upward seams: every hook that the start-up wiring installs,
// by stage, with the value it installs.  The wiring (Wiring.cpp) installs
// from this list and its test checks from it; docs/development.md's seam
// table has one row for each, in this order, which a test compares.
//
// YUBO_WIRED_HOOKS(X) calls X(stage, hook, value) once for each hook:
//   stage  the WiringStage (Wiring.h) at which it is installed,
//   hook   the Hook<T> (host/core/Hook.h) of the lower layer,
//   value  an expression of type T (or one converting to it), evaluated when
//          the stage is wired; null installs nothing in place of a default.
// A new hook is one line here, in its stage's place, and one row in the seam
// table.
#pragma once

#include "app/Cquorin_emuApp.h"
#include "app/glue/LibraryGlue.h"
#include "app/glue/PanelGlue.h"
#include "app/glue/SyncGlue.h"
#include "app/startup/Startup.h"
#include "app/startup/Wiring.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/frame/SceneStatus.h"
#include "console/graph/HMIDrawScript.h"
#include "console/hmi/subdisp/TransportCtrl.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/kit/ScreenOpeners.h"
#include "console/panel/FaderCalibrator.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/PanelOutput.h"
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
#include "console/screens/fx/rack/RackScreen.h"
#include "console/screens/groups/DcaGrpAsgn.h"
#include "console/screens/library/SceneNameEdit.h"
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
#include "host/ui/window/LAppDelegate.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/LibConsoleLink.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/QuilloOutput.h"

// clang-format off
#define YUBO_WIRED_HOOKS(X)                                                       \
    X(Rules, gSceneCheckerFactory, &MakeSceneRuleChecker)                         \
    X(Rules, gSysCheckerFactory, &MakeSysRuleChecker)                             \
    X(Rules, gPrmSoloManagerFactory, nullptr)                                     \
    X(Rules, gFaderCalibrationSink, &gFaderCalibrator)                            \
    X(Rules, gTransportLookup, &FindTransport)                                    \
    X(SceneManager, gScenePrmWriteListener, gSceneManager)                        \
    X(DrawScript, gHMIDrawScript, &LCDDrawScript())                               \
    X(Screens, gPrmCautionView, &LCDPrmCautionView())                             \
    X(Screens, gSceneStatusSource, &TargetSceneStatus())                          \
    X(Screens, gPanelWindowsChangedHook, &PanelHandlerSchemeWindowsChanged)       \
    X(Screens, gPrmSettingsChangedHook, &NoteSettingsChanged)                     \
    X(Screens, gOpenDcaGroupScreen, &OpenDcaGroupScreen)                          \
    X(Screens, gOpenSceneStore, &OpenSceneStorePopup)                             \
    X(Screens, gOpenPatchbayOnChannel, &OpenPatchbayOnChannel)                    \
    X(Screens, gOpenQuilloMemoryList, &OpenQuilloMemoryListWindow)                \
    X(Screens, gQuilloManagerWindow, &QuilloManagerWindow)                        \
    X(Screens, gUnitSelectPopup, &UnitSelectPopupScript)                          \
    X(Screens, gOpenRackTab, &OpenRackTab)                                        \
    X(Tempo, gUIPanelKeyOwners, &SelectedAuxKeys())                               \
    X(Tempo, gTempoLampOutput, &ShowUserKeyBeatLamp)                              \
    X(Storage, gUITransportTitle, &SongPlayerTitle)                               \
    X(OnlineManager, gOnlineManager, StartupOnlineManager())                      \
    X(Online, gOnlineStateSource, StartupOnlineManager())                         \
    X(Online, gPrmTransmitter, &ConsoleOutput())                                  \
    X(Online, gQuilloTransmitter, &QuilloOutput())                                \
    X(Online, gOnlineSyncHost, &SyncGlueHost())                                   \
    X(Online, gLibConsoleLink, &LibConsoleOutput())                               \
    X(Online, gLevelMeterSender, &SendConsoleDT1)                                 \
    X(Online, gAnalyzerSender, &SendConsoleDT1)                                   \
    X(Online, gMainFramePoster, &PostToMainFrame)                                 \
    X(AppDelegate, gAppDelegate, StartupAppDelegate())                            \
    X(App, gTheApp, StartupApplication())                                         \
    X(App, gSaveQuestion, &AskToSaveChanges)                                      \
    X(Panel, gPanelGlue, &HostPanelGlue())                                        \
    X(Panel, gPanelLedSink, &PanelLedOutput())                                    \
    X(Panel, gUIPanelReplica, &PanelReplicaOutput())                              \
    X(Panel, gPanelReplicaView, &PanelReplicaViewOutput())
// clang-format on
