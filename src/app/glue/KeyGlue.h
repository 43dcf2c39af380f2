// The host's side of the console's keys: host key words (of the panel's keys
// and of the computer keyboard) mapped to console key codes and handed to
// the console software's key manager.  Main thread only.
#pragma once

// A host key word (high byte group, low byte code) as a console key code, or
// -1 for none.  The group rules come first, then the exact words:
//   group 0x00: code + 128 (cursor keys)     group 0x03, code 0-7: code (F-keys)
//   group 0x04: a character; while a name edit is open on the LCD 0x20-0x7F
//     give code + 2176, else (upper-cased) CR 1922, Esc 1923, "+" 1920, "-" 1921
//   0x0800-0x0807: word - 640 (layer keys)   group 0x09: + 512, 0x0A: + 768,
//   0x0B: + 640, 0x0C: + 256, 0x0D: + 384, 0x0E: + 896, 0x0F: + 1024, 0x10: + 1792
//   exact: 0x030B 2050, 0x0102 1920, 0x0103 1921, 0x0104 2303, 0x0105 2187,
//   0x0106 1922, 0x0107 1923, 0x0108 2048, 0x1100 2049, 0x1101-0x1104
//   1664-1667, 0x1105 1926, 0x1106-0x1109 1152-1155.
//   group 0x20: the Alt column's keys (kAltConsoleKey), letters either case.
int HostKeyToConsoleKey(int word);

// The console keys of the computer keyboard's Alt column (host words 0x2000
// + the character typed with Alt) and of the Console menu: the eight user
// defined keys (Alt+1 .. Alt+8), the recorder's transport keys PREV (Alt+,),
// NEXT (Alt+.), PLAY (Alt+P) and REC (Alt+R), and the panel's direct keys
// that the replica has no key for: EQ (Alt+Q) and HPF (Alt+L) of the selected
// channel, +48V (Alt+V) and PAD (Alt+D) of its input, TALKBACK (Alt+T) and
// SOLO CLEAR (Alt+X).  No character is a menu bar's mnemonic.
struct AltConsoleKey {
    char character;        // as typed with Alt (a letter in lower case)
    int code;              // the console key code
    const char* name;      // its name in the Console menu
    const char* shortcut;  // the keyboard's key for the menu to show ("<Alt>comma")
    int led;               // its lamp, the menu item's check mark; -1 none
};
constexpr int kAltConsoleKeys = 18;
// The first entry of each group of the Console menu.
constexpr int kAltFirstTransportKey = 8, kAltFirstDirectKey = 12;
extern const AltConsoleKey kAltConsoleKey[kAltConsoleKeys];
constexpr int kHostWordAltBase = 0x2000;

// The host word 0x030A is the tap-tempo key; any other word goes, when it
// maps to a console key, to ConsoleKeyDown.
constexpr int kHostWordTapTempo = 0x030A;
// The SYSTEM screen's key (console key 264); no replica key has it.
constexpr int kHostWordSystemKey = 0x0C08;
// A key of the Alt column goes down once however often the keyboard repeats
// it, and up when its character is released, with or without Alt still held.
void OnHostKeyDown(int word);
void OnHostKeyUp(int word);
// The Alt column's keys down now (bit = index in kAltConsoleKey).
unsigned AltConsoleKeysDown();
// A press and release of a console key (a menu item's click).
void ConsoleKeyTap(int code);

// The key manager's modifier state is refreshed from the computer keyboard
// (when it is the console's key manager), then the key goes down (as a key
// from outside: on the screen the keys before it asked for) or up.
void ConsoleKeyDown(int code);
void ConsoleKeyUp(int code);
