// Where the parameters of one mixing strip are: a strip record of the
// parameter memory and the layout of its kind.  The children of a strip
// record share their strip's binding, so binding the strip to another record
// re-points every child at once.
#pragma once

#include <cstdint>

#include "console/params/id/PrmDesc.h"
#include "console/project/sections/MixRecBinding.h"

enum class MixChKind : uint8_t {
    kInput,   // input channel (210-byte record)
    kAux,     // AUX bus (128 bytes)
    kMain,    // MAIN L, R and C (124 bytes)
    kMtx,     // matrix (96 bytes)
    kOutCh,   // output-channel library record (132 bytes)
};

// The range a value of a strip is limited to (a MixDescFn).
using MixChDescFn = MixDescFn;

class CMixChBinding : public CMixRecBinding {
public:
    CMixChBinding(MixChKind kind, uint8_t* record);

    MixChKind GetKind() const { return mKind; }
    bool IsOutput() const { return mKind != MixChKind::kInput; }

    // The input channel's main-send point byte, which has no descriptor.
    uint8_t* MainSendPoint() const;

private:
    MixChKind mKind;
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
