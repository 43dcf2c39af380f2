#include "app/frame/MainFrame.h"

#include <cstring>

#include "app/AppDelegate.h"
#include "app/Cquorin_emuApp.h"
#include "app/glue/ConsoleGlue.h"
#include "app/prefs/Preferences.h"
#include "hmi/task/HMITask.h"
#include "library/LibDataMemory.h"
#include "link/online/OnlineManager.h"
#include "params/flash/FlashMemory.h"
#include "params/store/ProjPrm.h"
#include "platform/core/LDataStream.h"
#include "platform/os/os_app.h"
#include "platform/os/os_dialog.h"
#include "platform/os/os_view.h"
#include "platform/pane/LKeyManager.h"
#include "platform/pane/LPaneRoot.h"
#include "platform/runtime/HostFiles.h"
#include "platform/window/LShellDialogs.h"
#include "pmm/model/VeskStartup.h"
#include "surface/PaneEmuLCD.h"

CMainFrame* gMainFrame = nullptr;

const uint8_t kMidiDeviceInterfaceClass[16] = {0x3D, 0x77, 0xE8, 0x65, 0x56, 0x8F, 0xD0, 0x11,
                                               0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96};

BEGIN_MESSAGE_MAP(CMainFrame, LFrameWnd)
    ON_WM_CREATE(OnCreate)
    ON_WM_CLOSE(OnClose)
    ON_WM_DESTROY(OnDestroy)
    ON_WM_PAINT(OnPaint)
    ON_WM_TIMER(OnTimer)
    ON_WM_DEVICECHANGE(OnDeviceChange)
    ON_UPDATE_COMMAND_UI(kCmdVeskConfig, OnUpdateVeskConfig)
    ON_WM_POWERBROADCAST(OnPowerBroadcast)
    ON_MESSAGE(kMsgIgnored, OnIgnoredMessage)
    ON_MESSAGE(kMsgConnectRequest, OnConnectRequest)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : LFrameWnd(nullptr, nullptr)
{
    gMainFrame = this;
    mDeviceNotify = nullptr;
    mDeviceChangePending = 0;
    InitConsole();
}

CMainFrame::~CMainFrame()
{
    mTimer.Stop();
    if (CHMITask* task = GetHMITask()) task->Exit();
    mLCDPane = nullptr;
    DestroyContents();  // the pane tree goes while the HMI task's LCD still knows it
    DestroyCocoaWindow();
    if (gMainFrame == this) gMainFrame = nullptr;
}

void CMainFrame::InitConsole()
{
    // Not yet wired, in their places: the LCD mouse (first) and clearing the
    // libraries (after the preferences).
    CFlashDataMemory::OpenAll();
    InitProjectRecord();  // built-in block, CONF block, user accounts, permissions
    CLibDataMemory::Format();
    LoadPreferences(gTheApp);
    CheckVeskSplitDevRecord();
    ApplyVeskUnitList(0);
    ApplyVeskUnitList(1);
    if (CHMITask* task = GetHMITask()) {
        task->Init();
        task->Start();
    }
    StartVeskVirtualSplitUnitManager();
    ResetTervoUnitImage(0);
    ResetTervoUnitImage(1);
}

bool CMainFrame::PreCreateWindow(LCreateParams& params)
{
    params.style = kStyle;
    params.exStyle &= ~0x200u;
    params.menu = nullptr;
    params.width = kFullWidth;
    params.height = kFullHeight;
    // Caption, system menu, border and scroll bars measure 0 here: the full
    // size is the panel size.
    mPanelWidth = mFullWidth = kFullWidth;
    mPanelHeight = mFullHeight = kFullHeight;
    return true;
}

void CMainFrame::OnCreateClient(LDataStream&)
{
    LPaneRoot* root = GetRoot();
    if (!root || mLCDPane) return;
    // The LCD pane from its pane-table entry: x, y, width, height (int16, little-endian).
    uint8_t entry[8];
    const int16_t fields[4] = {kLCDLeft, kLCDTop, kLCDWidth, kLCDHeight};
    for (int i = 0; i < 4; ++i) {
        entry[2 * i] = static_cast<uint8_t>(fields[i] & 0xFF);
        entry[2 * i + 1] = static_cast<uint8_t>((fields[i] >> 8) & 0xFF);
    }
    LDataStreamPane stream(entry);
    mLCDPane = new CPaneEmuLCD(stream, root);
    mLCDPane->AdjustSize(gNullDataStream);
    mLCDPane->Refresh();  // the root drew itself before the pane was there
}

