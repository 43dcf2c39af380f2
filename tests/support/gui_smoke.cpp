/*
 * Runs the program as a child process with its own configuration folder and drives its windows
 * through an X11 probe. Start spawns it and stores the process id and main window, which the input
 * and screenshot calls then use. Running is more than a query: it collects the exit status and
 * clears the process id, and the waiting loops rely on it to stop early when the program ends.
 * Dialogs are looked up afresh by process id at each call.
 */
#include "support/gui_smoke.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

bool HaveDisplay()
{
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return false;
    os::X11Probe probe;
    return probe.IsOpen();
}

RunningApp::RunningApp()
{
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/yubo-gui-XXXXXX";
    if (mkdtemp(tmpl)) mConfigDir = tmpl;
}

RunningApp::~RunningApp()
{
    // Running comes first because it reaps a program that has already ended; an unreaped child
    // keeps its process id, so the kill reaches the right process.
    if (mPid > 0 && Running()) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    if (!mConfigDir.empty()) {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which matters inside
        // a destructor.
        std::filesystem::remove_all(mConfigDir, ec);
    }
}

bool RunningApp::Start(const std::vector<std::string>& args, int timeoutMs, const std::string& title)
{
    if (!mProbe.IsOpen()) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        // The inherited entries are left out before the private ones are added, since with
        // duplicates a lookup could find the old value.
        if (s.rfind("XDG_CONFIG_HOME=", 0) == 0 || s.rfind("XDG_DATA_HOME=", 0) == 0 ||
            s.rfind("XDG_RUNTIME_DIR=", 0) == 0)
            continue;
        // Each dropped name was stored with its "=", so dropping FOO leaves FOOBAR=1 in place.
        if (std::any_of(mDropped.begin(), mDropped.end(), [&](const std::string& d) { return s.rfind(d, 0) == 0; }))
            continue;
        env.push_back(s);
    }
    // The user's own data (the file chooser's recent files among it) stays
    // out of the test: the program gets a data folder of its own too.
    env.push_back("XDG_CONFIG_HOME=" + mConfigDir);
    env.push_back("XDG_DATA_HOME=" + mConfigDir);
    env.push_back("XDG_RUNTIME_DIR=" + mConfigDir);
    std::vector<char*> envp, argv;
    // envp and argv point into the strings of env, app and argsCopy, so none of these may change
    // or go away before the spawn.
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string app = mProgram;
    argv.push_back(app.data());
    std::vector<std::string> argsCopy = args;
    for (auto& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = mConfigDir + "/stderr.txt";
    if (mCaptureErrors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = posix_spawn(&mPid, app.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // Marks that there is no child, so Running, Signal and the destructor leave process ids
        // alone.
        mPid = -1;
        return false;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        // A program that ends during startup fails at once instead of using up the timeout.
        if (!Running()) return false;
        mWindow = mProbe.FindWindow(title, mPid);  // ours, not another test's program
        if (mWindow) {
            Sleep(300);  // let the first frames draw
            return true;
        }
        Sleep(50);
    }
    // After a timeout the child is still running and mPid stays set; the destructor ends it.
    return false;
}

std::string RunningApp::ErrorOutput() const
{
    std::ifstream in(mConfigDir + "/stderr.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool RunningApp::Screenshot(os::RgbaImage& out) { return mWindow && mProbe.Capture(mWindow, out); }

bool RunningApp::Click(int x, int y, unsigned modifiers) { return mWindow && mProbe.Click(mWindow, x, y, modifiers); }
bool RunningApp::Drag(int x0, int y0, int x1, int y1, int steps, unsigned modifiers)
{
    return mWindow && mProbe.Drag(mWindow, x0, y0, x1, y1, steps, modifiers);
}
bool RunningApp::Scroll(int x, int y, int notches, unsigned modifiers)
{
    return mWindow && mProbe.Scroll(mWindow, x, y, notches, modifiers);
}

bool RunningApp::Resize(int width, int height) { return mWindow && mProbe.Resize(mWindow, width, height); }

bool RunningApp::Running()
{
    if (mPid <= 0) return false;
    int status = 0;
    // WNOHANG makes this a poll: 0 means the child is still running, its own id means it has ended
    // and is now reaped.
    const pid_t r = waitpid(mPid, &status, WNOHANG);
    if (r == 0) return true;
    // A death by signal is stored the way shells report it: SIGKILL (9) gives 137, so it can't
    // pass for exit status 0.
    if (r == mPid) mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Once reaped, the id may be given to another process, so it is forgotten; mStatus keeps the
    // result for WaitExit.
    mPid = -1;
    return false;
}

int RunningApp::WaitExit(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running()) {
        // Checked only while the program runs, so one that has already ended yields its stored
        // status even with a timeout of 0.
        if (std::chrono::steady_clock::now() >= end) return -1;
        Sleep(20);
    }
    return mStatus;
}

bool RunningApp::SendKey(const std::string& keyName, unsigned modifiers)
{
    return mWindow && mProbe.SendKey(mWindow, keyName, modifiers);
}

namespace {
// Whether the top rows of two pictures (the menu bar) differ.
bool MenuBarDiffers(const os::RgbaImage& a, const os::RgbaImage& b)
{
    // Pictures that can't be compared row for row count as different, which ChooseMenuItem reads
    // as an open menu.
    if (a.width != b.width || a.height < 16 || b.height < 16) return true;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((a.at(x, y) & 0xFFFFFFu) != (b.at(x, y) & 0xFFFFFFu)) return true;
    return false;
}
}  // namespace

bool RunningApp::ChooseMenuItem(const std::string& menuKey, const std::string& itemKey, int timeoutMs)
{
    // The picture taken before the key press is the reference for both waits: the menu is open
    // while the bar differs from it and closed once it matches again.
    os::RgbaImage closed, now;
    if (!Screenshot(closed) || !SendKey(menuKey, os::X11Probe::kAlt)) return false;
    const auto waitFor = [&](bool open) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            if (!Running()) return false;
            // A failed screenshot is simply retried until the time is up.
            if (Screenshot(now) && MenuBarDiffers(closed, now) == open) return true;
            Sleep(50);
        }
        return false;
    };
    if (!waitFor(true)) return false;
    Sleep(200);  // the menu takes the keyboard
    return SendKey(itemKey) && waitFor(false);
}

