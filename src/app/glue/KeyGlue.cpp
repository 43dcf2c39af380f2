/*
 * Translates host key words into console key codes and passes presses and releases to the key
 * manager. A word is tried by its group (the high byte) first and then as an exact word. The Alt
 * column's keys come from one table, and a mask of those held down ties a release to its press.
 * Presses and releases end in ConsoleKeyDown and ConsoleKeyUp, which refresh the modifiers before
 * the key is handed on.
 */
#include "app/glue/KeyGlue.h"

#include <cctype>

#include "console/hmi/input/HMIKey.h"
#include "console/panel/UISelChDirSwHandlers.h"
#include "console/task/userbtn/UserBtnHandlers.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/widgets/ui/UIKeyManager.h"

using DirectKeys = CUISelChDirSwHandlers;
// The user defined keys fill the first rows of the table, so the transport keys must start at the
// index equal to their number. Another number of user buttons stops the build here until the rows
// and the group indexes agree again.
static_assert(kAltFirstTransportKey == kUserButtons);
const AltConsoleKey kAltConsoleKey[kAltConsoleKeys] = {
    {'1', 1792, "USER DEFINED KEY 1", "<Alt>1", kUserBtnFirstLed + 0},
    {'2', 1793, "USER DEFINED KEY 2", "<Alt>2", kUserBtnFirstLed + 1},
    {'3', 1794, "USER DEFINED KEY 3", "<Alt>3", kUserBtnFirstLed + 2},
    {'4', 1795, "USER DEFINED KEY 4", "<Alt>4", kUserBtnFirstLed + 3},
    {'5', 1796, "USER DEFINED KEY 5", "<Alt>5", kUserBtnFirstLed + 4},
    {'6', 1797, "USER DEFINED KEY 6", "<Alt>6", kUserBtnFirstLed + 5},
    {'7', 1798, "USER DEFINED KEY 7", "<Alt>7", kUserBtnFirstLed + 6},
    {'8', 1799, "USER DEFINED KEY 8", "<Alt>8", kUserBtnFirstLed + 7},
    {',', 1536, "RECORDER PREV", "<Alt>comma", -1},
    {'.', 1537, "RECORDER NEXT", "<Alt>period", -1},
    {'p', 1538, "RECORDER PLAY", "<Alt>p", -1},
    {'r', 1539, "RECORDER REC", "<Alt>r", -1},
    {'q', DirectKeys::kKeyEq, "EQ", "<Alt>q", DirectKeys::kLedEq},
    {'l', DirectKeys::kKeyHpf, "HPF", "<Alt>l", DirectKeys::kLedHpf},
    {'v', DirectKeys::kKeyPhantom, "+48V", "<Alt>v", DirectKeys::kLedPhantom},
    {'d', DirectKeys::kKeyPad, "PAD", "<Alt>d", DirectKeys::kLedPad},
    {'t', DirectKeys::kKeyTalkback, "TALKBACK", "<Alt>t", DirectKeys::kLedTalkback},
    {'x', DirectKeys::kKeySoloClear, "SOLO CLEAR", "<Alt>x", DirectKeys::kLedSoloClear},
};

