// The main frame's heartbeat and hand-offs, in process under the test's
// display: host tick before console tick on every 10 ms timer, MIDI set-up
// changes handled once by the next tick, sleep and wake, the close path that
// ends the main loop and shuts the application down, and a quit request
// while dialogs are open, asked once they have closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <filesystem>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Cquorin_emuApp.h"
#include "app/dialogs/DlgPreferences.h"
#include "app/dialogs/DlgVeskConfig.h"
#include "app/dialogs/DlgVeskWexel.h"
#include "app/frame/MainFrame.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/task/HMITask.h"
#include "app/startup/Startup.h"
#include "host/draw/LImageData.h"
#include "link/midi/LMidiBackendLocal.h"
#include "link/midi/LMidiClient.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "host/os/os_app.h"
#include "host/os/os_runloop.h"
#include "host/ui/pane/LPaneRoot.h"
#include "host/runtime/LExclusiveLock.h"
#include "support/AppInProcess.h"
#include "support/ModalAnswers.h"
#include "support/ModalDialogs.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/gui_smoke.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace {

// Notes the order of host and console ticks.
std::string gTicks;

class HostProbe : public LHMIPeriodical {
public:
    HostProbe()
    {
        SetPeriod(1);
        Start();
    }
    std::vector<int32_t> elapsed;
    void OnPeriodical(int32_t e) override
    {
        gTicks += 'H';
        elapsed.push_back(e);
    }
};

class ConsoleProbe : public CHMIPeriodical {
public:
    ConsoleProbe()
    {
        SetPeriod(10);  // one console tick
        Start();
    }
    void OnPeriodical() override { gTicks += 'C'; }
};

using test::AppInProcess;

TEST_F(AppInProcess, StartUpMakesTheLCDMouseCurrentAndBuildsTheSharedSteppers)
{
    ASSERT_NE(GetLCDMouse(), nullptr);
    EXPECT_EQ(&HMICurrentMouse(), GetLCDMouse());
    ASSERT_NE(gUICtrl, nullptr);
    EXPECT_EQ(gUICtrl->level10.GetLast(), 1023);
}

TEST_F(AppInProcess, TheMainWindowOpensOnExactlyThePicturesDecodedAhead)
{
    ASSERT_TRUE(StartInstance());
    std::vector<int> ahead = LImageBank::MainWindowPictures();
    std::sort(ahead.begin(), ahead.end());
    std::vector<int> loaded;
    for (int id = 0; id < 1000; ++id)
        if (ImageBank()->IsLoaded(id)) loaded.push_back(id);
    EXPECT_EQ(loaded, ahead) << "a picture the window needs decodes late, or one it does not need early";
}

TEST_F(AppInProcess, EachTimerTickGivesTheHostServiceItsMillisecondsThenTheConsoleItsTick)
{
    gTicks.clear();
    HostProbe host;
    ConsoleProbe console;
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_NE(gMainFrame, nullptr);
    EXPECT_FALSE(gMainFrame->IsTimerRunning()) << "the timer starts with WM_CREATE, on the next loop turn";
    ASSERT_TRUE(Pump([&] { return host.elapsed.size() >= 10; }));
    EXPECT_TRUE(gMainFrame->IsTimerRunning());
    // Each timer tick runs the host service first and the console tick
    // after it.  A tick in the same millisecond as the one before (the loop
    // catching up on a busy machine) gives the host probe nothing to do, so
    // a console tick may stand alone, but a host tick never does.
    ASSERT_FALSE(gTicks.empty());
    EXPECT_EQ(gTicks[0], 'H') << "the first tick comes long after the host probe started";
    for (size_t i = 0; i + 1 < gTicks.size(); ++i) {
        if (gTicks[i] == 'H') {
            EXPECT_EQ(gTicks[i + 1], 'C') << "tick order " << gTicks;
        }
    }
    // Real milliseconds: a single late tick may be followed by a short one,
    // but together the ticks cover at least the timer's period each.
    long total = 0;
    for (size_t i = 1; i < host.elapsed.size(); ++i) total += host.elapsed[i];
    EXPECT_GE(total, 10L * static_cast<long>(host.elapsed.size() - 1) - 10) << "real milliseconds of a 10 ms timer";
    EXPECT_EQ(gOnlineManager->GetReload(), 100) << "the online manager runs every 100 ms";
    EXPECT_GT(gOnlineManager->GetCountdown(), 0);
}

