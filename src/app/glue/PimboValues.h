// Values received from the personal mixers: their addresses mapped to
// parameters, their wire form converted, and applied on the main thread
// without being sent back.
#pragma once

#include <cstdint>

#include "console/params/id/PrmId.h"

// The personal-mixer address map for a unit (the frame's device id): the
// size (0: no parameter), identifier and kind of a linear address.
int MapPimboAddress(int unit, uint32_t address, PrmId* id, int* kind);
// The raw value's sign by its kind; always true.
bool ConvertPimboValue(PrmId id, int kind, int* value);
// By block: device control (11) and errors (13) are ignored; a device
// control reply (12) goes to the personal-mixer target server with (port,
// unit, value); every other block is written into the personal-mixer
// stores, which send nothing back.
void ApplyPimboParam(PrmId id, int value);