namespace {

// The Alt column's entry of a character; -1 for none.
int AltKeyIndex(int c)
{
    // The table holds lower-case letters, so 'Q' typed with Shift or Caps Lock finds the row of
    // 'q'.
    const int lower = std::tolower(c);
    for (int i = 0; i < kAltConsoleKeys; ++i)
        if (kAltConsoleKey[i].character == lower) return i;
    return -1;
}

// The Alt column's keys that are down (bit = index).
unsigned gAltKeysDown = 0;

int CharacterKey(int c)
{
    // In a name edit "+" and "-" are text like other characters: 'A' (65) gives 2241. CR and Esc
    // lie below 0x20, so they still act as Enter and Exit during the edit.
    if (CLCDCrsNameEdit::GetCurrent() && c >= 0x20 && c <= 0x7F) return c + 2176;
    switch (std::toupper(c)) {
    case '\r': return kHMIKeyEnter;
    case 0x1B: return kHMIKeyExit;
    case '+': return kHMIKeyStepUp;
    case '-': return kHMIKeyStepDown;
    default: return -1;
    }
}

int GroupKey(int group, int c)
{
    switch (group) {
    case 0x00: return c + 128;
    // Refusing codes above 7 lets ExactKey take a word such as 0x030B, which shares this group.
    case 0x03: return c <= 7 ? c : -1;
    case 0x04: return CharacterKey(c);
    case 0x08: return c <= 7 ? 0x0800 + c - 640 : -1;
    case 0x09: return c + 512;
    case 0x0A: return c + 768;
    case 0x0B: return c + 640;
    case 0x0C: return c + 256;
    case 0x0D: return c + 384;
    case 0x0E: return c + 896;
    case 0x0F: return c + 1024;
    case 0x10: return c + 1792;
    case 0x20: return AltKeyIndex(c) >= 0 ? kAltConsoleKey[AltKeyIndex(c)].code : -1;
    default: return -1;
    }
}

int ExactKey(int word)
{
    switch (word) {
    case 0x030B: return 2050;
    case 0x0102: return kHMIKeyStepUp;
    case 0x0103: return kHMIKeyStepDown;
    case 0x0104: return 2303;
    case 0x0105: return 2187;
    case 0x0106: return kHMIKeyEnter;
    case 0x0107: return kHMIKeyExit;
    case 0x0108: return kHMIKeyModifier1;
    case 0x1100: return kHMIKeyModifier2;
    case 0x1105: return 1926;
    default: break;
    }
    // Each run keeps its order: 0x1103 gives 1666 and 0x1107 gives 1153.
    if (word >= 0x1101 && word <= 0x1104) return 1664 + word - 0x1101;
    if (word >= 0x1106 && word <= 0x1109) return 1152 + word - 0x1106;
    return -1;
}

}  // namespace

int HostKeyToConsoleKey(int word)
{
    if (word < 0 || word > 0xFFFF) return -1;
    const int key = GroupKey(word >> 8, word & 0xFF);
    // A negative result only means that no group rule took the word. A group that accepts every
    // code, such as 0x09, therefore never gets as far as the exact words.
    return key >= 0 ? key : ExactKey(word);
}

void OnHostKeyDown(int word)
{
    // This word has no console code: group 0x03 stops at 7 and ExactKey does not list it. It has
    // to be caught before the mapping, and its release sends nothing.
    if (word == kHostWordTapTempo) {
        if (gTempoTask) gTempoTask->Trigger(0);
        return;
    }
    if ((word >> 8) == (kHostWordAltBase >> 8)) {
        const int index = AltKeyIndex(word & 0xFF);
        if (index < 0 || (gAltKeysDown & (1u << index))) return;  // none, or the keyboard's repeat
        gAltKeysDown |= 1u << index;
    }
    if (const int code = HostKeyToConsoleKey(word); code >= 0) ConsoleKeyDown(code);
}

void OnHostKeyUp(int word)
{
    // Alt may be let go first: the character's release ends the key then.
    const int group = word >> 8;
    // Alt+Q goes down as 0x2071 and sets bit 12. If Alt is let go first, the release comes as
    // 0x0471, finds bit 12 still set, clears it and releases the EQ key. The return keeps the same
    // release from also being mapped as a plain character.
    if (group == (kHostWordAltBase >> 8) || group == 0x04) {
        const int index = AltKeyIndex(word & 0xFF);
        if (index >= 0 && (gAltKeysDown & (1u << index))) {
            gAltKeysDown &= ~(1u << index);
            ConsoleKeyUp(kAltConsoleKey[index].code);
            return;
        }
        // A release in the Alt group without a recorded press ends here; a plain character goes on
        // to the ordinary mapping.
        if (group != 0x04) return;
    }
    if (const int code = HostKeyToConsoleKey(word); code >= 0) ConsoleKeyUp(code);
}

unsigned AltConsoleKeysDown()
{
    return gAltKeysDown;
}

void ConsoleKeyTap(int code)
{
    ConsoleKeyDown(code);
    ConsoleKeyUp(code);
}

namespace {
// The current key manager with its modifier state refreshed; null when none
// is installed.
CHMIKeyManager* RefreshedKeyManager()
{
    CHMIKeyManager* keys = gHMIKeyManager;
    // The cast gives null both for no manager and for one of another class; the refresh is then
    // skipped, and the pointer is returned as it is.
    if (auto* console = dynamic_cast<CUIKeyManager*>(keys)) console->UpdateModifiers();
    return keys;
}
}  // namespace

void ConsoleKeyDown(int code)
{
    if (CHMIKeyManager* keys = RefreshedKeyManager()) keys->KeyDownFromOutside(code);
}

void ConsoleKeyUp(int code)
{
    if (CHMIKeyManager* keys = RefreshedKeyManager()) keys->KeyUp(code);
}
