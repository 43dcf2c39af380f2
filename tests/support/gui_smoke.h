// Starts the real program under the test's X display (Xvfb in the test run),
// waits for its main window, lets the test look at it, and closes it.
//
//   test::RunningApp app;
//   ASSERT_TRUE(app.Start());
//   os::RgbaImage shot;
//   ASSERT_TRUE(app.Screenshot(shot));
//   EXPECT_TRUE(app.CloseAndWait());   // closed by the window's close button, exit code 0
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/os/os_image_file.h"
#include "platform/os/os_x11_probe.h"

namespace test {

// True when an X display is reachable ($DISPLAY set and openable).
bool HaveDisplay();

class RunningApp {
public:
    RunningApp();
    ~RunningApp();  // kills the program if it still runs

    // Starts the program with `args` and a private configuration folder, then
    // waits up to `timeoutMs` for a window titled `title` (default: the display name).
    bool Start(const std::vector<std::string>& args = {}, int timeoutMs = 60000,
               const std::string& title = YUBO_DISPLAY_NAME);
    bool Screenshot(os::RgbaImage& out);
    bool Click(int x, int y);
    // Presses the window's close button and waits for a clean exit (status 0).
    bool CloseAndWait(int timeoutMs = 30000);
    // Waits for the program to end by itself; the exit status or -1.
    int WaitExit(int timeoutMs);
    bool Running();
    unsigned long Window() const { return mWindow; }
    const std::string& ConfigDir() const { return mConfigDir; }

private:
    os::X11Probe mProbe;
    pid_t mPid = -1;
    unsigned long mWindow = 0;
    std::string mConfigDir;
    int mStatus = -1;
};

}  // namespace test
