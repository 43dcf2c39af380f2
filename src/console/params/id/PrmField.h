// Rows of the record tables: a parameter's descriptor together with its
// place in the record.  Used by the tables of the record layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/params/id/PrmDesc.h"

struct SPrmField {
    SPrmDesc mDesc;
    int16_t mOffset = -1;   // byte offset of element 0; -1: kept elsewhere
    int16_t mStep = 0;      // bytes between elements (0: all elements share one byte)
    int8_t mKind = -1;      // record kind (byte 0 of the record) that owns it; -1 any
    int8_t mCopies = 1;     // copies the index field may select (system parameters)
    int16_t mCopyStep = 0;  // bytes between copies
};

namespace prmrow {

constexpr int16_t kAny = -1;
constexpr int16_t kShared = 0;     // step: every element addresses the same byte
constexpr int16_t kElsewhere = -1; // offset: the record does not hold the value

constexpr SPrmDesc Desc(int16_t type, int min, int max, int def, int count = 1)
{
    return SPrmDesc{min, max, def, type, static_cast<int16_t>(count)};
}
constexpr SPrmDesc S8(int min, int max, int def, int count = 1) { return Desc(kPrmS8, min, max, def, count); }
constexpr SPrmDesc U8(int min, int max, int def, int count = 1) { return Desc(kPrmU8, min, max, def, count); }
constexpr SPrmDesc S16(int min, int max, int def, int count = 1) { return Desc(kPrmS16, min, max, def, count); }
constexpr SPrmDesc S32(int min, int max, int def, int count = 1) { return Desc(kPrmS32, min, max, def, count); }

// A field at offset; elements follow each other unless a step is given.
constexpr SPrmField At(int offset, SPrmDesc d, int step = -1)
{
    SPrmField f{d};
    f.mOffset = static_cast<int16_t>(offset);
    f.mStep = static_cast<int16_t>(step < 0 ? PrmStorageSize(d.mType) : step);
    return f;
}

// A field that only records of one kind hold.
constexpr SPrmField KindAt(int kind, int offset, SPrmDesc d, int step = -1)
{
    SPrmField f = At(offset, d, step);
    f.mKind = static_cast<int8_t>(kind);
    return f;
}

// A field with several copies, selected by the index field of the id.
constexpr SPrmField CopiesAt(int offset, SPrmDesc d, int copies, int copyStep)
{
    SPrmField f = At(offset, d);
    f.mCopies = static_cast<int8_t>(copies);
    f.mCopyStep = static_cast<int16_t>(copyStep);
    return f;
}

// A parameter whose value another record holds.
constexpr SPrmField Elsewhere(SPrmDesc d, int copies = 1)
{
    SPrmField f{d};
    f.mCopies = static_cast<int8_t>(copies);
    return f;
}

}  // namespace prmrow

// Row prm of a table indexed by prm number, or null outside it.
template <std::size_t N>
const SPrmField* FieldRow(const SPrmField (&table)[N], int prm)
{
    return prm >= 0 && prm < static_cast<int>(N) ? &table[prm] : nullptr;
}

// Place of (element, copy) of a field in a record, or null when the record
// does not hold it, the element or copy is negative or not below its count,
// or the record's kind byte (byte 0) does not match the field's kind.
uint8_t* LocateField(const SPrmField* field, uint8_t* record, int element, int copy = 0);
