// The EFFECTS / GEQ rack: one LCD screen per kind of unit (the FX, GEQ and
// EXT FX tabs), each with a row per unit.  The EFFECTS/GEQ key (0x102)
// opens the tab shown last (FX the first time) and closes the screen when
// it is shown; LED 2 is lit while a tab is open.  Each tab comes back with
// the cursor where it was left; the cursor on a row makes that row's unit
// the one the popups and editors work on.  F-keys: the three tabs, PEAK
// CLEAR (every meter), and on the FX and GEQ tabs the units' edit popups.
#pragma once

#include "console/hmi/script/HMIScript.h"

class CLCDTabScreenMemorizer;

enum : int {
    kRackScreenKey = 0x102,
    kRackScreenLed = 2,
    kRackTabFx = 0,
    kRackTabGeq = 1,
    kRackTabExtFx = 2,
    kRackTabCount = 3,
};
inline constexpr const char* kRackScreenTitle = "EFFECTS /\rGEQ";

// The three tabs' scripts (FX, GEQ, EXT FX), which the channel display's
// insert block opens; null outside CreateRackScreenKey .. DestroyRackScreenKey.
extern const CHMIScript* gRackScreenScripts[kRackTabCount];

const CHMIScript& RackFxScreenScript();
const CHMIScript& RackGeqScreenScript();
const CHMIScript& RackExtFxScreenScript();
// The tab memory of the EFFECTS/GEQ key (current tab: the one shown last).
CLCDTabScreenMemorizer& RackTabs();

// Made with the start-up's key handlers: the EFFECTS/GEQ key's handler, the
// tab memory back on FX with fresh cursor memories, and gRackScreenScripts.
void CreateRackScreenKey();
void DestroyRackScreenKey();
