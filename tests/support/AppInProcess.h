// Fixture of the tests that run the application in the test's process: a
// display of the process's own, a private configuration folder, the
// in-process MIDI backend and every global object of the program, with the
// main loop bound and the images registered.  The test then calls
// InitInstance (StartInstance) and pumps the main loop.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/startup/Startup.h"
#include "console/params/system/VeskInfoPrms.h"
#include "link/midi/LMidiBackendLocal.h"
#include "host/draw/LImageData.h"
#include "link/midi/LMidiClient.h"
#include "host/os/os_app.h"
#include "host/os/os_runloop.h"
#include "host/runtime/LThread.h"
#include "support/PrivateDisplay.h"

namespace test {

class AppInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A display of the process's own: other tests' windows and clients
        // stay on theirs.
        if (!UseProcessDisplay()) GTEST_SKIP() << "needs a display (the test run uses Xvfb)";
        char tmpl[] = "/tmp/yubo-app-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        mDir = tmpl;
        setenv("XDG_CONFIG_HOME", mDir.c_str(), 1);
        setenv("XDG_DATA_HOME", mDir.c_str(), 1);  // the console's storage
        setenv("XDG_RUNTIME_DIR", mDir.c_str(), 1);
        int argc = 0;
        char** argv = nullptr;
        ASSERT_TRUE(os::AppInit(&argc, &argv));
        mMidi = std::make_unique<LMidiBackendLocal>();
        os::SetMidiBackend(mMidi.get());
        // The Vesk ports' unit lists as a fresh process has them: a project
        // an earlier start opened left its lists.
        for (int port = 0; port < kVeskPortCount; ++port) GetVeskInfo(port) = CVeskInfo(port);
        BuildGlobalObjects();
        gMainRunLoop->Start();
        ImageBank()->RegisterResourceImages();
    }
    void TearDown() override
    {
        if (mDir.empty()) return;
        DestroyGlobalObjects();
        os::SetMidiBackend(nullptr);
        mMidi.reset();
        Pump([] { return false; }, 100);  // let the window go from the screen
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }
    // Runs the main loop until done() holds (at most ms); answers done().
    static bool Pump(const std::function<bool()>& done, int ms = 3000)
    {
        return os::RunLoopRunUntil(os::MainRunLoop(), done, ms);
    }
    // The application's start: the main frame is built, its window open and
    // its heartbeat running.
    static bool StartInstance()
    {
        return gTheApp->InitInstance() && Pump([] { return gMainFrame->IsTimerRunning(); });
    }
    // A menu command through the application object's message map, handled
    // at once (a dialog it opens runs before this returns).
    static void Command(uint32_t command)
    {
        LCmdMessage message(WM_COMMAND, command);
        gTheApp->OnCmdMsg(message);
    }
    std::string mDir;
    std::unique_ptr<LMidiBackendLocal> mMidi;
};

}  // namespace test
