#include "host/os/os_runloop.h"

#include <glib.h>

#include <atomic>
#include <new>

namespace os {

class RunLoop {
public:
    GMainContext* ctx = nullptr;
    GMainLoop* loop = nullptr;
};

namespace {

thread_local RunLoop* tCurrent = nullptr;

}  // namespace

RunLoop* MainRunLoop()
{
    static RunLoop* main = [] {
        auto* rl = new RunLoop;
        rl->ctx = g_main_context_default();
        rl->loop = g_main_loop_new(rl->ctx, FALSE);
        return rl;
    }();
    return main;
}

RunLoop* CurrentRunLoop() { return tCurrent ? tCurrent : MainRunLoop(); }

RunLoop* RunLoopCreateForThread()
{
    auto* rl = new RunLoop;
    rl->ctx = g_main_context_new();
    g_main_context_push_thread_default(rl->ctx);
    rl->loop = g_main_loop_new(rl->ctx, FALSE);
    tCurrent = rl;
    return rl;
}

void RunLoopDestroy(RunLoop* loop)
{
    if (!loop || loop == MainRunLoop()) return;
    if (tCurrent == loop) {
        g_main_context_pop_thread_default(loop->ctx);
        tCurrent = nullptr;
    }
    g_main_loop_unref(loop->loop);
    g_main_context_unref(loop->ctx);
    delete loop;
}

void RunLoopRun(RunLoop* loop)
{
    if (loop) g_main_loop_run(loop->loop);
}

void RunLoopStop(RunLoop* loop)
{
    if (loop) g_main_loop_quit(loop->loop);
}

bool RunLoopRunUntil(RunLoop* loop, const std::function<bool()>& done, int timeoutMs)
{
    if (!loop) return done();
    const gint64 end = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
    // A short heartbeat keeps the blocking iteration from sleeping past the end.
    GSource* beat = g_timeout_source_new(5);
    g_source_set_callback(beat, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(beat, loop->ctx);
    bool ok = done();
    while (!ok && g_get_monotonic_time() < end) {
        g_main_context_iteration(loop->ctx, TRUE);
        ok = done();
    }
    g_source_destroy(beat);
    g_source_unref(beat);
    return ok;
}

// ---- RunLoopSource

struct RunLoopSource::Impl {
    GSource* source = nullptr;
    std::function<void()> perform;
};

namespace {

// Ready while signalled.  A signal from the thread that runs the context
// needs no wake-up: the context asks every source before it sleeps.  Only a
// signal from another thread writes to the context's wake-up descriptor, so
// a message that the main thread posts to itself (the frame timer's tick)
// costs no system call.
struct WakeSource {
    GSource base;
    std::function<void()>* perform;
    std::atomic<bool> signalled;
};

gboolean WakePrepare(GSource* source, gint* timeout)
{
    *timeout = -1;
    return reinterpret_cast<WakeSource*>(source)->signalled.load();
}

gboolean WakeCheck(GSource* source) { return reinterpret_cast<WakeSource*>(source)->signalled.load(); }

gboolean WakeDispatch(GSource* source, GSourceFunc, gpointer)
{
    // Re-arm first: a signal that arrives while `perform` runs gives another call.
    auto* ws = reinterpret_cast<WakeSource*>(source);
    ws->signalled.store(false);
    if (ws->perform && *ws->perform) (*ws->perform)();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs gWakeFuncs = {WakePrepare, WakeCheck, WakeDispatch, nullptr, nullptr, nullptr};

}  // namespace

RunLoopSource::RunLoopSource(RunLoop* loop, std::function<void()> perform) : mImpl(new Impl)
{
    mImpl->perform = std::move(perform);
    mImpl->source = g_source_new(&gWakeFuncs, sizeof(WakeSource));
    auto* ws = reinterpret_cast<WakeSource*>(mImpl->source);
    ws->perform = &mImpl->perform;
    new (&ws->signalled) std::atomic<bool>(false);  // g_source_new only zeroes the memory
    g_source_set_priority(mImpl->source, G_PRIORITY_DEFAULT);
    // A handler may run a modal loop (a dialog, an alert): the messages
    // posted meanwhile are served inside it.
    g_source_set_can_recurse(mImpl->source, TRUE);
    g_source_attach(mImpl->source, (loop ? loop : CurrentRunLoop())->ctx);
}

RunLoopSource::~RunLoopSource()
{
    g_source_destroy(mImpl->source);
    g_source_unref(mImpl->source);
    delete mImpl;
}

// Thread-safe.
void RunLoopSource::Signal()
{
    reinterpret_cast<WakeSource*>(mImpl->source)->signalled.store(true);
    GMainContext* context = g_source_get_context(mImpl->source);
    if (context && !g_main_context_is_owner(context)) g_main_context_wakeup(context);
}

bool RunLoopSource::ServeNow()
{
    GMainContext* context = g_source_get_context(mImpl->source);
    if (!context || !g_main_context_is_owner(context)) return false;
    WakeDispatch(mImpl->source, nullptr, nullptr);
    return true;
}

// ---- RepeatingTimer

struct RepeatingTimer::Impl {
    GSource* source = nullptr;
    std::function<void()> fire;
};

namespace {

// A timer that may fire inside its own callback's modal loop.  GLib's own
// timeout source re-arms itself through its ready time, and an unblocked
// source that does so wakes the loop for one more turn at every tick; this
// one keeps its expiry to itself, so an idle loop sleeps once per tick.
struct RecursiveTimerSource {
    GSource base;
    gint64 expiry;    // monotonic microseconds
    gint64 interval;  // microseconds
    std::function<void()>* fire;
};

gboolean RecursiveTimerPrepare(GSource* source, gint* timeout)
{
    auto* t = reinterpret_cast<RecursiveTimerSource*>(source);
    const gint64 left = t->expiry - g_source_get_time(source);
    if (left <= 0) {
        *timeout = 0;
        return TRUE;
    }
    *timeout = static_cast<gint>((left + 999) / 1000);
    return FALSE;
}

gboolean RecursiveTimerCheck(GSource* source)
{
    auto* t = reinterpret_cast<RecursiveTimerSource*>(source);
    return g_source_get_time(source) >= t->expiry;
}

gboolean RecursiveTimerDispatch(GSource* source, GSourceFunc, gpointer)
{
    // Re-armed before the callback: a modal loop inside it sees the next expiry.
    auto* t = reinterpret_cast<RecursiveTimerSource*>(source);
    t->expiry = g_source_get_time(source) + t->interval;
    if (*t->fire) (*t->fire)();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs gRecursiveTimerFuncs = {RecursiveTimerPrepare, RecursiveTimerCheck, RecursiveTimerDispatch,
                                     nullptr, nullptr, nullptr};

}  // namespace

RepeatingTimer::RepeatingTimer(RunLoop* loop, unsigned intervalMs, std::function<void()> fire, bool recursive)
    : mImpl(new Impl)
{
    mImpl->fire = std::move(fire);
    if (recursive) {
        mImpl->source = g_source_new(&gRecursiveTimerFuncs, sizeof(RecursiveTimerSource));
        auto* t = reinterpret_cast<RecursiveTimerSource*>(mImpl->source);
        t->interval = gint64(intervalMs) * 1000;
        t->expiry = g_get_monotonic_time() + t->interval;
        t->fire = &mImpl->fire;
        g_source_set_can_recurse(mImpl->source, TRUE);
    } else {
        mImpl->source = g_timeout_source_new(intervalMs);
        g_source_set_callback(
            mImpl->source,
            [](gpointer data) -> gboolean {
                auto* impl = static_cast<Impl*>(data);
                if (impl->fire) impl->fire();
                return G_SOURCE_CONTINUE;
            },
            mImpl, nullptr);
    }
    g_source_attach(mImpl->source, (loop ? loop : CurrentRunLoop())->ctx);
}

RepeatingTimer::~RepeatingTimer()
{
    g_source_destroy(mImpl->source);
    g_source_unref(mImpl->source);
    delete mImpl;
}

}  // namespace os
