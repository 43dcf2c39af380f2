// The parameter stores the console link reads: the scene store for the mixer
// blocks, and the system, user and library-synchronisation stores.  A store
// not installed here is the global one (current scene store, system store,
// current user's store); without any, reads answer 0.
#pragma once

#include "params/id/PrmId.h"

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
