#include "link/sysex/MidiLinkStores.h"

#include "params/PrmRW.h"

namespace {
SMidiLinkStores sStores;
}

void SetMidiLinkStores(const SMidiLinkStores& stores)
{
    sStores = stores;
}

CPrmRW& GetMidiLinkStore(PrmId id)
{
    CPrmRW* store = nullptr;
    switch (ScenePrmId::Block(id)) {
    case kPrmBlockSystem: store = sStores.system; break;
    case kPrmBlockUser: store = sStores.user; break;
    case kPrmBlockLibSync: store = sStores.libSync; break;
    default: store = sStores.scene ? sStores.scene : gCurPrmRW; break;
    }
    return store ? *store : GetNullPrmRW();
}
