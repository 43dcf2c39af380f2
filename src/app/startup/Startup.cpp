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
#include "app/startup/Wiring.h"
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
#include "console/task/ScreenKeys.h"
#include "host/draw/LImageData.h"
#include "console/panel/PanelOutput.h"
#include "console/panel/FaderCalibrator.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/recorder/Transport.h"
#include "console/widgets/ui/UIRtcManager.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/LEDBlinkServer.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "host/draw/LTextFont.h"
#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LValueCtrl.h"
#include "host/os/os_app.h"
#include "host/os/os_power.h"
#include "host/runtime/LCFTimer.h"
#include "host/runtime/LThread.h"

std::unique_ptr<CMidiClient> gMidiClient;
std::unique_ptr<LMidiHandlerPrint> gMidiHandlerPrint;

namespace {
// What the heap takes as the main window is built, short of its growth.
constexpr size_t kMainWindowHeapBytes = size_t(2880) << 10;

// The objects the start-up sequence owns and the wiring installs.
std::unique_ptr<COnlineManager> gOwnOnlineManager;
std::unique_ptr<Dravo_YuboAppDelegate> gOwnAppDelegate;
std::unique_ptr<Cquorin_emuApp> gOwnApp;
}  // namespace

COnlineManager* StartupOnlineManager() { return gOwnOnlineManager.get(); }
MyAppDelegate* StartupAppDelegate() { return gOwnAppDelegate.get(); }
Cquorin_emuApp* StartupApplication() { return gOwnApp.get(); }

void BuildGlobalObjects()
{
    gHMIPeriodicalService = std::make_unique<LHMIPeriodicalService>(false);
    new LThreadRunLoopMain(false);  // records itself in gMainRunLoop
    StartHostDrawing();             // fonts, default port, image bank
    StartHostControls();            // the panel's keys own value controls
    StartKeyManager();              // the keyboard's keys go to the key window's panes
    CreateHMIPeriodicalService();   // before any console-software object
    CreateBaseFKeyManager();        // a listener of that service; F-keys before any manager is installed
    CreateBaseHMIManager();
    CreateHMILEDBlinker();
    CreatePrmNotifiers();           // parameter-change notifiers flush on the console tick
    CreateCorvanPrm();              // the recorder units' memory and its notifier
    Wire(WiringStage::Rules);       // consistency rules, asked by every checked write; fader calibration; transports
    CreateScenePrmCheckNotifier();  // shows what the GATE and COMP rules refused
    CreateEmuFlashMemory();         // before any flash data memory
    CreateLibDataMemory();          // the library index and its two flash memories
    CreateLibraries();              // the library objects and the factory preset tables
    CreateLibManagers();            // the managers join the library-server list in their order
    CreateSceneManager();           // the scene manager joins it last
    Wire(WiringStage::SceneManager);  // and hears of every scene edit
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
    Wire(WiringStage::DrawScript);  // every pane's draw scripts run on the LCD's interpreter
    CreateUISelectedCh();           // the selected channel is the first target server
    CreateTargetChServers();
    CreateUICtrlGlobals();          // steppers, dial converters and user locks of the controls
    CreateFxCtrlLocks();            // the locks of the selected effect, GEQ and insert
    CreateUIValueFormatters();      // the common value formatters and the value boxes' painters
    CreateValueBoxPainters();
    CreateVFxValueGlobals();        // the vintage panels' VFD font and blank formatter
    CreateVFxPainters();            // and their frames
    CreateLCDWidgetImages();        // buttons, dials, faders and send bars draw with them
    CreateLCDMouse();               // the HMI layer's current mouse
    CreateLCDWindowGroup();
    CreateSysPowerManager();        // its window opens through the group
    Wire(WiringStage::Screens);     // the rules' cautions open LCD caution boxes; the frame shows the scene selection
    CreateLevelMeterManager();
    CreateUIAnalyzerManager();      // after the meters whose analyzer bands it resets
    CreateLEDBlinkServer();         // the replica's lamps blink in step
    CreateUILEDManager();           // the console's LEDs, shown on the replica
    CreateUISelectedAux();          // the selected send bus and the bus keys' owner
    CreateUIRtcManager();           // the screens' clock
    CreateTempoTask();              // taps and beat lamps; started by the HMI task
    Wire(WiringStage::Tempo);
    CreateTransports();             // the recorder units' transports
    CreateDiskStorage();            // the storage tasks and the song list, which the song player shows
    Wire(WiringStage::Storage);
    CreateGlobalScreenKeys();       // the transports', channel edit popups', SENDS and PATCHBAY keys
    CreateHMITask();
    gMidiClient = std::make_unique<CMidiClient>();
    gOwnOnlineManager = std::make_unique<COnlineManager>();
    Wire(WiringStage::OnlineManager);
    CreateQuilloOnlineListener();   // the virtual unit hears of the offline state
    Wire(WiringStage::Online);      // the console software asks it whether it is online and transmits through the link
    TakeConsoleAlarmWindowIds();    // the console alarms' seven message windows
    gDalvoDeviceManager = std::make_unique<CDalvoDeviceManager>();
    gOwnAppDelegate = std::make_unique<Dravo_YuboAppDelegate>();
    Wire(WiringStage::AppDelegate);  // frame windows find their templates through it
    gOwnApp = std::make_unique<Cquorin_emuApp>();
    Wire(WiringStage::App);          // going online from the console asks to save
    gMidiInDevices = std::make_unique<LMidiInDevices>();
    gMidiOutDevices = std::make_unique<LMidiOutDevices>();
    gMidiHandlerPrint = std::make_unique<LMidiHandlerPrint>();
    CompletePanelLayoutScript();     // the main frame's panel
    CreateOnlineKeyLamp();           // the ONLINE key's lamp follows the online state
    Wire(WiringStage::Panel);        // the panel's keys, mouse and faders reach the console software
}

