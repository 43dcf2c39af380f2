// The counterpart of StartLevelMeters, called at the end of the HMI task.
#pragma once

#include "console/widgets/meters/LevelMeter.h"

// Deletes every meter of the table's kLevelMeterCount entries and clears the entry.
void ReleaseLevelMeters(CLevelMeter* (&table)[kLevelMeterCount]);
