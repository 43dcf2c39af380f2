// Descriptor tables of the units' parameter images: each block is a run of
// equal records at a fixed place, each row one parameter of the record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/params/id/PrmDesc.h"

constexpr SPrmDesc UnitS8(int min, int max, int def, int count = 1)
{
    return {min, max, def, kPrmS8, static_cast<int16_t>(count)};
}
constexpr SPrmDesc UnitU8(int min, int max, int def, int count = 1)
{
    return {min, max, def, kPrmU8, static_cast<int16_t>(count)};
}
constexpr SPrmDesc UnitS16(int min, int max, int def) { return {min, max, def, kPrmS16, 1}; }

// A block: its number, where its first record lies in the image, how many
// records it has (the index range), how far apart they are, and its rows.
template <class Row>
struct SUnitPrmBlock {
    int block;
    int base;
    int records;
    int stride;
    const Row* rows;
    int rowCount;
};

template <class Row, size_t N>
constexpr SUnitPrmBlock<Row> UnitPrmBlock(int block, int base, int records, int stride, const Row (&rows)[N])
{
    return {block, base, records, stride, rows, static_cast<int>(N)};
}