void CMainFrame::OnCocoaWindowCreated()
{
    LFrameWnd::OnCocoaWindowCreated();
    if (!mNSWindow || !mNSWindow->Native()) return;
    Dravo_YuboAppDelegate::InstallMainMenus(mNSWindow->Native());
    os::SetMainWindow(mNSWindow->Native()->Widget());
}

void CMainFrame::OnCocoaWindowGone()
{
    LFrameWnd::OnCocoaWindowGone();
    os::SetMainWindow(nullptr);
    if (Dravo_YuboAppDelegate::ApplicationShouldTerminateAfterLastWindowClosed()) os::AppQuit();
}

LMsgResult CMainFrame::OnCreate(LCreateStruct*)
{
    SetTimer(1, kTimerMs);
    mDeviceNotify = nullptr;  // no device-interface notifications on this platform
    if (gTheApp) gTheApp->SetDocumentPath(nullptr);
    // Keep the window inside the usable screen area.
    const int visibleWidth = GetScreenMetric(16), visibleHeight = GetScreenMetric(17);
    LRect frame;
    if (visibleWidth > 0 && visibleHeight > 0 && GetFrameRect(frame)) {
        bool fit = false;
        if (visibleWidth < frame.Width()) frame.left = 0, frame.right = visibleWidth, fit = true;
        if (visibleHeight < frame.Height()) frame.top = 0, frame.bottom = visibleHeight, fit = true;
        if (fit) SetFrameRect(frame, false);
    }
    return 0;
}

void CMainFrame::OnClose()
{
    if (gTheApp && gTheApp->QuerySaveChanges() == IDCANCEL) return;
    if (gDalvoDeviceManager) gDalvoDeviceManager->StopAll();
    LFrameWnd::OnClose();
}

void CMainFrame::OnTimer(uintptr_t*)
{
    if (gHMIPeriodicalService) gHMIPeriodicalService->Tick();
    ConsoleSoftwareTick();
    if (mDeviceChangePending) {
        mDeviceChangePending = 0;
        if (gOnlineManager) gOnlineManager->OnDevicesChanged();
    }
}

LMsgResult CMainFrame::OnDeviceChange(uintptr_t event, intptr_t record)
{
    const auto* r = reinterpret_cast<const LDevBroadcastDeviceInterface*>(record);
    if ((event == kDeviceArrival || event == kDeviceRemoveComplete) && r && r->deviceType == 5 &&
        std::memcmp(r->classId, kMidiDeviceInterfaceClass, sizeof r->classId) == 0)
        mDeviceChangePending = 1;
    return 1;
}

LMsgResult CMainFrame::OnPowerBroadcast(uintptr_t event, intptr_t)
{
    if (event == kPowerSuspend || event == kPowerStandby) {
        if (gOnlineManager && gOnlineManager->GetState() == OnlineState::Online) {
            gOnlineManager->SetState(OnlineState::Stopping);
            gOnlineManager->OnPeriodical(0);
        }
        if (gDalvoDeviceManager) gDalvoDeviceManager->StopAll();
    } else if (event == kPowerResumeSuspend || event == kPowerResumeStandby) {
        if (gOnlineManager) gOnlineManager->OnDevicesChanged();
    }
    return 0;
}

void CMainFrame::OnUpdateVeskConfig(uint8_t* enabled, LCmdMessage*)
{
    if (enabled) *enabled = gOnlineManager && gOnlineManager->GetState() == OnlineState::Offline;
}

LMsgResult CMainFrame::OnConnectRequest(uintptr_t, intptr_t)
{
    if (gOnlineManager) gOnlineManager->SetState(OnlineState::ConnectRequested);
    return 0;
}
