// The console's start-up inside the host and the global objects: the LCD
// mouse is current before the flash opens, every scene and library entry is
// cleared (protected ones too) before the console software starts, and the
// globals can be built and destroyed again without leaving a manager behind,
// and the wiring installs every hook and puts each back.
#include "app/startup/Startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/glue/LibraryGlue.h"
#include "app/glue/PanelGlue.h"
#include "app/glue/SyncGlue.h"
#include "app/startup/Wiring.h"
#include "console/data/library/TargetScene.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/frame/SceneStatus.h"
#include "console/graph/HMIDrawScript.h"
#include "console/hmi/subdisp/TransportCtrl.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/panel/FaderCalibrator.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/panel/UISelectedAux.h"
#include "console/panel/recorder/Transport.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/kit/ScreenOpeners.h"
#include "console/screens/groups/DcaGrpAsgn.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/screens/patchbay/PBScreens.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloMemoryScreens.h"
#include "console/screens/select/SrcSelectPopups.h"
#include "console/params/rules/PrmCheckerSys.h"
#include "console/params/rules/PrmSoloManager.h"
#include "console/params/store/ConfigPrm.h"
#include "console/params/store/PrmTransmitter.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/OnlineState.h"
#include "console/project/storage/SongList.h"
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
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/task/HMITask.h"
#include "console/screens/system/PowerOff.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/flash/FlashMemory.h"
#include "host/ui/pane/LKeyManager.h"
#include "support/AppInProcess.h"
#include "support/ScopedGlobal.h"
#include "console/panel/PanelGlue.h"

namespace {

using test::AppInProcess;

std::vector<std::string> gLog;

// A flash data memory that notes whether the LCD mouse is current when the
// flash memories are opened.
class ProbeMemory : public CFlashDataMemory {
public:
    ProbeMemory() : CFlashDataMemory(0) {}
    bool Open() override
    {
        gLog.push_back(&HMICurrentMouse() == GetLCDMouse() ? "flash opened, LCD mouse current" : "flash opened");
        return true;
    }
    bool Format() override { return true; }
    uint8_t* NextRecord(uint8_t*, int) override { return nullptr; }
};

// A library that notes how it is cleared.
class ProbeLibrary : public CLibManager {
public:
    explicit ProbeLibrary(std::string name) : mName(std::move(name)) {}
    int GetEntryCount() const override { return 0; }
    bool IsEntryPresent(int) const override { return false; }
    bool IsEntryProtected(int) const override { return false; }
    uint32_t GetRawEntrySize(int) const override { return 0; }
    int ReadRawEntry(int, uint8_t*, uint32_t) const override { return 0; }
    int ClearAllEntries(bool includeProtected) override
    {
        const bool started = GetHMITask() && GetHMITask()->IsStarted();
        gLog.push_back(mName + (includeProtected ? " cleared with protected" : " cleared") +
                       (started ? " after the start" : ""));
        return kLibDone;
    }

private:
    std::string mName;
};

class ProbeScenes : public CSceneManager {
public:
    CLibManager* GetLibrary() override { return &library; }
    ProbeLibrary library{"scenes"};
};

TEST_F(AppInProcess, TheLcdMouseComesFirstAndEverySceneAndLibraryIsClearedBeforeTheConsoleStarts)
{
    gLog.clear();
    CHMIMouseDummy other;
    test::ScopedGlobal mouse(gHMICurrentMouse, &other);  // someone else's mouse until the console starts
    ProbeMemory flash;
    ProbeScenes scenes;
    ProbeLibrary fx("FX"), personal("personal mixer");
    test::ScopedGlobal sceneManager(gSceneManager, &scenes);
    CLibManagerServer::ScopedManager fxSlot(kLibKindFx, &fx);
    CLibManagerServer::ScopedManager personalSlot(kLibKindQuillo, &personal);

    ASSERT_TRUE(gTheApp->InitInstance());
    EXPECT_EQ(&HMICurrentMouse(), GetLCDMouse());
    EXPECT_EQ(gLog, (std::vector<std::string>{"flash opened, LCD mouse current", "scenes cleared with protected",
                                              "FX cleared with protected", "personal mixer cleared with protected"}));
    EXPECT_TRUE(GetHMITask()->IsStarted());
}

TEST_F(AppInProcess, TheGlobalsCanBeBuiltAndDestroyedAgainLeavingNoManagerBehind)
{
    // The fixture built them; the managers made on first use elsewhere have
    // their places in the sequence.
    ASSERT_NE(GetBaseFKeyManager(), nullptr);
    ASSERT_NE(GetBaseHMIManager(), nullptr);
    ASSERT_NE(FindSysPowerManager(), nullptr);
    EXPECT_EQ(GetBaseFKeyManager()->GetService(), GetHMIPeriodicalService()) << "the F-keys tick with the console";
    EXPECT_NE(gPanelGlue, nullptr);
    EXPECT_NE(KeyManager(), nullptr);
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_TRUE(Pump([] { return gMainFrame->IsTimerRunning(); }));
    // The power manager hears of every settings change.
    GetSysPowerManager().ClearSettingsChanged();
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmLcdContrast), 3));
    EXPECT_TRUE(GetSysPowerManager().GetSettingsChanged());
    {
        // The LED blinker runs with the console's tick.
        struct Blinks : CHMIBlinkListener {
            std::vector<int> phases;
            void OnBlink(int phase) override { phases.push_back(phase); }
        } blinks;
        ASSERT_TRUE(Pump([&] { return blinks.phases.size() >= 2; }, 3000));
        EXPECT_NE(blinks.phases[0], blinks.phases[1]) << "the phase flips";
    }

    DestroyGlobalObjects();
    EXPECT_EQ(GetBaseFKeyManager(), nullptr);
    EXPECT_EQ(GetBaseHMIManager(), nullptr);
    EXPECT_EQ(FindSysPowerManager(), nullptr);
    EXPECT_EQ(gHMIFKeyManager, nullptr);
    EXPECT_EQ(gHMIManager, nullptr);
    EXPECT_EQ(gPanelGlue, nullptr);
    EXPECT_EQ(KeyManager(), nullptr);
    EXPECT_EQ(gMainFrame, nullptr);

    // Again, the whole way: the program's window, its heartbeat and the
    // console software run on the new globals.
    BuildGlobalObjects();
    gMainRunLoop->Start();
    ASSERT_NE(GetBaseFKeyManager(), nullptr);
    EXPECT_EQ(GetBaseFKeyManager()->GetService(), GetHMIPeriodicalService());
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_TRUE(Pump([] { return gMainFrame->IsTimerRunning(); }));
    EXPECT_TRUE(GetHMITask()->IsStarted());
    EXPECT_NE(gMainFrame->GetLCDPane(), nullptr);
}

