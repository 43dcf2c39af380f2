// CH STRIP x2 (algorithm 11), two channel strips A and B: page 0 their
// enhancers or de-essers, pages 1 and 2 the EQ of strip A and of strip B,
// page 3 their delays.  The gate and compressor sections have no page.  With
// the unit's LINK on, strip B's controls edit strip A.
#pragma once

#include "console/hmi/script/HMIScript.h"

const CHMIScript& FxEditPageChStrip1();
const CHMIScript& FxEditPageChStrip2();
const CHMIScript& FxEditPageChStrip3();
const CHMIScript& FxEditPageChStrip4();
