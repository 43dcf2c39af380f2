#include "app/frame/MainFrame.h"

#include <cstring>

#include "app/Cquorin_emuApp.h"
#include "app/glue/ConsoleGlue.h"
#include "app/prefs/Preferences.h"
#include "hmi/task/HMITask.h"
#include "library/LibDataMemory.h"
#include "link/online/OnlineManager.h"
#include "params/flash/FlashMemory.h"
#include "params/store/ProjPrm.h"
#include "platform/os/os_app.h"
#include "platform/os/os_view.h"
#include "platform/pane/LKeyManager.h"
#include "platform/pane/LPaneRoot.h"
#include "platform/runtime/HostFiles.h"
#include "pmm/model/VeskStartup.h"
#include "surface/PaneEmuLCD.h"

CMainFrame* gMainFrame = nullptr;

const uint8_t kMidiDeviceInterfaceClass[16] = {0x3D, 0x77, 0xE8, 0x65, 0x56, 0x8F, 0xD0, 0x11,
                                               0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96};

BEGIN_MESSAGE_MAP(CMainFrame, LCmdTarget)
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

CMainFrame::CMainFrame()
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
    DestroyClient();
    mWindow.reset();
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

bool CMainFrame::Create()
{
    if (mWindow) return true;
    // Caption, system menu, border and scroll bars measure 0 here: the full
    // size is the panel size.
    mPanelWidth = mFullWidth = kFullWidth;
    mPanelHeight = mFullHeight = kFullHeight;
    mWindow = std::make_unique<os::TopLevelWindow>(YUBO_DISPLAY_NAME, mFullWidth, mFullHeight,
                                                   [this] { return OnWindowClose(); });
    CreateClient();
    return PostMessage(WM_CREATE, 0, 0);
}

void CMainFrame::CreateClient()
{
    if (mRoot) return;
    mRoot = new LPaneRoot(nullptr, LRect{0, 0, mPanelWidth, mPanelHeight});
    mRoot->AdjustSize(gNullDataStream);  // makes the root's view
    // The LCD pane from its pane-table entry: x, y, width, height (int16, little-endian).
    uint8_t entry[8];
    const int16_t fields[4] = {kLCDLeft, kLCDTop, kLCDWidth, kLCDHeight};
    for (int i = 0; i < 4; ++i) {
        entry[2 * i] = static_cast<uint8_t>(fields[i] & 0xFF);
        entry[2 * i + 1] = static_cast<uint8_t>((fields[i] >> 8) & 0xFF);
    }
    LDataStreamPane stream(entry);
    mLCDPane = new CPaneEmuLCD(stream, mRoot);
    mLCDPane->AdjustSize(gNullDataStream);
    mRoot->Refresh();
    if (mWindow && mRoot->GetView()) os::SetWindowContent(mWindow->NativeHandle(), mRoot->GetView()->NativeWidget());
}

void CMainFrame::DestroyClient()
{
    mLCDPane = nullptr;
    if (LPaneRoot* root = mRoot) {
        mRoot = nullptr;
        if (KeyManager()) KeyManager()->ForgetRoot(root);
        root->Destroy();
    }
}

void CMainFrame::ShowWindow()
{
    if (mWindow) mWindow->Show();
}

void CMainFrame::RequestClose()
{
    if (mWindow) mWindow->RequestClose();
}

bool CMainFrame::OnWindowClose()
{
    mCloseAllowed = false;
    SendMessage(WM_CLOSE, 0, 0);
    return mCloseAllowed;
}

LMsgResult CMainFrame::OnCreate(LCreateStruct*)
{
    mTimer.Start(kTimerMs);
    mDeviceNotify = nullptr;  // no device-interface notifications on this platform
    // Keep the window inside the usable screen area.
    const int visibleWidth = GetScreenMetric(16), visibleHeight = GetScreenMetric(17);
    if (mWindow && visibleWidth > 0 && visibleHeight > 0) {
        int x, y, w, h;
        mWindow->GetFrame(&x, &y, &w, &h);
        bool fit = false;
        if (visibleWidth < w) x = 0, w = visibleWidth, fit = true;
        if (visibleHeight < h) y = 0, h = visibleHeight, fit = true;
        if (fit) mWindow->SetFrame(x, y, w, h);
    }
    return 0;
}

void CMainFrame::OnClose()
{
    // The project's save question comes here once projects are built.
    if (gDalvoDeviceManager) gDalvoDeviceManager->StopAll();
    mCloseAllowed = true;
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
