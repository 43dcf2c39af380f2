// TEMPO: the tempo of the tempo-synchronised effects, as a dial and a value
// box (tenths of a beat per minute, one detent 1.0, with Shift 0.1), the
// SLAVE TO MIDI CLOCK switch, and TAP, which taps the tempo as the
// tap-tempo key does.  The effect edit popups open it from their TEMPO key.
// Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/script/HMIScript.h"

class CHMIFKeyCmdr;

// TAP: one tap of the tap-tempo key (trigger 0) to the tempo task.
bool TapTempoKey(int32_t user, CHMIFKeyCmdr* command);

const CHMIScript& TempoPopupScript();
// The F-key user value that opens TEMPO (OpenWindowScriptFor).
int32_t TempoPopupUserValue();
