// The application's localised texts, read from a strings file.
//
// Format (UTF-8, one entry a line):
//     # a comment line
//     STR00000 = "Text with \"quotes\", a tab \t and a line break \n"
// Keys are 1..64 characters of A-Z a-z 0-9 _ . -; a text is at most 4096
// bytes after unescaping (\\ \" \n \r \t).  Blank lines and lines starting
// with # are ignored; anything else that does not fit is reported in Errors()
// and skipped, the good lines are kept.  The first entry of a key wins.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LLocalizedStrings {
public:
    static constexpr size_t kMaxFileSize = 1u << 20;
    static constexpr size_t kMaxKeyLength = 64;
    static constexpr size_t kMaxTextLength = 4096;

    // Reads a strings file; false (and an error) when it can't be read or is too large.
    bool LoadFile(const std::string& path);
    // Adds the entries of a strings file's text.
    void Parse(std::string_view text);

    std::optional<std::string> Lookup(std::string_view key) const;
    size_t Count() const { return mEntries.size(); }
    const std::vector<std::string>& Errors() const { return mErrors; }

    // The application's table (the strings file of its resources), read on first use.
    static const LLocalizedStrings& Main();
    static std::string MainPath();

private:
    bool ParseLine(std::string_view line, std::string* key, std::string* text, std::string* error) const;

    std::map<std::string, std::string, std::less<>> mEntries;
    std::vector<std::string> mErrors;
};