TEST_F(AppInProcess, DeviceChangeRecordsAreCheckedAndHandledByTheNextTick)
{
    ASSERT_TRUE(gTheApp->InitInstance());
    LDevBroadcastDeviceInterface record;
    std::memcpy(record.classId, kMidiDeviceInterfaceClass, 16);
    LDevBroadcastDeviceInterface other = record;
    other.classId[0] ^= 1;
    LDevBroadcastDeviceInterface port = record;
    port.deviceType = 3;
    struct Case {
        uintptr_t event;
        const LDevBroadcastDeviceInterface* record;
        bool flagged;
    } cases[] = {
        {kDeviceArrival, &record, true},       {kDeviceRemoveComplete, &record, true},
        {0x8001, &record, false},              {kDeviceArrival, &other, false},
        {kDeviceArrival, &port, false},        {kDeviceArrival, nullptr, false},
    };
    for (const Case& c : cases) {
        Pump([] { return !gMainFrame->IsDeviceChangePending() && gMainFrame->IsTimerRunning(); });
        gMainFrame->SendMessage(WM_DEVICECHANGE, c.event, reinterpret_cast<intptr_t>(c.record));
        EXPECT_EQ(gMainFrame->IsDeviceChangePending(), c.flagged) << std::hex << c.event;
    }
    gMainFrame->SendMessage(WM_DEVICECHANGE, kDeviceArrival, reinterpret_cast<intptr_t>(&record));
    EXPECT_TRUE(Pump([] { return !gMainFrame->IsDeviceChangePending(); })) << "consumed by the timer";
}

TEST_F(AppInProcess, AMidiDeviceArrivingOnAnotherThreadIsPickedUpByTheHeartbeat)
{
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_EQ(gMidiInDevices->GetCount(), 0u);
    LMidiVirtualDevice* device = mMidi->CreateVirtualDevice("Dalvo Port 1", 0x1234);
    std::thread([&] { mMidi->Plug(device); }).join();
    EXPECT_EQ(gMidiInDevices->GetCount(), 0u) << "the set-up change is handed to the main thread";
    ASSERT_TRUE(Pump([] { return gMidiInDevices->GetCount() == 1 && gMidiOutDevices->GetCount() == 1; }));
    EXPECT_FALSE(gMainFrame->IsDeviceChangePending());
}

TEST_F(AppInProcess, OnlySnakeConfigurationDependsOnBeingOffline)
{
    EXPECT_TRUE(Dravo_YuboAppDelegate::ValidateMenuItem(0x8008)) << "no frame yet: enabled";
    ASSERT_TRUE(gTheApp->InitInstance());
    struct Case {
        uint32_t tag;
        OnlineState state;
        bool enabled;
    } cases[] = {{0x8008, OnlineState::Offline, true},       {0x8008, OnlineState::Online, false},
                 {0x8008, OnlineState::ConnectRequested, false}, {0x8005, OnlineState::Online, true},
                 {0xE140, OnlineState::Synchronising, true},  {0x8009, OnlineState::LinkLost, true}};
    for (const Case& c : cases) {
        gOnlineManager->SetState(c.state, &IdleSyncState());  // the state only: no transfer runs
        EXPECT_EQ(Dravo_YuboAppDelegate::ValidateMenuItem(c.tag), c.enabled)
            << std::hex << c.tag << " " << static_cast<int>(c.state);
    }
    gOnlineManager->SetState(OnlineState::Offline);
    EXPECT_TRUE(gMainFrame->PostMessage(0x800D, 0, 0));
    EXPECT_EQ(gOnlineManager->GetState(), OnlineState::Offline) << "handled on a later loop turn";
    ASSERT_TRUE(Pump([] { return gOnlineManager->GetState() == OnlineState::ConnectRequested; }));
}

