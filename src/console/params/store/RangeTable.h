// Range checks of the values at fixed places of a record, all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmStorage.h"

template <class T>
inline T LoadPlain(const uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// ReadPrmValue of a stored value, the plain types read here and in line:
// the range checks of a load read millions of values.
[[gnu::always_inline]] inline int ReadStoredValue(const SPrmDesc& desc, const uint8_t* at)
{
    switch (desc.mType) {
    case kPrmS8: return static_cast<int8_t>(*at);
    case kPrmU8: return *at;
    case kPrmS16: return LoadPlain<int16_t>(at);
    case kPrmU16: return LoadPlain<uint16_t>(at);
    case kPrmS32: return LoadPlain<int32_t>(at);
    default: return ReadPrmValue(&desc, at);
    }
}

// The range checks of the values at fixed places of a record, made once
// and run all at once: a single byte passes when (uint8_t)(v - low) is at
// most span, a word at an even place likewise in 16 bits, 16 bytes at a
// time (a byte or word no check reads: low 0 and the whole span); any other
// value, and a second check of the same bytes, is read and checked alone.
class CRangeTable {
public:
    using Checks = std::vector<std::pair<uint32_t, SPrmDesc>>;
    CRangeTable() = default;
    explicit CRangeTable(const Checks& checks);
    // True when every value lies in its range; record holds the bytes of
    // every check.
    bool Passes(const uint8_t* record) const;

private:
    static constexpr size_t kLanes = 16;
    static constexpr size_t kLaneWords = kLanes / 2;
    using ByteLanes = uint8_t __attribute__((vector_size(kLanes)));
    using WordLanes = uint16_t __attribute__((vector_size(kLanes)));
    template <class Lanes>
    static bool AnySet(const Lanes& lanes)
    {
        uint64_t halves[2];
        static_assert(sizeof halves == sizeof lanes);
        std::memcpy(halves, &lanes, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    }

    std::vector<uint8_t> mLow, mSpan;           // per byte, up to the last byte checked
    std::vector<uint16_t> mWordLow, mWordSpan;  // per word
    Checks mOthers;
};
