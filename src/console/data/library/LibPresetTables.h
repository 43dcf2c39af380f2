// The values of the factory preset libraries: one row per preset, in the
// order the libraries list them.
//
// A row is its name and the raw values that differ from the descriptor
// defaults of its kind, as (prm, element) of the kind's parameter walk.  The
// effect and GEQ rows carry the unit's algorithm (prm 1) and every element
// of the algorithm's parameters (prm 2), read with that algorithm's
// descriptors.
#pragma once

#include <vector>

struct SLibPresetValue {
    int prm;
    int element;
    int value;
};

struct SLibPresetRow {
    const char* name;
    std::vector<SLibPresetValue> values;
};

// Whole input channels (prms 0-101 of the channel walk).
std::vector<SLibPresetRow> GetChPresetRows();
// Whole output channels.
std::vector<SLibPresetRow> GetOutChPresetRows();
// Gate sections (prms 16-38).
std::vector<SLibPresetRow> GetGatePresetRows();
// Compressor sections (prms 39-53).
std::vector<SLibPresetRow> GetCompPresetRows();
// Input filter and EQ (prms 11-15, 54-60).
std::vector<SLibPresetRow> GetFltEqPresetRows();
// Output dynamics (prms 61-69 and 42-48).
std::vector<SLibPresetRow> GetLmtPresetRows();
// Effect and GEQ units.
std::vector<SLibPresetRow> GetFxPresetRows();
