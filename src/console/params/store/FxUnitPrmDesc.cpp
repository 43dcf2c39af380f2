/*
 * Finds the descriptor in two steps: the unit's record gives the algorithm, and the algorithm
 * gives the descriptor of the element. Nothing is remembered between calls, so the answer follows
 * the record as it stands.
 */
#include "console/params/store/FxUnitPrmDesc.h"

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"

namespace {

// Value of (prm, element) of an effect unit's record, read with the
// descriptors of the record itself.
int ReadFxRecord(uint8_t* record, int prm, int element)
{
    return ReadPrmValue(GetFxPrmDesc(prm, element, -1, 0), LocateFxPrm(record, prm, element, -1, 0));
}

}  // namespace

const SFxPrmDesc* GetFxUnitPrmDesc(int unit, int element)
{
    ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    if (!block || element < 0)
        return nullptr;
    uint8_t* record = GetSceneRecord(block->GetSceneImage(), kPrmBlockFx, unit);
    if (!record)
        return nullptr;
    const int algo = ReadFxRecord(record, 1, 0);
    int halfType = 0;
    // The two halves can differ in type: elements below kFxAlgoHalfSize read it from element 0,
    // the rest from element kFxAlgoHalfSize.
    if (algo == kFxAlgoGeq)
        halfType = ReadFxRecord(record, 2, element < kFxAlgoHalfSize ? 0 : kFxAlgoHalfSize);
    return GetFxAlgoPrmDesc(algo, element, halfType);
}

