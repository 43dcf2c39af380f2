// X.MOD DELAY (algorithm 6), its only page: the modulation (wave, rate,
// depth, phase), the left and right delay times on one UNIT, feedback and
// cross feedback, low and high damping, the wet position and the mix.
#pragma once

#include "console/hmi/script/HMIScript.h"

const CHMIScript& FxEditPageCrossModDelay();
