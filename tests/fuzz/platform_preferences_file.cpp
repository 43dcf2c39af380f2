// The preferences file: os::UserDefaults reading a file of any content.  A
// file it can read keeps every value it gave through a save and a new read;
// a file it can't read is moved aside byte for byte and never saved over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/os_defaults.h"
#include "support/FuzzFiles.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

bool Same(const os::DefaultsValue& a, const os::DefaultsValue& b)
{
    return a.kind == b.kind && a.text == b.text && a.number == b.number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::Files files;
    const std::string path = files.Write("preferences.ini", data, size);
    if (path.empty()) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> keys = KeysOf(text);

    std::vector<os::DefaultsValue> values;
    {
        os::UserDefaults first(path);
        for (const std::string& k : keys) values.push_back(first.Get(k));
        const bool saved = first.SetString("Fuzz Written", "value");
        if (ReadAll(files.Path("preferences.ini.bad")) == text) {
            // Unreadable: moved aside whole; the new file holds only the new value.
            for (const os::DefaultsValue& v : values)
                if (v.kind != os::DefaultsValue::None) std::abort();
            if (!saved) std::abort();
        } else if (!saved) {
            std::abort();  // a readable file in a writable folder is saved
        }
    }
    os::UserDefaults again(path);
    if (again.Get("Fuzz Written").text != "value") std::abort();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != "Fuzz Written" && !Same(again.Get(keys[i]), values[i])) std::abort();
    return 0;
}
