#include "console/project/sections/MixRecBinding.h"

#include <algorithm>

#include "console/params/id/PrmStorage.h"

const SPrmDesc* CMixRecBinding::Desc(int prm, int element) const
{
    return mDesc ? mDesc(prm, element) : nullptr;
}

uint8_t* CMixRecBinding::Locate(int prm, int element) const
{
    return mRecord && mLocate ? mLocate(mRecord, prm, element) : nullptr;
}

bool CMixRecBinding::Read(int prm, int element, int* value) const
{
    const uint8_t* place = Locate(prm, element);
    if (!place)
        return false;
    *value = ReadPrmValue(Desc(prm, element), place);
    return true;
}

void CMixRecBinding::StoreLimited(int prm, int element, long long value, MixDescFn limit) const
{
    const SPrmDesc* range = limit ? limit(prm, element) : Desc(prm, element);
    uint8_t* place = Locate(prm, element);
    if (!range || !place)
        return;
    const long long v = std::clamp<long long>(value, range->mMin, range->mMax);
    WritePrmValue(Desc(prm, element), place, static_cast<int>(v));
}

void CMixRecBinding::StoreRaw(int prm, int element, int value) const
{
    if (uint8_t* place = Locate(prm, element))
        WritePrmValue(Desc(prm, element), place, value);
}

bool CMixRecBinding::StoreInRange(int prm, int element, int value) const
{
    const SPrmDesc* desc = Desc(prm, element);
    uint8_t* place = Locate(prm, element);
    if (!desc || !place || value < desc->mMin || value > desc->mMax)
        return false;
    WritePrmValue(desc, place, value);
    return true;
}
