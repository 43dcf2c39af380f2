/*
 * Finds the descriptor and the bytes of a parameter inside a record, and reads or stores the value
 * there. CMixRecPlaces works out the offsets of a record kind once; CMixRecBinding asks that table
 * first and calls the kind's functions for what lies outside it. CMixValue keeps one such answer,
 * which stays usable when the binding moves to another record of the same kind. The inline calls
 * of the header handle the small values and hand the rest to the methods here.
 */
#include "console/project/sections/MixRecBinding.h"

#include <algorithm>
#include <cstring>

#include "console/params/id/PrmStorage.h"

CMixRecPlaces::CMixRecPlaces(MixDescFn desc, MixLocateFn locate, int prmCount)
{
    // An empty table makes Find answer false, so the binding falls back to its functions.
    if (!desc || !locate) return;
    // The places are offsets from the record's start, found in a scratch
    // record larger than any kind's.
    uint8_t scratch[1024] = {};
    for (int prm = 0; prm < prmCount; ++prm) {
        const SPrmDesc* first = desc(prm, 0);
        const int count = first ? first->mCount : 0;
        // A prm without a descriptor still gets a row, of count 0, so that the row index equals
        // the prm. Counts of 1, 0 and 4 give first = 0, 1 and 1, and element 3 of prm 2 is place 1
        // + 3 = 4.
        mRows.push_back({static_cast<int>(mPlaces.size()), count});
        for (int e = 0; e < count; ++e) {
            const uint8_t* at = locate(scratch, prm, e);
            if (at && (at < scratch || at >= scratch + sizeof scratch)) {
                mRows.clear();  // a place outside the record: no table
                mPlaces.clear();
                return;
            }
            mPlaces.push_back({desc(prm, e), at ? static_cast<int>(at - scratch) : -1});
        }
        SRow& row = mRows.back();
        row.words = count > 0;
        // Stops at the first element that breaks the run. With element 0 at offset 10, element 3
        // must be a word at 10 + 3 * 2 = 16.
        for (int e = 0; e < count && row.words; ++e) {
            const SPlace& place = mPlaces[std::size_t(row.first + e)];
            const bool word = place.desc && (place.desc->mType == kPrmS16 || place.desc->mType == kPrmU16);
            row.words = word && place.offset >= 0 &&
                        place.offset == mPlaces[std::size_t(row.first)].offset + e * static_cast<int>(sizeof(uint16_t));
        }
    }
}

void CMixValue::Resolve(const CMixRecBinding& record, int prm, int element, MixDescFn limit)
{
    mPrm = prm;
    mElement = element;
    mLimit = limit;
    const SPrmDesc* desc = nullptr;
    int offset = -1;
    // A table entry without a descriptor counts as not fixed, so its reads and stores go through
    // the binding's calls.
    const bool fixed = record.FixedPlace(prm, element, &desc, &offset) && desc;
    mDesc = fixed ? desc : nullptr;
    mOffset = fixed ? offset : -1;
    mRange = fixed ? record.RangeOf(prm, element, limit) : nullptr;
    const int type = fixed ? desc->mType : -1;
    mSmall = fixed && offset >= 0 && (type == kPrmS8 || type == kPrmU8 || type == kPrmS16 || type == kPrmU16);
}

bool CMixValue::ReadOther(const CMixRecBinding& record, int* value) const
{
    if (!mDesc) return record.Read(mPrm, mElement, value);
    if (mOffset < 0 || !record.GetRecord()) return false;
    const uint8_t* at = record.GetRecord() + mOffset;
    if (!ReadSmallPrmValue(mDesc, at, value)) *value = ReadPrmValue(mDesc, at);
    return true;
}

void CMixValue::StoreLimitedOther(const CMixRecBinding& record, long long value) const
{
    if (!mDesc) return record.StoreLimited(mPrm, mElement, value, mLimit);
    // The clamp runs before the narrowing to int: with a range of 0..100, 4294967300 gives 100,
    // where a cast first would give 4.
    if (mRange) StoreAt(record, static_cast<int>(std::clamp<long long>(value, mRange->mMin, mRange->mMax)));
}

const SPrmDesc* CMixRecBinding::Desc(int prm, int element) const
{
    const SPrmDesc* desc = nullptr;
    int offset = 0;
    if (mPlaces && mPlaces->Find(prm, element, &desc, &offset)) return desc;
    return mDesc ? mDesc(prm, element) : nullptr;
}

uint8_t* CMixRecBinding::Locate(int prm, int element) const
{
    if (!mRecord) return nullptr;
    const SPrmDesc* desc = nullptr;
    int offset = 0;
    // An offset of -1 is a final answer; the locate function is not asked again.
    if (mPlaces && mPlaces->Find(prm, element, &desc, &offset)) return offset < 0 ? nullptr : mRecord + offset;
    return mLocate ? mLocate(mRecord, prm, element) : nullptr;
}

uint8_t* CMixRecBinding::PlaceByFunctions(int prm, int element, const SPrmDesc** desc) const
{
    *desc = mDesc ? mDesc(prm, element) : nullptr;
    return mRecord && mLocate ? mLocate(mRecord, prm, element) : nullptr;
}

namespace {

// ReadPrmValue and WritePrmValue, the bytes and words of the strips without
// the calls through the storage table.
int LoadValue(const SPrmDesc* desc, const uint8_t* at)
{
    int value = 0;
    return ReadSmallPrmValue(desc, at, &value) ? value : ReadPrmValue(desc, at);
}

void StoreValue(const SPrmDesc* desc, uint8_t* at, int value)
{
    if (!StoreSmallPrmValue(desc, at, value)) WritePrmValue(desc, at, value);
}

}  // namespace

bool CMixRecBinding::ReadAny(int prm, int element, int* value) const
{
    const SPrmDesc* desc = nullptr;
    // Without a place the caller's value is not written, which is how Fetch keeps the old field.
    const uint8_t* place = Place(prm, element, &desc);
    if (!place)
        return false;
    *value = LoadValue(desc, place);
    return true;
}

void CMixRecBinding::StoreLimitedAny(int prm, int element, long long value, MixDescFn limit) const
{
    const SPrmDesc* desc = nullptr;
    uint8_t* place = Place(prm, element, &desc);
    // A foreign limit changes just the range; the kind's own descriptor still decides how the
    // value is stored.
    const SPrmDesc* range = limit && limit != mOwnLimit ? limit(prm, element) : desc;
    if (!range || !place)
        return;
    const long long v = std::clamp<long long>(value, range->mMin, range->mMax);
    StoreValue(desc, place, static_cast<int>(v));
}

void CMixRecBinding::StoreRaw(int prm, int element, int value) const
{
    const SPrmDesc* desc = nullptr;
    // No range applies here, so a 1-byte type keeps the low 8 bits: 300 is stored as 44.
    if (uint8_t* place = Place(prm, element, &desc)) StoreValue(desc, place, value);
}

bool CMixRecBinding::StoreInRange(int prm, int element, int value) const
{
    const SPrmDesc* desc = nullptr;
    uint8_t* place = Place(prm, element, &desc);
    // Both bounds are allowed. For a range of -1..117, 118 is refused here, while StoreLimited
    // would store 117.
    if (!desc || !place || value < desc->mMin || value > desc->mMax)
        return false;
    StoreValue(desc, place, value);
    return true;
}
