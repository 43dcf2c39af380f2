/*
 * Keeps text in the inherited byte buffer and converts it between encodings with UTF-8 as the
 * common form. Appending reserves room, copies the bytes behind the current text and ends in
 * SetLength, which writes the terminator and lets OnLengthChanged settle the final length. Setting
 * and assigning are a Clear followed by an append, so a failed conversion there leaves an empty
 * string.
 */
#include "host/core/LVariString.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/core/LLocalizedStrings.h"
#include "host/os/os_text.h"

#ifndef YUBO_DISPLAY_NAME
#error "YUBO_DISPLAY_NAME must be defined by the build"
#endif

const char* LTextEncodingCharset(uint32_t encoding)
{
    constexpr bool kLittle = std::endian::native == std::endian::little;
    switch (encoding) {
    case LVariString::kEncodingMacRoman: return "MACINTOSH";
    // The byte order is named because plain UTF-16 can make iconv write or expect a byte order
    // mark.
    case LVariString::kEncodingUTF16: return kLittle ? "UTF-16LE" : "UTF-16BE";
    case LVariString::kEncodingISOLatin1: return "ISO-8859-1";
    case LVariString::kEncodingWindowsLatin1: return "CP1252";
    case LVariString::kEncodingASCII: return "ASCII";
    case LVariString::kEncodingShiftJIS: return "SHIFT_JIS";
    case LVariString::kEncodingUTF8: return "UTF-8";
    case LVariString::kEncodingUTF16BE: return "UTF-16BE";
    case LVariString::kEncodingUTF16LE: return "UTF-16LE";
    default: return nullptr;
    }
}

namespace {
bool IsUtf16(uint32_t encoding)
{
    return encoding == LVariString::kEncodingUTF16;
}

// Converts bytes between two platform string encodings.
bool Convert(const void* bytes, size_t n, uint32_t from, uint32_t to, std::string* out)
{
    // UTF-8 to UTF-8 needs no converter but is still checked, so malformed text fails here as it
    // would in a real conversion.
    if (from == to && from == LVariString::kEncodingUTF8) {
        if (!os::IsValidUtf8(static_cast<const char*>(bytes), n)) return false;
        out->assign(static_cast<const char*>(bytes), n);
        return true;
    }
    const char* fromName = LTextEncodingCharset(from);
    const char* toName = LTextEncodingCharset(to);
    if (!fromName || !toName) return false;
    return os::ConvertText(bytes, n, fromName, toName, out);
}
}  // namespace

LVariString::LVariString() = default;

LVariString::LVariString(const char* text)
{
    SetString(text);
}

LVariString::LVariString(const std::string& text)
{
    SetCFString(text);
}

LVariString::LVariString(const LVariString& other) : LVariData()
{
    Assign(other);
}

LVariString& LVariString::operator=(const LVariString& other)
{
    Assign(other);
    return *this;
}

// Reading other.mEncoding after the move is fine: the base constructor only takes the LVariData
// part.
LVariString::LVariString(LVariString&& other) noexcept : LVariData(std::move(other)), mEncoding(other.mEncoding) {}

LVariString& LVariString::operator=(LVariString&& other) noexcept
{
    LVariData::operator=(std::move(other));
    std::swap(mEncoding, other.mEncoding);
    return *this;
}

LVariString::~LVariString() = default;

void LVariString::SetLength(uint32_t n)
{
    // Equality must grow too, because byte n holds the terminator: with n = 16 and a 16-byte
    // block, Reserve rounds up to 32.
    if (n >= mBufSize) Reserve(n);
    mBuffer[n] = 0;
    mLength = n;
    OnLengthChanged();
}

uint32_t LVariString::RoundSize(uint32_t n) const
{
    uint64_t unit = mUnitSize ? mUnitSize : 1;
    // With a unit of 16, n = 15 gives 16 and n = 16 gives 32.
    uint64_t size = unit * ((uint64_t{n} + unit) / unit);
    if (size > 0xFFFFFFFFu) throw std::bad_alloc();
    return static_cast<uint32_t>(size);
}

void LVariString::OnLengthChanged()
{
    if (!IsUtf16(mEncoding)) mLength = static_cast<uint32_t>(std::strlen(CStr()));
}

void LVariString::SetString(const char* text)
{
    // `text` must not point into this string, as Clear zeroes the first byte before it is read.
    Clear();
    Append(text);
}

void LVariString::Append(const char* text)
{
    if (!text) return;
    // The clamp keeps the cast from wrapping a huge length to a small one; a length that large
    // then fails as an allocation.
    AppendN(text, static_cast<uint32_t>(std::min<size_t>(std::strlen(text), 0xFFFFFFFEu)));
}

