// The program's main window: the receiver of every hand-off to the main
// thread, the owner of the 10 ms heartbeat that drives the host's periodic
// service and the console software, and of the client area's pane tree that
// shows the console's LCD.
#pragma once

#include <cstdint>

#include "platform/window/LFrameWnd.h"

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
    // The client area's pane tree: the LCD pane in the root.
    void OnCreateClient(LDataStream& stream) override;
    // The window's menu bar; the window that dialogs and alerts stay above.
    void OnCocoaWindowCreated() override;
    // The main window gone, the program ends.
    void OnCocoaWindowGone() override;

    bool IsDeviceChangePending() const { return mDeviceChangePending != 0; }
    int FullWidth() const { return mFullWidth; }
    int FullHeight() const { return mFullHeight; }
    // The LCD pane of the client area (null before the window is created,
    // and without a display).
    CPaneEmuLCD* GetLCDPane() const { return mLCDPane; }

    // Where the console's LCD sits in the client area.
    static constexpr int kLCDLeft = 11, kLCDTop = 11, kLCDWidth = 800, kLCDHeight = 480;

    LMsgResult OnCreate(LCreateStruct* create);
    // The save question first: Cancel keeps the window open.
    void OnClose();
    void OnDestroy() {}
    void OnPaint() {}
    void OnTimer(uintptr_t* timerId);
    LMsgResult OnDeviceChange(uintptr_t event, intptr_t record);
    LMsgResult OnPowerBroadcast(uintptr_t event, intptr_t argument);
    // Snake configuration (0x8008) is offered only while offline.
    void OnUpdateVeskConfig(uint8_t* enabled, LCmdMessage* message);
    LMsgResult OnIgnoredMessage(uintptr_t, intptr_t) { return 0; }
    LMsgResult OnConnectRequest(uintptr_t, intptr_t);
    DECLARE_MESSAGE_MAP();

private:
    // The console software's start-up inside the host.
    void InitConsole();

    void* mDeviceNotify = nullptr;
    uint32_t mDeviceChangePending = 0;
    int mFullWidth = kFullWidth, mFullHeight = kFullHeight;
    int mPanelWidth = kFullWidth, mPanelHeight = kFullHeight;
    CPaneEmuLCD* mLCDPane = nullptr;
};

// The one main frame; null until its constructor runs.
extern CMainFrame* gMainFrame;
