/*
 * Starts an Xvfb server as a child process and points DISPLAY at it for as long as the object
 * lives. The child reports its display number through a pipe, and mPid is set only once a number
 * has arrived, so the destructor does nothing after a failed start. UseProcessDisplay keeps one
 * such object for the whole process.
 */
#include "support/PrivateDisplay.h"

#include "support/gui_smoke.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

PrivateDisplay::PrivateDisplay()
{
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    pid_t pid = -1;
    const int r = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that exits early gives end of file at once
    // instead of a 10-second wait.
    close(fds[1]);
    if (r != 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // No digit came before end of file, an error or the timeout: the child is ended and reaped,
    // and DISPLAY stays untouched.
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }
    mPid = pid;
    if (const char* d = std::getenv("DISPLAY")) {
        mHadDisplay = true;
        mOldDisplay = d;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateDisplay::~PrivateDisplay()
{
    if (mPid <= 0) return;
    if (mHadDisplay) setenv("DISPLAY", mOldDisplay.c_str(), 1);
    else unsetenv("DISPLAY");
    kill(mPid, SIGTERM);
    waitpid(mPid, nullptr, 0);
}

bool UseProcessDisplay()
{
    // Built on the first call only, so a failed start is not tried again.
    static PrivateDisplay display;
    return display.Ok() || HaveDisplay();
}

}  // namespace test
