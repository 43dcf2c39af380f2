// Where the parameters of one record of the parameter memory are: the record
// and the look-ups of its kind (descriptor and place by prm and element).
// The children of a record share their parent's binding, so binding the
// parent to another record re-points every child at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmStorage.h"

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
    // The offset of element 0 when elements 0..count-1 of prm are words
    // (stored in 2 bytes, host order) one after another; -1 otherwise.
    int WordRun(int prm, int count) const
    {
        if (prm < 0 || prm >= static_cast<int>(mRows.size())) return -1;
        const SRow& row = mRows[std::size_t(prm)];
        return row.words && count <= row.count ? mPlaces[std::size_t(row.first)].offset : -1;
    }

private:
    struct SRow {
        int first;
        int count;
        bool words = false;  // every element a word right after the one before
    };
    struct SPlace {
        const SPrmDesc* desc;
        int offset;  // -1: the kind has no place for it
    };
    std::vector<SRow> mRows;
    std::vector<SPlace> mPlaces;
};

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
    // The kind's table: the descriptor and offset of (prm, element); false
    // outside it.
    bool FixedPlace(int prm, int element, const SPrmDesc** desc, int* offset) const
    {
        return mPlaces && mPlaces->Find(prm, element, desc, offset);
    }
    // The range StoreLimited limits (prm, element) to under limit.
    const SPrmDesc* RangeOf(int prm, int element, MixDescFn limit) const
    {
        return limit && limit != mOwnLimit ? limit(prm, element) : Desc(prm, element);
    }
    // A range look-up that answers the kind's own descriptors: StoreLimited
    // takes the descriptor it found with the place instead of calling it.
    void SetOwnLimit(MixDescFn limit) { mOwnLimit = limit; }
    uint8_t* GetRecord() const { return mRecord; }
    // The first of count words of prm lying one after another in the bound
    // record (CMixRecPlaces::WordRun); null when they do not or it is unbound.
    uint8_t* WordRun(int prm, int count) const
    {
        const int offset = mPlaces && mRecord ? mPlaces->WordRun(prm, count) : -1;
        return offset >= 0 ? mRecord + offset : nullptr;
    }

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
            ReadSmallPrmValue(desc, mRecord + offset, value))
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

// One value of a bound record looked up once: its offset in the kind's
// records, its storage type and the range a limited store clamps it to.  It
// reads and stores as the binding's calls for the same prm, element and
// limit do, without their look-ups; a value outside the kind's table goes
// through those calls.
class CMixValue {
public:
    void Resolve(const CMixRecBinding& record, int prm, int element, MixDescFn limit = nullptr);

    // A value of 1 or 2 bytes at its place is read here, any other by
    // ReadOther.
    bool Read(const CMixRecBinding& record, int* value) const
    {
        const uint8_t* base = record.GetRecord();
        if (mSmall && base) return ReadSmallPrmValue(mDesc, base + mOffset, value);
        return ReadOther(record, value);
    }
    template <class T>
    void Fetch(const CMixRecBinding& record, T& field) const
    {
        int value = 0;
        if (Read(record, &value)) field = static_cast<T>(value);
    }
    // The same for a limited store: the small values here, any other by
    // StoreLimitedOther.
    void StoreLimited(const CMixRecBinding& record, long long value) const
    {
        uint8_t* base = record.GetRecord();
        if (mSmall && mRange && base) {
            StoreSmallPrmValue(mDesc, base + mOffset,
                               static_cast<int>(std::clamp<long long>(value, mRange->mMin, mRange->mMax)));
            return;
        }
        StoreLimitedOther(record, value);
    }
    void StoreRaw(const CMixRecBinding& record, int value) const
    {
        if (!mDesc) return record.StoreRaw(mPrm, mElement, value);
        StoreAt(record, value);
    }
    // For a value of 1 or 2 bytes at its place: its offset (-1 for any
    // other) and storage type; a limited store clamps it to Range() (null:
    // stores nothing).
    int SmallOffset() const { return mSmall ? mOffset : -1; }
    int Type() const { return mDesc ? mDesc->mType : -1; }
    const SPrmDesc* Range() const { return mRange; }

private:
    bool ReadOther(const CMixRecBinding& record, int* value) const;
    void StoreLimitedOther(const CMixRecBinding& record, long long value) const;
    void StoreAt(const CMixRecBinding& record, int value) const
    {
        if (mOffset < 0 || !record.GetRecord()) return;
        uint8_t* at = record.GetRecord() + mOffset;
        if (!StoreSmallPrmValue(mDesc, at, value)) WritePrmValue(mDesc, at, value);
    }

    int mPrm = 0;
    int mElement = 0;
    MixDescFn mLimit = nullptr;
    const SPrmDesc* mDesc = nullptr;   // null: through the binding's calls
    const SPrmDesc* mRange = nullptr;  // null: a limited store stores nothing
    int mOffset = -1;                  // -1: the kind has no place for it
    bool mSmall = false;               // a descriptor, a place, 1 or 2 bytes
};

