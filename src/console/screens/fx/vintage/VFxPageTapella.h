// The page of algorithm 13, "Tapella", the tape echo: one front panel with
// the green-framed mode selector, the direct-level knob, tone and volume
// knobs, two seesaw switches and six VFD windows for head panning, tape
// distortion and wow and flutter.  Its only page, page 0.
//
// Every control edits a parameter of the effect unit being edited (its
// name, range and default are the algorithm's descriptors) under the
// effect lock; the DS knobs show it on the sub-display while focused.
#pragma once

#include <cstdint>

class CHMIScript;

// The page script, made again whenever the controls' globals it points at
// (locks, steppers, formatters) were made again.
const CHMIScript& VFxTapellaPageScript();

// The draw script of the panel behind the controls (the background pane's).
const uint8_t* VFxTapellaPanelScript();
