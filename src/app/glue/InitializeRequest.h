// The host's side of initialising: which locked data exist, and the
// initialise request of the initialise dialog and of New.
#pragma once

#include <cstdint>

#include "link/online/SyncAddresses.h"

uint32_t GetLockedDataMask();

// The four sections of the initialise dialog: the current settings, the
// system settings, the scene memories and the libraries (each 0 or 1);
// confirmed: locked entries are initialised too.
void RequestInitialize(const int32_t flags[4], bool confirmed);
