// The source numbers that the effect screens and the select popups share:
// the AUX outputs among the insert points of an effect unit, and the
// input-patchbay sources of the effects' returns.
#pragma once

// An effect unit's insert point (its source) from AUX 1-8's outputs.
constexpr int kUnitSourceAuxOutFirst = 42, kUnitSourceAuxOutLast = 49;
constexpr bool IsUnitSourceAuxOut(int value)
{
    return value >= kUnitSourceAuxOutFirst && value <= kUnitSourceAuxOutLast;
}

// The input-patchbay source number of an effect's return: 106 + 2 x unit
// for L, one more for R.
constexpr int kFxReturnSourceBase = 106;
constexpr int FxReturnSource(int unit, int side)
{
    return kFxReturnSourceBase + 2 * unit + side;
}
