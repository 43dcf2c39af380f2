// The page of algorithm 16, "Dimmo", the dimension chorus: a strip of
// mode buttons that combine (OFF, 1-3 grey, 4 black), the effect and
// direct switches, the LEVEL window and, on the lower panel, the input
// mode switch.  Its only page, page 0.
#pragma once

#include <cstdint>

class CHMIScript;

const CHMIScript& VFxDimmoPageScript();

// The draw script of the panel.
const uint8_t* VFxDimmoPanelScript();

// The effect switch's control id, where right from the black button lands.
constexpr int kVFxDimmoEffectId = 2;
