#include "host/os/os_app.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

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

struct QuitSignals {
    std::function<void(int)> onQuit;
    guint sources[3] = {};
};

QuitSignals* gQuitSignals = nullptr;

gboolean OnQuitSignal(gpointer data)
{
    const int signal = GPOINTER_TO_INT(data);
    if (gQuitSignals && gQuitSignals->onQuit) gQuitSignals->onQuit(signal);
    return G_SOURCE_CONTINUE;
}

}  // namespace

void WatchQuitSignals(std::function<void(int)> onQuit)
{
    StopWatchingQuitSignals();
    gQuitSignals = new QuitSignals;
    gQuitSignals->onQuit = std::move(onQuit);
    const int signals[3] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 3; ++i)
        gQuitSignals->sources[i] = g_unix_signal_add(signals[i], OnQuitSignal, GINT_TO_POINTER(signals[i]));
}

void StopWatchingQuitSignals()
{
    if (!gQuitSignals) return;
    for (guint id : gQuitSignals->sources)
        if (id) g_source_remove(id);
    delete gQuitSignals;
    gQuitSignals = nullptr;
}

}  // namespace os