// The values of Fields consecutive prms of each element of a record bound
// to one kind, each element's looked up on its first use (an element beyond
// Elements each time).
template <int Fields, int Elements>
class CMixElementValues {
public:
    const CMixValue* Of(const CMixRecBinding& record, int firstPrm, int element, MixDescFn limit)
    {
        const bool kept = element >= 0 && element < Elements;
        CMixValue* values = kept ? mValues[element] : mOther;
        if (kept && mResolved[element]) return values;
        for (int f = 0; f < Fields; ++f) values[f].Resolve(record, firstPrm + f, element, limit);
        if (kept) mResolved[element] = true;
        return values;
    }

private:
    CMixValue mValues[Elements][Fields];
    bool mResolved[Elements] = {};
    CMixValue mOther[Fields];
};

// Looked-up values of a record kind that lie at places in the widths given
// (1 or 2 bytes each) and have a range, noted on the first use: they are
// then read and stored here without the values' checks, as their reads and
// stores would.
template <int... Widths>
class CMixSmallValues {
public:
    static constexpr int kCount = sizeof...(Widths);

    // This when the first count values (valueAt(i) gives value i, asked on
    // the first use only) all lie so; else null, and the values are to be
    // used.
    template <class ValueAt>
    const CMixSmallValues* Of(ValueAt valueAt, int count = kCount)
    {
        if (!mResolved) Resolve(valueAt, count);
        return mSmall ? this : nullptr;
    }
    int Read(const uint8_t* record, int i) const
    {
        const uint8_t* at = record + mAt[i];
        if (kWidths[i] == 1) return mSigned[i] ? static_cast<int8_t>(*at) : *at;
        return mSigned[i] ? Load<int16_t>(at) : Load<uint16_t>(at);
    }
    template <class T>
    void Fetch(const uint8_t* record, int i, T& field) const
    {
        field = static_cast<T>(Read(record, i));
    }
    void StoreLimited(uint8_t* record, int i, int value) const
    {
        StoreRaw(record, i, std::clamp(value, mMin[i], mMax[i]));
    }
    void StoreRaw(uint8_t* record, int i, int value) const
    {
        uint8_t* at = record + mAt[i];
        if (kWidths[i] == 1) {
            *at = static_cast<uint8_t>(value);
            return;
        }
        const auto word = static_cast<uint16_t>(value);
        std::memcpy(at, &word, sizeof word);
    }

private:
    static constexpr int kWidths[] = {Widths...};

    template <class T>
    static int Load(const uint8_t* at)
    {
        T v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    template <class ValueAt>
    [[gnu::noinline]] void Resolve(ValueAt valueAt, int count)
    {
        mResolved = true;
        mSmall = count >= 0 && count <= kCount;
        for (int i = 0; mSmall && i < count; ++i) mSmall = Note(i, valueAt(i));
    }
    bool Note(int i, const CMixValue& value)
    {
        const SPrmDesc* range = value.Range();
        const int type = value.Type();
        mAt[i] = value.SmallOffset();
        if (mAt[i] < 0 || !range || PrmStorageSize(type) != kWidths[i]) return false;
        mSigned[i] = type == kPrmS8 || type == kPrmS16;
        mMin[i] = range->mMin;
        mMax[i] = range->mMax;
        return true;
    }

    bool mResolved = false;
    bool mSmall = false;
    int mAt[kCount] = {};
    bool mSigned[kCount] = {};
    int mMin[kCount] = {};
    int mMax[kCount] = {};
};

// CMixSmallValues of N single bytes.
template <int... I>
CMixSmallValues<(I * 0 + 1)...> SmallBytesOf(std::integer_sequence<int, I...>);
template <int N>
using CMixSmallBytes = decltype(SmallBytesOf(std::make_integer_sequence<int, N>{}));

// The values of element 0 of N prms of a record bound to one kind, looked
// up on their first use and again when the limit changes.
template <int N>
class CMixPrmValues {
public:
    const CMixValue* Of(const CMixRecBinding& record, const int (&prms)[N], MixDescFn limit)
    {
        if (!mResolved || limit != mLimit) {
            for (int i = 0; i < N; ++i) mValues[i].Resolve(record, prms[i], 0, limit);
            mResolved = true;
            mLimit = limit;
        }
        return mValues;
    }
    // For reading, which no limit changes: Of under the limit last looked
    // up with (at first none).
    const CMixValue* ToRead(const CMixRecBinding& record, const int (&prms)[N])
    {
        return Of(record, prms, mResolved ? mLimit : nullptr);
    }

private:
    CMixValue mValues[N];
    bool mResolved = false;
    MixDescFn mLimit = nullptr;
};

// Adapts a descriptor look-up by prm alone to MixDescFn.
template <const SPrmDesc* (*Get)(int)>
const SPrmDesc* ByPrm(int prm, int)
{
    return Get(prm);
}
