// The parameter stores the console link reads: the scene store for the mixer
// blocks, and the system, user and library-synchronisation stores.  A store
// not installed here is the global one (current scene store, system store,
// current user's store, the library-synchronisation store below); without
// any, reads answer 0.
#pragma once

#include "host/core/ScopedSetting.h"
#include "console/params/id/PrmId.h"
#include "console/params/store/PrmRW.h"

struct SMidiLinkStores {
    CPrmRW* scene = nullptr;
    CPrmRW* system = nullptr;
    CPrmRW* user = nullptr;
    CPrmRW* libSync = nullptr;
};

void SetMidiLinkStores(const SMidiLinkStores& stores);
const SMidiLinkStores& GetMidiLinkStores();
// Stores installed for a scope (those installed before, again at its end).
class ScopedMidiLinkStores : public ScopedSetting<SMidiLinkStores, &SetMidiLinkStores> {
public:
    explicit ScopedMidiLinkStores(const SMidiLinkStores& stores) : ScopedSetting(GetMidiLinkStores(), stores) {}
};
// The store of an identifier's block: 0x17 system, 0x18 user, 0x19 library
// synchronisation, anything else the scene store.
CPrmRW& GetMidiLinkStore(PrmId id);

// The library-synchronisation values (block 0x19), read-only, index and
// element 0 only: number 5 the current scene's number; 6-17 1 while the
// scene memories, the effect, GEQ, channel, output-channel, gate,
// compressor, EQ, limiter, input and output patchbay and personal-mixer
// libraries hold a protected entry, else 0.  Everything else reads 0.
class CLibSyncPrmRW : public CPrmRW {
public:
    static constexpr int kCurrentScene = 5;
    static constexpr int kFirstProtectFlag = 6, kLastProtectFlag = 17;

    int Get(PrmId id) override;
};
