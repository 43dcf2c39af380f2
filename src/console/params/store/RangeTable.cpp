/*
 * Turns a list of range checks into flat low and span arrays, then tests a record against them
 * with one unsigned subtract and compare per byte or word. The constructor merges checks that
 * share a place and type, and sets aside those the arrays can't express. Passes runs over bytes,
 * then words, then the set-aside checks, and stops after the first group that fails.
 */
#include "console/params/store/RangeTable.h"

#include <algorithm>

CRangeTable::CRangeTable(const Checks& checks)
{
    size_t size = 0;
    for (const auto& [at, desc] : checks)
        size = std::max(size, at + static_cast<size_t>(std::max(PrmStorageSize(desc.mType), 1)));
    // Per byte and per word: the type checked there and the range every
    // check of that type leaves (a value passes all of them or fails).
    struct SSlot {
        int type = -1;
        int min = 0, max = 0;
    };
    std::vector<SSlot> bytes(size), words(size / 2);
    // The range clipped to the type's; false when it leaves none or the
    // place is checked as another type.
    auto slot = [](SSlot& s, int type, int min, int max) {
        // A refusal leaves the slot as it was, so the earlier check still holds and the caller
        // keeps the new one separately.
        if (s.type != -1 && s.type != type) return false;
        // Two kPrmU8 checks of 0..100 and 50..200 merge into 50..100, stored as low 50 and span
        // 50.
        if (s.type == type) min = std::max(min, s.min), max = std::min(max, s.max);
        if (min > max) return false;
        s = {type, min, max};
        return true;
    };
    for (const auto& [at, desc] : checks) {
        bool tabled = false;
        switch (desc.mType) {
        case kPrmS8:
            tabled = slot(bytes[at], kPrmS8, std::max(desc.mMin, INT8_MIN), std::min(desc.mMax, INT8_MAX));
            break;
        case kPrmU8: tabled = slot(bytes[at], kPrmU8, std::max(desc.mMin, 0), std::min(desc.mMax, UINT8_MAX)); break;
        case kPrmS16:
            tabled = at % 2 == 0 &&
                     slot(words[at / 2], kPrmS16, std::max(desc.mMin, INT16_MIN), std::min(desc.mMax, INT16_MAX));
            break;
        case kPrmU16:
            tabled =
                at % 2 == 0 && slot(words[at / 2], kPrmU16, std::max(desc.mMin, 0), std::min(desc.mMax, UINT16_MAX));
            break;
        default: break;
        }
        // Odd-placed words, other types, type clashes and empty ranges end here with their limits
        // unclipped. A kPrmU8 check with minimum 300 clips to 300..255, so it lands here and fails
        // every byte.
        if (!tabled) mOthers.emplace_back(at, desc);
    }
    for (const SSlot& s : bytes) {
        // Signed limits wrap to unsigned: -5..10 becomes low 251, span 15. Then 3 gives 8 and
        // passes, while -6 gives 255 and fails.
        mLow.push_back(s.type == -1 ? 0 : static_cast<uint8_t>(s.min));
        mSpan.push_back(s.type == -1 ? UINT8_MAX : static_cast<uint8_t>(s.max - s.min));
    }
    for (const SSlot& s : words) {
        mWordLow.push_back(s.type == -1 ? 0 : static_cast<uint16_t>(s.min));
        mWordSpan.push_back(s.type == -1 ? UINT16_MAX : static_cast<uint16_t>(s.max - s.min));
    }
}

bool CRangeTable::Passes(const uint8_t* record) const
{
    const size_t size = mLow.size();
    // With 35 bytes, 32 go through the lanes and 3 singly, so no load runs past the record.
    const size_t whole = size / kLanes * kLanes;
    ByteLanes outside{};
    for (size_t i = 0; i < whole; i += kLanes) {
        ByteLanes value, low, span;
        std::memcpy(&value, record + i, kLanes);
        std::memcpy(&low, mLow.data() + i, kLanes);
        std::memcpy(&span, mSpan.data() + i, kLanes);
        outside |= (ByteLanes)(value - low > span);
    }
    if (AnySet(outside)) return false;
    // The cast undoes promotion to int; without it a value below low would give a negative
    // difference and pass.
    for (size_t i = whole; i < size; ++i)
        if (static_cast<uint8_t>(record[i] - mLow[i]) > mSpan[i]) return false;

    const size_t words = mWordLow.size();
    const size_t wholeWords = words / kLaneWords * kLaneWords;
    WordLanes wordOutside{};
    for (size_t w = 0; w < wholeWords; w += kLaneWords) {
        WordLanes value, low, span;
        // w counts words, so the record offset is doubled, while kLanes is the copy size in bytes.
        std::memcpy(&value, record + 2 * w, kLanes);
        std::memcpy(&low, mWordLow.data() + w, kLanes);
        std::memcpy(&span, mWordSpan.data() + w, kLanes);
        wordOutside |= (WordLanes)(value - low > span);
    }
    if (AnySet(wordOutside)) return false;
    for (size_t w = wholeWords; w < words; ++w)
        if (static_cast<uint16_t>(LoadPlain<uint16_t>(record + 2 * w) - mWordLow[w]) > mWordSpan[w]) return false;

    for (const auto& [at, desc] : mOthers) {
        const int v = ReadStoredValue(desc, record + at);
        if (v < desc.mMin || v > desc.mMax) return false;
    }
    return true;
}
