// The preferences file: os::UserDefaults reading a file of any content.  A
// file it can't read is moved aside byte for byte and nothing of it is used;
// what the program stores reads back the same after saves.  (Values written
// by hand may change when saved: GLib's key files drop a carriage return at
// the end of a line, one at each save.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/os_defaults.h"
#include "support/FileContents.h"
#include "support/FuzzFiles.h"

namespace {

// The words before "=" on the lines of the input: the keys it may hold.
std::vector<std::string> KeysOf(const std::string& text)
{
    std::vector<std::string> keys;
    size_t pos = 0;
    while (pos < text.size() && keys.size() < 64) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            while (!key.empty() && key.back() == ' ') key.pop_back();
            keys.push_back(key);
        }
        pos = end + 1;
    }
    return keys;
}

// The values `d` gives for `keys`.
std::vector<os::DefaultsValue> ValuesOf(os::UserDefaults& d, const std::vector<std::string>& keys)
{
    std::vector<os::DefaultsValue> values;
    for (const std::string& k : keys) values.push_back(d.Get(k));
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::Files files;
    const std::string path = files.Write("preferences.ini", data, size);
    if (path.empty()) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> keys = KeysOf(text);
    std::erase_if(keys, [](const std::string& k) { return k.rfind("Fuzz ", 0) == 0; });
    // Any text the program stores, here the input's last line, reads back as it was.
    const std::string echo = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);

    bool echoed = false;
    {
        os::UserDefaults first(path);
        const std::vector<os::DefaultsValue> values = ValuesOf(first, keys);
        if (!first.SetString("Fuzz Written", "value")) std::abort();  // a writable folder takes the save
        if (test::ReadAll(files.Path("preferences.ini.bad")) == text) {
            // Unreadable: moved aside whole, and nothing of it was read.
            for (const os::DefaultsValue& v : values)
                if (v.kind != os::DefaultsValue::None) std::abort();
        }
        echoed = first.SetString("Fuzz Echo", echo);  // not for text that is not UTF-8
    }
    {
        os::UserDefaults second(path);
        ValuesOf(second, keys);
        if (second.Get("Fuzz Written").text != "value") std::abort();
        if (!second.SetNumber("Fuzz Number", -7)) std::abort();
    }
    os::UserDefaults third(path);
    if (third.Get("Fuzz Written").text != "value" || third.Get("Fuzz Number").number != -7) std::abort();
    if (echoed && third.Get("Fuzz Echo").text != echo) std::abort();
    return 0;
}
