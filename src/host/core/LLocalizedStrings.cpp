/*
 * Loads a table of texts by key from a file with one key = "text" entry per line. LoadFile gathers
 * the whole file, Parse cuts it into lines, and ParseLine checks and decodes each one. A bad line
 * is noted in mErrors and skipped, so the remaining lines still load.
 */
#include "host/core/LLocalizedStrings.h"

#include <fstream>
#include <iterator>

#include "host/os/os_text.h"
#include "host/os/os_resources.h"

namespace {
bool IsKeyChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

void SkipBlanks(std::string_view line, size_t* i)
{
    while (*i < line.size() && IsBlank(line[*i])) ++*i;
}
}  // namespace

std::string LLocalizedStrings::MainPath()
{
    return os::ResourceDir() + "/strings/default.strings";
}

const LLocalizedStrings& LLocalizedStrings::Main()
{
    // Built once, on the first call, with concurrent first callers waiting for it. A failed load
    // is not retried: the table then stays without entries and carries the error.
    static const LLocalizedStrings table = [] {
        LLocalizedStrings t;
        t.LoadFile(MainPath());
        return t;
    }();
    return table;
}

bool LLocalizedStrings::LoadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        mErrors.push_back(path + ": cannot be read");
        return false;
    }
    std::string text;
    char chunk[4096];
    // The last chunk is usually short and makes read fail, so gcount is needed to keep its bytes.
    // A 5000-byte file arrives as 4096 and then 904.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxFileSize) {
            mErrors.push_back(path + ": larger than " + std::to_string(kMaxFileSize) + " bytes");
            return false;
        }
    }
    // The loop ends alike at end of file and on an error; this check keeps a partly read file from
    // being parsed.
    if (in.bad()) {
        mErrors.push_back(path + ": read error");
        return false;
    }
    Parse(text);
    return true;
}

void LLocalizedStrings::Parse(std::string_view text)
{
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still parsed, and a final newline adds no extra line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::string key, value, error;
        if (!ParseLine(line, &key, &value, &error)) {
            if (!error.empty()) mErrors.push_back("line " + std::to_string(lineNumber) + ": " + error);
            continue;
        }
        // emplace does not overwrite, so the first text for a key stays and the later line is
        // reported.
        if (!mEntries.emplace(std::move(key), std::move(value)).second)
            mErrors.push_back("line " + std::to_string(lineNumber) + ": duplicate key");
    }
}

// False with an empty error for blank and comment lines.
bool LLocalizedStrings::ParseLine(std::string_view line, std::string* key, std::string* text,
                                  std::string* error) const
{
    size_t i = 0;
    SkipBlanks(line, &i);
    // Comments are recognised before the UTF-8 check, so their bytes are not validated.
    if (i == line.size() || line[i] == '#') return false;
    if (!os::IsValidUtf8(line.data(), line.size())) {
        *error = "not valid UTF-8";
        return false;
    }
    size_t keyStart = i;
    while (i < line.size() && IsKeyChar(line[i])) ++i;
    size_t keyLength = i - keyStart;
    if (keyLength == 0 || keyLength > kMaxKeyLength) {
        *error = keyLength == 0 ? "missing key" : "key longer than 64 characters";
        return false;
    }
    SkipBlanks(line, &i);
    if (i == line.size() || line[i] != '=') {
        *error = "expected '=' after the key";
        return false;
    }
    ++i;
    SkipBlanks(line, &i);
    if (i == line.size() || line[i] != '"') {
        *error = "expected a quoted text";
        return false;
    }
    ++i;
    std::string value;
    bool closed = false;
    while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
            closed = true;
            break;
        }
        if (c == '\\') {
            // A backslash at the end of the line leaves closed false and is reported as
            // unterminated text.
            if (i == line.size()) break;
            switch (line[i++]) {
            case '\\': c = '\\'; break;
            // Consumed here, an escaped quote does not reach the test that ends the text.
            case '"': c = '"'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            default: *error = "unknown escape"; return false;
            }
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            *error = "control character in text";
            return false;
        }
        value.push_back(c);
        // The limit counts decoded bytes, so an escape such as \n counts as one.
        if (value.size() > kMaxTextLength) {
            *error = "text longer than 4096 bytes";
            return false;
        }
    }
    if (!closed) {
        *error = "unterminated text";
        return false;
    }
    SkipBlanks(line, &i);
    // Only blanks may follow the closing quote; even a # comment there rejects the line.
    if (i != line.size()) {
        *error = "unexpected characters after the text";
        return false;
    }
    // The outputs are written only once the whole line has passed.
    key->assign(line.substr(keyStart, keyLength));
    *text = std::move(value);
    return true;
}

std::optional<std::string> LLocalizedStrings::Lookup(std::string_view key) const
{
    auto it = mEntries.find(key);
    // A missing key stays distinct from an entry whose text is empty, which is valid.
    if (it == mEntries.end()) return std::nullopt;
    return it->second;
}
