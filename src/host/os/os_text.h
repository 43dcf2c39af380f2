// Text encoding conversion (GLib/iconv underneath).  Charsets are named as
// iconv names them ("UTF-8", "UTF-16LE", "MACINTOSH", "SHIFT_JIS", ...).
#pragma once

#include <cstddef>
#include <string>

namespace os {

// Converts `length` bytes from charset `from` into charset `to`.  Answers false
// and leaves *out unchanged when the bytes are not valid in `from`, a character
// has no form in `to`, or a charset is unknown.
bool ConvertText(const void* bytes, size_t length, const char* from, const char* to, std::string* out);

// Whether the bytes are well-formed UTF-8 (an embedded NUL counts as invalid).
bool IsValidUtf8(const char* bytes, size_t length);

}  // namespace os
