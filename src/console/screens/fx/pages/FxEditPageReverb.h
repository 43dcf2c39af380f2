// The pages of the two reverbs: St.REVERB (algorithm 1) with its REVERB and
// EQ pages, REVERB+GATE (algorithm 2) with its REVERB, EQ and GATE pages.
// The two EQ pages share one layout; the stereo reverb's parameter numbers
// there are those of the reverb with gate plus 2.
#pragma once

#include "console/hmi/script/HMIScript.h"

const CHMIScript& FxEditPageStReverb1();
const CHMIScript& FxEditPageStReverb2();
const CHMIScript& FxEditPageReverbGate1();
const CHMIScript& FxEditPageReverbGate2();
const CHMIScript& FxEditPageReverbGate3();
