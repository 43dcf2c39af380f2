// What the console start-up asks of the snake-unit side.
#pragma once

#include "params/system/VeskInfoPrms.h"

// stand-in: the snake split-device record, the virtual split-unit manager
// and the engine-model parameter memory are not built yet; these do nothing.
inline void CheckVeskSplitDevRecord() {}
// Posts the start request of the virtual split-unit manager to the HMI task.
inline void StartVeskVirtualSplitUnitManager() {}
// Resets the engine-model parameter memory of unit 0 or 1.
inline void ResetTervoUnitImage(int /*unit*/) {}

// Applies the unit list of snake port 0 or 1 (a pending one first).
inline void ApplyVeskUnitList(int port) { GetVeskInfo(port).Apply(); }
// Drops a received unit list of port 0 or 1 that waits to be applied.
inline void ClearPendingVeskUnitList(int port) { GetVeskInfo(port).ClearPending(); }
// Resets the unit list of port 0 or 1 (a new project).
inline void ResetVeskUnitList(int port) { GetVeskInfo(port).ResetPort(-1); }
