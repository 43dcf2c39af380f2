// The program's main window: the receiver of every hand-off to the main
// thread, the owner of the 10 ms heartbeat that drives the host's periodic
// service and the console software, and of the client area's pane tree, the
// on-screen copy of the console panel built from the panel layout script,
// which it scrolls when the window is smaller than the panel.
#pragma once

#include <cstdint>

#include "host/draw/LGeometry.h"
#include "host/ui/window/LFrameWnd.h"
#include "console/panel/PanelOutput.h"

class LPaneRoot;
class CPaneEmuLCD;

// The device-interface record of a MIDI set-up change (WM_DEVICECHANGE lParam).
struct LDevBroadcastDeviceInterface {
    uint32_t size = 28;
    uint32_t deviceType = 5;  // device interface
    uint32_t reserved = 0;
    uint8_t classId[16] = {};
};

// 65E8773D-8F56-11D0-A3B9-00A0C9223196, in record byte order.
extern const uint8_t kMidiDeviceInterfaceClass[16];

constexpr uint32_t kDeviceArrival = 0x8000;
constexpr uint32_t kDeviceRemoveComplete = 0x8004;
constexpr uint32_t kMsgConsoleParam = 0x8003;  // parameter id, value
constexpr uint32_t kMsgConsoleAlarm = 0x800C;  // alarm number, 0
constexpr uint32_t kMsgPimboParam = 0x8010;    // personal-mixer parameter id, value
constexpr uint32_t kMsgResetMeters = 0x8001;
constexpr uint32_t kMsgConnectRequest = 0x800D;
constexpr uint32_t kMsgIgnored = 0x039C;
constexpr uint32_t kPowerSuspend = 4, kPowerStandby = 5, kPowerResumeSuspend = 7, kPowerResumeStandby = 8;

class CMainFrame : public LFrameWnd {
public:
    static constexpr int32_t kTemplateId = 128;
    static constexpr int kFullWidth = 965;
    static constexpr int kFullHeight = 685;
    static constexpr unsigned kTimerMs = 10;
    // Caption, system menu, resizable border, minimise box, both scroll bars.
    static constexpr uint32_t kStyle = 0x00FE0000;

    // Stores itself in gMainFrame and starts the console software.
    CMainFrame();
    ~CMainFrame() override;

    bool IsBuilt() const { return true; }
    // Creates the window from its template (not yet shown); its WM_CREATE
    // follows on the next turn of the main loop and starts the heartbeat.
    bool CreateFrame() { return LFrameWnd::Create(kTemplateId); }
    void ShowWindow() { SetVisible(true); }

    bool PreCreateWindow(LCreateParams& params) override;
    // The panel's root pane over (0, 0, panel width, panel height), handed
    // to the panel (SetPanelRoot).
    LPaneRoot* CreateRootPane(const LRect& rect) override;
    // The panel's panes exist: the panel's state is told (PanelCreated).
    void OnCreateClient(LDataStream& stream) override;
    // The root pane follows the view's scroll position.
    void OnViewScrolled(const LPoint& offset) override;
    // The window's menu bar; the window that dialogs and alerts stay above.
    void OnCocoaWindowCreated() override;
    // The main window gone, the program ends.
    void OnCocoaWindowGone() override;

    bool IsDeviceChangePending() const { return mDeviceChangePending != 0; }
    int FullWidth() const { return mFullWidth; }
    int FullHeight() const { return mFullHeight; }
    int PanelWidth() const { return mPanelWidth; }
    int PanelHeight() const { return mPanelHeight; }
    // The LCD pane of the panel (pane 1000; null before the window is created).
    CPaneEmuLCD* GetLCDPane() const;

    // The root pane's origin, clamped to [content width - panel width, 0]
    // across and [content height - panel height, 0] down (the content being
    // what the window's view shows), so that the panel never leaves a gap on
    // the right or the bottom nor moves right of or below its home; a new
    // origin moves the root pane and scrolls the view there.  Answers the
    // clamped point; without a root pane nothing happens and the point is
    // answered as it is.
    LPoint SetScrollOrigin(const LPoint& origin);
    // Sends on fader shown (true: pane 1004 in place of 1003) or not; an
    // absent pane is passed over, nothing happens without a root pane.
    void ShowSofPanes(bool sendsOnFader);
    // Sets the panel control with that id through the root pane: 10000 + n
    // the fader of strip n (0-255), 11000 + n the key with LED n, 11100 + n,
    // 11200 + n, 11300 + n the SEL, SOLO and MUTE keys of strip n.  False
    // when no control took it.
    bool SetPanelCtrlValue(int controlId, int value);

