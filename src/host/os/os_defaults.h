// The application's user defaults: typed values (a string or a number) by key,
// kept in a key file in the user's configuration folder and written back
// atomically on every change.  A file that can't be read is moved aside
// (path.bad, then path.bad.1 ... so that earlier copies stay) and the defaults
// are used; when it can't be moved either, it is left alone: changes are kept
// in memory only.
#pragma once

#include <cstdint>
#include <string>

namespace os {

struct DefaultsValue {
    enum Kind { None, String, Number };
    Kind kind = None;
    std::string text;    // kind String
    int64_t number = 0;  // kind Number
};

class UserDefaults {
public:
    // Defaults kept in the file at `path` (read on first use).
    explicit UserDefaults(std::string path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // $XDG_CONFIG_HOME (else ~/.config) / <display name> / preferences.ini
    static std::string DefaultPath();

    DefaultsValue Get(const std::string& key);
    // Store a value (replacing one of the other type) and save the file.
    // False when the key is not a valid key name, the text is not UTF-8 or
    // holds control characters other than tab, line feed and carriage return,
    // or the file cannot be written (the value is still kept in memory).
    bool SetString(const std::string& key, const std::string& value);
    bool SetNumber(const std::string& key, int64_t value);

    const std::string& Path() const { return mPath; }

private:
    void Load();
    bool Save();

    std::string mPath;
    void* mFile = nullptr;  // GKeyFile
    bool mLoaded = false;
    bool mKeepFile = false;  // an unreadable file that could not be moved aside
};

// The application's own defaults (DefaultPath, read when first used and
// again when that path changes), for the main thread.
UserDefaults& StandardUserDefaults();

}  // namespace os
