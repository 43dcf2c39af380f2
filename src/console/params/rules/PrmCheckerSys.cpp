/*
 * Guards writes to the system store and carries two of its settings over into the current scene
 * store. A single write passes through Check before it is stored, while a whole record goes
 * through CheckSystemRecord, which works on a temporary store laid over the record.
 */
#include "console/params/rules/PrmCheckerSys.h"

#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/SceneRW.h"
#include "console/params/id/PrmNames.h"

namespace {


bool IsSysPrm(PrmId id, int prm)
{
    return ScenePrmId::Block(id) == kPrmBlockSystem && ScenePrmId::Prm(id) == prm;
}

// The MAIN, second MAIN and MAIN C mutes of the current scene store off.
void ClearMainMutes()
{
    if (!gCurSceneRW)
        return;
    // These are checked writes, so the scene store's own rules run on each of the three mutes.
    gCurSceneRW->SetChecked(ScenePrm(kPrmBlockMain, 0, kChPrmMute), 0, kPrmWriteFollowUp);
    gCurSceneRW->SetChecked(ScenePrm(kPrmBlockMain, 1, kChPrmMute), 0, kPrmWriteFollowUp);
    gCurSceneRW->SetChecked(ScenePrm(kPrmBlockMainC, 0, kChPrmMute), 0, kPrmWriteFollowUp);
}

}  // namespace

bool CPrmCheckerSysValidValue::Check(PrmId id, int value)
{
    return !(IsSysPrm(id, 33) && value == 33);
}

bool CPrmCheckerSysMainMute::Check(PrmId id, int value)
{
    if (!IsSysPrm(id, kSysPrmMainMuteLock))
        return true;
    if (GetCheckerModelIndex() == 2) {
        // Model index 2 cannot hold the lock: 0 is written here and the requested value is
        // refused.
        mStore->SetChecked(id, 0, kPrmWriteTransmit | kPrmWriteClamp);
        return false;
    }
    if (value != 0)
        ClearMainMutes();
    return true;
}

bool CPrmCheckerSysMainMute::CheckSystemRecord(uint8_t* record)
{
    if (!record)
        return true;
    CSysPrmRW temp(record, nullptr);
    const PrmId lock = SysPrmId(kSysPrmMainMuteLock);
    // Only model index 0 keeps a lock found in the record; for the others it is zeroed.
    if (GetCheckerModelIndex() != 0)
        temp.Set(lock, 0);
    else if (temp.Get(lock) != 0)
        ClearMainMutes();
    return true;
}

bool CPrmCheckerSysDelayUnit::Check(PrmId id, int value)
{
    // The new rate is passed on because the store still holds the old one during the check.
    if (IsSysPrm(id, 0))
        ResyncDelays(gCurSceneRW, value);
    return true;
}

bool CPrmCheckerSysDelayUnit::CheckSystemRecord(uint8_t* record)
{
    if (!record)
        return true;
    CSysPrmRW temp(record, nullptr);
    ResyncDelays(gCurSceneRW, temp.Get(SysPrmId(kSysPrmSamplingRate)));
    return true;
}

CSysPrmChecker* MakeSysRuleChecker(CPrmSysPrmRW* store, int position)
{
    switch (position) {
    case 0: return new CPrmCheckerSysValidValue(store);
    case 1: return new CPrmCheckerSysMainMute(store);
    case 2: return new CPrmCheckerSysCenterBus(store);
    case 3: return new CPrmCheckerSysDelayUnit(store);
    default: return nullptr;
    }
}
