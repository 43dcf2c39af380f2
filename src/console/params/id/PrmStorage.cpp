/*
 * Moves parameter values between an int and their stored bytes through one flat function table,
 * indexed by a table's start plus the descriptor's type. Call looks the function up with Entry and
 * runs it on the storage. ApplyPrmValueOp builds reset, validation, swapping and rewriting out of
 * these same reads and writes.
 */
#include "console/params/id/PrmStorage.h"

#include <cstring>

namespace {

template <class T>
T Load(const void* p)
{
    // Copying the bytes lets a value sit at any address in its record; dereferencing a cast
    // pointer would need T's alignment.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void Store(void* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

int ReadS8(void* p, int) { return Load<int8_t>(p); }
int ReadS16(void* p, int) { return Load<int16_t>(p); }
int ReadS32(void* p, int) { return Load<int32_t>(p); }
int ReadU8(void* p, int) { return Load<uint8_t>(p); }
int ReadU16(void* p, int) { return Load<uint16_t>(p); }
int ReadSplit(void* p, int)
{
    // Two host-order halves, the high one first: halves 1 and 2 give 65538. The sum is unsigned,
    // so a high half with its top bit set cannot overflow a signed int.
    const uint32_t hi = Load<uint16_t>(p);
    const uint32_t lo = Load<uint16_t>(static_cast<uint8_t*>(p) + 2);
    return static_cast<int>((hi << 16) + lo);
}
int ReadNone(void*, int) { return 0; }

// The write narrows and the result is read back, so the caller learns what the storage now holds:
// writing 200 as S8 answers -56.
int WriteS8(void* p, int v) { Store(p, static_cast<int8_t>(v)); return ReadS8(p, 0); }
int WriteS16(void* p, int v) { Store(p, static_cast<int16_t>(v)); return ReadS16(p, 0); }
int WriteS32(void* p, int v) { Store(p, static_cast<int32_t>(v)); return ReadS32(p, 0); }
int WriteU8(void* p, int v) { Store(p, static_cast<uint8_t>(v)); return ReadU8(p, 0); }
int WriteU16(void* p, int v) { Store(p, static_cast<uint16_t>(v)); return ReadU16(p, 0); }
int WriteSplit(void* p, int v)
{
    const auto u = static_cast<uint32_t>(v);
    Store(p, static_cast<uint16_t>(u >> 16));
    Store(static_cast<uint8_t*>(p) + 2, static_cast<uint16_t>(u & 0xFFFF));
    return ReadSplit(p, 0);
}
int WriteNone(void*, int) { return 0; }

// Big-endian: the most significant byte first.
void StoreBE(void* p, uint32_t v, int bytes)
{
    auto* b = static_cast<uint8_t*>(p);
    // For v = 0x1234 and two bytes the shifts are 8, then 0, which stores 12 34 on any host.
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * (bytes - 1 - i)));
}
int SwappedS16(void* p, int v) { StoreBE(p, static_cast<uint32_t>(v), 2); return v; }
int SwappedS32(void* p, int v) { StoreBE(p, static_cast<uint32_t>(v), 4); return v; }
// Each half reversed, high half first: the whole value big-endian.
int SwappedSplit(void* p, int v) { StoreBE(p, static_cast<uint32_t>(v), 4); return v; }

}  // namespace

// Each group must list the types in the order of their mType numbers, because Entry adds the type
// to the group's start.
const PrmValueFn kPrmValueFns[kPrmValueFnCount] = {
    // read
    ReadS8, ReadS16, ReadS32, ReadU8, ReadU16, ReadSplit, ReadNone,
    // write
    WriteS8, WriteS16, WriteS32, WriteU8, WriteU16, WriteSplit, WriteNone,
    // raw write (host order on this machine, like the write table)
    WriteS8, WriteS16, WriteS32, WriteU8, WriteU16, WriteSplit, WriteNone,
    // big-endian write
    WriteS8, SwappedS16, SwappedS32, WriteU8, SwappedS16, SwappedSplit, WriteNone,
};

namespace {

// The entry of a table for the descriptor's type; null for an unknown type.
PrmValueFn Entry(int table, const SPrmDesc* desc)
{
    // Without the upper bound, a read with type kPrmStorageTypeCount would land on the first write
    // entry.
    if (desc->mType < 0 || desc->mType >= kPrmStorageTypeCount)
        return nullptr;
    return kPrmValueFns[table + desc->mType];
}

int Call(int table, const SPrmDesc* desc, void* storage, int value)
{
    const PrmValueFn fn = Entry(table, desc);
    return fn ? fn(storage, value) : 0;
}

}  // namespace

int ReadPrmValue(const SPrmDesc* desc, const void* storage)
{
    if (!desc || !storage)
        return 0;
    // Read entries never write through the pointer.
    return Call(kPrmTableRead, desc, const_cast<void*>(storage), 0);
}

void WritePrmValue(const SPrmDesc* desc, void* storage, int value)
{
    if (desc && storage)
        Call(kPrmTableWrite, desc, storage, value);
}

int WritePrmValueSwapped(const SPrmDesc* desc, void* storage, int value)
{
    if (!desc || !storage)
        return 0;
    return Call(kPrmTableSwappedWrite, desc, storage, value);
}

bool ApplyPrmValueOp(int op, const SPrmDesc* desc, void* storage)
{
    if (!desc)
        return true;
    switch (op) {
    case kPrmOpReset:
        WritePrmValue(desc, storage, desc->mDefault);
        return true;
    case kPrmOpValidate: {
        if (!storage)
            return true;
        const int v = ReadPrmValue(desc, storage);
        // Both limits are allowed values: with a range of 0 to 127, 127 stays and 128 gives way to
        // the default.
        if (v >= desc->mMin && v <= desc->mMax)
            return true;
        WritePrmValue(desc, storage, desc->mDefault);
        return false;
    }
    case kPrmOpSwap:
        // On a little-endian host, bytes 34 12 read as 0x1234 and are stored as 12 34. A second
        // pass reads 0x3412 and restores 34 12, so the caller must know which form the record is
        // in.
        if (storage)
            WritePrmValueSwapped(desc, storage, ReadPrmValue(desc, storage));
        return true;
    case kPrmOpRewrite:
        if (storage)
            Call(kPrmTableRawWrite, desc, storage, ReadPrmValue(desc, storage));
        return true;
    default:
        return true;
    }
}
