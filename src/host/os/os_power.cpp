/*
 * Turns the login manager's sleep signal into callbacks while holding a file descriptor that
 * delays sleep. The constructor only starts an asynchronous bus lookup; its completion subscribes
 * to the signal and requests the descriptor. Before sleep the callback runs and the descriptor is
 * closed, and after waking a new one is requested. Completions carry a raw pointer to the shared
 * state, so a count of unfinished calls decides whether the destructor or the last completion
 * frees it.
 */
#include "host/os/os_power.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

namespace os {

struct PowerWatcher::Impl {
    std::function<void(PowerEvent)> onEvent;
    GCancellable* cancel = nullptr;
    GDBusConnection* bus = nullptr;
    guint subscription = 0;
    int inhibitFd = -1;
    int pending = 0;         // asynchronous calls not yet finished
    bool orphaned = false;   // the watcher is gone; the last call frees this

    // Called first by every completion; true when the watcher is gone.
    bool Finished()
    {
        // With one call pending at destruction, the count drops from 1 to 0 here and the object is
        // deleted. After true, the caller must not touch it again.
        --pending;
        if (!orphaned) return false;
        if (pending == 0) Free();
        return true;
    }
    void Free()
    {
        if (bus) {
            if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
            g_object_unref(bus);
        }
        ReleaseInhibitor();
        g_object_unref(cancel);
        delete this;
    }

    void TakeInhibitor();
    void ReleaseInhibitor()
    {
        if (inhibitFd >= 0) close(inhibitFd);
        inhibitFd = -1;
    }
};

void PowerWatcher::Impl::TakeInhibitor()
{
    // Nothing is requested without a bus or while a descriptor is already held.
    if (!bus || inhibitFd >= 0) return;
    ++pending;
    g_dbus_connection_call_with_unix_fd_list(
        bus, kLoginBusName, kLoginObjectPath, kLoginManagerInterface, "Inhibit",
        g_variant_new("(ssss)", "sleep", YUBO_DISPLAY_NAME, "Closing the console link", "delay"),
        G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, cancel,
        [](GObject* src, GAsyncResult* res, gpointer data) {
            auto* self = static_cast<Impl*>(data);
            GUnixFDList* fds = nullptr;
            GVariant* r = g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(src), &fds, res, nullptr);
            // The results belong to this callback, so they are released even when the watcher is
            // gone.
            if (self->Finished()) {
                if (fds) g_object_unref(fds);
                if (r) g_variant_unref(r);
                return;
            }
            if (!r) return;  // no login manager: sleep is not delayed
            // The reply carries an index into the descriptor list, not the descriptor itself.
            gint32 index = -1;
            g_variant_get(r, "(h)", &index);
            if (fds && index >= 0 && index < g_unix_fd_list_get_length(fds)) {
                // The list hands out a duplicate, which stays open after the list is released and
                // must be closed separately.
                const int fd = g_unix_fd_list_get(fds, index, nullptr);
                // Two requests can overlap, since the check before sending sees only a descriptor
                // that has arrived; the later one is closed.
                if (self->inhibitFd >= 0) close(fd);
                else self->inhibitFd = fd;
            }
            if (fds) g_object_unref(fds);
            g_variant_unref(r);
        },
        this);
}

PowerWatcher::PowerWatcher(std::function<void(PowerEvent)> onEvent) : mImpl(new Impl)
{
    mImpl->onEvent = std::move(onEvent);
    mImpl->cancel = g_cancellable_new();
    ++mImpl->pending;
    g_bus_get(
        G_BUS_TYPE_SYSTEM, mImpl->cancel,
        [](GObject*, GAsyncResult* res, gpointer data) {
            auto* self = static_cast<Impl*>(data);
            GDBusConnection* bus = g_bus_get_finish(res, nullptr);
            if (self->Finished()) {
                if (bus) g_object_unref(bus);
                return;
            }
            if (!bus) return;  // no system bus: no power events
            self->bus = bus;
            self->subscription = g_dbus_connection_signal_subscribe(
                bus, kLoginBusName, kLoginManagerInterface, "PrepareForSleep", kLoginObjectPath, nullptr,
                G_DBUS_SIGNAL_FLAGS_NONE,
                [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* params,
                   gpointer d) {
                    auto* me = static_cast<Impl*>(d);
                    if (!g_variant_is_of_type(params, G_VARIANT_TYPE("(b)"))) return;
                    gboolean sleeping = FALSE;
                    g_variant_get(params, "(b)", &sleeping);
                    if (sleeping) {
                        if (me->onEvent) me->onEvent(PowerEvent::WillSleep);
                        me->ReleaseInhibitor();  // allow the pending sleep
                    } else {
                        if (me->onEvent) me->onEvent(PowerEvent::HasPoweredOn);
                        me->TakeInhibitor();
                    }
                },
                self, nullptr);
            self->TakeInhibitor();
        },
        mImpl);
}

// Cancelling does not finish the calls at once: their completions still run from the main context
// and need the state, so it is deleted here only when none are pending.
PowerWatcher::~PowerWatcher()
{
    g_cancellable_cancel(mImpl->cancel);
    mImpl->onEvent = nullptr;
    if (mImpl->bus && mImpl->subscription) g_dbus_connection_signal_unsubscribe(mImpl->bus, mImpl->subscription);
    // Zeroed so that Free does not unsubscribe a second time.
    mImpl->subscription = 0;
    if (mImpl->pending > 0) mImpl->orphaned = true;  // freed by the last completion
    else mImpl->Free();
}

}  // namespace os
