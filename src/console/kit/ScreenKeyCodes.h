// The keys that open screens which other screens name too: the help window
// has a page for each (the METER and CHANNEL DISPLAY keys are the frame's,
// in frame/LCDScreen.h).
#pragma once

inline constexpr int kPBScreenKey = 0x104;   // PATCHBAY
inline constexpr int kKeyDcaGroup = 0x105;   // DCA GROUP
inline constexpr int kKeyMuteGroup = 0x106;  // MUTE GROUP
inline constexpr int kKeyScene = 0x107;      // SCENE
inline constexpr int kKeySystem = 264;       // SYSTEM
inline constexpr int kKeyTbOsc = 0x10B;      // TALKBACK / OSCILLATOR
inline constexpr int kKeyMonitor = 0x10C;    // MONITOR
