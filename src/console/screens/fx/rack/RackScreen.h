// The EFFECTS / GEQ rack: one LCD screen per kind of unit (the FX, GEQ and
// EXT FX tabs), each with a row per unit.  The EFFECTS/GEQ key (0x102)
// opens the tab shown last (FX the first time) and closes the screen when
// it is shown; LED 2 is lit while a tab is open.  Each tab comes back with
// the cursor where it was left; the cursor on a row makes that row's unit
// the one the popups and editors work on.  F-keys: the three tabs, PEAK
// CLEAR (every meter), and on the FX and GEQ tabs the units' edit popups.
#pragma once

#include "console/hmi/script/HMIScript.h"
#include "console/kit/ScreenOpeners.h"

class CLCDTabScreenMemorizer;

// The tabs (kRackTabFx, kRackTabGeq, kRackTabExtFx) are in kit/ScreenOpeners.h.
enum : int {
    kRackScreenKey = 0x102,
    kRackScreenLed = 2,
};
inline constexpr const char* kRackScreenTitle = "EFFECTS /\rGEQ";

// The rack on one tab (kRackTabFx, kRackTabGeq or kRackTabExtFx), the
// channel display's insert block's opener (gOpenRackTab); false outside
// CreateRackScreenKey .. DestroyRackScreenKey or for another tab.
bool OpenRackTab(int tab);

const CHMIScript& RackFxScreenScript();
const CHMIScript& RackGeqScreenScript();
const CHMIScript& RackExtFxScreenScript();
// The tab memory of the EFFECTS/GEQ key (current tab: the one shown last).
CLCDTabScreenMemorizer& RackTabs();

// Made with the start-up's key handlers: the EFFECTS/GEQ key's handler, the
// tab memory back on FX with fresh cursor memories.
void CreateRackScreenKey();
void DestroyRackScreenKey();