    static constexpr int kCtrlIdFader = kPanelCtrlFader, kCtrlIdLed = kPanelCtrlLed, kCtrlIdSel = kPanelCtrlSel,
                         kCtrlIdSolo = kPanelCtrlSolo, kCtrlIdMute = kPanelCtrlMute;

    LMsgResult OnCreate(LCreateStruct* create);
    // The save question first: Cancel keeps the window open.  A close asked
    // while the question is open changes nothing.
    void OnClose();
    // Quit's way: the window is asked to close (the save question).  While a
    // dialog or an alert is open the request is kept, and asked once the last
    // of them has closed; while the close's own question is open it changes
    // nothing (that question is the answer).
    void RequestQuit();
    void OnDestroy() {}
    void OnPaint() {}
    void OnTimer(uintptr_t* timerId);
    LMsgResult OnDeviceChange(uintptr_t event, intptr_t record);
    LMsgResult OnPowerBroadcast(uintptr_t event, intptr_t argument);
    // Snake configuration (0x8008) is offered only while offline.
    void OnUpdateVeskConfig(uint8_t* enabled, LCmdMessage* message);
    // Kind 0 only: the panel goes home when the window is at least the full
    // size, else keeps its origin, which is clamped again.
    void OnSize(uint32_t kind, int width, int height);
    LMsgResult OnIgnoredMessage(uintptr_t, intptr_t) { return 0; }
    LMsgResult OnConnectRequest(uintptr_t, intptr_t);
    // A value received from the console: applied without being sent back.
    LMsgResult OnConsoleParam(uintptr_t id, intptr_t value);
    // A library entry from the console, complete: applied and answered.
    LMsgResult OnLibEntryDone(uintptr_t, intptr_t parser);
    // A library edit from the console, complete: applied.
    LMsgResult OnLibEditParsed(uintptr_t, intptr_t parser);
    // A console alarm: its message window or snake-error indicator.
    LMsgResult OnSystemAlarm(uintptr_t number, intptr_t);
    // A snake unit list from the console, complete: the port's list replaced.
    LMsgResult OnVeskUnitReply(uintptr_t portByte, intptr_t parser);
    // A value from a personal mixer: applied without being sent back.
    LMsgResult OnPimboParam(uintptr_t id, intptr_t value);
    // A personal mixer's data, complete: applied.
    LMsgResult OnPimboLibDone(uintptr_t, intptr_t parser);
    // A personal mixer's reply: its managers are told.
    LMsgResult OnPimboLibEnded(uintptr_t, intptr_t parser);
    // The console's notifications at 22 00 00 00-04, its locked data, a
    // snake unit record, a parameter-sweep block and a library
    // acknowledgement go to the current synchronisation state.
    LMsgResult OnConsolePrmNotify(uintptr_t value, intptr_t address);
    LMsgResult OnSyncSelection(uintptr_t, intptr_t mask);
    LMsgResult OnVeskUnitList(uintptr_t port, intptr_t record);
    LMsgResult OnBlockReceived(uintptr_t, intptr_t);
    LMsgResult OnConsoleStatus(uintptr_t resultAndKind, intptr_t number);
    // A data set from the console: every value in it applied.
    LMsgResult OnConsoleDataSet(uintptr_t, intptr_t set);
    // Every level meter is reset (the meters were switched off, or a full
    // synchronisation starts).
    LMsgResult OnResetMeters(uintptr_t, intptr_t);
    // The console's current scene (0x8005) and identity reply (0x8008).
    LMsgResult OnConsoleScene(uintptr_t number, intptr_t);
    LMsgResult OnConsoleIdentity(uintptr_t deviceId, intptr_t revision);
    DECLARE_MESSAGE_MAP();

private:
    // The console software's start-up inside the host.
    void InitConsole();

    void* mDeviceNotify = nullptr;
    uint32_t mDeviceChangePending = 0;
    bool mAskingToClose = false;  // the save question of a close is open
    bool mQuitKept = false;       // a quit request waits for the dialogs to close
    int mFullWidth = kFullWidth, mFullHeight = kFullHeight;
    int mPanelWidth = kFullWidth, mPanelHeight = kFullHeight;
};

// The one main frame; null until its constructor runs.
extern CMainFrame* gMainFrame;

// CMainFrame::SetPanelCtrlValue of gMainFrame; false without a main frame.
bool SetMainPanelCtrlValue(int controlId, int value);
