/*
 * Runs the main window: it sets up the console software, shows the panel and passes posted
 * messages on to the glue code. The constructor opens the posts and builds the console's data
 * before there is a pane tree; the destructor takes both down again in a fixed order. In between,
 * the timer drives the periodic work, and the message handlers unpack two integer arguments and
 * forward them. Scrolling is kept as the root pane's position, which is zero or negative.
 */
#include "app/frame/MainFrame.h"

#include <cstring>

#include "app/AppDelegate.h"
#include "app/Cquorin_emuApp.h"
#include "app/frame/PanelLayout.h"
#include "app/glue/ConsoleGlue.h"
#include "app/glue/ConsoleValues.h"
#include "app/glue/LibraryGlue.h"
#include "app/glue/PimboValues.h"
#include "app/glue/SyncGlue.h"
#include "app/prefs/Preferences.h"
#include "console/task/HMITask.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineManager.h"
#include "link/online/SyncReceivers.h"
#include "link/sysex/LibMsgParser.h"
#include "link/online/UnitRouting.h"
#include "link/sysex/ConsoleAlarms.h"
#include "console/params/flash/FlashMemory.h"
#include "console/params/store/ProjPrm.h"
#include "host/core/LDataStream.h"
#include "host/os/os_app.h"
#include "host/os/os_dialog.h"
#include "host/os/os_view.h"
#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LPaneRoot.h"
#include "host/runtime/HostFiles.h"
#include "host/ui/window/LShellDialogs.h"
#include "console/data/pmm/VeskStartup.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/panel/PaneRoot.h"
#include "console/panel/PanelGlue.h"
#include "console/panel/PanelOutput.h"

CMainFrame* gMainFrame = nullptr;

const uint8_t kMidiDeviceInterfaceClass[16] = {0x3D, 0x77, 0xE8, 0x65, 0x56, 0x8F, 0xD0, 0x11,
                                               0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96};

// Parser and data-set messages carry a pointer as an integer. The handler casts it back, so the
// poster must send the type expected there and the object must live until then.
BEGIN_MESSAGE_MAP(CMainFrame, LFrameWnd)
    ON_WM_CREATE(OnCreate)
    ON_WM_CLOSE(OnClose)
    ON_WM_DESTROY(OnDestroy)
    ON_WM_PAINT(OnPaint)
    ON_WM_TIMER(OnTimer)
    ON_WM_DEVICECHANGE(OnDeviceChange)
    ON_UPDATE_COMMAND_UI(kCmdVeskConfig, OnUpdateVeskConfig)
    ON_WM_SIZE(OnSize)
    ON_WM_POWERBROADCAST(OnPowerBroadcast)
    ON_MESSAGE(kMsgIgnored, OnIgnoredMessage)
    ON_MESSAGE(kMsgConnectRequest, OnConnectRequest)
    ON_MESSAGE(kMsgConsoleParam, OnConsoleParam)
    ON_MESSAGE(kMsgLibEntryReceived, OnLibEntryDone)
    ON_MESSAGE(kMsgLibEditDone, OnLibEditParsed)
    ON_MESSAGE(kMsgConsoleAlarm, OnSystemAlarm)
    ON_MESSAGE(kMsgVeskUnitListDone, OnVeskUnitReply)
    ON_MESSAGE(kMsgPimboParam, OnPimboParam)
    ON_MESSAGE(kMsgQuilloLibDone, OnPimboLibDone)
    ON_MESSAGE(kMsgQuilloLibReplyDone, OnPimboLibEnded)
    ON_MESSAGE(kMsgResetMeters, OnResetMeters)
    ON_MESSAGE(kMsgConsoleScene, OnConsoleScene)
    ON_MESSAGE(kMsgConsoleIdentity, OnConsoleIdentity)
    ON_MESSAGE(kMsgPrmNotify, OnConsolePrmNotify)
    ON_MESSAGE(kMsgLockedMask, OnSyncSelection)
    ON_MESSAGE(kMsgSnakeUnitInfo, OnVeskUnitList)
    ON_MESSAGE(kMsgBlockReceived, OnBlockReceived)
    ON_MESSAGE(kMsgLibAck, OnConsoleStatus)
    ON_MESSAGE(kMsgConsoleDataSet, OnConsoleDataSet)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : LFrameWnd(GetMainPanelTable(), nullptr)
{
    // Both stand before InitConsole runs, so whatever it starts already finds the frame and open
    // posts.
    gMainFrame = this;
    OpenMainFramePosts();  // complete library parsers come here
    mDeviceNotify = nullptr;
    mDeviceChangePending = 0;
    InitConsole();
}

