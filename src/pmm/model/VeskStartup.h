// What the console start-up asks of the snake-unit side.
#pragma once

// stand-in: the snake split-device record, the unit lists, the virtual
// split-unit manager and the engine-model parameter memory are not built yet;
// these do nothing.
inline void CheckVeskSplitDevRecord() {}
// Applies the unit list of snake port 0 or 1.
inline void ApplyVeskUnitList(int /*port*/) {}
// Drops a received unit list of port 0 or 1 that waits to be applied.
inline void ClearPendingVeskUnitList(int /*port*/) {}
// Resets the unit list of port 0 or 1 (a new project).
inline void ResetVeskUnitList(int /*port*/) {}
// Posts the start request of the virtual split-unit manager to the HMI task.
inline void StartVeskVirtualSplitUnitManager() {}
// Resets the engine-model parameter memory of unit 0 or 1.
inline void ResetTervoUnitImage(int /*unit*/) {}
