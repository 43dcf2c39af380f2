// The program's main window: the receiver of every hand-off to the main
// thread, the owner of the 10 ms heartbeat that drives the host's periodic
// service and the console software, and of the client area's pane tree that
// shows the console's LCD.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/LCFTimer.h"
#include "platform/runtime/LThread.h"

namespace os {
class TopLevelWindow;
}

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
constexpr uint32_t kCmdVeskConfig = 0x8008;
constexpr uint32_t kMsgConnectRequest = 0x800D;
constexpr uint32_t kMsgIgnored = 0x039C;
constexpr uint32_t kPowerSuspend = 4, kPowerStandby = 5, kPowerResumeSuspend = 7, kPowerResumeStandby = 8;

class CMainFrame : public LThreadMsgHandler {
public:
    static constexpr int kFullWidth = 965;
    static constexpr int kFullHeight = 685;
    static constexpr unsigned kTimerMs = 10;

    // Stores itself in gMainFrame and starts the console software.
    CMainFrame();
    ~CMainFrame() override;

    bool IsBuilt() const { return true; }
    // Creates the window (not yet shown); its WM_CREATE follows on the next
    // turn of the main loop and starts the heartbeat.
    bool Create();
    void ShowWindow();
    // Asks the window to close, as its close button does.
    void RequestClose();

    bool IsDeviceChangePending() const { return mDeviceChangePending != 0; }
    bool IsTimerRunning() const { return mTimer.IsRunning(); }
    int FullWidth() const { return mFullWidth; }
    int FullHeight() const { return mFullHeight; }
    // The pane tree of the window's client area and its LCD pane (null
    // before Create, and without a display).
    LPaneRoot* GetRoot() const { return mRoot; }
    CPaneEmuLCD* GetLCDPane() const { return mLCDPane; }

    // Where the console's LCD sits in the client area.
    static constexpr int kLCDLeft = 11, kLCDTop = 11, kLCDWidth = 800, kLCDHeight = 480;

    LMsgResult OnCreate(LCreateStruct* create);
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
    // The client area's pane tree: a root pane holding the LCD pane.
    void CreateClient();
    void DestroyClient();
    bool OnWindowClose();

    class HeartbeatTimer : public LTimerHandler {
    public:
        explicit HeartbeatTimer(CMainFrame* frame) : mFrame(frame) {}
        void OnTimer(LCFTimer*) override { mFrame->SendMessage(WM_TIMER, 0, 0); }

    private:
        CMainFrame* mFrame;
    };

    void* mDeviceNotify = nullptr;
    uint32_t mDeviceChangePending = 0;
    int mFullWidth = kFullWidth, mFullHeight = kFullHeight;
    int mPanelWidth = kFullWidth, mPanelHeight = kFullHeight;
    std::unique_ptr<os::TopLevelWindow> mWindow;
    LPaneRoot* mRoot = nullptr;
    CPaneEmuLCD* mLCDPane = nullptr;
    HeartbeatTimer mTimerHandler{this};
    LCFTimer mTimer{&mTimerHandler};
    bool mCloseAllowed = false;
};

// The one main frame; null until its constructor runs.
extern CMainFrame* gMainFrame;
