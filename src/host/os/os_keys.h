// Keyboard events of the toolkit turned into the host key codes:
// Return/Enter 262, BackSpace 261, forward Delete 260, arrows 0-3 (up, down,
// left, right), F1-F35 768-802, any other key with a character up to 0xFF
// 1024 + that character (as typed, Shift applied; with Control a letter gives
// its control character; with Alt and without Control 8192 + the character),
// a key without such a character -1.
#pragma once

namespace os {

// Modifier bits of a key event's state.
constexpr unsigned kShiftMask = 1u << 0;
constexpr unsigned kControlMask = 1u << 2;
constexpr unsigned kAltMask = 1u << 3;

int HostKeyCode(unsigned keyval, unsigned state);
// The toolkit's key value of a key name ("F5", "a", "Return"); 0 when unknown.
unsigned KeyvalFromName(const char* name);

}  // namespace os
