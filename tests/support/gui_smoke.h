// Starts the real program under the test's X display (Xvfb in the test run),
// waits for its main window, lets the test look at it, and closes it.
//
//   test::RunningApp app;
//   ASSERT_TRUE(app.Start());
//   os::RgbaImage shot;
//   ASSERT_TRUE(app.Screenshot(shot));
//   EXPECT_TRUE(app.CloseAndWait());   // closed by the window's close button, exit code 0
//
// Closing asks whether to save the project: an alert, answered with keys
// ("n" with Alt: No, "Escape": Cancel).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "host/os/os_image_file.h"
#include "host/os/os_x11_probe.h"

namespace test {

// True when an X display is reachable ($DISPLAY set and openable).
bool HaveDisplay();

class RunningApp {
public:
    RunningApp();
    ~RunningApp();  // kills the program if it still runs

    // Starts the program with `args` and a private configuration and data
    // folder, then waits up to `timeoutMs` for a window titled `title`
    // (default: the main window on a new project).
    bool Start(const std::vector<std::string>& args = {}, int timeoutMs = 60000,
               const std::string& title = "Untitled - " YUBO_DISPLAY_NAME);
    // Before Start: the program to start in place of the build's (an
    // installed copy), and variables of the test's environment it does not
    // get.
    void UseProgram(const std::string& path) { mProgram = path; }
    void DropEnvironment(const std::string& name) { mDropped.push_back(name + "="); }
    // Before Start: the program's standard error goes to a file of its
    // configuration folder instead of the test's, for ErrorOutput.
    void CaptureErrorOutput() { mCaptureErrors = true; }
    // What the program wrote to its standard error so far (captured only).
    std::string ErrorOutput() const;
    bool Screenshot(os::RgbaImage& out);
    // Clicks, drags (button 1) and turns the wheel over the main window with
    // the modifiers held (os::X11Probe::kShift, ...).
    bool Click(int x, int y, unsigned modifiers = 0);
    bool Drag(int x0, int y0, int x1, int y1, int steps = 8, unsigned modifiers = 0);
    bool Scroll(int x, int y, int notches, unsigned modifiers = 0);
    // Resizes the main window (as a window manager would).
    bool Resize(int width, int height);
    // Types a key (X key name) with modifiers (os::X11Probe::kControl, ...)
    // into the main window.
    bool SendKey(const std::string& keyName, unsigned modifiers = 0);
    // Chooses a menu item by its mnemonics, as typed: Alt with the menu's
    // letter ("c" for "_Console"), then, once the menu bar shows the menu
    // open, the item's letter ("s" for "_SYSTEM Screen"); true once the menu
    // bar is back as it was.
    bool ChooseMenuItem(const std::string& menuKey, const std::string& itemKey, int timeoutMs = 30000);
    // Sends the program a signal.
    bool Signal(int signal);
    // Presses the window's close button (the program asks its question).
    bool RequestClose();
    // Waits up to timeoutMs for an alert (or another dialog) of the program.
    bool WaitForAlert(int timeoutMs = 30000);
    // Waits up to timeoutMs until no dialog of the program is open.
    bool WaitForNoDialog(int timeoutMs = 30000);
    // Whether an alert of the program is open now.
    bool AlertOpen();
    // The open alert or other dialog of the program (its window), or 0.
    unsigned long Dialog();
    // The pixels of that dialog (opaque); false when none is open.
    bool DialogShot(os::RgbaImage& out);
    // A window's size; false when it has gone.
    bool WindowSize(unsigned long window, int& width, int& height) { return mProbe.GetSize(window, width, height); }
    // Whether the main window is titled `title`.
    bool HasTitle(const std::string& title);
    // Whether a window of the program (a dialog too) titled `title` is shown.
    bool HasWindow(const std::string& title);
    // Waits up to timeoutMs for `done` while the program runs; done() at the end.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 30000);
    // Types a key into the open alert; false when none is open.
    bool AnswerAlert(const std::string& keyName, unsigned modifiers = 0);
    // Presses the window's close button, answers No to the save question and
    // waits for a clean exit (status 0).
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
    std::string mProgram = YUBO_APP_PATH;
    std::vector<std::string> mDropped;
    bool mCaptureErrors = false;
    int mStatus = -1;
};

}  // namespace test
