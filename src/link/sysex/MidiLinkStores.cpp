#include "link/sysex/MidiLinkStores.h"

#include "params/store/PrmRW.h"
#include "params/store/SysPrmRW.h"
#include "params/store/UserPrm.h"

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
    case kPrmBlockSystem: store = sStores.system ? sStores.system : gRemoteSysPrmRW; break;
    case kPrmBlockUser: store = sStores.user ? sStores.user : gRemoteUsrPrmRW; break;
    case kPrmBlockLibSync: store = sStores.libSync; break;
    default: store = sStores.scene ? sStores.scene : gCurPrmRW; break;
    }
    return store ? *store : GetNullPrmRW();
}
