/*
 * Turns a (prm, element) pair into a descriptor and a byte address according to the strip's kind,
 * and reads or writes the value there. Desc and Locate make the same five-way choice, and the read
 * and store methods go through both, so a value's storage format and its place come from one
 * layout. An unbound strip still has descriptors but no places.
 */
#include "project/sections/MixChBinding.h"

#include <algorithm>

#include "params/id/PrmLayout.h"
#include "params/id/PrmStorage.h"

namespace {
// The byte after prm 10 of the input-channel record.
constexpr int kChMainSendPointOffset = 15;
}  // namespace

const SPrmDesc* InputChLimit(int prm, int element)
{
    return GetChPrmDesc(prm, element);
}

const SPrmDesc* OutputChLimit(int prm, int element)
{
    return GetOutChPrmDesc(prm, element);
}

const SPrmDesc* CMixChBinding::Desc(int prm, int element) const
{
    switch (mKind) {
    case MixChKind::kInput: return GetChPrmDesc(prm, element);
    case MixChKind::kAux: return GetAuxPrmDesc(prm, element);
    case MixChKind::kMain: return GetMainPrmDesc(prm, element);
    case MixChKind::kMtx: return GetMtxPrmDesc(prm, element);
    case MixChKind::kOutCh: return GetOutChPrmDesc(prm, element);
    }
    return nullptr;
}

uint8_t* CMixChBinding::Locate(int prm, int element) const
{
    if (!mRecord)
        return nullptr;
    switch (mKind) {
    case MixChKind::kInput: return LocateChPrm(mRecord, prm, element);
    case MixChKind::kAux: return LocateAuxPrm(mRecord, prm, element);
    case MixChKind::kMain: return LocateMainPrm(mRecord, prm, element);
    case MixChKind::kMtx: return LocateMtxPrm(mRecord, prm, element);
    case MixChKind::kOutCh: return LocateOutChPrm(mRecord, prm, element);
    }
    return nullptr;
}

uint8_t* CMixChBinding::MainSendPoint() const
{
    // The offset fits the input-channel layout alone, so the other kinds get null.
    return mRecord && mKind == MixChKind::kInput ? mRecord + kChMainSendPointOffset : nullptr;
}

bool CMixChBinding::Read(int prm, int element, int* value) const
{
    const uint8_t* place = Locate(prm, element);
    // On this path *value stays as it was, and Fetch then leaves its field alone.
    if (!place)
        return false;
    *value = ReadPrmValue(Desc(prm, element), place);
    return true;
}

void CMixChBinding::StoreLimited(int prm, int element, long long value, MixChDescFn limit) const
{
    const SPrmDesc* range = limit ? limit(prm, element) : nullptr;
    uint8_t* place = Locate(prm, element);
    if (!range || !place)
        return;
    // limit supplies the range, while Desc below supplies the storage format. With a range of 0 to
    // 100, a value of 140 is stored as 100. Clamping as long long before narrowing to int keeps a
    // huge value from wrapping.
    const long long v = std::clamp<long long>(value, range->mMin, range->mMax);
    WritePrmValue(Desc(prm, element), place, static_cast<int>(v));
}

void CMixChBinding::StoreRaw(int prm, int element, int value) const
{
    if (uint8_t* place = Locate(prm, element))
        WritePrmValue(Desc(prm, element), place, value);
}
