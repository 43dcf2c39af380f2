#include "host/os/os_app.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

// One source for the three signals (the main loop asks each of its sources
// on every turn): the handler writes the signal's number into a pipe that
// the source watches.
struct QuitSignals {
    std::function<void(int)> onQuit;
    int pipe[2] = {-1, -1};
    GSource* source = nullptr;
    struct sigaction previous[3] = {};
};

QuitSignals* gQuitSignals = nullptr;
volatile int gQuitPipe = -1;  // the write end, for the handler

void OnQuitSignalRaised(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (gQuitPipe >= 0) (void)!write(gQuitPipe, &number, 1);  // a full pipe has this signal waiting already
    errno = saved;
}

// Each signal raised since the last turn makes one call, in the order of
// kQuitSignals, however often it came.
gboolean OnQuitSignal(gint fd, GIOCondition, gpointer)
{
    bool raised[3] = {};
    unsigned char numbers[16];
    for (ssize_t n; (n = read(fd, numbers, sizeof numbers)) > 0;)
        for (ssize_t i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k) raised[k] = raised[k] || numbers[i] == kQuitSignals[k];
    for (int k = 0; k < 3; ++k)
        if (raised[k] && gQuitSignals && gQuitSignals->onQuit) gQuitSignals->onQuit(kQuitSignals[k]);
    return G_SOURCE_CONTINUE;
}

}  // namespace

void WatchQuitSignals(std::function<void(int)> onQuit)
{
    StopWatchingQuitSignals();
    auto* watch = new QuitSignals;
    watch->onQuit = std::move(onQuit);
    if (pipe2(watch->pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        delete watch;
        return;
    }
    gQuitSignals = watch;
    gQuitPipe = watch->pipe[1];
    watch->source = g_unix_fd_source_new(watch->pipe[0], G_IO_IN);
    g_source_set_callback(watch->source, G_SOURCE_FUNC(OnQuitSignal), nullptr, nullptr);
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
    gQuitPipe = -1;
    g_source_destroy(watch->source);
    g_source_unref(watch->source);
    close(watch->pipe[0]);
    close(watch->pipe[1]);
    delete watch;
    gQuitSignals = nullptr;
}

}  // namespace os
