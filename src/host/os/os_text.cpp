/*
 * Converts text between charsets with GLib and checks UTF-8, changing the caller's string only on
 * success.
 */
#include "host/os/os_text.h"

#include <glib.h>

namespace os {

bool ConvertText(const void* bytes, size_t length, const char* from, const char* to, std::string* out)
{
    if (!from || !to || !out) return false;
    if (length == 0) {
        out->clear();
        return true;
    }
    if (!bytes) return false;
    gsize read = 0;
    gsize written = 0;
    GError* error = nullptr;
    gchar* converted = g_convert(static_cast<const gchar*>(bytes), static_cast<gssize>(length), to, from, &read,
                                 &written, &error);
    if (!converted) {
        g_clear_error(&error);
        return false;
    }
    // g_convert may succeed and still stop before an incomplete last character: 5 bytes of
    // UTF-16LE give read 4, and such a text is refused.
    bool whole = read == length;
    if (whole) out->assign(converted, written);
    g_free(converted);
    return whole;
}

bool IsValidUtf8(const char* bytes, size_t length)
{
    if (length == 0) return true;
    if (!bytes) return false;
    return g_utf8_validate(bytes, static_cast<gssize>(length), nullptr);
}

}  // namespace os