bool RunningApp::Signal(int signal) { return mPid > 0 && kill(mPid, signal) == 0; }

bool RunningApp::RequestClose() { return mWindow && mProbe.RequestClose(mWindow); }

bool RunningApp::AlertOpen() { return Dialog() != 0; }

unsigned long RunningApp::Dialog() { return mPid > 0 ? mProbe.FindDialog(mPid) : 0; }

bool RunningApp::DialogShot(os::RgbaImage& out)
{
    const unsigned long dialog = Dialog();
    if (!dialog || !mProbe.Capture(dialog, out)) return false;
    // Sets alpha to full, so 0x00123456 becomes 0xFF123456 and comparisons with opaque goldens
    // depend on colour alone.
    for (uint32_t& pixel : out.pixels) pixel |= 0xFF000000u;
    return true;
}

// Finding some window with this title isn't enough; it has to be the main window stored by Start.
bool RunningApp::HasTitle(const std::string& title) { return mWindow && mPid > 0 && mProbe.FindWindow(title, mPid) == mWindow; }

bool RunningApp::HasWindow(const std::string& title)
{
    return mPid > 0 && mProbe.FindWindow(title, mPid) != 0;
}

bool RunningApp::WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end && Running()) {
        if (done()) return true;
        Sleep(50);
    }
    // Asked once more after a timeout or the program's end, so a condition met at the last moment,
    // or by the exit itself, still counts.
    return done();
}

bool RunningApp::WaitForAlert(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (!Running()) return false;
        if (AlertOpen()) {
            // The pause comes before returning because callers such as CloseAndWait send a key
            // straight away.
            Sleep(200);  // let it take the keyboard
            return true;
        }
        Sleep(50);
    }
    return false;
}

bool RunningApp::WaitForNoDialog(int timeoutMs)
{
    return WaitUntil([&] { return Dialog() == 0; }, timeoutMs);
}

bool RunningApp::AnswerAlert(const std::string& keyName, unsigned modifiers)
{
    const unsigned long alert = mPid > 0 ? mProbe.FindDialog(mPid) : 0;
    return alert && mProbe.SendKey(alert, keyName, modifiers);
}

bool RunningApp::CloseAndWait(int timeoutMs)
{
    if (!RequestClose()) return false;
    // The save question must appear: a program that exits without asking makes WaitForAlert return
    // false, and the close counts as failed.
    if (!WaitForAlert(timeoutMs) || !AnswerAlert("n", os::X11Probe::kAlt)) return false;
    return WaitExit(timeoutMs) == 0;
}

}  // namespace test
