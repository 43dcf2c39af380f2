// The effect algorithms and GEQ types: names, parameter counts, signal
// layouts, engine costs and the descriptors of their parameters with the
// value tables their displays read; the identifier helpers of the effect,
// GEQ and insert blocks and the level conversions the meters and the console
// link use.
#pragma once

#include <cstdint>

#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmId.h"

// The effect algorithms, by the numbers an effect unit's algorithm
// parameter holds (-1: none).  The names and counts are in the algorithm
// table of FxAlgorithmTables.cpp; code names an algorithm by its enumerator.
enum FxAlgo : int {
    kFxAlgoNone = -1,
    kFxAlgoDualGeqV1 = 0,
    kFxAlgoStReverb,
    kFxAlgoReverbGate,
    kFxAlgoDelayX2,
    kFxAlgoLongDelay,
    kFxAlgoMultiTapDelay,
    kFxAlgoCrossModDelay,
    kFxAlgoStChorus,
    kFxAlgoStFlanger,
    kFxAlgoStPhaser,
    kFxAlgoPitchShifterX2,
    kFxAlgoChStripX2,
    kFxAlgoGeq,  // the algorithm whose halves have a TYPE
    kFxAlgoTapella,
    kFxAlgoHalvern,
    kFxAlgoDextalX2,
    kFxAlgoDimmo,
    kFxAlgoVeltroX2,
    kFxAlgoSweepo,
    kFxAlgoCount
};
constexpr int kFxAlgoHalfSize = 56;           // elements of one half of kFxAlgoGeq
constexpr int kGeqTypeV1 = kFxAlgoDualGeqV1;  // GEQ types follow the algorithm numbers
constexpr int kGeqTypeGeq = kFxAlgoGeq;

// Display format of an algorithm parameter: high byte the signed decimal
// exponent of the shown value (0, -1 tenths, -2 hundredths, -3 thousandths),
// low byte how it is shown.
enum FxPrmShow : int32_t {
    kFxShowNumber = 0,       // the value itself
    kFxShowTableNumber = 1,  // the number the value table holds at the value
    kFxShowNames = 2,        // the name the value table holds at the value
    kFxShowFreq = 3,         // a frequency in Hz from the value table
    kFxShowLevel = 4,        // a level in 0.1 dB from the value table (-32768 minus infinity)
    kFxShowPan = 5,          // a pan position: 1..63 left, 64 centre, 65..127 right
    kFxShowTableAuto = 6,    // as 1, one decimal fewer while the number exceeds 999
};
constexpr int32_t FxFormat(int exponent, int show)
{
    return static_cast<int32_t>((static_cast<uint32_t>(exponent & 0xFF) << 8) | static_cast<uint32_t>(show & 0xFF));
}
constexpr int FxFormatExponent(int32_t format) { return static_cast<int8_t>((format >> 8) & 0xFF); }
constexpr int FxFormatShow(int32_t format) { return format & 0xFF; }

// The value table of a display format: names (kFxShowNames) or numbers
// (the other table formats), both indexed by the value itself, so a list
// whose range starts above 0 still names the values below it.
struct SFxValueTable {
    int mCount;
    const char* const* mNames;
    const int16_t* mNumbers;
};

// A descriptor of one algorithm parameter; its first five fields are an
// SPrmDesc, so it serves wherever one is expected.
struct SFxPrmDesc : SPrmDesc {
    const char* mUnit;     // "dB", "ms", "us", "s", "Hz", "kHz", "m", "\x80" (the phase sign) or null
    const char* mName;     // display name; null for the second element of a time
    int32_t mFormat;
    const SFxValueTable* mValues;  // null for plain numbers and pan positions
};

// The name a parameter shown by names gives value v: "---" for a value
// below 0 or above the parameter's maximum, or without a name list.
const char* GetFxPrmText(const SFxPrmDesc* desc, int v);
// The number a parameter's value table holds at value v; false without a
// number table or for a value outside 0..max or beyond the table.
bool GetFxPrmTableNumber(const SFxPrmDesc* desc, int v, int* number);

// The shared value tables of the display formats.
constexpr int kFxPreferredCount = 149;  // preferred values: frequencies in Hz, times, Q in 0.01
constexpr int kFxLevelCount = 128;      // levels in 0.1 dB, entry 100 = 0 dB
const SFxValueTable& GetFxPreferredTable();
const SFxValueTable& GetFxLevelTable();
// The vintage reverb's tables: reverb time in 0.1 s (198 entries), and its
// EQ frequencies in 0.01 kHz (128 and, for the low band, 32 entries).
const SFxValueTable& GetFxRevTimeTable();
const SFxValueTable& GetFxVintageFreqTable();
const SFxValueTable& GetFxVintageLowFreqTable();

const char* GetFxAlgoName(int algo);    // null outside 0..18
int GetFxAlgoPrmCount(int algo);        // 0 outside 0..18
int GetFxAlgoCost(int algo);            // 0 outside 0..18
int GetFxAlgoKind(int algo);            // 0 summed, 1 one block, 2 dual, 3 GEQ
bool IsFxAlgoSelectable(int algo);      // false for Tapella, Halvern and Dextal x2

// element of parameter 2; halfType is the TYPE of the element's half for
// kFxAlgoGeq (0 GEQ, 1 PEQ) and ignored otherwise.
const SFxPrmDesc* GetFxAlgoPrmDesc(int algo, int element, int halfType);


// GEQ unit types.
int GetGeqTypePrmCount(int type);       // 32 for 0, 42 for 12, else 0
const char* GetGeqTypeName(int type);
const SPrmDesc* GetGeqBandDesc(int type, int element, int halfType);

// Range of "REV TIME" for a "REV SEL" value of algorithm 14; null for others.
const SPrmDesc* GetFxAlgoRange(int revSel);
const char* GetFxRevSelName(int revSel);

// Identifier helpers.
constexpr PrmId GetFxLinkPrmId(int unit) { return 0x0D000003 | ((unit & 0xFF) << 16); }
// -1 unless id is block 13 prm 4..7; else 0 for element 0, 1 for the others.
int GetFxPrmChannel(PrmId id);
constexpr PrmId GetGeqPrmId(int geq, int prm, int element)
{
    return 0x0E000000 | ((geq & 0xFF) << 16) | ((element & 0xFF) << 8) | (prm & 0xFF);
}
constexpr PrmId GetGeqLinkPrmId(int geq) { return 0x0E000008 | ((geq & 0xFE) << 16); }
constexpr PrmId GetExtInsPrmId(int insert, int prm) { return 0x0F000000 | ((insert & 0xFF) << 16) | (prm & 0xFF); }

// Attenuation below full scale (32,767) in steps of 3/32 dB of a linear
// 16-bit level; 1,025 for 0 and below.
int LinearToAttenuation(int v);

// For 2^n ascending 16-bit values: how many entries lie below value (0..2^n).
int SearchSortedTable(int value, const int16_t* table, int n);