void DestroyGlobalObjects()
{
    Unwire(WiringStage::Panel);
    DestroyOnlineKeyLamp();
    gMidiHandlerPrint.reset();
    gMidiOutDevices.reset();
    gMidiInDevices.reset();
    gOwnApp.reset();  // destroyed while still installed, then unwired
    Unwire(WiringStage::App);
    gOwnAppDelegate.reset();
    Unwire(WiringStage::AppDelegate);
    gDalvoDeviceManager.reset();
    Unwire(WiringStage::Online);
    DestroyQuilloOnlineListener();
    gOwnOnlineManager.reset();
    Unwire(WiringStage::OnlineManager);
    gMidiClient.reset();
    DestroyHMITask();
    DestroyGlobalScreenKeys();
    Unwire(WiringStage::Storage);
    DestroyDiskStorage();
    DestroyTransports();
    Unwire(WiringStage::Tempo);
    DestroyTempoTask();
    DestroyUIRtcManager();
    DestroyUISelectedAux();
    DestroyUILEDManager();
    DestroyLEDBlinkServer();
    DestroyUIAnalyzerManager();
    DestroyLevelMeterManager();
    Unwire(WiringStage::Screens);
    DestroySysPowerManager();
    DestroyLCDWindowGroup();
    DestroyLCDMouse();
    DestroyLCDWidgetImages();
    DestroyVFxPainters();
    DestroyVFxValueGlobals();
    DestroyValueBoxPainters();
    DestroyUIValueFormatters();
    DestroyFxCtrlLocks();
    DestroyUICtrlGlobals();
    DestroyUISelectedCh();
    DestroyTargetChServers();
    Unwire(WiringStage::DrawScript);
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
    Unwire(WiringStage::SceneManager);
    DestroySceneManager();
    DestroyLibManagers();
    DestroyLibraries();
    DestroyLibDataMemory();
    DestroyEmuFlashMemory();
    DestroyScenePrmCheckNotifier();
    Unwire(WiringStage::Rules);
    DestroyCorvanPrm();
    DestroyPrmNotifiers();
    DestroyHMILEDBlinker();
    DestroyBaseHMIManager();
    DestroyBaseFKeyManager();
    DestroyHMIPeriodicalService();
    StopKeyManager();
    StopHostControls();
    StopHostDrawing();
    delete gMainRunLoop;  // clears gMainRunLoop
    gHMIPeriodicalService.reset();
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
        // Building the main window and starting the console grow the heap
        // by about 4 MB before the window first shows (the toolkit's theme
        // and widgets, the console's screens); most of it is written at once.
        os::GiveHeapPages(kMainWindowHeapBytes);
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
