// Where the parameters of one mixing strip are: a strip record of the
// parameter memory and the layout of its kind.  The children of a strip
// record share their strip's binding, so binding the strip to another record
// re-points every child at once.
#pragma once

#include <cstdint>

#include "params/id/PrmDesc.h"

enum class MixChKind : uint8_t {
    kInput,   // input channel (210-byte record)
    kAux,     // AUX bus (128 bytes)
    kMain,    // MAIN L, R and C (124 bytes)
    kMtx,     // matrix (96 bytes)
    kOutCh,   // output-channel library record (132 bytes)
};

// Descriptor look-up by (prm, element): the range a value is limited to.
using MixChDescFn = const SPrmDesc* (*)(int prm, int element);

class CMixChBinding {
public:
    CMixChBinding(MixChKind kind, uint8_t* record) : mKind(kind), mRecord(record) {}

    void Bind(uint8_t* record) { mRecord = record; }
    MixChKind GetKind() const { return mKind; }
    uint8_t* GetRecord() const { return mRecord; }
    bool IsOutput() const { return mKind != MixChKind::kInput; }

    // The kind's own descriptor and the value's place; null when the kind has
    // no such parameter or element (or the strip is unbound).
    const SPrmDesc* Desc(int prm, int element = 0) const;
    uint8_t* Locate(int prm, int element = 0) const;
    // The input channel's main-send point byte, which has no descriptor.
    uint8_t* MainSendPoint() const;

    // Copies the value into field when the kind holds the parameter.
    template <class T>
    void Fetch(int prm, int element, T& field) const
    {
        int value = 0;
        if (Read(prm, element, &value))
            field = static_cast<T>(value);
    }
    bool Read(int prm, int element, int* value) const;
    // Stores value limited to the range of limit(prm, element); nothing
    // without a descriptor or a place.
    void StoreLimited(int prm, int element, long long value, MixChDescFn limit) const;
    // Stores value as it is.
    void StoreRaw(int prm, int element, int value) const;

private:
    MixChKind mKind;
    uint8_t* mRecord;
};

// A memory value through a table of count entries that map each value to
// itself: values outside the table give 0.
constexpr int ThroughIdentityTable(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

// The ranges of the input channel and of the output strips (the AUX table
// first, then MAIN, then MTX).
const SPrmDesc* InputChLimit(int prm, int element);
const SPrmDesc* OutputChLimit(int prm, int element);