void LVariString::AppendN(const char* text, uint32_t n)
{
    ReserveWide(uint64_t{mLength} + n + 1);
    uint32_t copied = 0;
    if (text) {
        const void* end = std::memchr(text, 0, n);
        copied = end ? static_cast<uint32_t>(static_cast<const char*>(end) - text) : n;
        std::memcpy(mBuffer + mLength, text, copied);
    }
    // The rest of the n bytes is zeroed, so strlen finds the real end: "ab" with n = 5 sets the
    // length to 5, which an 8-bit encoding recounts to 2. UTF-16 keeps all 5.
    std::memset(mBuffer + mLength + copied, 0, n - copied);
    SetLength(mLength + n);
}

int LVariString::FormatV(bool append, const char* format, va_list args)
{
    char* text = nullptr;
    // The result is built in a block of its own, so the arguments may point into this string's
    // text.
    int n = format ? vasprintf(&text, format, args) : -1;
    if (n < 0) return -1;
    if (append)
        Append(text);
    else
        SetString(text);
    std::free(text);
    return n;
}

int LVariString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = FormatV(false, format, args);
    va_end(args);
    return n;
}

int LVariString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = FormatV(true, format, args);
    va_end(args);
    return n;
}

void LVariString::AppendString(const LVariString& other)
{
    if (&other == this) {
        // Growing could move the block that is being read from, so a separate copy serves as the
        // source.
        LVariString copy(other);
        AppendString(copy);
        return;
    }
    if (other.mEncoding == mEncoding) {
        if (IsUtf16(mEncoding))  // UTF-16 text holds NUL bytes: copy by length
            AppendBytes(other.mBuffer, other.mLength);
        else
            Append(other.CStr());
        return;
    }
    std::string utf8;
    if (!Convert(other.mBuffer, other.mLength, other.mEncoding, kEncodingUTF8, &utf8)) return;
    AppendCFString(utf8);
}

void LVariString::Assign(const LVariString& other)
{
    if (&other == this) return;
    // mEncoding stays as it is; the text is converted to it when `other` uses a different one.
    Clear();
    AppendString(other);
}

void LVariString::AppendCFString(std::string_view utf8)
{
    if (utf8.empty()) return;
    std::string bytes;
    if (!Convert(utf8.data(), utf8.size(), kEncodingUTF8, mEncoding, &bytes)) return;
    ReserveWide(uint64_t{mLength} + bytes.size() + 1);
    std::memcpy(mBuffer + mLength, bytes.data(), bytes.size());
    SetLength(mLength + static_cast<uint32_t>(bytes.size()));
}

void LVariString::SetCFString(std::string_view utf8)
{
    Clear();
    AppendCFString(utf8);
}

int LVariString::Compare(const char* text) const
{
    return std::strcmp(CStr(), text ? text : "");
}

void LVariString::ReplaceChars(const char* set, char replacement)
{
    if (!set) return;
    for (const char* c = set; *c; ++c) {
        if (*c == replacement) continue;
        for (uint32_t i = 0; i < mLength; ++i) {
            if (mBuffer[i] == static_cast<uint8_t>(*c)) mBuffer[i] = static_cast<uint8_t>(replacement);
        }
    }
    // A NUL replacement shortens 8-bit text: "a/b" with '/' replaced by NUL ends with length 1.
    OnLengthChanged();
}

void LVariString::Replace(const char* find, const char* replacement)
{
    if (!find || !*find) return;
    if (!replacement) replacement = "";
    size_t findLength = std::strlen(find);
    LVariString result;
    // With equal encodings the final Assign copies the text without converting it.
    result.mEncoding = mEncoding;
    const char* text = CStr();
    for (const char* hit = std::strstr(text, find); hit; hit = std::strstr(text, find)) {
        result.AppendN(text, static_cast<uint32_t>(hit - text));
        result.Append(replacement);
        // The search resumes behind the match, so inserted text is not searched again: "aaa" with
        // "aa" replaced by "b" becomes "ba".
        text = hit + findLength;
    }
    result.Append(text);
    Assign(result);
}

std::optional<std::string> LVariString::GetCFString() const
{
    if (mLength == 0) return std::nullopt;
    std::string utf8;
    if (!Convert(mBuffer, mLength, mEncoding, kEncodingUTF8, &utf8)) return std::nullopt;
    return utf8;
}

bool LVariString::LoadLocalized(const char* key)
{
    const char* k = key ? key : "";
    SetCFString(LLocalizedStrings::Main().Lookup(k).value_or(k));
    return true;
}

bool LVariString::LoadLocalizedByNumber(int n)
{
    char key[24];
    // 7 becomes "STR00007"; the longest int takes 15 bytes with its terminator, so the key always
    // fits.
    std::snprintf(key, sizeof key, "STR%05d", n);
    return LoadLocalized(key);
}

bool LVariString::LoadApplicationName()
{
    Clear();
    SetCFString(YUBO_DISPLAY_NAME);
    // Also false when the name cannot be converted to mEncoding, since the string is then left
    // empty.
    return mLength != 0;
}
