// Keyboard events of the toolkit turned into the host key codes:
// Return/Enter 262, BackSpace 261, forward Delete 260, arrows 0-3 (up, down,
// left, right), F1-F35 768-802, any other key with a character 1024 + that
// character (as typed, Shift applied; with Control a letter gives its control
// character), a key without a character -1.
#pragma once

namespace os {

// Modifier bits of a key event's state.
constexpr unsigned kShiftMask = 1u << 0;
constexpr unsigned kControlMask = 1u << 2;

int HostKeyCode(unsigned keyval, unsigned state);
// The toolkit's key value of a key name ("F5", "a", "Return"); 0 when unknown.
unsigned KeyvalFromName(const char* name);

}  // namespace os
