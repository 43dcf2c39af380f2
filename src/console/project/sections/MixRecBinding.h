// Where the parameters of one record of the parameter memory are: the record
// and the look-ups of its kind (descriptor and place by prm and element).
// The children of a record share their parent's binding, so binding the
// parent to another record re-points every child at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "console/params/id/PrmDesc.h"

// Descriptor look-up by (prm, element): the range a value is limited to.
using MixDescFn = const SPrmDesc* (*)(int prm, int element);
// Place of (prm, element) inside a record, or null.
using MixLocateFn = uint8_t* (*)(uint8_t* record, int prm, int element);

// The places of a record kind whose layout does not depend on its values
// (the channel kinds): the descriptor and offset of every (prm, element)
// below the prm count and the first descriptor's element count, looked up
// once instead of once per value.
class CMixRecPlaces {
public:
    CMixRecPlaces(MixDescFn desc, MixLocateFn locate, int prmCount);
    // False outside the table (the functions answer there).
    bool Find(int prm, int element, const SPrmDesc** desc, int* offset) const
    {
        if (prm < 0 || prm >= static_cast<int>(mRows.size()) || element < 0 || element >= mRows[std::size_t(prm)].count)
            return false;
        const SPlace& place = mPlaces[std::size_t(mRows[std::size_t(prm)].first + element)];
        *desc = place.desc;
        *offset = place.offset;
        return true;
    }

private:
    struct SRow {
        int first;
        int count;
    };
    struct SPlace {
        const SPrmDesc* desc;
        int offset;  // -1: the kind has no place for it
    };
    std::vector<SRow> mRows;
    std::vector<SPlace> mPlaces;
};

// A value of 1 or 2 bytes; false for the other types (and no descriptor).
inline bool LoadSmallPrmValue(const SPrmDesc* desc, const uint8_t* at, int* value)
{
    if (!desc) return false;
    switch (desc->mType) {
    case kPrmS8: *value = static_cast<int8_t>(*at); return true;
    case kPrmU8: *value = *at; return true;
    case kPrmS16: {
        int16_t v;
        std::memcpy(&v, at, sizeof v);
        *value = v;
        return true;
    }
    case kPrmU16: {
        uint16_t v;
        std::memcpy(&v, at, sizeof v);
        *value = v;
        return true;
    }
    default: return false;
    }
}

// Stores a value of 1 or 2 bytes; false (nothing stored) for the other
// types.
inline bool StoreSmallPrmValue(const SPrmDesc* desc, uint8_t* at, int value)
{
    if (!desc) return false;
    switch (desc->mType) {
    case kPrmS8:
    case kPrmU8: *at = static_cast<uint8_t>(value); return true;
    case kPrmS16:
    case kPrmU16: {
        const auto v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, sizeof v);
        return true;
    }
    default: return false;
    }
}

class CMixRecBinding {
public:
    CMixRecBinding(MixDescFn desc, MixLocateFn locate, uint8_t* record = nullptr)
        : mDesc(desc), mLocate(locate), mRecord(record)
    {
    }
    // places: the kind's table (not owned; null: the functions alone).
    CMixRecBinding(MixDescFn desc, MixLocateFn locate, const CMixRecPlaces* places, uint8_t* record)
        : mDesc(desc), mLocate(locate), mPlaces(places), mRecord(record)
    {
    }

    void Bind(uint8_t* record) { mRecord = record; }
    // A range look-up that answers the kind's own descriptors: StoreLimited
    // takes the descriptor it found with the place instead of calling it.
    void SetOwnLimit(MixDescFn limit) { mOwnLimit = limit; }
    uint8_t* GetRecord() const { return mRecord; }

    // The kind's own descriptor and the value's place; null when the kind has
    // no such parameter or element (or the record is unbound).
    const SPrmDesc* Desc(int prm, int element = 0) const;
    uint8_t* Locate(int prm, int element = 0) const;

    // Copies the value into field when the record holds the parameter.
    template <class T>
    void Fetch(int prm, int element, T& field) const
    {
        int value = 0;
        if (Read(prm, element, &value))
            field = static_cast<T>(value);
    }
    // The values of 1 and 2 bytes in the kind's table are read here, any
    // other by ReadAny.
    bool Read(int prm, int element, int* value) const
    {
        const SPrmDesc* desc = nullptr;
        int offset = 0;
        if (mPlaces && mRecord && mPlaces->Find(prm, element, &desc, &offset) && offset >= 0 &&
            LoadSmallPrmValue(desc, mRecord + offset, value))
            return true;
        return ReadAny(prm, element, value);
    }
    bool ReadAny(int prm, int element, int* value) const;
    // Stores value limited to the range of limit(prm, element) (null: the
    // kind's own range); nothing without a descriptor or a place.
    // The values of 1 and 2 bytes in the kind's table limited by their own
    // range are stored here, any other by StoreLimitedAny.
    void StoreLimited(int prm, int element, long long value, MixDescFn limit = nullptr) const
    {
        const SPrmDesc* desc = nullptr;
        int offset = 0;
        if ((!limit || limit == mOwnLimit) && mPlaces && mRecord && mPlaces->Find(prm, element, &desc, &offset) &&
            offset >= 0 && desc &&
            StoreSmallPrmValue(desc, mRecord + offset,
                               static_cast<int>(std::clamp<long long>(value, desc->mMin, desc->mMax))))
            return;
        StoreLimitedAny(prm, element, value, limit);
    }
    void StoreLimitedAny(int prm, int element, long long value, MixDescFn limit) const;
    // Stores value as it is.
    void StoreRaw(int prm, int element, int value) const;
    // Stores value only when it lies inside the parameter's range: a value
    // decoded from a file that the parameter cannot hold leaves the memory as
    // it was.  false when nothing was stored.
    bool StoreInRange(int prm, int element, int value) const;

private:
    // The descriptor (into desc) and the place of (prm, element).
    uint8_t* Place(int prm, int element, const SPrmDesc** desc) const
    {
        int offset = 0;
        if (mPlaces && mPlaces->Find(prm, element, desc, &offset))
            return mRecord && offset >= 0 ? mRecord + offset : nullptr;
        return PlaceByFunctions(prm, element, desc);
    }
    uint8_t* PlaceByFunctions(int prm, int element, const SPrmDesc** desc) const;

    MixDescFn mDesc;
    MixLocateFn mLocate;
    const CMixRecPlaces* mPlaces = nullptr;
    uint8_t* mRecord;
    MixDescFn mOwnLimit = nullptr;
};

// Adapts a descriptor look-up by prm alone to MixDescFn.
template <const SPrmDesc* (*Get)(int)>
const SPrmDesc* ByPrm(int prm, int)
{
    return Get(prm);
}
