#include "app/startup/Startup.h"

#include <cstdio>
#include <memory>

#include "app/AppDelegate.h"
#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PanelLayout.h"
#include "app/glue/PanelGlue.h"
#include "app/glue/SyncGlue.h"
#include "app/startup/MidiClient.h"
#include "link/midi/LMidiHandler.h"
#include "console/runtime/Periodical.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/LibConsoleLink.h"
#include "link/sysex/ConsoleAlarms.h"
#include "link/online/OnlineManager.h"
#include "link/online/QuilloOutput.h"
#include "host/ui/window/LShellDialogs.h"
#include "console/graph/LCDGraphStartup.h"
#include "console/widgets/message/SystemMessages.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/lcd/LCDDrawScript.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIKey.h"
#include "console/task/HMITask.h"
#include "console/screens/system/PowerOff.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/graphs/UIAnalyzerManager.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/params/flash/FlashMemory.h"
#include "console/params/system/IdentityPrm.h"
#include "console/params/system/ModelInfo.h"
#include "console/params/system/SysNetworkManager.h"
#include "console/params/store/NetPrmRW.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/rules/PrmCheckerSys.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/rules/SoloManager.h"
#include "console/params/store/SysPrmRW.h"
#include "console/project/storage/SongList.h"
#include "console/params/target/TargetCh.h"
#include "console/params/store/TestModePrm.h"
#include "console/params/store/UserPrm.h"
#include "console/data/pmm/VeskStartup.h"
#include "console/screens/channel/EqPopup.h"
#include "console/screens/channel/ChEditSendsPopup.h"
#include "host/draw/LImageData.h"
#include "app/glue/PanelOutput.h"
#include "console/panel/FaderCalibrator.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/recorder/Transport.h"
#include "console/panel/recorder/TransportKeys.h"
#include "console/widgets/ui/UIRtcManager.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/LEDBlinkServer.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "host/draw/LTextFont.h"
#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LValueCtrl.h"
#include "host/os/os_app.h"
#include "host/os/os_power.h"
#include "host/runtime/LCFTimer.h"
#include "host/runtime/LThread.h"

CMidiClient* gMidiClient = nullptr;
LMidiHandlerPrint* gMidiHandlerPrint = nullptr;

namespace {
// A beat lamp: user button n (key 1792 + n) has LED 43 + n; other keys have no lamp.
void ShowTempoLamp(int key, bool on)
{
    if (key >= 1792 && key < 1800) SetPanelLED(43 + key - 1792, on ? 1 : 0);
}
}  // namespace

