// The console channel an output patch source comes from.
#pragma once

#include "console/params/target/TargetCh.h"

// Selects (quietly) on `target` the channel that output patch source `code`
// carries: 23..54 input channels 1..32, 0 and 1 MAIN L and R, 2 the centre
// main, 7..14 AUX1..8, 15..18 MTX1..4.  Any other code clears the target
// and answers false.
bool PatchSourceToTargetCh(int code, CTargetCh& target);
