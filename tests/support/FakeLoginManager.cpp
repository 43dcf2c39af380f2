/*
 * Runs a private D-Bus daemon, points the process's system bus at it and answers there as the
 * login manager. Start brings up the daemon, then the process's shared bus connection, then a
 * second connection that takes the name and exports the object. Inhibit calls are recorded and
 * answered with the write end of a pipe, whose read end stays here to show whether the caller
 * still holds it. Calls are dispatched in the main context that was the thread's default at Start,
 * so that context has to run for a call to be answered.
 */
#include "support/FakeLoginManager.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <glib/gstdio.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/os/os_power.h"

namespace test {

namespace {

// GDBus checks incoming calls against this description. The h result is not a descriptor itself
// but an index into the descriptor list sent with the reply.
constexpr const char* kInterface = R"(<node>
  <interface name='org.freedesktop.login1.Manager'>
    <method name='Inhibit'>
      <arg type='s' name='what' direction='in'/>
      <arg type='s' name='who' direction='in'/>
      <arg type='s' name='why' direction='in'/>
      <arg type='s' name='mode' direction='in'/>
      <arg type='h' name='fd' direction='out'/>
    </method>
    <signal name='PrepareForSleep'><arg type='b' name='start'/></signal>
  </interface>
</node>)";

// A bus that lets every peer own every name, send to everyone and receive
// everything.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:dir=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Frees the error but clears only its own copy of the pointer, so the caller must not use the
// error afterwards.
std::string Message(GError* error)
{
    std::string text = error ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

}  // namespace

// Start fills these members step by step and may stop at any of them; a null or zero member marks
// a step not reached, which the destructor skips.
struct FakeLoginManager::Impl {
    gchar* dir = nullptr;
    GSubprocess* daemon = nullptr;
    // The process's system-bus connection, kept open (and not ending the
    // process when the bus goes) until the bus is stopped.
    GDBusConnection* system = nullptr;
    GDBusConnection* manager = nullptr;
    GDBusNodeInfo* node = nullptr;
    guint registration = 0;
    std::vector<Inhibit> calls;
    std::vector<int> inhibitorEnds;  // our ends of the pipes handed out

    std::string Start();
    ~Impl();

    static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data);
};

// Returns an empty string on success, otherwise the text of the first failure. What was made up to
// then stays in the members for the destructor.
std::string FakeLoginManager::Impl::Start()
{
    GError* error = nullptr;
    dir = g_dir_make_tmp("yubo-bus-XXXXXX", &error);
    if (!dir) return Message(error);
    gchar* config = g_build_filename(dir, "bus.conf", nullptr);
    gchar* text = g_strdup_printf(kBusConfig, dir);
    const bool written = g_file_set_contents(config, text, -1, &error);
    g_free(text);
    if (!written) {
        g_free(config);
        return Message(error);
    }
    gchar* configArg = g_strconcat("--config-file=", config, nullptr);
    g_free(config);
    const auto flags = static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE);
    daemon = g_subprocess_new(flags, &error, "dbus-daemon", "--nofork", configArg, "--print-address=1", nullptr);
    g_free(configArg);
    if (!daemon) return "dbus-daemon: " + Message(error);
    GDataInputStream* out = g_data_input_stream_new(g_subprocess_get_stdout_pipe(daemon));
    // Blocks until the daemon writes its address line. If its output ends first, the result is
    // null with no error set, and Message gives "unknown error".
    gchar* address = g_data_input_stream_read_line(out, nullptr, nullptr, &error);
    g_object_unref(out);
    if (!address) return "dbus-daemon gave no address: " + Message(error);
    // Must come before g_bus_get_sync, which reads the variable when it makes the shared
    // connection.
    g_setenv("DBUS_SYSTEM_BUS_ADDRESS", address, TRUE);

    system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    // An earlier case's bus, closed but not yet let go by the main loop's
    // pending work, is still the process's system bus: wait for the new one.
    for (int tries = 0; system && g_dbus_connection_is_closed(system) && tries < 100; ++tries) {
        // The shared connection is handed out again while anyone holds a reference, so ours goes
        // first and the pending work then runs to drop others. The sleeps add up to at most one
        // second.
        g_object_unref(system);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        g_usleep(10000);
        system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    }
    if (!system) {
        g_free(address);
        return Message(error);
    }
    g_dbus_connection_set_exit_on_close(system, FALSE);

    // A connection apart from the shared one makes the manager a separate peer, so its calls and
    // signals really pass through the daemon.
    manager = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (!manager) return Message(error);
    GVariant* owned = g_dbus_connection_call_sync(manager, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", os::kLoginBusName, 4u /* do not queue */),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (!owned) return Message(error);
    guint32 reply = 0;
    g_variant_get(owned, "(u)", &reply);
    g_variant_unref(owned);
    // 1 means that this connection now owns the name; with queuing refused, a name held by another
    // peer answers 3.
    if (reply != 1) return "the login manager's name is taken";

    node = g_dbus_node_info_new_for_xml(kInterface, &error);
    if (!node) return Message(error);
    static const GDBusInterfaceVTable vtable = {&Impl::OnMethodCall, nullptr, nullptr, {}};
    // `this` goes in as bare user data with no free function, so the object must be unregistered
    // before the Impl is gone.
    registration = g_dbus_connection_register_object(manager, os::kLoginObjectPath, node->interfaces[0], &vtable, this,
                                                     nullptr, &error);
    if (!registration) return Message(error);
    return {};
}

