// The descriptor of an effect unit's parameter as the current project block
// has the unit set up.
#pragma once

#include "console/params/id/FxAlgorithm.h"

// Element of parameter 2 of effect unit (0..3) in the current project data
// block, after the unit's algorithm there and, for algorithm 12, the TYPE of
// the element's half.  Null without a current block, for a unit outside
// 0..3, an algorithm of none or an element the algorithm does not have.
const SFxPrmDesc* GetFxUnitPrmDesc(int unit, int element);
