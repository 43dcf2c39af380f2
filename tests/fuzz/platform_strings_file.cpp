// Localised strings files: the line parser of LLocalizedStrings, then lookups
// of every key-like word the input starts a line with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/core/LLocalizedStrings.h"

namespace {

bool IsKeyChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file reader refuses larger files before parsing them.
    if (size > LLocalizedStrings::kMaxFileSize) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    LLocalizedStrings strings;
    strings.Parse(text);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    ++lines;
    // One entry or one error at most per line.
    if (strings.Count() + strings.Errors().size() > lines) std::abort();

    // Every stored text is within its limit.
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t k = i;
        while (k < line.size() && IsKeyChar(line[k])) ++k;
        if (k == i) continue;
        if (const auto found = strings.Lookup(line.substr(i, k - i))) {
            if (k - i > LLocalizedStrings::kMaxKeyLength || found->size() > LLocalizedStrings::kMaxTextLength)
                std::abort();
        }
    }

    // Reading the same text again keeps the first entries and adds nothing.
    const size_t count = strings.Count();
    strings.Parse(text);
    if (strings.Count() != count) std::abort();
    return 0;
}