void FakeLoginManager::Impl::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                          const gchar* method, GVariant* parameters,
                                          GDBusMethodInvocation* invocation, gpointer data)
{
    auto* self = static_cast<Impl*>(data);
    if (g_strcmp0(method, "Inhibit") != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
        return;
    }
    const gchar *what = nullptr, *who = nullptr, *why = nullptr, *mode = nullptr;
    // The & borrows the strings from `parameters`, so they are not freed here and last only as
    // long as it does.
    g_variant_get(parameters, "(&s&s&s&s)", &what, &who, &why, &mode);
    // Recorded before the pipe is made, so a call that fails for want of one is still listed.
    self->calls.push_back({what, who, why, mode});
    int ends[2];
    if (pipe(ends) != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "no pipe");
        return;
    }
    GUnixFDList* list = g_unix_fd_list_new();
    const gint index = g_unix_fd_list_append(list, ends[1], nullptr);  // the list holds a copy
    // Left open, our own write end would keep the pipe from ever hanging up, and the inhibitor
    // would count as held for good.
    close(ends[1]);
    self->inhibitorEnds.push_back(ends[0]);
    g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", index), list);
    g_object_unref(list);
}

FakeLoginManager::Impl::~Impl()
{
    if (manager) {
        if (registration) g_dbus_connection_unregister_object(manager, registration);
        g_dbus_connection_close_sync(manager, nullptr, nullptr);
        g_object_unref(manager);
    }
    if (node) g_dbus_node_info_unref(node);
    if (system) {
        // Closing it also lets a later Start recognise this connection as the old bus and wait for
        // a new one.
        g_dbus_connection_close_sync(system, nullptr, nullptr);
        g_object_unref(system);
    }
    if (daemon) {
        g_subprocess_force_exit(daemon);
        // Waits for the killed daemon to end before its directory is emptied.
        g_subprocess_wait(daemon, nullptr, nullptr);
        g_object_unref(daemon);
    }
    for (int fd : inhibitorEnds) close(fd);
    if (dir) {
        gchar* config = g_build_filename(dir, "bus.conf", nullptr);
        g_remove(config);
        g_free(config);
        // The bus's socket file, whatever its name.
        if (GDir* d = g_dir_open(dir, 0, nullptr)) {
            while (const gchar* name = g_dir_read_name(d)) {
                gchar* path = g_build_filename(dir, name, nullptr);
                g_remove(path);
                g_free(path);
            }
            g_dir_close(d);
        }
        // Removes only an empty directory, hence the loop before it.
        g_rmdir(dir);
        g_free(dir);
    }
}

FakeLoginManager::FakeLoginManager()
{
    // Copied before Start overwrites the variable; the flag tells an unset variable from an empty
    // one.
    if (const char* old = std::getenv("DBUS_SYSTEM_BUS_ADDRESS")) {
        mHadAddress = true;
        mOldAddress = old;
    }
    mImpl = new Impl;
    mError = mImpl->Start();
}

FakeLoginManager::~FakeLoginManager()
{
    delete mImpl;
    if (mHadAddress) setenv("DBUS_SYSTEM_BUS_ADDRESS", mOldAddress.c_str(), 1);
    else unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

const std::vector<FakeLoginManager::Inhibit>& FakeLoginManager::InhibitCalls() const { return mImpl->calls; }

// Polls each kept read end without waiting. With two pipes handed out and one closed by its
// caller, the closed one reports POLLHUP and the result is 1. A duplicate of the descriptor still
// open anywhere keeps its pipe counted.
int FakeLoginManager::HeldInhibitors() const
{
    int held = 0;
    for (int fd : mImpl->inhibitorEnds) {
        pollfd p{fd, POLLIN, 0};
        // Once every copy of the far end is closed the pipe reports a hang-up.
        if (poll(&p, 1, 0) == 0 || !(p.revents & POLLHUP)) ++held;
    }
    return held;
}

bool FakeLoginManager::PrepareForSleep(bool sleeping)
{
    if (!Ok()) return false;
    // With no destination the signal goes to every subscriber. True means it was queued for
    // sending, not that a receiver has handled it.
    return g_dbus_connection_emit_signal(mImpl->manager, nullptr, os::kLoginObjectPath, os::kLoginManagerInterface,
                                         "PrepareForSleep", g_variant_new("(b)", sleeping), nullptr);
}

}  // namespace test
