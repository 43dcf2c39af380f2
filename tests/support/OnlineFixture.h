// Fixture of the console-link tests against simulated consoles: the main
// loop, the in-process MIDI backend with a client and both device lists, the
// console device manager, a private lock directory, and an online manager
// whose alerts are recorded (and answered) instead of shown.  The console
// handler's messages reach the manager through a stand-in main frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "link/midi/LMidiBackendLocal.h"
#include "link/midi/LMidiClient.h"
#include "link/online/DalvoDevice.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineManager.h"
#include "link/sysex/MidiDevInfo.h"
#include "host/os/os_runloop.h"
#include "host/runtime/LThread.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/ScopedGlobal.h"
#include "support/SimConsole.h"
#include "support/SyncDialogsClosed.h"

namespace test {

// Records every alert and answers it with the next prepared answer (OK when
// none is left).
class RecordingOnlineManager : public COnlineManager {
public:
    struct Shown {
        std::string text;
        int style;
    };
    std::vector<Shown> alerts;
    std::deque<int> answers;
    int Alert(const char* text, int style) override
    {
        alerts.push_back({text ? text : "", style});
        if (answers.empty()) return IDOK;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// What the main frame does with the console handler's messages (kit/OnlineFixture.cpp).
// The console link's synchronisation messages go where the main frame sends
// them (heap records applied and deleted).
class FakeMainFrame : public LThreadMsgHandlerMain {
public:
    LMsgResult OnCmdMsg(LCmdMessage& message) override;
    LMsgResult OnScene(uintptr_t number, intptr_t);
    LMsgResult OnIdentity(uintptr_t id, intptr_t revision);
    DECLARE_MESSAGE_MAP();
};

inline std::unique_ptr<FakeMainFrame> gFakeMainFrame;

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/yubo-link-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        mDir = tmpl;
        const char* old = getenv("XDG_RUNTIME_DIR");
        mOldRuntimeDir = old ? old : "";
        setenv("XDG_RUNTIME_DIR", mDir.c_str(), 1);
        mMain = std::make_unique<LThreadRunLoopMain>();
        ASSERT_TRUE(mMain->Start());
        os::SetMidiBackend(&backend);
        mClient = std::make_unique<LMidiClient>("Test");
        mInDevices.emplace(gMidiInDevices, std::make_unique<LMidiInDevices>());
        mOutDevices.emplace(gMidiOutDevices, std::make_unique<LMidiOutDevices>());
        mDeviceManager.emplace(gDalvoDeviceManager, std::make_unique<CDalvoDeviceManager>());
        manager = new RecordingOnlineManager;
        managerHook.emplace(gOnlineManager, manager);
        manager->Start();
        mMainFrame.emplace(gFakeMainFrame, std::make_unique<FakeMainFrame>());
        poster.emplace(gMainFramePoster, [](uint32_t m, uintptr_t w, intptr_t l) {
            return gFakeMainFrame && gFakeMainFrame->PostMessage(m, w, l);
        });
        SetConsoleDeviceId(kDefaultConsoleDeviceId);
    }
    void TearDown() override
    {
        poster.reset();
        // Messages already posted (some carry records the handler frees)
        // are delivered before the frame goes; nothing new can be posted.
        Pump([] { return false; }, 50);
        mMainFrame.reset();
        mDeviceManager.reset();
        delete manager;
        managerHook.reset();
        consoles.clear();
        mOutDevices.reset();
        mInDevices.reset();
        mClient.reset();
        os::SetMidiBackend(nullptr);
        mMain.reset();
        SetConsoleDeviceId(kDefaultConsoleDeviceId);
        if (mOldRuntimeDir.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", mOldRuntimeDir.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }

    // A console, plugged in (the device lists are not rescanned).
    SimConsole& AddConsole(const std::string& midiName, uint32_t uniqueId, const std::string& name = "FOH-001",
                           bool withDestination = true)
    {
        consoles.push_back(std::make_unique<SimConsole>(backend, midiName, uniqueId, name));
        if (!withDestination) consoles.back()->WithoutDestination();
        consoles.back()->Plug();
        return *consoles.back();
    }
    // Device lists rescanned and a new device scan, as after a set-up change.
    static void Rescan()
    {
        gMidiInDevices->Update();
        gMidiOutDevices->Update();
        gDalvoDeviceManager->Scan();
    }
    // Runs the main loop until done() holds (at most ms); answers done().
    static bool Pump(const std::function<bool()>& done, int ms = 6000)
    {
        return os::RunLoopRunUntil(os::MainRunLoop(), done, ms);
    }
    static int StateOf(uint32_t sourceId)
    {
        CDalvoDevChecker* c = gDalvoDeviceManager->FindChecker(sourceId);
        return c ? c->GetState() : -1;
    }
    // Every checker has ended (found or dropped) and the main thread has
    // collected the results.
    static bool ChecksDone()
    {
        for (int i = 0; CDalvoDevChecker* c = gDalvoDeviceManager->GetChecker(i); ++i)
            if (c->GetState() != CDalvoDevChecker::kFound || c->IsStarted()) return false;
        return true;
    }
    // One 100 ms step of the online manager.
    void Step() { manager->OnPeriodical(100); }

    LMidiBackendLocal backend;
    RecordingOnlineManager* manager = nullptr;
    std::optional<HookInstaller<COnlineManager*>> managerHook;  // manager, from SetUp to TearDown
    std::optional<HookInstaller<MainFramePoster>> poster;        // to the fake main frame, likewise
    std::vector<std::unique_ptr<SimConsole>> consoles;
    SyncDialogsClosed syncDialogs;

private:
    std::string mDir;
    std::string mOldRuntimeDir;
    std::unique_ptr<LThreadRunLoopMain> mMain;
    std::unique_ptr<LMidiClient> mClient;
    // The device lists, the device manager and the main frame from SetUp to TearDown.
    std::optional<ScopedGlobal<std::unique_ptr<LMidiInDevices>>> mInDevices;
    std::optional<ScopedGlobal<std::unique_ptr<LMidiOutDevices>>> mOutDevices;
    std::optional<ScopedGlobal<std::unique_ptr<CDalvoDeviceManager>>> mDeviceManager;
    std::optional<ScopedGlobal<std::unique_ptr<FakeMainFrame>>> mMainFrame;
};

}  // namespace test
