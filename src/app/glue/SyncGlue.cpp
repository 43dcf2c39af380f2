/*
 * Supplies the online sync with the application's side of its work: the locked-data mask, the
 * setup values to send and the current scene number, bundled as function pointers. Data sets from
 * the console come in here too and are decoded into ApplyConsoleParam.
 */
#include "app/glue/SyncGlue.h"

#include <cstring>
#include <memory>

#include "app/glue/ConsoleValues.h"
#include "app/glue/InitializeRequest.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncReceivers.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"

namespace {

// Sent in the order listed, which is not numeric: 5 to 0x0A go before 2 and 3.
constexpr uint32_t kSystemSetup[] = {0x17000005, 0x17000006, 0x17000007, 0x17000008, 0x17000009, 0x1700000A,
                                     0x17000002, 0x17000003, 0x17000026, 0x17000027};
constexpr uint32_t kSceneSetupBlock = 0x09000000;
constexpr int kSceneSetupFirst = 1, kSceneSetupLast = 15;

// The low 16 bits are read as signed: 0x0000FFFF gives -1 and 0x00010005 gives 5.
int CurrentSceneNumber() { return static_cast<int16_t>(GetProjectSyncWord() & 0xFFFF); }

}  // namespace

void SendSystemSetupToConsole()
{
    for (uint32_t id : kSystemSetup)
        if (gPrmSysPrmRW) SendConsoleParam(static_cast<PrmId>(id), gPrmSysPrmRW->Get(static_cast<PrmId>(id)));
    for (int n = kSceneSetupFirst; n <= kSceneSetupLast; ++n) {
        const PrmId id = static_cast<PrmId>(kSceneSetupBlock | static_cast<uint32_t>(n));
        if (gCurPrmRW) SendConsoleParam(id, gCurPrmRW->Get(id));
    }
}

uint32_t GetProjectSyncWord()
{
    const ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    if (!block) return 0;
    uint32_t word = 0;
    // Copied bytewise because the offset into the byte block need not be aligned for a uint32_t.
    std::memcpy(&word, block->mBytes + kProjCurSceneNumberOffset, sizeof word);
    return word;
}

void ApplyConsoleDataSet(SConsoleDataSet* set)
{
    // Takes ownership at once, so the set is freed however the function is left.
    std::unique_ptr<SConsoleDataSet> owned(set);
    if (!owned) return;
    DecodeConsoleDataSet(owned->address, owned->bytes.data(), owned->bytes.size(), &ApplyConsoleParam);
}

const SOnlineSyncHost& SyncGlueHost()
{
    // Static, so the returned reference stays valid after the call.
    static constexpr SOnlineSyncHost host{&GetLockedDataMask, &SendSystemSetupToConsole, &CurrentSceneNumber};
    return host;
}
