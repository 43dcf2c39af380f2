// The parameter stores the console link reads: the scene store for the mixer
// blocks, and the system, user and library-synchronisation stores.  Start-up
// installs them; until then the scene store is the current store and the
// others answer 0.
#pragma once

#include "params/PrmId.h"

class CPrmRW;

struct SMidiLinkStores {
    CPrmRW* scene = nullptr;
    CPrmRW* system = nullptr;
    CPrmRW* user = nullptr;
    CPrmRW* libSync = nullptr;
};

void SetMidiLinkStores(const SMidiLinkStores& stores);
// The store of an identifier's block: 0x17 system, 0x18 user, 0x19 library
// synchronisation, anything else the scene store.
CPrmRW& GetMidiLinkStore(PrmId id);
