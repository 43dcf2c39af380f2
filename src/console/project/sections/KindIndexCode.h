// Channel numbers written as a {kind, index} pair: a table of runs, each a
// kind whose indexes firstIndex.. stand for the numbers firstValue.. in
// order.  Numbers outside every run are written as kind 255, index 0;
// pairs outside every run read as -1.
#pragma once

#include <cstdint>
#include <span>

struct SKindIndexRun {
    uint8_t mKind;
    int mFirstValue;
    int mCount;
    int mFirstIndex = 0;
};

struct SKindIndex {
    uint8_t mKind = 255;
    uint8_t mIndex = 0;
};

inline SKindIndex EncodeKindIndex(std::span<const SKindIndexRun> runs, int value)
{
    for (const SKindIndexRun& r : runs)
        if (value >= r.mFirstValue && value < r.mFirstValue + r.mCount)
            return {r.mKind, static_cast<uint8_t>(r.mFirstIndex + value - r.mFirstValue)};
    return {};
}

inline int DecodeKindIndex(std::span<const SKindIndexRun> runs, int kind, int index)
{
    for (const SKindIndexRun& r : runs)
        if (kind == r.mKind && index >= r.mFirstIndex && index < r.mFirstIndex + r.mCount)
            return r.mFirstValue + index - r.mFirstIndex;
    return -1;
}
