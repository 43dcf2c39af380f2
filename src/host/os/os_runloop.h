// Run loops, wake-up sources and repeating timers over GLib main contexts.
// Every thread that serves messages has one run loop; the main thread's is
// GTK's default main context.  Nothing outside src/host/os sees GLib.
#pragma once

#include <functional>

namespace os {

class RunLoop;  // a main context with its loop

// The main thread's run loop (the default main context, run by GTK).
RunLoop* MainRunLoop();
// The run loop of the calling thread: the one made by RunLoopCreateForThread
// on this thread, else the main thread's.
RunLoop* CurrentRunLoop();

// Makes a new run loop and binds it to the calling thread.
RunLoop* RunLoopCreateForThread();
// Unbinds and frees a run loop made by RunLoopCreateForThread (on its thread).
void RunLoopDestroy(RunLoop* loop);
// Runs the loop on the calling thread until RunLoopStop.
void RunLoopRun(RunLoop* loop);
// Stops a running loop; callable from any thread.
void RunLoopStop(RunLoop* loop);
// Runs the loop until `done` answers true or `timeoutMs` passed (tests and
// nested waits on the owner thread).  Answers `done()`.
bool RunLoopRunUntil(RunLoop* loop, const std::function<bool()>& done, int timeoutMs);

// A wake-up source: Signal from any thread makes `perform` run on the loop's
// thread.  Several signals before it runs give one call, so `perform` drains
// all pending work itself.
class RunLoopSource {
public:
    RunLoopSource(RunLoop* loop, std::function<void()> perform);
    ~RunLoopSource();  // removes the source (on the loop's thread)
    RunLoopSource(const RunLoopSource&) = delete;
    RunLoopSource& operator=(const RunLoopSource&) = delete;

    void Signal();
    // On the loop's own thread: clears the signal and runs `perform` now,
    // true; from any other thread nothing happens, false.  A caller that has
    // just signalled from the loop's thread saves the loop a second turn.
    bool ServeNow();

private:
    struct Impl;
    Impl* mImpl;
};

// A repeating timer in a run loop; `fire` runs on the loop's thread every
// `intervalMs` milliseconds until the timer is destroyed.
class RepeatingTimer {
public:
    // recursive: `fire` may run a modal loop in which the timer goes on
    // firing (a timer that serves a loop's messages itself must).
    RepeatingTimer(RunLoop* loop, unsigned intervalMs, std::function<void()> fire, bool recursive = false);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

private:
    struct Impl;
    Impl* mImpl;
};

}  // namespace os