TEST_F(AppInProcess, SleepStopsAnOnlineLinkAndPowerEventsWithoutAFrameAreHarmless)
{
    SystemPowerCallback(kIOMessageSystemWillSleep, 0);  // no frame yet
    ASSERT_TRUE(gTheApp->InitInstance());
    gOnlineManager->SetState(OnlineState::Online);
    SystemPowerCallback(kIOMessageCanSystemSleep, 0);
    EXPECT_EQ(gOnlineManager->GetState(), OnlineState::Offline) << "stopped and offline";
    gOnlineManager->SetState(OnlineState::WaitingForIdentity);
    SystemPowerCallback(kIOMessageSystemWillSleep, 0);
    EXPECT_EQ(gOnlineManager->GetState(), OnlineState::WaitingForIdentity) << "only an online link is stopped";
    SystemPowerCallback(kIOMessageSystemHasPoweredOn, 0);
    SystemPowerCallback(0xE0000310, 0);
}

TEST_F(AppInProcess, ClosingTheWindowAsksFirstThenEndsTheLoopAndShutDownTakesThePreferenceLock)
{
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_TRUE(Pump([] { return gMainFrame->IsTimerRunning(); }));
    // Close once a few heartbeats have run (Cancel keeps the window), and
    // again a while later (No lets it close).
    struct Closer : LHMIPeriodical {
        int fired = 0;
        Closer()
        {
            SetPeriod(30);
            Start();
        }
        void OnPeriodical(int32_t) override
        {
            if (++fired == 3 || fired == 10) gMainFrame->RequestClose();
        }
    } closer;
    test::ModalAnswers answers;
    answers.Press(IDCANCEL).Press(IDNO);
    os::AppRun();  // returns when the window has closed
    EXPECT_GE(closer.fired, 10) << "Cancel kept the window";
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_EQ(answers.Alerts().size(), 2u);
    EXPECT_EQ(answers.Alerts()[0].message, "Save changes to \"Untitled.dlpx\"?");
    EXPECT_EQ(gMainFrame->GetNSWindow(), nullptr) << "the window is gone, the frame object stays";
    EXPECT_EQ(gTheApp->ExitInstance(), 0);
    const std::string lockFile = LockDirectory() + "/" + LockFileName(Cquorin_emuApp::kSavePreferenceLock);
    EXPECT_TRUE(std::filesystem::exists(lockFile));
    LMutex again(Cquorin_emuApp::kSavePreferenceLock);
    EXPECT_TRUE(again.TryLock()) << "released after saving";
}

TEST_F(AppInProcess, AQuitDuringDialogsIsKeptAndAskedOnceWhenTheLastOfThemHasClosed)
{
    ASSERT_TRUE(StartInstance());
    // Each question notes whether a dialog was still open under it.
    std::vector<bool> askedOverADialog;
    const auto noting = [&] {
        askedOverADialog.push_back(LFrameDialog::GetModalDialog() != nullptr);
        return true;
    };
    const auto quit = [](LFrameDialog&) {
        Dravo_YuboAppDelegate::RequestQuit();
        Dravo_YuboAppDelegate::RequestQuit();  // twice: one request waits
    };
    test::ModalAnswers answers;
    answers.Press(IDCANCEL, noting).Press(IDNO, noting);

    // Preferences closed with OK; Cancel to the question keeps the program.
    {
        test::ModalDialogs dialogs;
        dialogs.Then(CDlgPreferences::kTemplateId, quit).Then(CDlgPreferences::kTemplateId, [](LFrameDialog& d) {
            os::WorkControl(d.GetControl(IDOK), 0);
        });
        Command(kCmdPreferences);
        EXPECT_TRUE(dialogs.AllUsed());
    }
    ASSERT_TRUE(Pump([&] { return answers.Alerts().size() == 1 && os::ModalDepth() == 0; }, 10000));
    EXPECT_NE(gMainFrame->GetNSWindow(), nullptr);

    // Stage Box Slots over Snake Configuration: the request waits for both.
    {
        test::ModalDialogs dialogs;
        dialogs
            .Then(CDlgVeskConfig::kTemplateId,
                  [](LFrameDialog& d) {
                      os::WorkControl(d.GetControl(CDlgVeskConfig::kModelTag), CDlgVeskConfig::kEntryGandor);
                  })
            .Then(CDlgVeskConfig::kTemplateId,
                  [](LFrameDialog& d) { os::WorkControl(d.GetControl(CDlgVeskConfig::kSlotsTag), 0); })
            .Then(CDlgVeskWexel::kTemplateId, quit)
            .Then(CDlgVeskWexel::kTemplateId, [](LFrameDialog& d) { os::WorkControl(d.GetControl(IDOK), 0); })
            .Then(CDlgVeskConfig::kTemplateId, [&](LFrameDialog& d) {
                EXPECT_EQ(answers.Alerts().size(), 1u) << "not asked while a dialog is open";
                os::WorkControl(d.GetControl(IDCANCEL), 0);
            });
        Command(kCmdVeskConfig);
        EXPECT_TRUE(dialogs.AllUsed());
    }
    ASSERT_TRUE(Pump([] { return gMainFrame->GetNSWindow() == nullptr; }, 10000)) << answers.Messages();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_EQ(answers.Alerts().size(), 2u);
    for (const os::AlertContent& alert : answers.Alerts())
        EXPECT_EQ(alert.message, "Save changes to \"Untitled.dlpx\"?");
    EXPECT_EQ(askedOverADialog, (std::vector<bool>{false, false}));
    EXPECT_EQ(gTheApp->ExitInstance(), 0);
}