// Every hook of the wiring file: whether it holds what the program installs,
// and whether it holds again what it held before the start-up.
struct SWiredHook {
    const char* name;
    bool (*installed)();
    bool (*asBefore)();
};

const SWiredHook kWiredHooks[] = {
    {"gSceneCheckerFactory", [] { return gSceneCheckerFactory == &MakeSceneRuleChecker; },
     [] { return gSceneCheckerFactory == &MakeDefaultSceneChecker; }},
    {"gSysCheckerFactory", [] { return gSysCheckerFactory == &MakeSysRuleChecker; },
     [] { return gSysCheckerFactory && gSysCheckerFactory != &MakeSysRuleChecker; }},
    {"gPrmSoloManagerFactory", [] { return !gPrmSoloManagerFactory; },
     [] { return static_cast<bool>(gPrmSoloManagerFactory); }},
    {"gFaderCalibrationSink", [] { return gFaderCalibrationSink == &gFaderCalibrator; }, [] { return !gFaderCalibrationSink; }},
    {"gTransportLookup", [] { return gTransportLookup == &FindTransport; }, [] { return !gTransportLookup; }},
    {"gScenePrmWriteListener", [] { return gScenePrmWriteListener && gScenePrmWriteListener == gSceneManager; },
     [] { return !gScenePrmWriteListener; }},
    {"gHMIDrawScript", [] { return gHMIDrawScript == &LCDDrawScript(); }, [] { return gHMIDrawScript == &HMIBaseDrawScript(); }},
    {"gPrmCautionView", [] { return gPrmCautionView == &LCDPrmCautionView(); }, [] { return !gPrmCautionView; }},
    {"gSceneStatusSource", [] { return gSceneStatusSource == &TargetSceneStatus(); }, [] { return !gSceneStatusSource; }},
    {"gPanelWindowsChangedHook", [] { return gPanelWindowsChangedHook == &PanelHandlerSchemeWindowsChanged; },
     [] { return !gPanelWindowsChangedHook; }},
    {"gPrmSettingsChangedHook", [] { return gPrmSettingsChangedHook == &NoteSettingsChanged; },
     [] { return !gPrmSettingsChangedHook; }},
    {"gOpenDcaGroupScreen", [] { return gOpenDcaGroupScreen == &OpenDcaGroupScreen; },
     [] { return !gOpenDcaGroupScreen; }},
    {"gOpenPatchbayOnChannel", [] { return gOpenPatchbayOnChannel == &OpenPatchbayOnChannel; },
     [] { return !gOpenPatchbayOnChannel; }},
    {"gOpenQuilloMemoryList", [] { return gOpenQuilloMemoryList == &OpenQuilloMemoryListWindow; },
     [] { return !gOpenQuilloMemoryList; }},
    {"gQuilloManagerWindow", [] { return gQuilloManagerWindow == &QuilloManagerWindow; },
     [] { return !gQuilloManagerWindow; }},
    {"gUnitSelectPopup", [] { return gUnitSelectPopup == &UnitSelectPopupScript; }, [] { return !gUnitSelectPopup; }},
    {"gOpenRackTab", [] { return gOpenRackTab == &OpenRackTab; }, [] { return !gOpenRackTab; }},
    {"gUIPanelKeyOwners", [] { return gUIPanelKeyOwners == &SelectedAuxKeys(); }, [] { return !gUIPanelKeyOwners; }},
    {"gTempoLampOutput", [] { return static_cast<bool>(gTempoLampOutput); }, [] { return !gTempoLampOutput; }},
    {"gUITransportTitle", [] { return gUITransportTitle == &SongPlayerTitle; }, [] { return !gUITransportTitle; }},
    {"gOnlineManager", [] { return gOnlineManager && gOnlineManager == StartupOnlineManager(); }, [] { return !gOnlineManager; }},
    {"gOnlineStateSource", [] { return gOnlineStateSource && gOnlineStateSource == StartupOnlineManager(); },
     [] { return !gOnlineStateSource; }},
    {"gPrmTransmitter", [] { return gPrmTransmitter == &ConsoleOutput(); }, [] { return !gPrmTransmitter; }},
    {"gQuilloTransmitter", [] { return gQuilloTransmitter == &QuilloOutput(); }, [] { return !gQuilloTransmitter; }},
    {"gOnlineSyncHost", [] { return gOnlineSyncHost == &SyncGlueHost(); }, [] { return !gOnlineSyncHost; }},
    {"gLibConsoleLink", [] { return gLibConsoleLink == &LibConsoleOutput(); }, [] { return !gLibConsoleLink; }},
    {"gLevelMeterSender", [] { return gLevelMeterSender == &SendConsoleDT1; }, [] { return !gLevelMeterSender; }},
    {"gAnalyzerSender", [] { return gAnalyzerSender == &SendConsoleDT1; }, [] { return !gAnalyzerSender; }},
    {"gMainFramePoster", [] { return gMainFramePoster == &PostToMainFrame; }, [] { return !gMainFramePoster; }},
    {"gAppDelegate", [] { return gAppDelegate && gAppDelegate == StartupAppDelegate(); }, [] { return !gAppDelegate; }},
    {"gTheApp", [] { return gTheApp && gTheApp == StartupApplication(); }, [] { return !gTheApp; }},
    {"gSaveQuestion", [] { return static_cast<bool>(gSaveQuestion); }, [] { return !gSaveQuestion; }},
    {"gPanelGlue", [] { return gPanelGlue == &HostPanelGlue(); }, [] { return !gPanelGlue; }},
    {"gPanelLedSink", [] { return gPanelLedSink == &HostPanelLeds(); }, [] { return !gPanelLedSink; }},
    {"gUIPanelReplica", [] { return gUIPanelReplica == &HostPanelReplica(); }, [] { return !gUIPanelReplica; }},
    {"gPanelReplicaView", [] { return gPanelReplicaView == &HostPanelReplicaView(); }, [] { return !gPanelReplicaView; }},
};

TEST_F(AppInProcess, TheWiringInstallsEveryHookAndTheShutDownPutsEachBack)
{
    EXPECT_FALSE(NothingWired());
    for (const SWiredHook& hook : kWiredHooks) EXPECT_TRUE(hook.installed()) << hook.name << " after the start-up";

    DestroyGlobalObjects();
    EXPECT_TRUE(NothingWired());
    for (const SWiredHook& hook : kWiredHooks) EXPECT_TRUE(hook.asBefore()) << hook.name << " after the shut-down";

    BuildGlobalObjects();  // for the fixture's own shut-down
    gMainRunLoop->Start();
    for (const SWiredHook& hook : kWiredHooks) EXPECT_TRUE(hook.installed()) << hook.name << " after a second start-up";
}

}  // namespace
