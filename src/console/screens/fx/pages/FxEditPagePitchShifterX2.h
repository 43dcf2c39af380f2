#pragma once

#include "console/hmi/script/HMIScript.h"

// The page of P.SHIFTER x2 (algorithm 10): regions "PITCH SHIFTER A" and
// "PITCH SHIFTER B", each with the MODE radios (POLY FAST, MID, SLOW) and the
// COARSE, FINE, WET and DRY knobs; B edits parameters 5-9 (0-4 while the
// unit is linked).
const CHMIScript& FxEditPagePitchShifterX2();