void BuildGlobalObjects()
{
    gHMIPeriodicalService = new LHMIPeriodicalService(false);
    new LThreadRunLoopMain(false);  // records itself in gMainRunLoop
    StartHostDrawing();             // fonts, default port, image bank
    StartHostControls();            // the panel's keys own value controls
    StartKeyManager();              // the keyboard's keys go to the key window's panes
    CreateHMIPeriodicalService();   // before any console-software object
    CreateBaseFKeyManager();        // a listener of that service; F-keys before any manager is installed
    CreateBaseHMIManager();
    CreatePrmNotifiers();           // parameter-change notifiers flush on the console tick
    CreateCorvanPrm();              // the recorder units' memory and its notifier
    InstallSceneCheckers();         // consistency rules, asked by every checked write
    InstallSysCheckers();
    InstallSoloManagers();
    InstallFaderCalibrator();        // the configuration block hands it the calibration
    InstallTransportLookup();        // the sub-display finds the recorder transports
    CreateEmuFlashMemory();         // before any flash data memory
    CreateLibDataMemory();          // the library index and its two flash memories
    CreateLibraries();              // the library objects and the factory preset tables
    CreateLibManagers();            // the managers join the library-server list in their order
    CreateSceneManager();           // the scene manager joins it last
    CreateProjectRecord();          // project record, user accounts, CONF block
    {
        ProjDataBlock* block = gProjPrm->GetCurrentBlock();
        CreateSceneStores(block->GetSceneImage(), block->GetSystemPart());
    }
    CreateSysPrmStores();
    CreateUsrPrmStores();
    CreateNetPrmStore();
    CreateTestModePrmRW();
    CreatePersonalMixers(gProjPrm->GetPmmUnitImage());  // the project record holds the current image
    CreateModelInfo();
    CreateIdentityPrm();             // empty: this program never reads it from the flash
    CreateNetworkManagers();         // the simulated network devices and their managers
    CreateLCDGraphics();
    InstallLCDDrawScript();         // every pane's draw scripts run on the LCD's interpreter
    CreateUISelectedCh();           // the selected channel is the first target server
    CreateTargetChServers();
    CreateUICtrlGlobals();          // steppers, dial converters and user locks of the controls
    CreateUIValueFormatters();      // the common value formatters and the value boxes' painters
    CreateValueBoxPainters();
    CreateLCDWidgetImages();        // buttons, dials, faders and send bars draw with them
    CreateLCDMouse();               // the HMI layer's current mouse
    CreateLCDWindowGroup();
    CreateSysPowerManager();        // its window opens through the group
    InstallPrmCautionView();        // the rules' cautions open LCD caution boxes
    InstallSceneStatusSource();      // the screen frame shows the scene selection
    CreateLevelMeterManager();
    CreateUIAnalyzerManager();      // after the meters whose analyzer bands it resets
    CreateLEDBlinkServer();         // the replica's lamps blink in step
    CreateUILEDManager();           // the console's LEDs, shown on the replica
    CreateUISelectedAux();          // the selected send bus and the bus keys' owner
    CreateUIRtcManager();           // the screens' clock
    CreateTempoTask();              // taps and beat lamps; started by the HMI task
    gTempoLampOutput = &ShowTempoLamp;
    CreateTransports();             // the recorder units' transports
    CreateDiskStorage();            // the storage tasks and the song list, which the song player shows
    CreateTransportKeyManagers();   // their keys join the global key handlers
    CreateChEditKeyHandlers();      // the channel edit popups' panel keys (EQ)
    CreateSendsKeyHandler();        // the SENDS key and the send edit targets
    CreateHMITask();
    gMidiClient = new CMidiClient;
    gOnlineManager = new COnlineManager;
    gOnlineStateSource = gOnlineManager;  // the console software asks it whether it is online
    InstallConsoleOutput();                // the stores transmit through the bridge
    InstallQuilloOutput();                 // and the personal-mixer side through its own
    InstallSyncGlue();                     // the transfers read the locked data and send the system setup
    InstallLibConsoleLink();               // local library operations are mirrored to the console
    gLevelMeterSender = &SendConsoleDT1;   // the meter requests too
    gAnalyzerSender = &SendConsoleDT1;     // and the analyzer settings
    TakeConsoleAlarmWindowIds();           // the console alarms' seven message windows
    gDalvoDeviceManager = new CDalvoDeviceManager;
    gAppDelegate = new Dravo_YuboAppDelegate;  // frame windows find their templates through it
    gTheApp = new Cquorin_emuApp;
    SetSaveQuestion([] { return gTheApp ? gTheApp->QuerySaveChanges() : IDOK; });  // going online from the console
    gMidiInDevices = new LMidiInDevices;
    gMidiOutDevices = new LMidiOutDevices;
    gMidiHandlerPrint = new LMidiHandlerPrint;
    CompletePanelLayoutScript();     // the main frame's panel
    InstallPanelGlue();              // the panel's keys, mouse and faders reach the console software
}

