/*
 * Maps console addresses to parameter ids, decodes wire values in place and writes values to the
 * system store or, for every other block, the scene store.
 */
#include "app/glue/ConsoleValues.h"

#include "link/sysex/MidiExAddressMap.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"

namespace {
constexpr PrmId kLoggedInAccount = SysPrmId(kSysPrmLoggedInAccount);
}  // namespace

int MapConsoleAddress(uint32_t address, PrmId* id, int* kind) { return ConsoleAddressToPrmId(address, id, kind); }

bool ConvertConsoleValue(PrmId id, int kind, int* value)
{
    // A refusal comes before the in-place conversion, so the caller's value stays unchanged.
    if (id == kNoPrmId || id == kLoggedInAccount || !value) return false;
    *value = MidiExValueFromWire(*value, kind);
    return true;
}

void ApplyConsoleParam(PrmId id, int value)
{
    if (id == kNoPrmId || id == kLoggedInAccount) return;
    if (ScenePrmId::Block(id) == kPrmBlockSystem) {
        // Without its store the value is dropped silently.
        if (gPrmSysPrmRW) gPrmSysPrmRW->SetChecked(id, value, kPrmWriteSet);
    } else if (gDspSceneRW) {
        gDspSceneRW->SetChecked(id, value, kPrmWriteEdit);
    }
}
