// A C string on LVariData: always NUL-terminated, growing in steps of the unit
// strictly above the bytes needed (room for the terminator).
//
// The bytes are in mEncoding (numbered as the platform string encodings; UTF-8
// by default).  The platform string type is std::string in UTF-8: the
// conversions below (the ones named after it) convert between it and mEncoding.
// With kEncodingUTF16 the length is kept as written; with 8-bit encodings it is
// recounted with strlen after every change.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/LVariData.h"

class LVariString : public LVariData {
public:
    static constexpr uint32_t kEncodingMacRoman = 0x00000000;
    static constexpr uint32_t kEncodingUTF16 = 0x00000100;  // host byte order
    static constexpr uint32_t kEncodingISOLatin1 = 0x00000201;
    static constexpr uint32_t kEncodingWindowsLatin1 = 0x00000500;
    static constexpr uint32_t kEncodingASCII = 0x00000600;
    static constexpr uint32_t kEncodingShiftJIS = 0x00000A01;
    static constexpr uint32_t kEncodingUTF8 = 0x08000100;
    static constexpr uint32_t kEncodingUTF16BE = 0x10000100;
    static constexpr uint32_t kEncodingUTF16LE = 0x14000100;

    LVariString();
    LVariString(const char* text);  // NOLINT: implicit like a C string
    explicit LVariString(const std::string& text);
    LVariString(const LVariString& other);
    LVariString& operator=(const LVariString& other);
    LVariString(LVariString&& other) noexcept;
    LVariString& operator=(LVariString&& other) noexcept;
    ~LVariString() override;

    // mBuffer[n] := 0, mLength := n, then OnLengthChanged.
    void SetLength(uint32_t n) override;
    // The smallest multiple of the unit greater than n.
    uint32_t RoundSize(uint32_t n) const override;
    // Recounts the length with strlen unless the encoding is UTF-16.
    void OnLengthChanged() override;

    // null means empty.
    void SetString(const char* text);
    // null is ignored.
    void Append(const char* text);
    // Appends at most n bytes of text (stopping at a NUL).
    void AppendN(const char* text, uint32_t n);
    // printf-style; answer the formatted length (-1 and no change when formatting fails).
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends other's text, converted when the encodings differ (nothing when
    // other's bytes are not valid in its encoding).
    void AppendString(const LVariString& other);
    void Assign(const LVariString& other);
    // Appends / sets a platform string (UTF-8), converted into mEncoding;
    // nothing is appended when it cannot be converted.
    void AppendCFString(std::string_view utf8);
    void SetCFString(std::string_view utf8);
    // strcmp with text (null compares as the empty string).
    int Compare(const char* text) const;
    // Every character of `set` (except the replacement itself) becomes `replacement`.
    void ReplaceChars(const char* set, char replacement);
    // Replaces every non-overlapping occurrence of find, left to right; an empty find changes nothing.
    void Replace(const char* find, const char* replacement);

    // The text as a platform string; none when empty or not valid in mEncoding.
    std::optional<std::string> GetCFString() const;
    std::optional<std::string> GetNSString() const { return GetCFString(); }
    std::string GetNSStringNonNil() const { return GetCFString().value_or(std::string()); }

    // The localised text for key from the application's strings, or the key itself.
    bool LoadLocalized(const char* key);
    // Key "STR%05d".
    bool LoadLocalizedByNumber(int n);
    // The application's display name; true when non-empty.
    bool LoadApplicationName();

    const char* CStr() const { return reinterpret_cast<const char*>(mBuffer); }
    uint32_t GetEncoding() const { return mEncoding; }
    void SetEncoding(uint32_t encoding) { mEncoding = encoding; }

    bool operator==(const LVariString& other) const { return Compare(other.CStr()) == 0; }
    bool operator==(const char* text) const { return Compare(text) == 0; }

protected:
    uint32_t mEncoding = kEncodingUTF8;

private:
    int FormatV(bool append, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
};

// The iconv name of a platform string encoding, or null when unknown.
const char* LTextEncodingCharset(uint32_t encoding);
