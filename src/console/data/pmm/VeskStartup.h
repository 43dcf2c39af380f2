// What the console start-up asks of the snake-unit side.
#pragma once

#include "console/params/system/VeskInfoPrms.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/data/pmm/TervoPrmRW.h"
#include "console/data/pmm/VeskSplitDevInfo.h"

// Starts the virtual split-unit manager: offline, port 0 lists the unit
// "Virtual" with a new unit's settings (at start-up, and for File > New).
inline void StartVeskVirtualSplitUnitManager()
{
    if (CVeskVirtualSplitUnitManager* manager = GetVeskVirtualSplitUnitManager()) manager->Start();
}

// Start-up of the personal-mixer side, after the project record (which
// holds the current image): the memory, the selection, the snake devices
// and the second unit type's memory; destroyed in reverse.
void CreatePersonalMixers(uint8_t* currentImage);
void DestroyPersonalMixers();

// Applies the unit list of snake port 0 or 1 (a pending one first).
inline void ApplyVeskUnitList(int port) { GetVeskInfo(port).Apply(); }
// Drops a received unit list of port 0 or 1 that waits to be applied.
inline void ClearPendingVeskUnitList(int port) { GetVeskInfo(port).ClearPending(); }
// Resets the unit list of port 0 or 1 (a new project).
inline void ResetVeskUnitList(int port) { GetVeskInfo(port).ResetPort(-1); }
