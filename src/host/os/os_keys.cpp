/*
 * Turns a GDK key value and modifier state into one host code: named keys first, then the function
 * keys, then the key's character with Alt or Control applied.
 */
#include "host/os/os_keys.h"

#include <gdk/gdk.h>

namespace os {

// The header gives these bits as plain numbers, without GDK; the build stops if they differ.
static_assert(kShiftMask == GDK_SHIFT_MASK && kControlMask == GDK_CONTROL_MASK && kAltMask == GDK_MOD1_MASK);

int HostKeyCode(unsigned keyval, unsigned state)
{
    switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
    case GDK_KEY_3270_Enter: return 262;
    case GDK_KEY_BackSpace: return 261;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return 260;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return 0;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return 1;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return 2;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return 3;
    default: break;
    }
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F35) return 768 + int(keyval - GDK_KEY_F1);
    const guint32 ch = gdk_keyval_to_unicode(keyval);
    // Wider characters would fall into the ranges of other keys.
    if (ch == 0 || ch > 0xFF) return -1;
    // With Alt and Control both down this is passed over, and the Control rule below decides.
    if ((state & GDK_MOD1_MASK) && !(state & GDK_CONTROL_MASK)) return 8192 + int(ch);
    // The mask drops the case bit: 'a' (0x61) and 'A' (0x41) both give 1024 + 1.
    if ((state & GDK_CONTROL_MASK) && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return 1024 + int(ch & 0x1F);
    return 1024 + int(ch);
}

unsigned KeyvalFromName(const char* name)
{
    const guint v = gdk_keyval_from_name(name);
    return v == GDK_KEY_VoidSymbol ? 0 : v;
}

}  // namespace os