CMainFrame::~CMainFrame()
{
    // A newer frame overwrites gMainFrame; an older one then leaves the shared posts and parsers
    // alone.
    if (gMainFrame == this) {
        CloseMainFramePosts();  // nothing more is posted here
        DeleteLibraryParser();
        DeleteVeskUnitListParser();
        DeletePimboParser();
    }
    mTimer.Stop();
    // The waiting request holds a pointer to this frame and must not run after it is gone.
    if (mQuitKept) os::WhenNoModal(nullptr);
    // The console link stops first: no meter data may reach the meters that
    // the HMI task's end deletes.
    if (gOnlineManager) gOnlineManager->Stop();
    if (CHMITask* task = GetHMITask()) task->Exit();
    DestroyContents();  // the pane tree goes while the HMI task's LCD still knows it
    DestroyCocoaWindow();
    // Cleared last, so code that asks for the frame during the teardown still finds it.
    if (gMainFrame == this) gMainFrame = nullptr;
}

// Flash memories, project record and library storage come first, then scenes, libraries and both
// unit lists. The HMI task starts after these, so its first run finds them set up.
void CMainFrame::InitConsole()
{
    MakeLCDMouseCurrent();
    CFlashDataMemory::OpenAll();
    InitProjectRecord();  // built-in block, CONF block, user accounts, permissions
    FormatLibraryStorage();
    LoadPreferences(gTheApp);
    ClearSceneMemories(true);  // protected entries too
    ClearAllLibraries(true);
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

// Has to run before CreateRootPane and SetScrollOrigin, which take the panel size from the members
// set here.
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

LPaneRoot* CMainFrame::CreateRootPane(const LRect&)
{
    auto* root = new CPaneRoot(this, LRect{0, 0, mPanelWidth, mPanelHeight});
    SetPanelRoot(root);
    return root;
}

void CMainFrame::OnCreateClient(LDataStream&) { PanelCreated(); }

CPaneEmuLCD* CMainFrame::GetLCDPane() const
{
    LPaneRoot* root = GetRoot();
    return root ? dynamic_cast<CPaneEmuLCD*>(root->FindPaneById(kPanePanelLCD)) : nullptr;
}

// A window that holds the whole panel puts it back at the corner; a smaller one offers the present
// position again, so that SetScrollOrigin pulls it inside the new limits.
void CMainFrame::OnSize(uint32_t kind, int width, int height)
{
    LPaneRoot* root = GetRoot();
    if (kind != 0 || !root) return;
    // The window's frame on this desktop is what lies below the menu bar:
    // the size WM_SIZE reports.
    const bool full = width >= mFullWidth && height >= mFullHeight;
    SetScrollOrigin(full ? LPoint{0, 0} : root->GetPosition());
}

// Takes the root's position, not a scroll offset, and answers the position really used. Without a
// root the request comes back unchanged.
LPoint CMainFrame::SetScrollOrigin(const LPoint& origin)
{
    LPaneRoot* root = GetRoot();
    if (!root) return origin;
    // What the view shows; without a scrolled view the whole panel.
    LRect area{0, 0, mPanelWidth, mPanelHeight};
    GetViewArea(area);
    // The lowest position shows the panel's far edge: content of 800 on a panel of 1000 gives
    // -200, so -300 becomes -200 and 50 becomes 0. Content larger than the panel allows only 0.
    const auto clamp = [](int v, int content, int panel) {
        const int low = content - panel < 0 ? content - panel : 0;
        return v < low ? low : (v > 0 ? 0 : v);
    };
    const LPoint clamped{clamp(origin.x, area.Width(), mPanelWidth), clamp(origin.y, area.Height(), mPanelHeight)};
    // Pane tree and view move together with opposite signs: position -200 is scroll offset 200.
    if (clamped != root->GetPosition()) {
        root->MoveTo(clamped, true);
        SetViewScroll(LPoint{-clamped.x, -clamped.y});
    }
    return clamped;
}

// The other direction from SetScrollOrigin: the view has already moved, so only the root follows,
// with the sign turned.
void CMainFrame::OnViewScrolled(const LPoint& offset)
{
    if (LPaneRoot* root = GetRoot()) root->MoveTo(LPoint{-offset.x, -offset.y}, false);
}

void CMainFrame::ShowSofPanes(bool sendsOnFader)
{
    if (LPaneRoot* root = GetRoot()) ShowPanelSendsOnFader(*root, sendsOnFader);
}

bool CMainFrame::SetPanelCtrlValue(int controlId, int value)
{
    LPaneRoot* root = GetRoot();
    return root && root->SetCtrlValue(controlId, value);
}

bool SetMainPanelCtrlValue(int controlId, int value)
{
    return gMainFrame && gMainFrame->SetPanelCtrlValue(controlId, value);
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
    // Only a side that is too long is cut, and it then starts at 0: a frame 1400 wide on a usable
    // 1280 becomes 0 to 1280, while a height that fits keeps its place. Screen sizes of 0 change
    // nothing.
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
    // Close requests that come in while the save question is open are dropped, so it is asked
    // once. The flag is reset before the cancel test, or a cancelled close would block each later
    // one.
    if (mAskingToClose) return;
    mAskingToClose = true;
    const bool cancelled = gTheApp && gTheApp->QuerySaveChanges() == IDCANCEL;
    mAskingToClose = false;
    if (cancelled) return;
    if (gDalvoDeviceManager) gDalvoDeviceManager->DeleteAll();
    LFrameWnd::OnClose();
}

void CMainFrame::RequestQuit()
{
    if (mAskingToClose) return;
    if (os::ModalDepth() == 0) {
        RequestClose();
        return;
    }
    // However often it comes, one request waits.
    mQuitKept = true;
    // The callback runs the whole test again instead of closing directly, since another modal may
    // be open by then. It clears mQuitKept first, as the nested call may set it anew.
    os::WhenNoModal([this] {
        mQuitKept = false;
        RequestQuit();
    });
}

void CMainFrame::OnTimer(uintptr_t*)
{
    if (gHMIPeriodicalService) gHMIPeriodicalService->Tick();
    ConsoleSoftwareTick();
    // However many device changes came since the last tick, they lead to one call. The flag is
    // cleared before it, so a change reported during the call is kept for the next tick.
    if (mDeviceChangePending) {
        mDeviceChangePending = 0;
        if (gOnlineManager) gOnlineManager->OnDeviceChange();
    }
}

LMsgResult CMainFrame::OnDeviceChange(uintptr_t event, intptr_t record)
{
    const auto* r = reinterpret_cast<const LDevBroadcastDeviceInterface*>(record);
    // The record is read only for these two events and when it is not null, and the class id only
    // for the matching device type. The work itself waits for OnTimer.
    if ((event == kDeviceArrival || event == kDeviceRemoveComplete) && r && r->deviceType == 5 &&
        std::memcmp(r->classId, kMidiDeviceInterfaceClass, sizeof r->classId) == 0)
        mDeviceChangePending = 1;
    return 1;
}

LMsgResult CMainFrame::OnPowerBroadcast(uintptr_t event, intptr_t)
{
    if (event == kPowerSuspend || event == kPowerStandby) {
        // An online link closes before the sleep; the device checkers go.
        if (gOnlineManager)
            gOnlineManager->OnSleep();
        else if (gDalvoDeviceManager)
            gDalvoDeviceManager->DeleteAll();
    } else if (event == kPowerResumeSuspend || event == kPowerResumeStandby) {
        if (gOnlineManager) gOnlineManager->OnDeviceChange();
    }
    return 0;
}

void CMainFrame::OnUpdateVeskConfig(uint8_t* enabled, LCmdMessage*)
{
    if (enabled) *enabled = gOnlineManager && gOnlineManager->GetState() == OnlineState::Offline;
}

LMsgResult CMainFrame::OnConsoleParam(uintptr_t id, intptr_t value)
{
    ApplyConsoleParam(static_cast<PrmId>(id), static_cast<int>(value));
    return 0;
}

LMsgResult CMainFrame::OnLibEntryDone(uintptr_t, intptr_t parser)
{
    auto* p = reinterpret_cast<CLibMsgParser*>(parser);
    // Read before FinishLibraryEntry takes the parser, which must not be looked into afterwards;
    // -1 stands for no parser.
    const int kind = p ? p->GetKind() : -1;
    FinishLibraryEntry(p);
    DeliverLibEntryReceived(kind, reinterpret_cast<CLibMsgParserGen*>(parser));  // its address only
    return 0;
}

LMsgResult CMainFrame::OnLibEditParsed(uintptr_t, intptr_t parser)
{
    FinishParser(reinterpret_cast<CLibMsgParserGen*>(parser));
    return 0;
}

LMsgResult CMainFrame::OnSystemAlarm(uintptr_t number, intptr_t)
{
    ShowConsoleAlarm(static_cast<int>(number));
    return 0;
}

LMsgResult CMainFrame::OnVeskUnitReply(uintptr_t portByte, intptr_t parser)
{
    FinishParser(reinterpret_cast<CLibMsgParserGen*>(parser));
    // Only the low six bits are the port: 0x41 gives 1. The receiver hears of the list after
    // FinishParser has run.
    DeliverSnakeListDone(static_cast<int>(portByte & 0x3F), reinterpret_cast<CLibMsgParserGen*>(parser));
    return 0;
}

LMsgResult CMainFrame::OnPimboParam(uintptr_t id, intptr_t value)
{
    ApplyPimboParam(static_cast<PrmId>(id), static_cast<int>(value));
    return 0;
}

// The notice follows FinishParser, so its receiver is not told too early. OnPimboLibEnded finishes
// its parser without a notice.
LMsgResult CMainFrame::OnPimboLibDone(uintptr_t, intptr_t parser)
{
    FinishParser(reinterpret_cast<CLibMsgParserGen*>(parser));
    DeliverQuilloDataDone();
    return 0;
}

LMsgResult CMainFrame::OnPimboLibEnded(uintptr_t, intptr_t parser)
{
    FinishParser(reinterpret_cast<CLibMsgParserGen*>(parser));
    return 0;
}

// Without an online manager the request is dropped, as in the two handlers below.
LMsgResult CMainFrame::OnConnectRequest(uintptr_t, intptr_t)
{
    if (gOnlineManager) gOnlineManager->SetState(OnlineState::ConnectRequested);
    return 0;
}

LMsgResult CMainFrame::OnConsoleScene(uintptr_t number, intptr_t)
{
    if (gOnlineManager) gOnlineManager->OnConsoleSceneNumber(static_cast<int>(number));
    return 0;
}

LMsgResult CMainFrame::OnConsoleIdentity(uintptr_t deviceId, intptr_t revision)
{
    if (gOnlineManager) gOnlineManager->OnIdentityReply(static_cast<int>(deviceId), static_cast<uint32_t>(revision));
    return 0;
}

LMsgResult CMainFrame::OnResetMeters(uintptr_t, intptr_t)
{
    if (gLevelMeterManager) gLevelMeterManager->ResetByKind(kLevelMeterKindsAll);
    return 0;
}

// From here to OnConsoleStatus the arguments go on as they came; the functions called decide what
// they mean, so a change of packing belongs there and at the poster.
LMsgResult CMainFrame::OnConsolePrmNotify(uintptr_t value, intptr_t address)
{
    DeliverPrmNotify(value, address);
    return 0;
}

LMsgResult CMainFrame::OnSyncSelection(uintptr_t, intptr_t mask)
{
    DeliverLockedMask(mask);
    return 0;
}

LMsgResult CMainFrame::OnVeskUnitList(uintptr_t port, intptr_t record)
{
    DeliverSnakeUnitInfo(port, record);
    return 0;
}

LMsgResult CMainFrame::OnBlockReceived(uintptr_t, intptr_t)
{
    DeliverBlockReceived();
    return 0;
}

LMsgResult CMainFrame::OnConsoleStatus(uintptr_t resultAndKind, intptr_t number)
{
    DeliverLibAck(resultAndKind, number);
    return 0;
}

// The first argument is not used; the set's address is all that is passed on.
LMsgResult CMainFrame::OnConsoleDataSet(uintptr_t, intptr_t set)
{
    ApplyConsoleDataSet(reinterpret_cast<SConsoleDataSet*>(set));
    return 0;
}
