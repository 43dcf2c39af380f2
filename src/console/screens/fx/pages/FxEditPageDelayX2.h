// DELAY x2 (algorithm 3), its only page: delays A and B, one region each,
// with the delay time in its unit, feedback, low and high damping, the wet
// position and the mix.  With the unit's LINK on both regions edit delay A.
#pragma once

#include "console/hmi/script/HMIScript.h"

const CHMIScript& FxEditPageDelayX2();
