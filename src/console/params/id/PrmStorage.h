// Reading and writing parameter values by storage type.
//
// Every value is an int; the descriptor's storage type chooses how it sits in
// its record.  Multi-byte values are kept in the host's byte order; the
// byte-order operation turns a record into the big-endian form of stored
// files and back.
#pragma once

#include <cstdint>
#include <cstring>

#include "console/params/id/PrmDesc.h"

// One entry of the operation tables: read entries ignore the value.
using PrmValueFn = int (*)(void* storage, int value);

// Four tables of kPrmStorageTypeCount entries, one after another: read,
// write, raw write and big-endian write.
enum PrmValueTable : int {
    kPrmTableRead = 0,
    kPrmTableWrite = kPrmStorageTypeCount,
    kPrmTableRawWrite = 2 * kPrmStorageTypeCount,
    kPrmTableSwappedWrite = 3 * kPrmStorageTypeCount,
};

constexpr int kPrmValueFnCount = 4 * kPrmStorageTypeCount;
extern const PrmValueFn kPrmValueFns[kPrmValueFnCount];

// Operations over a whole value (one code for four jobs).
enum PrmValueOp : int {
    kPrmOpReset = 0,     // write the default
    kPrmOpValidate = 1,  // replace an out-of-range value by the default
    kPrmOpSwap = 2,      // reverse the bytes of multi-byte values in place
    kPrmOpRewrite = 3,   // read and write back through the raw table
};

// 0 when desc or storage is null.
int ReadPrmValue(const SPrmDesc* desc, const void* storage);
// Nothing when desc or storage is null; no range check.
void WritePrmValue(const SPrmDesc* desc, void* storage, int value);
// Writes with big-endian byte order; 0 when desc or storage is null.
int WritePrmValueSwapped(const SPrmDesc* desc, void* storage, int value);
// false only when validate replaced the value.
bool ApplyPrmValueOp(int op, const SPrmDesc* desc, void* storage);

// A value of 1 or 2 bytes read in place, as ReadPrmValue reads it; false
// (value untouched) for the other types and without a descriptor.
inline bool ReadSmallPrmValue(const SPrmDesc* desc, const void* storage, int* value)
{
    if (!desc) return false;
    const auto* at = static_cast<const uint8_t*>(storage);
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
