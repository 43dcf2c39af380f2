// The single pages of the modulation effects: St.CHORUS (algorithm 7),
// St.FLANGER (8) and St.PHASER (9): a row of knobs and the DIR and EFF
// switches; the phaser adds the MODE box with its number of stages.
#pragma once

#include "console/hmi/script/HMIScript.h"

const CHMIScript& FxEditPageStChorus();
const CHMIScript& FxEditPageStFlanger();
const CHMIScript& FxEditPageStPhaser();
