// Every screen key handler of the console's screens is registered here, in
// the order the keys are to be asked (an earlier handler gets a key first);
// a new screen adds its key handler to one of the two lists below.
#pragma once

// Before the HMI task is made: the recorder transports' keys, the channel
// edit popups' panel keys (EQ, gate, compressor) and the SENDS key with the
// send edit targets, the PATCHBAY key, the EFFECTS/GEQ key (0x102) and the
// panel's four scene keys.
// Destroy undoes them in reverse.
void CreateGlobalScreenKeys();
void DestroyGlobalScreenKeys();

// When the HMI task starts, after the UI managers: the home screens' keys,
// METER (0x100) and the channel display's (0x101), then DCA GROUP (0x105)
// and MUTE GROUP (0x106) with their chosen groups, TALKBACK / OSCILLATOR
// (0x10B) and MONITOR (0x10C).  Destroy removes them.
void CreateHomeScreenKeys();
void DestroyHomeScreenKeys();
