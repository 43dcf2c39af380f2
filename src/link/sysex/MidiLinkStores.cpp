/*
 * Finds the parameter store that answers for an identifier, chosen by its block. One shared set of
 * pointers overrides the global stores; the fallback is decided at each look-up, so a global store
 * exchanged later is picked up. Library-synchronisation values are not stored but computed from
 * the scene and library managers when read.
 */
#include "link/sysex/MidiLinkStores.h"

#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/store/PrmRW.h"
#include "console/params/target/FxTarget.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"

namespace {
SMidiLinkStores sStores;
CLibSyncPrmRW sLibSync;

// The libraries of protect flags 7-17, in order (6 is the scene memories).
constexpr int kProtectFlagKinds[] = {kLibKindFx,  kLibKindGeq, kLibKindCh,   kLibKindOutCh,
                                     kLibKindGate, kLibKindComp, kLibKindEq, kLibKindLmt,
                                     kLibKindInPb, kLibKindOutPb, kLibKindQuillo};
}  // namespace

int CLibSyncPrmRW::Get(PrmId id)
{
    if (ScenePrmId::Block(id) != kPrmBlockLibSync || ScenePrmId::Index(id) != 0 || ScenePrmId::Sub(id) != 0) return 0;
    const int number = ScenePrmId::Prm(id);
    if (number == kCurrentScene) return GetCurSceneNumber();
    if (number == kFirstProtectFlag) return gSceneManager && gSceneManager->HasProtectedEntry() ? 1 : 0;
    if (number > kFirstProtectFlag && number <= kLastProtectFlag) {
        // Flag 7 uses table position 0 and flag 17 position 10, so the table's order and length
        // must match the flag range.
        const CLibManager* library = CLibManagerServer::GetManager(kProtectFlagKinds[number - kFirstProtectFlag - 1]);
        return library && library->HasProtectedEntry() ? 1 : 0;
    }
    return 0;
}

void SetMidiLinkStores(const SMidiLinkStores& stores)
{
    // Only the pointers are copied; the installed stores must live until others are installed.
    sStores = stores;
}

const SMidiLinkStores& GetMidiLinkStores()
{
    return sStores;
}

CPrmRW& GetMidiLinkStore(PrmId id)
{
    CPrmRW* store = nullptr;
    switch (ScenePrmId::Block(id)) {
    case kPrmBlockSystem: store = sStores.system ? sStores.system : gRemoteSysPrmRW; break;
    case kPrmBlockUser: store = sStores.user ? sStores.user : gRemoteUsrPrmRW; break;
    case kPrmBlockLibSync: store = sStores.libSync ? sStores.libSync : &sLibSync; break;
    default: store = sStores.scene ? sStores.scene : gCurPrmRW; break;
    }
    // With neither an installed nor a global store the null store is returned, so callers always
    // get a valid reference.
    return store ? *store : GetNullPrmRW();
}