void DestroyGlobalObjects()
{
    RemovePanelGlue();
    delete gMidiHandlerPrint;
    gMidiHandlerPrint = nullptr;
    delete gMidiOutDevices;
    gMidiOutDevices = nullptr;
    delete gMidiInDevices;
    gMidiInDevices = nullptr;
    SetSaveQuestion(nullptr);
    delete gTheApp;
    gTheApp = nullptr;
    delete gAppDelegate;
    gAppDelegate = nullptr;
    delete gDalvoDeviceManager;
    gDalvoDeviceManager = nullptr;
    gLevelMeterSender = nullptr;
    gAnalyzerSender = nullptr;
    RemoveLibConsoleLink();
    RemoveQuilloOutput();
    RemoveConsoleOutput();
    gOnlineStateSource = nullptr;
    delete gOnlineManager;
    gOnlineManager = nullptr;
    delete gMidiClient;
    gMidiClient = nullptr;
    DestroyHMITask();
    DestroySendsKeyHandler();
    DestroyChEditKeyHandlers();
    DestroyTransportKeyManagers();
    DestroyDiskStorage();
    DestroyTransports();
    gTempoLampOutput = nullptr;
    DestroyTempoTask();
    DestroyUIRtcManager();
    DestroyUISelectedAux();
    DestroyUILEDManager();
    DestroyLEDBlinkServer();
    DestroyUIAnalyzerManager();
    DestroyLevelMeterManager();
    RemovePrmCautionView();
    DestroySysPowerManager();
    DestroyLCDWindowGroup();
    DestroyLCDMouse();
    DestroyLCDWidgetImages();
    DestroyValueBoxPainters();
    DestroyUIValueFormatters();
    DestroyUICtrlGlobals();
    DestroyUISelectedCh();
    DestroyTargetChServers();
    RemoveLCDDrawScript();
    DestroyLCDGraphics();
    DestroyNetworkManagers();
    DestroyIdentityPrm();
    DestroyModelInfo();
    DestroyPersonalMixers();
    DestroyTestModePrmRW();
    DestroyNetPrmStore();
    DestroyUsrPrmStores();
    DestroySysPrmStores();
    DestroySceneStores();
    DestroyProjectRecord();
    DestroySceneManager();
    DestroyLibManagers();
    DestroyLibraries();
    DestroyLibDataMemory();
    DestroyEmuFlashMemory();
    DestroyScenePrmCheckNotifier();  // made by InstallSceneCheckers
    DestroyCorvanPrm();
    DestroyPrmNotifiers();
    DestroyBaseHMIManager();
    DestroyBaseFKeyManager();
    DestroyHMIPeriodicalService();
    StopKeyManager();
    StopHostControls();
    StopHostDrawing();
    delete gMainRunLoop;  // clears gMainRunLoop
    delete gHMIPeriodicalService;
    gHMIPeriodicalService = nullptr;
}

void SystemPowerCallback(uint32_t messageType, intptr_t)
{
    switch (messageType) {
    case kIOMessageCanSystemSleep:
    case kIOMessageSystemWillSleep:
        if (gMainFrame) gMainFrame->SendMessage(WM_POWERBROADCAST, kPowerSuspend, 0);
        break;
    case kIOMessageSystemHasPoweredOn:
        if (gMainFrame) gMainFrame->SendMessage(WM_POWERBROADCAST, kPowerResumeSuspend, 0);
        break;
    default:
        break;
    }
}

int RunApplication()
{
    BuildGlobalObjects();
    gMainRunLoop->Start();
    ImageBank()->RegisterResourceImages();
    int result = 0;
    {
        auto power = std::make_unique<os::PowerWatcher>([](os::PowerEvent e) {
            SystemPowerCallback(e == os::PowerEvent::WillSleep ? kIOMessageSystemWillSleep : kIOMessageSystemHasPoweredOn, 0);
        });
        // The system's quit requests take Quit's way: the main window is
        // asked to close (the save question), then the application ends.
        os::WatchQuitSignals([](int) { Dravo_YuboAppDelegate::RequestQuit(); });
        if (gTheApp->InitInstance()) {
            os::AppRun();  // until the main window closes
            result = gTheApp->ExitInstance();
            os::StopWatchingQuitSignals();
        } else {
            os::StopWatchingQuitSignals();
            std::fprintf(stderr, "%s: the main window could not be built\n", YUBO_DISPLAY_NAME);
            result = 1;
        }
    }
    DestroyGlobalObjects();
    return result;
}
