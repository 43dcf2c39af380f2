/*
 * Gathers which stores hold protected entries into one bit mask, and packs the four section flags
 * of an initialise request into the mask InitializeDirect takes.
 */
#include "app/glue/InitializeRequest.h"

#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/task/Initialize.h"

namespace {

struct LockedLibrary {
    int kind;
    uint32_t bit;
};

constexpr LockedLibrary kLockedLibraryKinds[] = {
    {kLibKindFx, kLockedFxLib},       {kLibKindCh, kLockedChLib},     {kLibKindOutCh, kLockedOutChLib},
    {kLibKindGate, kLockedGateLib},   {kLibKindComp, kLockedCompLib}, {kLibKindEq, kLockedEqLib},
    {kLibKindLmt, kLockedLmtLib},     {kLibKindInPb, kLockedInPbLib}, {kLibKindOutPb, kLockedOutPbLib},
    {kLibKindQuillo, kLockedQuilloLib},
};

}  // namespace

uint32_t GetLockedDataMask()
{
    uint32_t mask = 0;
    // A manager that does not exist adds no bit, here and in the loop below, so its data count as
    // not locked.
    if (gSceneManager && gSceneManager->HasProtectedEntry()) mask |= kLockedScenes;
    for (const LockedLibrary& l : kLockedLibraryKinds) {
        const CLibManager* manager = CLibManagerServer::GetManager(l.kind);
        if (manager && manager->HasProtectedEntry()) mask |= l.bit;
    }
    return mask;
}

void RequestInitialize(const int32_t flags[4], bool confirmed)
{
    // Any nonzero flag counts as set: {1, 0, 0, 1} gives kInitCurrentScene | kInitLibraries.
    int mask = 0;
    if (flags[0]) mask |= kInitCurrentScene;
    if (flags[1]) mask |= kInitSystem;
    if (flags[2]) mask |= kInitSceneMemories;
    if (flags[3]) mask |= kInitLibraries;
    InitializeDirect(mask, confirmed);
}
