/*
 * Wraps GTK start-up, the main loop and a fixed-size top-level window. A close request arrives as
 * a delete-event, asks the owner's callback, and if allowed ends the loop; the widget itself lives
 * until the TopLevelWindow is destroyed.
 */
#include "platform/os/os_app.h"

#include <gtk/gtk.h>

namespace os {

bool AppInit(int* argc, char*** argv)
{
    // Unlike gtk_init, this variant reports failure instead of ending the program.
    return gtk_init_check(argc, argv) != FALSE;
}

void AppRun() { gtk_main(); }

void AppQuit()
{
    // GTK complains when asked to quit with no loop running.
    if (gtk_main_level() > 0) gtk_main_quit();
}

void ScreenVisibleSize(int* width, int* height)
{
    *width = *height = 0;
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // Some displays name no primary monitor; the first one then stands in.
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    *width = area.width;
    *height = area.height;
}

TopLevelWindow::TopLevelWindow(const std::string& title, int width, int height, std::function<bool()> onClose)
    : mOnClose(std::move(onClose))
{
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w), title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(w), width, height);
    gtk_window_set_resizable(GTK_WINDOW(w), FALSE);
    // GTK keeps the raw this pointer, so the object must stay at its address; copying is deleted.
    g_signal_connect(w, "delete-event", G_CALLBACK(+[](GtkWidget* wd, GdkEvent* ev, gpointer self) -> gboolean {
                         return TopLevelWindow::OnDeleteEvent(wd, ev, self);
                     }),
                     this);
    mWidget = w;
}

TopLevelWindow::~TopLevelWindow()
{
    if (mWidget) gtk_widget_destroy(GTK_WIDGET(mWidget));
}

void TopLevelWindow::Show() { gtk_widget_show_all(GTK_WIDGET(mWidget)); }

// Raises the same delete-event as the close button, so mOnClose can still refuse.
void TopLevelWindow::RequestClose() { gtk_window_close(GTK_WINDOW(mWidget)); }

void TopLevelWindow::GetFrame(int* x, int* y, int* width, int* height) const
{
    gtk_window_get_position(GTK_WINDOW(mWidget), x, y);
    gtk_window_get_size(GTK_WINDOW(mWidget), width, height);
}

void TopLevelWindow::SetFrame(int x, int y, int width, int height)
{
    gtk_window_move(GTK_WINDOW(mWidget), x, y);
    // GTK requires sizes above zero.
    gtk_window_resize(GTK_WINDOW(mWidget), width > 0 ? width : 1, height > 0 ? height : 1);
}

// Both paths return TRUE because GTK would otherwise destroy the widget, leaving mWidget dangling
// for the destructor.
int TopLevelWindow::OnDeleteEvent(void*, void*, void* self)
{
    auto* me = static_cast<TopLevelWindow*>(self);
    if (me->mOnClose && !me->mOnClose()) return TRUE;  // keep the window
    AppQuit();
    return TRUE;  // the owner destroys the widget
}

}  // namespace os
