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
#include "hmi/core/Periodical.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/LibConsoleLink.h"
#include "link/sysex/ConsoleAlarms.h"
#include "link/online/OnlineManager.h"
#include "link/online/QuilloOutput.h"
#include "platform/window/LShellDialogs.h"
#include "hmi/graph/LCDGraphStartup.h"
#include "hmi/message/SystemMessages.h"
#include "hmi/window/LCDWindow.h"
#include "lcd/widgets/LCDDrawScript.h"
#include "hmi/input/HMIFKey.h"
#include "hmi/input/HMIKey.h"
#include "hmi/task/HMITask.h"
#include "hmi/task/PowerOff.h"
#include "lcd/widgets/LCDMouse.h"
#include "lcd/graphs/UIAnalyzerManager.h"
#include "lcd/widgets/LCDWidgetImages.h"
#include "lcd/meters/LevelMeterManager.h"
#include "lcd/values/LCDPaneValueBox.h"
#include "lcd/values/UIValueFormatters.h"
#include "library/LibData.h"
#include "library/LibDataMemory.h"
#include "library/LibManager.h"
#include "library/SceneManager.h"
#include "library/TargetScene.h"
#include "params/flash/FlashMemory.h"
#include "params/system/IdentityPrm.h"
#include "params/system/ModelInfo.h"
#include "params/system/SysNetworkManager.h"
#include "params/store/NetPrmRW.h"
#include "params/rules/PrmChecker.h"
#include "params/rules/PrmCheckerRules.h"
#include "params/rules/PrmCheckerSys.h"
#include "params/notify/PrmListenerKinds.h"
#include "params/store/ProjPrm.h"
#include "params/store/SceneRW.h"
#include "params/rules/SoloManager.h"
#include "params/store/SysPrmRW.h"
#include "project/storage/SongList.h"
#include "params/target/TargetCh.h"
#include "params/store/TestModePrm.h"
#include "params/store/UserPrm.h"
#include "pmm/model/VeskStartup.h"
#include "screens/channel/EqPopup.h"
#include "screens/channel/ChEditSendsPopup.h"
#include "platform/draw/LImageData.h"
#include "app/glue/PanelOutput.h"
#include "surface/FaderCalibrator.h"
#include "surface/recorder/CorvanPrm.h"
#include "surface/recorder/Transport.h"
#include "surface/recorder/TransportKeys.h"
#include "surface/ui/UIRtcManager.h"
#include "surface/ui/TempoTask.h"
#include "surface/UISelectedAux.h"
#include "surface/ui/LEDBlinkServer.h"
#include "surface/ui/UILEDManager.h"
#include "surface/ui/UISelectedCh.h"
#include "surface/ui/UICtrlGlobals.h"
#include "platform/draw/LTextFont.h"
#include "platform/pane/LKeyManager.h"
#include "platform/pane/LValueCtrl.h"
#include "platform/os/os_app.h"
#include "platform/os/os_power.h"
#include "platform/runtime/LCFTimer.h"
#include "platform/runtime/LThread.h"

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
