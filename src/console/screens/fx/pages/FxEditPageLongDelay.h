// LONG DELAY (algorithm 4), its only page: left, right and feedback delay
// times on one UNIT, the feedback level, low and high damping and the mix.
#pragma once

#include "console/hmi/script/HMIScript.h"

const CHMIScript& FxEditPageLongDelay();
