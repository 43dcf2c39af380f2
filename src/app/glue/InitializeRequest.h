// The host's side of initialising: which locked data exist, and the
// initialise request of the initialise dialog and of New.
#pragma once

#include <cstdint>

// Bits of the locked-data mask: the scenes and the libraries that hold
// protected entries.
enum LockedDataBit : uint32_t {
    kLockedScenes = 0x1,
    kLockedFxLib = 0x2,
    kLockedChLib = 0x8,
    kLockedOutChLib = 0x10,
    kLockedGateLib = 0x40,
    kLockedCompLib = 0x80,
    kLockedEqLib = 0x100,
    kLockedLmtLib = 0x200,
    kLockedInPbLib = 0x400,
    kLockedOutPbLib = 0x800,
    kLockedQuilloLib = 0x1000,
    kLockedLibraries = 0x1FDE,  // every library bit
};

uint32_t GetLockedDataMask();

// The four sections of the initialise dialog: the current settings, the
// system settings, the scene memories and the libraries (each 0 or 1);
// confirmed: locked entries are initialised too.
void RequestInitialize(const int32_t flags[4], bool confirmed);
