#include "host/os/os_app.h"

#include <gtk/gtk.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "host/os/os_filled_memory.h"

namespace os {

bool AppInit(int* argc, char*** argv)
{
    // Everything here draws with cairo into image surfaces: the toolkit's
    // OpenGL support is never used.  Left on, opening the display probes the
    // OpenGL drivers for their visuals, which loads the drivers and their
    // compiler (about 50 MB and a tenth of a second).  A GDK_GL that the user
    // set stays as it is.
    g_setenv("GDK_GL", "disable", FALSE);
    KeepFreedMemory();
    return gtk_init_check(argc, argv) != FALSE;
}

void GiveHeapPages(size_t bytes)
{
    // Blocks below the mapping threshold (KeepFreedMemory) come from the heap;
    // freed, they join its top again and stay (no trim below 32 MB).
    constexpr size_t kBlock = 960 << 10;
    std::vector<void*> blocks;
    for (size_t given = 0; given < bytes; given += kBlock) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        MapForWriting(block, kBlock);
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
}

void AppRun() { gtk_main(); }

void AppQuit()
{
    if (gtk_main_level() > 0) gtk_main_quit();
}

void ScreenVisibleSize(int* width, int* height)
{
    *width = *height = 0;
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    *width = area.width;
    *height = area.height;
}

namespace {

constexpr int kQuitSignals[3] = {SIGTERM, SIGINT, SIGHUP};

// One source for the three signals, with no descriptor of its own (the main
// loop asks each of its sources, and polls each descriptor, on every turn):
// the handler marks the signal and wakes the loop, which is safe in a
// signal handler (a write to the loop's own wake-up descriptor).
std::atomic<unsigned> gQuitRaised{0};  // bit k: kQuitSignals[k]
static_assert(std::atomic<unsigned>::is_always_lock_free, "set in a signal handler");

struct QuitSignals {
    std::function<void(int)> onQuit;
    GSource* source = nullptr;
    struct sigaction previous[3] = {};
};

QuitSignals* gQuitSignals = nullptr;

void OnQuitSignalRaised(int signal)
{
    for (int k = 0; k < 3; ++k)
        if (signal == kQuitSignals[k]) gQuitRaised.fetch_or(1u << k);
    g_main_context_wakeup(nullptr);
}

gboolean QuitRaised(GSource*, gint* timeout)
{
    *timeout = -1;
    return gQuitRaised.load() != 0;
}

gboolean QuitRaisedNow(GSource*)
{
    return gQuitRaised.load() != 0;
}

// Each signal raised since the last turn makes one call, in the order of
// kQuitSignals, however often it came.
gboolean OnQuitSignals(GSource*, GSourceFunc, gpointer)
{
    const unsigned raised = gQuitRaised.exchange(0);
    for (int k = 0; k < 3; ++k)
        if ((raised & (1u << k)) && gQuitSignals && gQuitSignals->onQuit) gQuitSignals->onQuit(kQuitSignals[k]);
    return G_SOURCE_CONTINUE;
}

GSourceFuncs gQuitFuncs = {QuitRaised, QuitRaisedNow, OnQuitSignals, nullptr, nullptr, nullptr};

}  // namespace

void WatchQuitSignals(std::function<void(int)> onQuit)
{
    StopWatchingQuitSignals();
    auto* watch = new QuitSignals;
    watch->onQuit = std::move(onQuit);
    gQuitSignals = watch;
    gQuitRaised.store(0);
    watch->source = g_source_new(&gQuitFuncs, sizeof(GSource));
    g_source_attach(watch->source, nullptr);
    struct sigaction action = {};
    action.sa_handler = OnQuitSignalRaised;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &action, &watch->previous[i]);
}

void StopWatchingQuitSignals()
{
    QuitSignals* watch = gQuitSignals;
    if (!watch) return;
    for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &watch->previous[i], nullptr);
    g_source_destroy(watch->source);
    g_source_unref(watch->source);
    delete watch;
    gQuitSignals = nullptr;
}

}  // namespace os
