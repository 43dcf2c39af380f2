// DELAY x2 (algorithm 3), its only page: delays A and B, one region each,
// with the delay time in its unit, feedback, low and high damping, the wet
// position and the mix.  With the unit's LINK on both regions edit delay A.
#pragma once

#include "console/hmi/script/HMIScript.h"
#include "console/screens/fx/pages/FxPageElements.h"

const CHMIScript& FxEditPageDelayX2();

// The knob row of a DELAY x2 region, a holder at (83, 39) of the region:
// FB (parameter n), low damping GAIN and FREQ, high damping GAIN and FREQ,
// the "WET POSITION" radios, WET and DRY.  The high FREQ, PRE DAMP, POST
// DAMP and WET dials carry the ids from `id` on; POST DAMP's right
// neighbour is WET, the radios' other links are the page's.
struct SFxDelayX2Row {
    int n = 0;
    int id = 0;
    SFxCrsLinks pre{};
    SFxCrsLinks post{};
};
void FxDelayX2KnobRow(CHMIScriptBuilder& b, const SFxDelayX2Row& row);