TEST_F(AppInProcess, QuitSkipsTheSaveWhenAnotherProcessHoldsThePreferenceLockForTwoSeconds)
{
    // Another holder: its own lock file handle, let go only after 8 s or at the test's end.
    LFlockAppTmp other(LockFileName(Cquorin_emuApp::kSavePreferenceLock).c_str());
    ASSERT_TRUE(other.TryLock());
    std::promise<void> done;
    std::thread holder([&, finished = done.get_future()] {
        finished.wait_for(std::chrono::seconds(8));
        other.Unlock();
    });
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(gTheApp->ExitInstance(), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string said = testing::internal::GetCapturedStderr();
    done.set_value();
    holder.join();
    EXPECT_GE(waited, std::chrono::milliseconds(1900)) << "the other process is given its time";
    EXPECT_LT(waited, std::chrono::milliseconds(5000)) << "but not for ever";
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
}

TEST_F(AppInProcess, TheStartedHMITaskDrawsTheLCDAndItsChangesReachTheWindowsPaneTree)
{
    ASSERT_TRUE(gTheApp->InitInstance());
    ASSERT_NE(GetHMITask(), nullptr);
    EXPECT_TRUE(GetHMITask()->IsStarted()) << "started by the frame's console start-up";
    ASSERT_NE(gMainFrame->GetRoot(), nullptr);
    CPaneEmuLCD* pane = gMainFrame->GetLCDPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetRootRect(), (LRect{11, 11, 811, 491}));
    EXPECT_EQ(GetEmuGraphDeviceLCD()->GetPane(), pane);

    LCGImageARGB* root = gMainFrame->GetRoot()->Image();
    ASSERT_EQ(root->IntWidth(), CMainFrame::kFullWidth);
    const auto rootAt = [&](int x, int y) { return root->Pixels()[(11 + y) * (root->RowBytes() / 4) + 11 + x]; };
    const auto lcdAt = [](int x, int y) {
        uint32_t pixel = 0;
        GetEmuGraphDeviceLCD()->Image().CopyToARGB(CHMIRect(x, y, x + 1, y + 1), &pixel, 1);
        return pixel;
    };
    // The frame lines of the start picture, in the window's picture.
    for (auto [x, y] : {std::pair{400, 45}, std::pair{10, 427}, std::pair{721, 200}})
        EXPECT_EQ(rootAt(x, y), lcdAt(x, y)) << x << "," << y;
    EXPECT_NE(rootAt(400, 45), rootAt(400, 200)) << "a line, not the body";

    // The title bar's clock changes within a second or two: the LCD's flush
    // brings the change to the pane and on to the root's picture.
    const auto clockPixels = [&] {
        std::vector<uint32_t> v;
        for (int y = 2; y < 44; ++y)
            for (int x = 477; x < 564; ++x) v.push_back(rootAt(x, y));
        return v;
    };
    const std::vector<uint32_t> clock = clockPixels();
    ASSERT_TRUE(Pump([&] { return clockPixels() != clock; }, 3000)) << "the clock is redrawn in the window";
    for (int y = 2; y < 44; y += 3)
        for (int x = 477; x < 564; x += 3) ASSERT_EQ(rootAt(x, y), lcdAt(x, y)) << x << "," << y;
}

}  // namespace
