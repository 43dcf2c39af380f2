#include "host/os/os_defaults.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include <glib.h>
#include <glib/gstdio.h>

namespace os {

namespace {

constexpr const char* kStrings = "Strings";
constexpr const char* kNumbers = "Numbers";
// A preferences file is a few hundred bytes; anything far larger is not ours.
constexpr goffset kMaxFileSize = 1 << 20;

GKeyFile* KF(void* p) { return static_cast<GKeyFile*>(p); }

bool ValidKey(const std::string& key)
{
    if (key.empty() || key.size() > 256) return false;
    if (key.front() == ' ' || key.back() == ' ') return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == '=' || c == '[' || c == ']' || c == 0x7F) return false;
    return g_utf8_validate(key.c_str(), -1, nullptr);
}

// Text that the key file gives back as it was stored: UTF-8 without control
// characters other than tab, line feed and carriage return (a leading form
// feed, for one, would be lost).
bool ValidText(const std::string& value)
{
    for (unsigned char c : value)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return g_utf8_validate(value.data(), gssize(value.size()), nullptr);
}

// Moves `from` to `to` unless `to` exists; 0 or the errno value (EEXIST when taken).
int MoveNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that flag: a new link fails on a name that is taken.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) == 0) return 0;
    const int error = errno;
    unlink(to.c_str());
    return error;
}

// Moves the file at `path` to the first free name of path.bad, path.bad.1,
// path.bad.2 ..., so that earlier copies stay.  The name taken, or empty with
// `error` set.
std::string MoveAside(const std::string& path, int& error)
{
    constexpr int kMaxCopies = 1000;
    error = 0;
    for (int n = 0; n < kMaxCopies; ++n) {
        std::string aside = path + ".bad";
        if (n) aside.append(".").append(std::to_string(n));
        error = MoveNoReplace(path, aside);
        if (error == 0) return aside;
        if (error != EEXIST) return {};
    }
    return {};
}

}  // namespace

UserDefaults::UserDefaults(std::string path) : mPath(std::move(path)), mFile(g_key_file_new()) {}

UserDefaults::~UserDefaults() { g_key_file_free(KF(mFile)); }

std::string UserDefaults::DefaultPath()
{
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : g_get_home_dir()) + "/.config";
    }
    return base + "/" YUBO_DISPLAY_NAME "/preferences.ini";
}

void UserDefaults::Load()
{
    if (mLoaded) return;
    mLoaded = true;
    GStatBuf st;
    if (g_stat(mPath.c_str(), &st) != 0) return;  // first run: no file yet
    GError* err = nullptr;
    if (st.st_size <= kMaxFileSize && g_key_file_load_from_file(KF(mFile), mPath.c_str(), G_KEY_FILE_NONE, &err))
        return;
    const std::string reason = err ? err->message : "too large";
    if (err) g_error_free(err);
    g_key_file_free(KF(mFile));
    mFile = g_key_file_new();
    // Keep the unreadable file for the user instead of overwriting it.
    int error = 0;
    const std::string aside = MoveAside(mPath, error);
    if (!aside.empty()) {
        std::fprintf(stderr, "%s: preferences file %s is not readable (%s); moved to %s, using defaults\n",
                     YUBO_DISPLAY_NAME, mPath.c_str(), reason.c_str(), aside.c_str());
        return;
    }
    // It stays where it is, and nothing is saved over it.
    mKeepFile = true;
    std::fprintf(stderr,
                 "%s: preferences file %s is not readable (%s) and could not be moved aside (%s); using defaults, "
                 "and changed preferences are kept until the program ends but not saved\n",
                 YUBO_DISPLAY_NAME, mPath.c_str(), reason.c_str(), std::strerror(error));
}

bool UserDefaults::Save()
{
    if (mKeepFile) return false;  // told once, when the file was read
    gchar* dir = g_path_get_dirname(mPath.c_str());
    g_mkdir_with_parents(dir, 0700);
    g_free(dir);
    GError* err = nullptr;
    if (!g_key_file_save_to_file(KF(mFile), mPath.c_str(), &err)) {  // temporary file + rename
        std::fprintf(stderr, "%s: cannot save preferences to %s: %s\n", YUBO_DISPLAY_NAME, mPath.c_str(),
                     err ? err->message : "unknown error");
        if (err) g_error_free(err);
        return false;
    }
    return true;
}

DefaultsValue UserDefaults::Get(const std::string& key)
{
    DefaultsValue v;
    if (!ValidKey(key)) return v;
    Load();
    if (gchar* s = g_key_file_get_string(KF(mFile), kStrings, key.c_str(), nullptr)) {
        v.kind = DefaultsValue::String;
        v.text = s;
        g_free(s);
        return v;
    }
    GError* err = nullptr;
    const gint64 n = g_key_file_get_int64(KF(mFile), kNumbers, key.c_str(), &err);
    if (err) {
        g_error_free(err);  // missing or not a number: no value
        return v;
    }
    v.kind = DefaultsValue::Number;
    v.number = n;
    return v;
}

bool UserDefaults::SetString(const std::string& key, const std::string& value)
{
    if (!ValidKey(key) || !ValidText(value)) return false;
    Load();
    g_key_file_remove_key(KF(mFile), kNumbers, key.c_str(), nullptr);
    g_key_file_set_string(KF(mFile), kStrings, key.c_str(), value.c_str());
    return Save();
}

bool UserDefaults::SetNumber(const std::string& key, int64_t value)
{
    if (!ValidKey(key)) return false;
    Load();
    g_key_file_remove_key(KF(mFile), kStrings, key.c_str(), nullptr);
    g_key_file_set_int64(KF(mFile), kNumbers, key.c_str(), value);
    return Save();
}

UserDefaults& StandardUserDefaults()
{
    // Those of the configuration folder in use: a process that starts the
    // program again over another folder reads that folder's file, not what
    // the earlier start kept in memory.
    static std::unique_ptr<UserDefaults> defaults;
    const std::string path = UserDefaults::DefaultPath();
    if (!defaults || defaults->Path() != path) defaults = std::make_unique<UserDefaults>(path);
    return *defaults;
}

}  // namespace os
