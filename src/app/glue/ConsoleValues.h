// Values received from the console: their addresses mapped to parameters,
// their wire form converted, and applied to the stores on the main thread
// without being sent back.
#pragma once

#include <cstdint>

#include "console/params/id/PrmId.h"

// The console address map: the size (0: no parameter), identifier and kind
// of a linear address.
int MapConsoleAddress(uint32_t address, PrmId* id, int* kind);
// The raw value's sign by its kind; false (value left as it is) for no
// parameter and for the logged-in account, which the console never sets here.
bool ConvertConsoleValue(PrmId id, int kind, int* value);
// System parameters (block 0x17) to the system store (flags 13), all others
// to the console-side scene store (flags 15), which sends nothing back.  The
// logged-in account is never applied.
void ApplyConsoleParam(PrmId id, int value);
