#include "console/project/sections/MixChBinding.h"

#include "console/params/id/PrmLayout.h"

namespace {

// The byte after prm 10 of the input-channel record.
constexpr int kChMainSendPointOffset = 15;

MixDescFn DescOfKind(MixChKind kind)
{
    switch (kind) {
    case MixChKind::kInput: return GetChPrmDesc;
    case MixChKind::kAux: return GetAuxPrmDesc;
    case MixChKind::kMain: return GetMainPrmDesc;
    case MixChKind::kMtx: return GetMtxPrmDesc;
    case MixChKind::kOutCh: return GetOutChPrmDesc;
    }
    return nullptr;
}

MixLocateFn LocateOfKind(MixChKind kind)
{
    switch (kind) {
    case MixChKind::kInput: return LocateChPrm;
    case MixChKind::kAux: return LocateAuxPrm;
    case MixChKind::kMain: return LocateMainPrm;
    case MixChKind::kMtx: return LocateMtxPrm;
    case MixChKind::kOutCh: return LocateOutChPrm;
    }
    return nullptr;
}

}  // namespace

const SPrmDesc* InputChLimit(int prm, int element)
{
    return GetChPrmDesc(prm, element);
}

const SPrmDesc* OutputChLimit(int prm, int element)
{
    return GetOutChPrmDesc(prm, element);
}

CMixChBinding::CMixChBinding(MixChKind kind, uint8_t* record)
    : CMixRecBinding(DescOfKind(kind), LocateOfKind(kind), record), mKind(kind)
{
}

uint8_t* CMixChBinding::MainSendPoint() const
{
    return GetRecord() && mKind == MixChKind::kInput ? GetRecord() + kChMainSendPointOffset : nullptr;
}
