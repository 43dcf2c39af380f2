// The effect algorithm and GEQ type tables.
//
// Each algorithm lists its parameters (the elements of effect parameter 2)
// one row per element, by display name and kind; the kind table below fixes
// range, default, storage, unit and display of every kind in one place, and
// a row may give a default of its own.  Ranges, defaults and displays are
// those the effect edit pages and the vintage panels show; the few that no
// page shows (the vintage panels' plain knobs and level windows, the delay
// sections of the two GEQ algorithms, which take the channel strip's) are
// chosen as a console user reads the display name.  Counts, costs, signal
// layouts and the reverb-time ranges are the console's.
//
// Value tables are indexed by the value itself, not by value - min.
#include <array>
#include <climits>
#include <cstddef>

#include "console/params/id/FxAlgorithm.h"

namespace {

// ---------------------------------------------------------------------------
// Value tables.

constexpr const char* kOffOnNames[] = {"OFF", "ON"};
constexpr const char* kNormInvNames[] = {"NORM", "INV"};
constexpr const char* kUnitNames[] = {"MSEC", "NOTE", "METER", "FEET", "24FPS", "25FPS", "29FPS", "30FPS"};
// The names run from the shortest note to the longest: 1/32T (1/48) stands between 1/64 and 1/64D
// (3/128). The position is the parameter value, so a name inserted in the middle would change the
// meaning of every value after it. kNotePlain repeats the range 0..20 as plain numbers and has to
// follow a change of the length.
constexpr const char* kNoteNames[] = {
    "OFF", "1/64T", "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D",
    "1/8", "1/4T", "1/8D", "1/4", "1/2T", "1/4D", "1/2", "1/1T", "1/2D", "1/1",
};
constexpr const char* kPrePostNames[] = {"PRE", "POST"};
// The channel strip and reverb EQs have all ten; the GEQ's parametric bands the first five.
constexpr const char* kEqTypeNames[] = {"PEAK", "LSV", "HSV", "LPF1", "HPF1", "LPF2", "HPF2", "BPF", "BEF", "THRU"};
// Cuts the shared name list off after HPF1. It works because the five types of the parametric
// bands stand first in kEqTypeNames, so that order has to be kept.
constexpr int kPeqTypeCount = 5;
constexpr const char* kGeqTypeNames[] = {"GEQ", "PEQ"};
constexpr const char* kRevTypeNames[] = {"ROOM1", "ROOM2", "HALL1", "HALL2", "PLATE"};
constexpr const char* kGateModeNames[] = {"GATE", "DUCK"};
constexpr const char* kDynModeNames[] = {"EXPANDER", "GATE", "DUCKING"};
// Each name is six characters wide, which is why INF carries a leading space.
constexpr const char* kRatioNames[] = {
    "1.00:1", "1.12:1", "1.25:1", "1.40:1", "1.60:1", "1.80:1", "2.00:1",
    "2.50:1", "3.00:1", "3.50:1", "4.00:1", "6.00:1", "10.0:1", " INF:1",
};
constexpr const char* kKneeNames[] = {
    "HARD", "SOFT1", "SOFT2", "SOFT3", "SOFT4", "SOFT5", "SOFT6", "SOFT7", "SOFT8", "SOFT9",
};
constexpr const char* kEnhSelNames[] = {"ENHANCER", "DE-ESSER"};
constexpr const char* kWaveNames[] = {"SIN", "SQR", "EXP+", "EXP-"};
constexpr const char* kStageNames[] = {"4STAGE", "8STAGE"};
// Only 2..4 can be chosen; the mono modes keep their names.
constexpr const char* kPitchModeNames[] = {"MONO VOICE", "MONO INST", "POLY FAST", "POLY MID", "POLY SLOW"};
constexpr const char* kHalvernModeNames[] = {"REVERB", "NON LNR"};
constexpr const char* kMonoStereoNames[] = {"MONO", "STEREO"};
constexpr const char* kDimensionNames[] = {"OFF", "1", "2", "3", "4", "1+4", "2+4", "3+4"};
constexpr const char* kSweepModeNames[] = {"FLANGER I", "FLANGER II", "FLANGER III", "OFF", "CHORUS"};

// Reverb selections of algorithm 14 and the range of "REV TIME" each allows.
struct SRevSel {
    // The short name that "REV SEL" shows; kRevSelNames copies it into a list of its own.
    const char* name;
    // An index into kRevTimeTenths, not a time: 9 stands for 0.1 s and 13 for 0.5 s.
    int min;
    // The last allowed index, inclusive. R0.3 ends at 13 (0.5 s), R1.0 at 18 (1.0 s), R7.0 at 68
    // (6.0 s) and R37 at 197 (99 s), the end of the table.
    int max;
};
// The row number is the value of "REV SEL", so the order is part of the parameter's meaning.
// Names, count and time ranges are all derived from these rows; a new row at the end extends all
// three.
constexpr SRevSel kRevSels[] = {
    {"R0.3", 9, 13}, {"R1.0", 9, 18}, {"R7.0", 9, 68}, {"R15", 9, 128}, {"R22", 10, 148},
    {"R26", 11, 168}, {"R32", 12, 188}, {"R37", 13, 197}, {"H15", 9, 128}, {"H22", 10, 148},
    {"H26", 11, 168}, {"H32", 12, 188}, {"H37", 13, 197}, {"P-B", 13, 197}, {"P-A", 13, 197},
};
constexpr int kRevSelCount = static_cast<int>(std::size(kRevSels));
// SFxValueTable needs an array of plain name pointers, and the names in kRevSels lie between the
// limits of each row. This copies the name column at compile time, so the two cannot differ.
constexpr auto kRevSelNames = [] {
    std::array<const char*, kRevSelCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kRevSels[i].name;
    return names;
}();

// Preferred values: frequencies in Hz (entries up to 140), times in ms or
// 0.1 ms, Q in 0.01, LFO rates in 0.01 Hz.
constexpr int16_t kPreferred[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 20, 21, 22, 24, 25, 27, 28, 30, 32, 33, 36, 38,
    40, 42, 45, 47, 50, 53, 56, 60, 63, 67, 71, 75, 80, 84, 90, 94,
    100, 106, 112, 120, 125, 133, 140, 150, 160, 170, 180, 190, 200, 210, 224, 237,
    250, 266, 280, 300, 315, 335, 355, 376, 400, 422, 450, 473, 500, 530, 560, 600,
    630, 670, 710, 750, 800, 840, 900, 944, 1000, 1060, 1120, 1200, 1250, 1330, 1400, 1500,
    1600, 1700, 1800, 1900, 2000, 2100, 2240, 2370, 2500, 2660, 2800, 3000, 3150, 3350, 3550, 3760,
    4000, 4220, 4500, 4730, 5000, 5300, 5600, 6000, 6300, 6700, 7100, 7500, 8000, 8400, 9000, 9440,
    10000, 10600, 11200, 12000, 12500, 13300, 14000, 15000, 16000, 17000, 18000, 19000, 20000, 21000, 22400, 23700,
    25000, 26600, 28000, 30000, 31500
};
// Levels in 0.1 dB; entry 0 is minus infinity.
constexpr int16_t kLevels[] = {
    -32768, -800, -680, -600, -560, -530, -500, -480, -460, -440, -420, -400, -380, -360, -345, -330,
    -320, -310, -300, -290, -280, -272, -264, -256, -248, -240, -236, -232, -228, -224, -220, -216,
    -212, -208, -204, -200, -196, -192, -188, -184, -180, -176, -172, -168, -164, -160, -156, -152,
    -148, -144, -140, -136, -132, -128, -124, -120, -116, -113, -110, -106, -103, -100, -98, -95,
    -93, -90, -88, -86, -84, -82, -80, -76, -73, -70, -66, -63, -60, -58, -55, -53,
    -50, -48, -46, -44, -42, -40, -36, -33, -30, -26, -23, -20, -18, -15, -13, -10,
    -8, -6, -4, -2, 0, 2, 4, 6, 8, 10, 13, 15, 18, 20, 23, 25,
    28, 30, 33, 35, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60
};
// The vintage reverb's "REV TIME" in 0.1 s: -0.9 .. -0.1 s below entry 9
// (the gate mode's short times), then 0.1 .. 10.0 s in steps of 0.1 s and
// 11 .. 99 s in steps of 1 s.
constexpr int kRevTimeCount = 198;
constexpr auto kRevTimeTenths = [] {
    std::array<int16_t, kRevTimeCount> t{};
    // The value 0 is skipped: i = 8 gives -1 and i = 9 gives 1. At i = 108 the middle formula
    // gives 100, and the last one goes on from there with 110 at 109 and 990 at 197, so no value
    // occurs twice and the table stays strictly ascending.
    for (int i = 0; i < kRevTimeCount; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<int16_t>(i < 9 ? i - 9 : i <= 108 ? i - 8 : 100 + 10 * (i - 108));
    return t;
}();
// The vintage reverb's EQ frequencies in 0.01 kHz.
constexpr int16_t kVintageFreqs[] = {
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 54, 56, 58, 60, 62,
    64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 89, 92, 95, 98,
    101, 104, 107, 110, 113, 116, 119, 123, 127, 131, 135, 139, 143, 147, 151, 155,
    160, 165, 170, 175, 180, 185, 190, 196, 202, 208, 214, 220, 226, 233, 240, 247,
    254, 262, 270, 278, 286, 294, 303, 312, 321, 330, 340, 350, 360, 371, 382, 393,
    405, 417, 429, 442, 455, 468, 482, 496, 511, 526, 542, 558, 574, 591, 608, 626,
    645, 664, 684, 704, 725, 746, 768, 791, 814, 838, 863, 889, 915, 942, 970, 999
};
constexpr int16_t kVintageLowFreqs[] = {
    4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    21, 23, 26, 29, 32, 35, 39, 43, 48, 53, 59, 66, 73, 81, 90, 100
};

template <std::size_t N>
constexpr SFxValueTable Names(const char* const (&names)[N])
{
    // N is deduced from the array, so the count follows the list when names are added. The null
    // number pointer is what marks the table as one of names for Valid and the lookup functions.
    return SFxValueTable{static_cast<int>(N), names, nullptr};
}
template <std::size_t N>
constexpr SFxValueTable Numbers(const int16_t (&numbers)[N])
{
    // The counterpart for numbers: here the name pointer stays null, which makes GetFxPrmText
    // answer "---" for such a table.
    return SFxValueTable{static_cast<int>(N), nullptr, numbers};
}

constexpr SFxValueTable kOffOnList = Names(kOffOnNames);
constexpr SFxValueTable kNormInvList = Names(kNormInvNames);
constexpr SFxValueTable kUnitList = Names(kUnitNames);
constexpr SFxValueTable kNoteList = Names(kNoteNames);
constexpr SFxValueTable kPrePostList = Names(kPrePostNames);
constexpr SFxValueTable kEqTypeList = Names(kEqTypeNames);
// Uses the same array as kEqTypeList with a smaller count. List takes its maximum from that count,
// so kPeqType ends at 4 while kEqType goes to 9.
constexpr SFxValueTable kPeqTypeList{kPeqTypeCount, kEqTypeNames, nullptr};
constexpr SFxValueTable kGeqTypeList = Names(kGeqTypeNames);
constexpr SFxValueTable kRevTypeList = Names(kRevTypeNames);
constexpr SFxValueTable kGateModeList = Names(kGateModeNames);
constexpr SFxValueTable kDynModeList = Names(kDynModeNames);
constexpr SFxValueTable kRatioList = Names(kRatioNames);
constexpr SFxValueTable kKneeList = Names(kKneeNames);
constexpr SFxValueTable kEnhSelList = Names(kEnhSelNames);
constexpr SFxValueTable kWaveList = Names(kWaveNames);
constexpr SFxValueTable kStageList = Names(kStageNames);
constexpr SFxValueTable kPitchModeList = Names(kPitchModeNames);
constexpr SFxValueTable kHalvernModeList = Names(kHalvernModeNames);
constexpr SFxValueTable kMonoStereoList = Names(kMonoStereoNames);
constexpr SFxValueTable kDimensionList = Names(kDimensionNames);
constexpr SFxValueTable kSweepModeList = Names(kSweepModeNames);
// Names and Numbers accept only built-in arrays, so the tables computed into a std::array are
// written out by hand. The data pointer stays valid because the array is a constant with static
// lifetime.
constexpr SFxValueTable kRevSelList{kRevSelCount, kRevSelNames.data(), nullptr};

constexpr SFxValueTable kPreferredTable = Numbers(kPreferred);
constexpr SFxValueTable kLevelTable = Numbers(kLevels);
constexpr SFxValueTable kRevTimeTable{kRevTimeCount, nullptr, kRevTimeTenths.data()};
constexpr SFxValueTable kVintageFreqTable = Numbers(kVintageFreqs);
constexpr SFxValueTable kVintageLowFreqTable = Numbers(kVintageLowFreqs);

// True when each number is larger than the one before it; equal neighbours fail too. It reads
// mNumbers without a test, so it is meant for number tables only.
constexpr bool Ascending(const SFxValueTable& t)
{
    for (int i = 1; i < t.mCount; ++i)
        if (t.mNumbers[i] <= t.mNumbers[i - 1])
            return false;
    return true;
}
// The count is published in the header, so a changed list has to change kFxPreferredCount with it
// or the build stops.
static_assert(kPreferredTable.mCount == kFxPreferredCount && Ascending(kPreferredTable));
// Fixed points that catch an entry added in one place and dropped in another, which count and
// order alone would let pass. The frequency kinds below rely on them: 48 is their 100 Hz, 88 is 1
// kHz, 128 is 10 kHz and 140 is 20 kHz.
static_assert(kPreferred[48] == 100 && kPreferred[88] == 1000 && kPreferred[128] == 10000 && kPreferred[140] == 20000);
static_assert(kLevelTable.mCount == kFxLevelCount && Ascending(kLevelTable));
// Entry 100 as 0 dB matters most: kLevel takes it as its default, and several kinds use it as
// their maximum so that they cannot go above 0 dB.
static_assert(kLevels[0] == -32768 && kLevels[1] == -800 && kLevels[100] == 0 && kLevels[127] == 60);
static_assert(Ascending(kRevTimeTable) && kRevTimeTenths[0] == -9 && kRevTimeTenths[9] == 1);
// Pins both sides of the change of step width, 10.0 s at 108 and 11 s at 109, as well as the last
// entry, which the widest rows of kRevSels name as their limit.
static_assert(kRevTimeTenths[108] == 100 && kRevTimeTenths[109] == 110 && kRevTimeTenths[197] == 990);
static_assert(kVintageFreqTable.mCount == 128 && Ascending(kVintageFreqTable));
// Entry 40 is 0.80 kHz, the lowest value kVFreqHi allows.
static_assert(kVintageFreqs[40] == 80 && kVintageFreqs[64] == 160);
static_assert(kVintageFreqs[100] == 455 && kVintageFreqs[127] == 999);
static_assert(kVintageLowFreqTable.mCount == 32 && Ascending(kVintageLowFreqTable) && kVintageLowFreqs[31] == 100);

// ---------------------------------------------------------------------------
// Parameter kinds: the one table of ranges, defaults and display formats.

enum K : uint8_t {
    // switches and lists
    kSw, kSwOn, kNormInv, kPos, kUnit, kNote, kNotePlain, kGeqHalfType, kRevType, kGateMode, kDynMode,
    kRatio, kKnee, kEnhSel, kWave, kStage, kPitchMode, kRevSel, kHalvernMode, kMonoStereo, kDimension,
    kSweepMode,
    // EQs
    kAtt, kBand, kEqAtt, kEqType, kPeqType, kGain, kEqFreq, kEqQ, kPeqFreq, kPeqQ,
    // delays, damping and mix
    kMs1000, kMs1350, kMs2700, kUs1000, kUs1350, kUs2700, kUs4800, kUs2,
    kFb, kDampGain, kDampLo, kDampHi, kHiCut, kLevel, kLevelOff, kPct, kBipolar, kPan,
    // reverb and gate
    kRevSize, kRevTime, kPreDly, kErLev, kGateThre, kLevelRange, kAtk, kRel, kHold,
    // channel-strip dynamics, enhancer and de-esser
    kDynThre, kCompThre, kCompGain, kEnhFreq, kEnhMix, kDeEssThre,
    // modulation and pitch
    kModRate, kLfoRate, kPhase, kModDly, kCoarse, kFine,
    // vintage panels
    kKnob, kKnobTenth, kKnobHundredth, kTapeMode, kOutLevel, kSweepLevel, kVPreDly, kRevTime14,
    kRevTimeGate, kVQ, kVFreqHi, kVFreqMid, kVFreqLo, kDlyExp,
    // Has to stay last: it is the number of kinds and sizes kKinds.
    kKindCount
};

// What all parameters of one kind have in common. Build combines it with a row's name and, where
// given, the row's own default to make the full descriptor.
struct SKind {
    // 32 bits are needed because the times in microseconds go up to 4,800,000. For kinds with a
    // value table these are indexes into the table, not the numbers shown.
    int32_t min, max, def;
    // The storage code of the element: kPrmS16 for a single element, kPrmSplit16 for the first of
    // two, kPrmNone for the second.
    int16_t type;
    const char* unit;
    // Exponent and display form packed by FxFormat; it describes how the value is shown and has no
    // influence on the range.
    int32_t format;
    // Null for plain numbers and pan positions. Otherwise it points at one of the table constants
    // above, which live as long as the program.
    const SFxValueTable* values;
};

// One byte outside ASCII, written as an escape so that it does not depend on the encoding of the
// source.
constexpr const char* kPhaseSign = "\x80";

constexpr SKind Plain(int min, int max, int def, const char* unit = nullptr, int exponent = 0)
{
    // The value is its own display number, scaled by the exponent: Plain(-420, 150, 0, "dB", -1)
    // covers -42.0 to 15.0 dB. The exponent -1 is packed as 0xFF in the high byte and comes back
    // as -1 through the signed cast in FxFormatExponent.
    return SKind{min, max, def, kPrmS16, unit, FxFormat(exponent, kFxShowNumber), nullptr};
}
// Names for the values min..count-1.
constexpr SKind List(int def, const SFxValueTable& names, int min = 0)
{
    // The maximum is taken from the list, so an added name widens the range without a change here.
    // min leaves the first names out of the range but not out of the list: List(3, kPitchModeList,
    // 2) allows 2..4 and starts at "POLY MID". The address of names is kept, so it must be one of
    // the static tables and never a temporary.
    return SKind{min, names.mCount - 1, def, kPrmS16, nullptr, FxFormat(0, kFxShowNames), &names};
}
// min, max and def are indexes into numbers. The unit and exponent apply to the number found
// there, so one table can serve kinds with different scales: entry 20 holds 20, which is 20 ms for
// kRel and 2.0 ms for kAtk.
constexpr SKind Table(int min, int max, int def, int show, const SFxValueTable& numbers, const char* unit,
                      int exponent = 0)
{
    return SKind{min, max, def, kPrmS16, unit, FxFormat(exponent, show), &numbers};
}
// A maximum of 127 reaches +6.0 dB and one of 100 stops at 0 dB. With min left at 0 the range
// includes minus infinity; kGateThre passes 1 and so starts at -80.0 dB.
constexpr SKind Level(int max, int def, int min = 0)
{
    return Table(min, max, def, kFxShowLevel, kLevelTable, "dB");
}
// The limits are table positions: Freq(20, 140, 48, "Hz") means 20 Hz to 20 kHz with 100 Hz as
// default. The table holds Hz even for kinds whose unit text is "kHz".
constexpr SKind Freq(int min, int max, int def, const char* unit)
{
    return Table(min, max, def, kFxShowFreq, kPreferredTable, unit);
}
// A time in microseconds over two elements.
constexpr SKind Micros(int max, int def)
{
    // Up to 4,800,000 does not fit one 16-bit element, hence the split storage. In the lists
    // below, a row of such a kind is followed by a kUs2 row for its second element, which keeps
    // the numbering of the later elements right.
    return SKind{0, max, def, kPrmSplit16, "us", FxFormat(0, kFxShowNumber), nullptr};
}

// The kinds are assigned by enumerator, so the order of the lines is free. A new kind needs its
// own line: without one it keeps the range 0..0, which Valid accepts for a row that has no default
// of its own.
constexpr std::array<SKind, kKindCount> kKinds = [] {
    std::array<SKind, kKindCount> k{};
    k[kSw] = List(0, kOffOnList);
    k[kSwOn] = List(1, kOffOnList);
    k[kNormInv] = List(0, kNormInvList);
    k[kPos] = List(0, kPrePostList);
    k[kUnit] = List(0, kUnitList);
    // Value 12 is "1/4T".
    k[kNote] = List(12, kNoteList);
    // The same range and default as kNote but without the names, so the display is the bare
    // number. kAlgo11 uses it for its two notes.
    k[kNotePlain] = Plain(0, 20, 12);
    k[kGeqHalfType] = List(0, kGeqTypeList);
    k[kRevType] = List(4, kRevTypeList);
    k[kGateMode] = List(0, kGateModeList);
    // Starts as "GATE", the middle one of the three modes.
    k[kDynMode] = List(1, kDynModeList);
    // Value 6 is "2.00:1".
    k[kRatio] = List(6, kRatioList);
    k[kKnee] = List(0, kKneeList);
    k[kEnhSel] = List(0, kEnhSelList);
    k[kWave] = List(0, kWaveList);
    k[kStage] = List(0, kStageList);
    // The two mono modes stay below the minimum, yet the text lookup still finds their names for
    // the values 0 and 1.
    k[kPitchMode] = List(3, kPitchModeList, 2);
    k[kRevSel] = List(0, kRevSelList);
    k[kHalvernMode] = List(0, kHalvernModeList);
    k[kMonoStereo] = List(1, kMonoStereoList);
    k[kDimension] = List(1, kDimensionList);
    k[kSweepMode] = List(0, kSweepModeList);

    k[kAtt] = Plain(-420, 150, 0, "dB", -1);
    k[kBand] = Plain(-150, 150, 0, "dB", -1);
    // The same lower end as kAtt, -42.0 dB, but at most +6.0 dB instead of +15.0 dB.
    k[kEqAtt] = Plain(-420, 60, 0, "dB", -1);
    k[kEqType] = List(0, kEqTypeList);
    k[kPeqType] = List(0, kPeqTypeList);
    k[kGain] = Plain(-150, 150, 0, "dB", -1);
    k[kEqFreq] = Freq(20, 140, 48, "Hz");
    // Positions 30, 60 and 96 hold 36, 200 and 1600, so Q goes from 0.36 to 16.00 and starts at
    // 2.00.
    k[kEqQ] = Table(30, 96, 60, kFxShowTableNumber, kPreferredTable, nullptr, -2);
    // Holds the frequency in Hz itself, unlike kEqFreq, which holds a table position. Each row
    // that uses it gives its own default, so the 1000 here serves as a fallback.
    k[kPeqFreq] = Plain(20, 20000, 1000, "Hz");
    // The same limits as kEqQ, 0.36 to 16.00, but in steps of 0.01 and without a table; the
    // default is 3.00.
    k[kPeqQ] = Plain(36, 1600, 300, nullptr, -2);

    k[kMs1000] = Plain(0, 1000, 200, "ms");
    k[kMs1350] = Plain(0, 1350, 200, "ms");
    k[kMs2700] = Plain(0, 2700, 200, "ms");
    // The microsecond kinds mirror the millisecond kinds above, with maximum and default
    // multiplied by 1000. A change to one of a pair has to be made in the other as well, or the
    // two views of a delay time would allow different ranges.
    k[kUs1000] = Micros(1000000, 200000);
    k[kUs1350] = Micros(1350000, 200000);
    k[kUs2700] = Micros(2700000, 200000);
    k[kUs4800] = Micros(4800000, 250000);
    // Placeholder for the second element of a split time. It has no range, name or display of its
    // own, and its storage code makes Valid pass over it.
    k[kUs2] = SKind{0, 0, 0, kPrmNone, nullptr, FxFormat(0, kFxShowNumber), nullptr};
    k[kFb] = Plain(0, 100, 0);
    k[kDampGain] = Plain(-360, 0, 0, "dB", -1);
    // 20 Hz to 2 kHz, starting at 100 Hz.
    k[kDampLo] = Freq(20, 100, 48, "Hz");
    // 200 Hz to 20 kHz, starting at 10 kHz. kHiCut has the same range but starts at its upper end.
    k[kDampHi] = Freq(60, 140, 128, "kHz");
    k[kHiCut] = Freq(60, 140, 140, "kHz");
    k[kLevel] = Level(127, 100);
    // The same range as kLevel but starting at minus infinity. Most delays and reverbs use it for
    // DRY, so that a new effect passes its wet signal alone.
    k[kLevelOff] = Level(127, 0);
    k[kPct] = Plain(0, 100, 50);
    k[kBipolar] = Plain(-100, 100, 0);
    // 0 is not a position: 1..127 gives 63 steps on each side of the centre at 64.
    k[kPan] = SKind{1, 127, 64, kPrmS16, nullptr, FxFormat(0, kFxShowPan), nullptr};

    k[kRevSize] = Plain(5, 40, 20, "m");
    k[kRevTime] = Plain(1, 320, 30, "s", -1);
    k[kPreDly] = Plain(0, 200, 50, "ms");
    // Entry 76 is -6.0 dB and the maximum is 0 dB.
    k[kErLev] = Level(100, 76);
    // Starts at 1 to leave out minus infinity, so the lowest threshold is -80.0 dB; the default,
    // entry 35, is -20.0 dB.
    k[kGateThre] = Level(100, 35, 1);
    k[kLevelRange] = Level(100, 0);
    // Entry 124 holds 8000. With the exponent -1 the attack ends at 800.0 ms, while release and
    // hold read the same entry as 8000 ms.
    k[kAtk] = Table(0, 124, 0, kFxShowTableNumber, kPreferredTable, "ms", -1);
    k[kRel] = Table(0, 124, 20, kFxShowTableNumber, kPreferredTable, "ms");
    // Entry 72 is 400 ms.
    k[kHold] = Table(0, 124, 72, kFxShowTableNumber, kPreferredTable, "ms");

    k[kDynThre] = Plain(-800, 0, -500, "dB", -1);
    k[kCompThre] = Plain(-400, 0, -240, "dB", -1);
    k[kCompGain] = Plain(-400, 400, 0, "dB", -1);
    k[kEnhFreq] = Freq(60, 140, 88, "kHz");
    k[kEnhMix] = Plain(0, 120, 60, "dB", -1);
    k[kDeEssThre] = Plain(-360, 0, -120, "dB", -1);

    k[kModRate] = Plain(1, 100, 10, "Hz", -1);
    // Entries 1..88 hold 1 to 1000, which is 0.01 to 10 Hz in steps that widen with the rate. The
    // automatic form drops a decimal above 999, so just the last entry is shown as 10.0 and the
    // one before it as 9.44. The default is 0.10 Hz.
    k[kLfoRate] = Table(1, 88, 10, kFxShowTableAuto, kPreferredTable, "Hz", -2);
    k[kPhase] = Plain(-180, 180, 180, kPhaseSign);
    k[kModDly] = Plain(0, 100, 10, "ms");
    k[kCoarse] = Plain(-12, 12, 0);
    k[kFine] = Plain(-100, 100, 0);

    // kKnob, kKnobTenth and kKnobHundredth store the same 0..100 and differ in the display: 50 is
    // shown as 50, 5.0 or 0.50.
    k[kKnob] = Plain(0, 100, 50);
    k[kKnobTenth] = Plain(0, 100, 50, nullptr, -1);
    k[kKnobHundredth] = Plain(0, 100, 50, nullptr, -2);
    k[kTapeMode] = Plain(0, 11, 0);
    k[kOutLevel] = Plain(-180, 60, 0, "dB", -1);
    k[kSweepLevel] = Plain(0, 100, 70);
    k[kVPreDly] = Plain(0, 200, 0, "ms");
    // Begins at entry 9 to leave out the negative times. This is the full range of 0.1 to 99 s;
    // the narrower range that goes with a reverb selection comes from GetFxAlgoRange. The default,
    // entry 38, is 3.0 s.
    k[kRevTime14] = Table(9, 197, 38, kFxShowTableNumber, kRevTimeTable, "s", -1);
    // Begins at entry 0, so the times from -0.9 to -0.1 s can be chosen here too.
    k[kRevTimeGate] = Table(0, 197, 38, kFxShowTableNumber, kRevTimeTable, "s", -1);
    k[kVQ] = Plain(36, 1600, 71, nullptr, -1);
    // 0.80 to 9.99 kHz, starting at the upper end. kVFreqMid uses the same table from 0.25 kHz on
    // and starts at entry 48, 1.01 kHz.
    k[kVFreqHi] = Table(40, 127, 127, kFxShowTableNumber, kVintageFreqTable, "kHz", -2);
    k[kVFreqMid] = Table(0, 127, 48, kFxShowTableNumber, kVintageFreqTable, "kHz", -2);
    // Has its own, coarser table from 0.04 to 1.00 kHz; entry 6 is 0.10 kHz.
    k[kVFreqLo] = Table(0, 31, 6, kFxShowTableNumber, kVintageLowFreqTable, "kHz", -2);
    k[kDlyExp] = Plain(100, 160, 100, nullptr, -2);
    return k;
}();

// ---------------------------------------------------------------------------
// The parameters of each algorithm, by element.

constexpr int32_t kKindDefault = INT32_MIN;

// One row of an algorithm's list. The position of the row is the element number, so rows cannot be
// moved or removed without changing which stored element a parameter reads.
struct SElem {
    const char* name;  // null: second element of a time
    K kind;
    // The marker lies outside every range in kKinds, so 0 remains usable as a real default:
    // element 37 of kAlgo5 sets LEVEL to 0 where the kind has 50.
    int32_t def = kKindDefault;  // the kind's default unless given
};

// Two equal channels, 0..41 and 42..83, each with ATT, 31 bands and a delay; an element of the
// second is 42 above its partner. Behind them, 84..87 and 88..91 hold unit, time in microseconds
// and note for the two delays. The times at 33 and 85 start at the same 200 ms.
constexpr SElem kAlgo0[] = {
    /* 0 */ {"ATT", kAtt},
    /* 1 */ {"20Hz", kBand},
    /* 2 */ {"25Hz", kBand},
    /* 3 */ {"32Hz", kBand},
    /* 4 */ {"40Hz", kBand},
    /* 5 */ {"50Hz", kBand},
    /* 6 */ {"63Hz", kBand},
    /* 7 */ {"80Hz", kBand},
    /* 8 */ {"100Hz", kBand},
    /* 9 */ {"125Hz", kBand},
    /* 10 */ {"160Hz", kBand},
    /* 11 */ {"200Hz", kBand},
    /* 12 */ {"250Hz", kBand},
    /* 13 */ {"315Hz", kBand},
    /* 14 */ {"400Hz", kBand},
    /* 15 */ {"500Hz", kBand},
    /* 16 */ {"630Hz", kBand},
    /* 17 */ {"800Hz", kBand},
    /* 18 */ {"1.00kHz", kBand},
    /* 19 */ {"1.25kHz", kBand},
    /* 20 */ {"1.60kHz", kBand},
    /* 21 */ {"2.00kHz", kBand},
    /* 22 */ {"2.50kHz", kBand},
    /* 23 */ {"3.15kHz", kBand},
    /* 24 */ {"4.00kHz", kBand},
    /* 25 */ {"5.00kHz", kBand},
    /* 26 */ {"6.30kHz", kBand},
    /* 27 */ {"8.00kHz", kBand},
    /* 28 */ {"10.0kHz", kBand},
    /* 29 */ {"12.5kHz", kBand},
    /* 30 */ {"16.0kHz", kBand},
    /* 31 */ {"20.0kHz", kBand},
    /* 32 */ {"SW", kSw},
    /* 33 */ {"TIME", kMs1350},
    /* 34 */ {"FB", kFb},
    /* 35 */ {"GAIN", kDampGain},
    /* 36 */ {"FREQ", kDampLo},
    /* 37 */ {"GAIN", kDampGain},
    /* 38 */ {"FREQ", kDampHi},
    /* 39 */ {"POS", kPos},
    /* 40 */ {"WET", kLevel},
    /* 41 */ {"DRY", kLevel},
    /* 42 */ {"ATT", kAtt},
    /* 43 */ {"20Hz", kBand},
    /* 44 */ {"25Hz", kBand},
    /* 45 */ {"32Hz", kBand},
    /* 46 */ {"40Hz", kBand},
    /* 47 */ {"50Hz", kBand},
    /* 48 */ {"63Hz", kBand},
    /* 49 */ {"80Hz", kBand},
    /* 50 */ {"100Hz", kBand},
    /* 51 */ {"125Hz", kBand},
    /* 52 */ {"160Hz", kBand},
    /* 53 */ {"200Hz", kBand},
    /* 54 */ {"250Hz", kBand},
    /* 55 */ {"315Hz", kBand},
    /* 56 */ {"400Hz", kBand},
    /* 57 */ {"500Hz", kBand},
    /* 58 */ {"630Hz", kBand},
    /* 59 */ {"800Hz", kBand},
    /* 60 */ {"1.00kHz", kBand},
    /* 61 */ {"1.25kHz", kBand},
    /* 62 */ {"1.60kHz", kBand},
    /* 63 */ {"2.00kHz", kBand},
    /* 64 */ {"2.50kHz", kBand},
    /* 65 */ {"3.15kHz", kBand},
    /* 66 */ {"4.00kHz", kBand},
    /* 67 */ {"5.00kHz", kBand},
    /* 68 */ {"6.30kHz", kBand},
    /* 69 */ {"8.00kHz", kBand},
    /* 70 */ {"10.0kHz", kBand},
    /* 71 */ {"12.5kHz", kBand},
    /* 72 */ {"16.0kHz", kBand},
    /* 73 */ {"20.0kHz", kBand},
    /* 74 */ {"SW", kSw},
    /* 75 */ {"TIME", kMs1350},
    /* 76 */ {"FB", kFb},
    /* 77 */ {"GAIN", kDampGain},
    /* 78 */ {"FREQ", kDampLo},
    /* 79 */ {"GAIN", kDampGain},
    /* 80 */ {"FREQ", kDampHi},
    /* 81 */ {"POS", kPos},
    /* 82 */ {"WET", kLevel},
    /* 83 */ {"DRY", kLevel},
    /* 84 */ {"UNIT", kUnit},
    /* 85 */ {"TIME", kUs1350},
    /* 86 */ {nullptr, kUs2},
    /* 87 */ {"NOTE", kNote},
    /* 88 */ {"UNIT", kUnit},
    /* 89 */ {"TIME", kUs1350},
    /* 90 */ {nullptr, kUs2},
    /* 91 */ {"NOTE", kNote},
};

// Reverb in 0..14 and a four-band EQ in 15..32. The band defaults turn the shared EQ kinds into a
// usual layout: type 1 (LSV) at 100 Hz, two PEAK bands at 500 Hz and 2 kHz, and type 2 (HSV) at 10
// kHz. kAlgo2 and kAlgo11 use the same defaults.
constexpr SElem kAlgo1[] = {
    /* 0 */ {"TYPE", kRevType},
    /* 1 */ {"SIZE", kRevSize},
    /* 2 */ {"TIME", kRevTime},
    /* 3 */ {"Pre Dly", kPreDly},
    /* 4 */ {"ER Lev", kErLev},
    /* 5 */ {"DIFFUS", kPct},
    /* 6 */ {"DENSITY", kPct},
    /* 7 */ {"GAIN", kDampGain},
    /* 8 */ {"FREQ", kDampLo},
    /* 9 */ {"GAIN", kDampGain},
    /* 10 */ {"FREQ", kDampHi},
    /* 11 */ {"FREQ", kHiCut},
    /* 12 */ {"WET", kLevel},
    /* 13 */ {"DRY", kLevelOff},
    /* 14 */ {"BAL", kPan},
    /* 15 */ {"SW", kSwOn},
    /* 16 */ {"ATT", kEqAtt},
    /* 17 */ {"TYPE", kEqType, 1},
    /* 18 */ {"GAIN", kGain},
    /* 19 */ {"FREQ", kEqFreq, 48},
    /* 20 */ {"Q", kEqQ},
    /* 21 */ {"TYPE", kEqType, 0},
    /* 22 */ {"GAIN", kGain},
    /* 23 */ {"FREQ", kEqFreq, 76},
    /* 24 */ {"Q", kEqQ},
    /* 25 */ {"TYPE", kEqType, 0},
    /* 26 */ {"GAIN", kGain},
    /* 27 */ {"FREQ", kEqFreq, 100},
    /* 28 */ {"Q", kEqQ},
    /* 29 */ {"TYPE", kEqType, 2},
    /* 30 */ {"GAIN", kGain},
    /* 31 */ {"FREQ", kEqFreq, 128},
    /* 32 */ {"Q", kEqQ},
};

// The rows of kAlgo1 without its first TYPE and without BAL, so the EQ begins at 13 instead of 15;
// the gate follows in 31..37. Code that handles both reverbs cannot share element numbers.
constexpr SElem kAlgo2[] = {
    /* 0 */ {"SIZE", kRevSize},
    /* 1 */ {"TIME", kRevTime},
    /* 2 */ {"Pre Dly", kPreDly},
    /* 3 */ {"ER Lev", kErLev},
    /* 4 */ {"DIFFUS", kPct},
    /* 5 */ {"DENSITY", kPct},
    /* 6 */ {"GAIN", kDampGain},
    /* 7 */ {"FREQ", kDampLo},
    /* 8 */ {"GAIN", kDampGain},
    /* 9 */ {"FREQ", kDampHi},
    /* 10 */ {"FREQ", kHiCut},
    /* 11 */ {"WET", kLevel},
    /* 12 */ {"DRY", kLevelOff},
    /* 13 */ {"SW", kSwOn},
    /* 14 */ {"ATT", kEqAtt},
    /* 15 */ {"TYPE", kEqType, 1},
    /* 16 */ {"GAIN", kGain},
    /* 17 */ {"FREQ", kEqFreq, 48},
    /* 18 */ {"Q", kEqQ},
    /* 19 */ {"TYPE", kEqType, 0},
    /* 20 */ {"GAIN", kGain},
    /* 21 */ {"FREQ", kEqFreq, 76},
    /* 22 */ {"Q", kEqQ},
    /* 23 */ {"TYPE", kEqType, 0},
    /* 24 */ {"GAIN", kGain},
    /* 25 */ {"FREQ", kEqFreq, 100},
    /* 26 */ {"Q", kEqQ},
    /* 27 */ {"TYPE", kEqType, 2},
    /* 28 */ {"GAIN", kGain},
    /* 29 */ {"FREQ", kEqFreq, 128},
    /* 30 */ {"Q", kEqQ},
    /* 31 */ {"SW", kSw},
    /* 32 */ {"MODE", kGateMode},
    /* 33 */ {"THRE", kGateThre},
    /* 34 */ {"RANGE", kLevelRange},
    /* 35 */ {"ATK", kAtk},
    /* 36 */ {"REL", kRel},
    /* 37 */ {"HOLD", kHold},
};

// Two delays of nine elements each, 0..8 and 9..17, then four elements of unit, time and note for
// each. The second delay starts at 400 ms instead of 200, and its time in microseconds at element
// 23 carries the matching 400000.
constexpr SElem kAlgo3[] = {
    /* 0 */ {"TIME", kMs1350},
    /* 1 */ {"FB", kFb},
    /* 2 */ {"GAIN", kDampGain},
    /* 3 */ {"FREQ", kDampLo},
    /* 4 */ {"GAIN", kDampGain},
    /* 5 */ {"FREQ", kDampHi},
    /* 6 */ {"POS", kPos},
    /* 7 */ {"WET", kLevel},
    /* 8 */ {"DRY", kLevelOff},
    /* 9 */ {"TIME", kMs1350, 400},
    /* 10 */ {"FB", kFb},
    /* 11 */ {"GAIN", kDampGain},
    /* 12 */ {"FREQ", kDampLo},
    /* 13 */ {"GAIN", kDampGain},
    /* 14 */ {"FREQ", kDampHi},
    /* 15 */ {"POS", kPos},
    /* 16 */ {"WET", kLevel},
    /* 17 */ {"DRY", kLevelOff},
    /* 18 */ {"UNIT", kUnit},
    /* 19 */ {"TIME", kUs1350},
    /* 20 */ {nullptr, kUs2},
    /* 21 */ {"NOTE", kNote},
    /* 22 */ {"UNIT", kUnit},
    /* 23 */ {"TIME", kUs1350, 400000},
    /* 24 */ {nullptr, kUs2},
    /* 25 */ {"NOTE", kNote},
};

// Left, right and feedback time in 0..2 have their counterparts in microseconds at 11, 13 and 17
// and their notes at 15, 16 and 19. The defaults go in pairs: 250 ms and 250000 us, 500 ms and
// 500000 us.
constexpr SElem kAlgo4[] = {
    /* 0 */ {"L TIME", kMs2700, 250},
    /* 1 */ {"R TIME", kMs2700, 500},
    /* 2 */ {"TIME", kMs2700, 500},
    /* 3 */ {"LEVEL", kPct, 30},
    /* 4 */ {"GAIN", kDampGain},
    /* 5 */ {"FREQ", kDampLo},
    /* 6 */ {"GAIN", kDampGain},
    /* 7 */ {"FREQ", kDampHi},
    /* 8 */ {"WET", kLevel},
    /* 9 */ {"DRY", kLevelOff},
    /* 10 */ {"UNIT", kUnit},
    /* 11 */ {"TIME", kUs2700, 250000},
    /* 12 */ {nullptr, kUs2},
    /* 13 */ {"TIME", kUs2700, 500000},
    /* 14 */ {nullptr, kUs2},
    /* 15 */ {"NOTE", kNote},
    /* 16 */ {"NOTE", kNote},
    /* 17 */ {"TIME", kUs2700, 500000},
    /* 18 */ {nullptr, kUs2},
    /* 19 */ {"NOTE", kNote},
};

// Twelve taps stored by property: tap t (from 0) has its time at t, level at 12 + t, pan at 24 +
// t, time in microseconds at 45 + 2t and note at 69 + t. Tap 3 has 800 ms at element 3 and 800000
// us at element 51. The default times are 200 ms apart and the pans spread from far left (1) to
// far right (127). The feedback time has 36, 81 and 83.
constexpr SElem kAlgo5[] = {
    /* 0 */ {"TIME", kMs2700, 200},
    /* 1 */ {"TIME", kMs2700, 400},
    /* 2 */ {"TIME", kMs2700, 600},
    /* 3 */ {"TIME", kMs2700, 800},
    /* 4 */ {"TIME", kMs2700, 1000},
    /* 5 */ {"TIME", kMs2700, 1200},
    /* 6 */ {"TIME", kMs2700, 1400},
    /* 7 */ {"TIME", kMs2700, 1600},
    /* 8 */ {"TIME", kMs2700, 1800},
    /* 9 */ {"TIME", kMs2700, 2000},
    /* 10 */ {"TIME", kMs2700, 2200},
    /* 11 */ {"TIME", kMs2700, 2400},
    /* 12 */ {"LEVEL", kLevel},
    /* 13 */ {"LEVEL", kLevel},
    /* 14 */ {"LEVEL", kLevel},
    /* 15 */ {"LEVEL", kLevel},
    /* 16 */ {"LEVEL", kLevel},
    /* 17 */ {"LEVEL", kLevel},
    /* 18 */ {"LEVEL", kLevel},
    /* 19 */ {"LEVEL", kLevel},
    /* 20 */ {"LEVEL", kLevel},
    /* 21 */ {"LEVEL", kLevel},
    /* 22 */ {"LEVEL", kLevel},
    /* 23 */ {"LEVEL", kLevel},
    /* 24 */ {"PAN", kPan, 1},
    /* 25 */ {"PAN", kPan, 11},
    /* 26 */ {"PAN", kPan, 23},
    /* 27 */ {"PAN", kPan, 35},
    /* 28 */ {"PAN", kPan, 46},
    /* 29 */ {"PAN", kPan, 58},
    /* 30 */ {"PAN", kPan, 70},
    /* 31 */ {"PAN", kPan, 81},
    /* 32 */ {"PAN", kPan, 92},
    /* 33 */ {"PAN", kPan, 104},
    /* 34 */ {"PAN", kPan, 115},
    /* 35 */ {"PAN", kPan, 127},
    /* 36 */ {"TIME", kMs2700, 2400},
    /* 37 */ {"LEVEL", kPct, 0},
    /* 38 */ {"GAIN", kDampGain},
    /* 39 */ {"FREQ", kDampLo},
    /* 40 */ {"GAIN", kDampGain},
    /* 41 */ {"FREQ", kDampHi},
    /* 42 */ {"WET", kLevel},
    /* 43 */ {"DRY", kLevelOff},
    /* 44 */ {"UNIT", kUnit},
    /* 45 */ {"TIME", kUs2700, 200000},
    /* 46 */ {nullptr, kUs2},
    /* 47 */ {"TIME", kUs2700, 400000},
    /* 48 */ {nullptr, kUs2},
    /* 49 */ {"TIME", kUs2700, 600000},
    /* 50 */ {nullptr, kUs2},
    /* 51 */ {"TIME", kUs2700, 800000},
    /* 52 */ {nullptr, kUs2},
    /* 53 */ {"TIME", kUs2700, 1000000},
    /* 54 */ {nullptr, kUs2},
    /* 55 */ {"TIME", kUs2700, 1200000},
    /* 56 */ {nullptr, kUs2},
    /* 57 */ {"TIME", kUs2700, 1400000},
    /* 58 */ {nullptr, kUs2},
    /* 59 */ {"TIME", kUs2700, 1600000},
    /* 60 */ {nullptr, kUs2},
    /* 61 */ {"TIME", kUs2700, 1800000},
    /* 62 */ {nullptr, kUs2},
    /* 63 */ {"TIME", kUs2700, 2000000},
    /* 64 */ {nullptr, kUs2},
    /* 65 */ {"TIME", kUs2700, 2200000},
    /* 66 */ {nullptr, kUs2},
    /* 67 */ {"TIME", kUs2700, 2400000},
    /* 68 */ {nullptr, kUs2},
    /* 69 */ {"NOTE", kNote},
    /* 70 */ {"NOTE", kNote},
    /* 71 */ {"NOTE", kNote},
    /* 72 */ {"NOTE", kNote},
    /* 73 */ {"NOTE", kNote},
    /* 74 */ {"NOTE", kNote},
    /* 75 */ {"NOTE", kNote},
    /* 76 */ {"NOTE", kNote},
    /* 77 */ {"NOTE", kNote},
    /* 78 */ {"NOTE", kNote},
    /* 79 */ {"NOTE", kNote},
    /* 80 */ {"NOTE", kNote},
    /* 81 */ {"TIME", kUs2700, 2400000},
    /* 82 */ {nullptr, kUs2},
    /* 83 */ {"NOTE", kNote},
};

// The left and right times at 4 and 5 have their counterparts at 16 and 18 and their notes at 20
// and 21. One UNIT serves both sides, unlike the two separate units of kAlgo3.
constexpr SElem kAlgo6[] = {
    /* 0 */ {"WAVE", kWave},
    /* 1 */ {"RATE", kModRate},
    /* 2 */ {"DEPTH", kPct, 20},
    /* 3 */ {"PHASE", kPhase},
    /* 4 */ {"L TIME", kMs1000},
    /* 5 */ {"R TIME", kMs1000, 250},
    /* 6 */ {"FB", kBipolar, 70},
    /* 7 */ {"XFB", kBipolar},
    /* 8 */ {"GAIN", kDampGain},
    /* 9 */ {"FREQ", kDampLo},
    /* 10 */ {"GAIN", kDampGain},
    /* 11 */ {"FREQ", kDampHi},
    /* 12 */ {"POS", kPos},
    /* 13 */ {"WET", kLevel},
    /* 14 */ {"DRY", kLevelOff},
    /* 15 */ {"UNIT", kUnit},
    /* 16 */ {"TIME", kUs1000},
    /* 17 */ {nullptr, kUs2},
    /* 18 */ {"TIME", kUs1000, 250000},
    /* 19 */ {nullptr, kUs2},
    /* 20 */ {"NOTE", kNote},
    /* 21 */ {"NOTE", kNote},
};

constexpr SElem kAlgo7[] = {
    /* 0 */ {"RATE", kModRate},
    /* 1 */ {"DEPTH", kPct, 25},
    /* 2 */ {"Pre Dly", kModDly},
    /* 3 */ {"XMIX", kBipolar, -30},
    /* 4 */ {"LEVEL", kPct, 70},
    /* 5 */ {"DIR", kSwOn},
    /* 6 */ {"EFF", kSwOn},
};

// RATE keeps the kind's default of 0.10 Hz; the phaser list below uses the same kind but starts
// faster.
constexpr SElem kAlgo8[] = {
    /* 0 */ {"RATE", kLfoRate},
    /* 1 */ {"DEPTH", kPct},
    /* 2 */ {"MANUAL", kPct},
    /* 3 */ {"PHASE", kPhase},
    /* 4 */ {"FB", kBipolar, 70},
    /* 5 */ {"XFB", kBipolar},
    /* 6 */ {"LEVEL", kPct, 70},
    /* 7 */ {"DIR", kSwOn},
    /* 8 */ {"EFF", kSwOn},
};

// Laid out like kAlgo8 up to LEVEL; the added MODE at 7 moves DIR and EFF up to 8 and 9. RATE
// starts at entry 36, which is 0.50 Hz.
constexpr SElem kAlgo9[] = {
    /* 0 */ {"RATE", kLfoRate, 36},
    /* 1 */ {"DEPTH", kPct},
    /* 2 */ {"MANUAL", kPct},
    /* 3 */ {"PHASE", kPhase},
    /* 4 */ {"FB", kBipolar, 60},
    /* 5 */ {"XFB", kBipolar},
    /* 6 */ {"LEVEL", kPct, 80},
    /* 7 */ {"MODE", kStage},
    /* 8 */ {"DIR", kSwOn},
    /* 9 */ {"EFF", kSwOn},
};

// Two equal voices of five elements; element n of the first corresponds to n + 5 of the second.
constexpr SElem kAlgo10[] = {
    /* 0 */ {"MODE", kPitchMode},
    /* 1 */ {"COARSE", kCoarse},
    /* 2 */ {"FINE", kFine},
    /* 3 */ {"WET", kLevel},
    /* 4 */ {"DRY", kLevel},
    /* 5 */ {"MODE", kPitchMode},
    /* 6 */ {"COARSE", kCoarse},
    /* 7 */ {"FINE", kFine},
    /* 8 */ {"WET", kLevel},
    /* 9 */ {"DRY", kLevel},
};

// Two equal strips, 0..50 and 51..101, so a partner element is 51 higher. Within a strip come gate
// (0), compressor (9), enhancer or de-esser (17), EQ (23) and delay (41). The unit, time and note
// of the two delays follow in 102..105 and 106..109. The rows override the shared dynamics
// defaults: release entry 76 is 500 ms and hold entry 48 is 100 ms.
constexpr SElem kAlgo11[] = {
    /* 0 */ {"SW", kSw},
    /* 1 */ {"MODE", kDynMode},
    /* 2 */ {"THRE", kDynThre},
    /* 3 */ {"RATIO", kRatio},
    /* 4 */ {"KNEE", kKnee},
    /* 5 */ {"RANGE", kLevelRange},
    /* 6 */ {"ATK", kAtk},
    /* 7 */ {"REL", kRel, 76},
    /* 8 */ {"HOLD", kHold, 48},
    /* 9 */ {"SW", kSw},
    /* 10 */ {"THRE", kCompThre},
    /* 11 */ {"RATIO", kRatio},
    /* 12 */ {"KNEE", kKnee},
    /* 13 */ {"ATK", kAtk},
    /* 14 */ {"REL", kRel, 76},
    /* 15 */ {"GAIN", kCompGain},
    /* 16 */ {"AutoGain", kSwOn},
    /* 17 */ {"SW", kSw},
    /* 18 */ {"SEL", kEnhSel},
    /* 19 */ {"FREQ", kEnhFreq},
    /* 20 */ {"SENS", kPct},
    /* 21 */ {"MIX", kEnhMix},
    /* 22 */ {"THRE", kDeEssThre},
    /* 23 */ {"SW", kSw},
    /* 24 */ {"ATT", kEqAtt},
    /* 25 */ {"TYPE", kEqType, 1},
    /* 26 */ {"GAIN", kGain},
    /* 27 */ {"FREQ", kEqFreq, 48},
    /* 28 */ {"Q", kEqQ},
    /* 29 */ {"TYPE", kEqType, 0},
    /* 30 */ {"GAIN", kGain},
    /* 31 */ {"FREQ", kEqFreq, 76},
    /* 32 */ {"Q", kEqQ},
    /* 33 */ {"TYPE", kEqType, 0},
    /* 34 */ {"GAIN", kGain},
    /* 35 */ {"FREQ", kEqFreq, 100},
    /* 36 */ {"Q", kEqQ},
    /* 37 */ {"TYPE", kEqType, 2},
    /* 38 */ {"GAIN", kGain},
    /* 39 */ {"FREQ", kEqFreq, 128},
    /* 40 */ {"Q", kEqQ},
    /* 41 */ {"SW", kSw},
    /* 42 */ {"TIME", kMs1350},
    /* 43 */ {"FB", kFb},
    /* 44 */ {"GAIN", kDampGain},
    /* 45 */ {"FREQ", kDampLo},
    /* 46 */ {"GAIN", kDampGain},
    /* 47 */ {"FREQ", kDampHi},
    /* 48 */ {"POS", kPos},
    /* 49 */ {"WET", kLevel},
    /* 50 */ {"DRY", kLevel},
    /* 51 */ {"SW", kSw},
    /* 52 */ {"MODE", kDynMode},
    /* 53 */ {"THRE", kDynThre},
    /* 54 */ {"RATIO", kRatio},
    /* 55 */ {"KNEE", kKnee},
    /* 56 */ {"RANGE", kLevelRange},
    /* 57 */ {"ATK", kAtk},
    /* 58 */ {"REL", kRel, 76},
    /* 59 */ {"HOLD", kHold, 48},
    /* 60 */ {"SW", kSw},
    /* 61 */ {"THRE", kCompThre},
    /* 62 */ {"RATIO", kRatio},
    /* 63 */ {"KNEE", kKnee},
    /* 64 */ {"ATK", kAtk},
    /* 65 */ {"REL", kRel, 76},
    /* 66 */ {"GAIN", kCompGain},
    /* 67 */ {"AutoGain", kSwOn},
    /* 68 */ {"SW", kSw},
    /* 69 */ {"SEL", kEnhSel},
    /* 70 */ {"FREQ", kEnhFreq},
    /* 71 */ {"SENS", kPct},
    /* 72 */ {"MIX", kEnhMix},
    /* 73 */ {"THRE", kDeEssThre},
    /* 74 */ {"SW", kSw},
    /* 75 */ {"ATT", kEqAtt},
    /* 76 */ {"TYPE", kEqType, 1},
    /* 77 */ {"GAIN", kGain},
    /* 78 */ {"FREQ", kEqFreq, 48},
    /* 79 */ {"Q", kEqQ},
    /* 80 */ {"TYPE", kEqType, 0},
    /* 81 */ {"GAIN", kGain},
    /* 82 */ {"FREQ", kEqFreq, 76},
    /* 83 */ {"Q", kEqQ},
    /* 84 */ {"TYPE", kEqType, 0},
    /* 85 */ {"GAIN", kGain},
    /* 86 */ {"FREQ", kEqFreq, 100},
    /* 87 */ {"Q", kEqQ},
    /* 88 */ {"TYPE", kEqType, 2},
    /* 89 */ {"GAIN", kGain},
    /* 90 */ {"FREQ", kEqFreq, 128},
    /* 91 */ {"Q", kEqQ},
    /* 92 */ {"SW", kSw},
    /* 93 */ {"TIME", kMs1350, 400},
    /* 94 */ {"FB", kFb},
    /* 95 */ {"GAIN", kDampGain},
    /* 96 */ {"FREQ", kDampLo},
    /* 97 */ {"GAIN", kDampGain},
    /* 98 */ {"FREQ", kDampHi},
    /* 99 */ {"POS", kPos},
    /* 100 */ {"WET", kLevel},
    /* 101 */ {"DRY", kLevel},
    /* 102 */ {"UNIT", kUnit},
    /* 103 */ {"TIME", kUs1350},
    /* 104 */ {nullptr, kUs2},
    /* 105 */ {"NOTE", kNotePlain},
    /* 106 */ {"UNIT", kUnit},
    /* 107 */ {"TIME", kUs1350, 400000},
    /* 108 */ {nullptr, kUs2},
    /* 109 */ {"NOTE", kNotePlain},
};

// A half of algorithm 12 is put together from separate lists, because TYPE decides what its band
// elements mean. These two rows come first for either type, so TYPE can be read before the type is
// known.
constexpr SElem kAlgo12Half[] = {
    /* 0 */ {"TYPE", kGeqHalfType},
    /* 1 */ {"ATT", kAtt},
};

// The 31 bands of a half whose TYPE is 0. They fill elements 2..32; 33..41 have no parameter with
// this type. The GEQ unit types build their descriptors from the same rows, and in GEQ V1 these
// bands are elements 1..31.
constexpr SElem kAlgo12Geq[] = {
    /* 2 */ {"20Hz", kBand},
    /* 3 */ {"25Hz", kBand},
    /* 4 */ {"32Hz", kBand},
    /* 5 */ {"40Hz", kBand},
    /* 6 */ {"50Hz", kBand},
    /* 7 */ {"63Hz", kBand},
    /* 8 */ {"80Hz", kBand},
    /* 9 */ {"100Hz", kBand},
    /* 10 */ {"125Hz", kBand},
    /* 11 */ {"160Hz", kBand},
    /* 12 */ {"200Hz", kBand},
    /* 13 */ {"250Hz", kBand},
    /* 14 */ {"315Hz", kBand},
    /* 15 */ {"400Hz", kBand},
    /* 16 */ {"500Hz", kBand},
    /* 17 */ {"630Hz", kBand},
    /* 18 */ {"800Hz", kBand},
    /* 19 */ {"1.00kHz", kBand},
    /* 20 */ {"1.25kHz", kBand},
    /* 21 */ {"1.60kHz", kBand},
    /* 22 */ {"2.00kHz", kBand},
    /* 23 */ {"2.50kHz", kBand},
    /* 24 */ {"3.15kHz", kBand},
    /* 25 */ {"4.00kHz", kBand},
    /* 26 */ {"5.00kHz", kBand},
    /* 27 */ {"6.30kHz", kBand},
    /* 28 */ {"8.00kHz", kBand},
    /* 29 */ {"10.0kHz", kBand},
    /* 30 */ {"12.5kHz", kBand},
    /* 31 */ {"16.0kHz", kBand},
    /* 32 */ {"20.0kHz", kBand},
};

// Eight bands of five elements for TYPE 1: band b (from 0) begins at 2 + 5b, so the third band has
// SW at 12 and FREQ at 15. The default frequencies rise from 50 Hz to 10 kHz so that the bands do
// not start on top of one another.
constexpr SElem kAlgo12Peq[] = {
    /* 2 */ {"SW", kSwOn},
    /* 3 */ {"TYPE", kPeqType},
    /* 4 */ {"GAIN", kGain},
    /* 5 */ {"FREQ", kPeqFreq, 50},
    /* 6 */ {"Q", kPeqQ},
    /* 7 */ {"SW", kSwOn},
    /* 8 */ {"TYPE", kPeqType},
    /* 9 */ {"GAIN", kGain},
    /* 10 */ {"FREQ", kPeqFreq, 100},
    /* 11 */ {"Q", kPeqQ},
    /* 12 */ {"SW", kSwOn},
    /* 13 */ {"TYPE", kPeqType},
    /* 14 */ {"GAIN", kGain},
    /* 15 */ {"FREQ", kPeqFreq, 200},
    /* 16 */ {"Q", kPeqQ},
    /* 17 */ {"SW", kSwOn},
    /* 18 */ {"TYPE", kPeqType},
    /* 19 */ {"GAIN", kGain},
    /* 20 */ {"FREQ", kPeqFreq, 500},
    /* 21 */ {"Q", kPeqQ},
    /* 22 */ {"SW", kSwOn},
    /* 23 */ {"TYPE", kPeqType},
    /* 24 */ {"GAIN", kGain},
    /* 25 */ {"FREQ", kPeqFreq, 1000},
    /* 26 */ {"Q", kPeqQ},
    /* 27 */ {"SW", kSwOn},
    /* 28 */ {"TYPE", kPeqType},
    /* 29 */ {"GAIN", kGain},
    /* 30 */ {"FREQ", kPeqFreq, 2000},
    /* 31 */ {"Q", kPeqQ},
    /* 32 */ {"SW", kSwOn},
    /* 33 */ {"TYPE", kPeqType},
    /* 34 */ {"GAIN", kGain},
    /* 35 */ {"FREQ", kPeqFreq, 5000},
    /* 36 */ {"Q", kPeqQ},
    /* 37 */ {"SW", kSwOn},
    /* 38 */ {"TYPE", kPeqType},
    /* 39 */ {"GAIN", kGain},
    /* 40 */ {"FREQ", kPeqFreq, 10000},
    /* 41 */ {"Q", kPeqQ},
};

// The delay of a half, the same for both types, which is why it begins behind the longer PEQ list.
// Unit, time in microseconds and note are inside the half here, whereas kAlgo0 puts them behind
// both channels.
constexpr SElem kAlgo12Delay[] = {
    /* 42 */ {"SW", kSw},
    /* 43 */ {"TIME", kMs1350},
    /* 44 */ {"FB", kFb},
    /* 45 */ {"GAIN", kDampGain},
    /* 46 */ {"FREQ", kDampLo},
    /* 47 */ {"GAIN", kDampGain},
    /* 48 */ {"FREQ", kDampHi},
    /* 49 */ {"POS", kPos},
    /* 50 */ {"WET", kLevel},
    /* 51 */ {"DRY", kLevel},
    /* 52 */ {"UNIT", kUnit},
    /* 53 */ {"TIME", kUs1350},
    /* 54 */ {nullptr, kUs2},
    /* 55 */ {"NOTE", kNote},
};

constexpr SElem kAlgo13[] = {
    /* 0 */ {"SW", kSw},
    /* 1 */ {"MODE", kTapeMode},
    /* 2 */ {"REPEAT", kKnob},
    /* 3 */ {"INTENSITY", kKnob},
    /* 4 */ {"BASS", kKnob},
    /* 5 */ {"TREBLE", kKnob},
    /* 6 */ {"ECHO VOL", kKnob},
    /* 7 */ {"REV VOL", kKnob},
    /* 8 */ {"DIR VOL", kKnob},
    /* 9 */ {"PAN HS", kPan},
    /* 10 */ {"PAN HM", kPan},
    /* 11 */ {"PAN HL", kPan},
    /* 12 */ {"TAPE DST", kKnob},
    /* 13 */ {"WF RATE", kKnob},
    /* 14 */ {"WF DEPTH", kKnob},
    /* 15 */ {"REV ST", kSw},
};

// PRE DELAY, REV TIME, OUTPUT and the EQ rows occur twice: 2 and 20, 3 and 21, 6..14 and 24..32.
// The two REV TIME rows differ in kind, since the second also allows the negative entries of the
// time table. The range that GetFxAlgoRange gives uses the same table positions as element 3.
constexpr SElem kAlgo14[] = {
    /* 0 */ {"MIX BAL", kKnob},
    /* 1 */ {"MODE", kHalvernMode},
    /* 2 */ {"PRE DELAY", kVPreDly},
    /* 3 */ {"REV TIME", kRevTime14},
    /* 4 */ {"HF DAMP", kKnobHundredth},
    /* 5 */ {"REV SEL", kRevSel},
    /* 6 */ {"OUTPUT", kOutLevel},
    /* 7 */ {"Hi Q", kVQ},
    /* 8 */ {"Hi FREQ", kVFreqHi},
    /* 9 */ {"Hi GAIN", kGain},
    /* 10 */ {"Mid Q", kVQ},
    /* 11 */ {"Mid FREQ", kVFreqMid},
    /* 12 */ {"Mid GAIN", kGain},
    /* 13 */ {"Low FREQ", kVFreqLo},
    /* 14 */ {"Low GAIN", kGain},
    /* 15 */ {"REV DENS", kKnob},
    /* 16 */ {"ATK GAIN", kKnob},
    /* 17 */ {"ATK TIME", kKnob},
    /* 18 */ {"ATK DENS", kKnob},
    /* 19 */ {"ATK LEV", kKnob},
    /* 20 */ {"PRE DELAY", kVPreDly},
    /* 21 */ {"REV TIME", kRevTimeGate},
    /* 22 */ {"GATE TIME", kKnob},
    /* 23 */ {"---", kKnob},
    /* 24 */ {"OUTPUT", kOutLevel},
    /* 25 */ {"Hi Q", kVQ},
    /* 26 */ {"Hi FREQ", kVFreqHi},
    /* 27 */ {"Hi GAIN", kGain},
    /* 28 */ {"Mid Q", kVQ},
    /* 29 */ {"Mid FREQ", kVFreqMid},
    /* 30 */ {"Mid GAIN", kGain},
    /* 31 */ {"Low FREQ", kVFreqLo},
    /* 32 */ {"Low GAIN", kGain},
};

// MOD LINK and CH-B MOD are single; the rest are two equal sets, 2..17 and 18..33, with partners
// 16 apart. The time exists in microseconds alone, without the millisecond element the other
// delays have.
constexpr SElem kAlgo15[] = {
    /* 0 */ {"MOD LINK", kSw},
    /* 1 */ {"CH-B MOD", kNormInv},
    /* 2 */ {"FLT SW", kSw},
    /* 3 */ {"TIMEx2", kSw},
    /* 4 */ {"DLY PHS", kNormInv},
    /* 5 */ {"MOD SW", kSw},
    /* 6 */ {"FB PHS", kNormInv},
    /* 7 */ {"TIME", kUs4800},
    /* 8 */ {nullptr, kUs2},
    /* 9 */ {"FB", kKnob},
    /* 10 */ {"OUTPUT", kOutLevel},
    /* 11 */ {"MOD RATE", kKnob},
    /* 12 */ {"MOD DEPH", kKnob},
    /* 13 */ {"DLY EXP", kDlyExp},
    /* 14 */ {"EFF", kSwOn},
    /* 15 */ {"DIR", kSwOn},
    /* 16 */ {"SYNC", kSw},
    /* 17 */ {"NOTE", kNote},
    /* 18 */ {"FLT SW", kSw},
    /* 19 */ {"TIMEx2", kSw},
    /* 20 */ {"DLY PHS", kNormInv},
    /* 21 */ {"MOD SW", kSw},
    /* 22 */ {"FB PHS", kNormInv},
    /* 23 */ {"TIME", kUs4800},
    /* 24 */ {nullptr, kUs2},
    /* 25 */ {"FB", kKnob},
    /* 26 */ {"OUTPUT", kOutLevel},
    /* 27 */ {"MOD RATE", kKnob},
    /* 28 */ {"MOD DEPH", kKnob},
    /* 29 */ {"DLY EXP", kDlyExp},
    /* 30 */ {"EFF", kSwOn},
    /* 31 */ {"DIR", kSwOn},
    /* 32 */ {"SYNC", kSw},
    /* 33 */ {"NOTE", kNote},
};

constexpr SElem kAlgo16[] = {
    /* 0 */ {"IN MODE", kMonoStereo},
    /* 1 */ {"DIMENSION MODE", kDimension},
    /* 2 */ {"EFF", kSwOn},
    /* 3 */ {"DIR", kSwOn},
    /* 4 */ {"LEVEL", kOutLevel},
};

// After the two single elements come two equal sets, 2..11 and 12..21, with partners 10 apart.
constexpr SElem kAlgo17[] = {
    /* 0 */ {"MOD LINK", kSw},
    /* 1 */ {"CH-B MOD", kNormInv},
    /* 2 */ {"LFO1 DEPTH", kKnobTenth},
    /* 3 */ {"LFO1 RATE", kKnob},
    /* 4 */ {"LFO2 DEPTH", kKnobTenth},
    /* 5 */ {"LFO2 RATE", kKnob},
    /* 6 */ {"CENTER FREQ", kKnob},
    /* 7 */ {"RESONANCE", kKnobTenth},
    /* 8 */ {"MODE", kStage},
    /* 9 */ {"EFF", kSwOn},
    /* 10 */ {"DIR", kSwOn},
    /* 11 */ {"LEVEL", kOutLevel},
    /* 12 */ {"LFO1 DEPTH", kKnobTenth},
    /* 13 */ {"LFO1 RATE", kKnob},
    /* 14 */ {"LFO2 DEPTH", kKnobTenth},
    /* 15 */ {"LFO2 RATE", kKnob},
    /* 16 */ {"CENTER FREQ", kKnob},
    /* 17 */ {"RESONANCE", kKnobTenth},
    /* 18 */ {"MODE", kStage},
    /* 19 */ {"EFF", kSwOn},
    /* 20 */ {"DIR", kSwOn},
    /* 21 */ {"LEVEL", kOutLevel},
};

// One set of controls for both channels, with a phase switch for each at 6 and 7.
constexpr SElem kAlgo18[] = {
    /* 0 */ {"FEEDBACK", kKnobTenth},
    /* 1 */ {"MANUAL", kKnobTenth},
    /* 2 */ {"RATE", kKnobTenth},
    /* 3 */ {"DEPTH", kKnobTenth},
    /* 4 */ {"MODE", kSweepMode},
    /* 5 */ {"CH-B MOD", kNormInv},
    /* 6 */ {"CH-A PHASE", kNormInv},
    /* 7 */ {"CH-B PHASE", kNormInv},
    /* 8 */ {"EFF", kSwOn},
    /* 9 */ {"DIR", kSwOn},
    /* 10 */ {"LEVEL", kSweepLevel},
};

// ---------------------------------------------------------------------------
// Descriptors built from the element lists.

template <std::size_t N>
constexpr std::array<SFxPrmDesc, N> Build(const SElem (&rows)[N], int count)
{
    // One descriptor per row, at the same index, all computed at compile time. This lets the
    // checks below run in the build, and no initialisation order has to be respected at run time.
    std::array<SFxPrmDesc, N> d{};
    for (std::size_t i = 0; i < N; ++i) {
        const SKind& k = kKinds[rows[i].kind];
        // The marker is compared here once, so finished descriptors hold a real default: {"TIME",
        // kMs1350} gets 200 and {"TIME", kMs1350, 400} gets 400.
        const int32_t def = rows[i].def == kKindDefault ? k.def : rows[i].def;
        // count is the number of elements of the whole parameter and not of this list. For
        // algorithm 12 each partial list, such as the two rows of the head, gets 112.
        d[i] = SFxPrmDesc{{k.min, k.max, def, k.type, static_cast<int16_t>(count)}, k.unit, rows[i].name, k.format,
                          k.values};
    }
    return d;
}

// Every default lies in its range, every table format has a table of the
// right sort, and every table reaches the range's maximum (tables are
// indexed by the value).
template <std::size_t N>
constexpr bool Valid(const std::array<SFxPrmDesc, N>& descs)
{
    for (const SFxPrmDesc& d : descs) {
        // The second element of a time has neither a name nor a range, so the tests below do not
        // apply to it.
        if (d.mType == kPrmNone)
            continue;
        if (d.mMin > d.mMax || d.mDefault < d.mMin || d.mDefault > d.mMax || !d.mName)
            return false;
        const int show = FxFormatShow(d.mFormat);
        // These two forms show the value itself, so a table would be ignored by the display and
        // points to a mistake in the kind.
        if (show == kFxShowNumber || show == kFxShowPan) {
            if (d.mValues)
                return false;
            continue;
        }
        // The value itself is the index, so a table needs at least max + 1 entries and no value
        // may be negative. kEqFreq with its maximum of 140 needs 141 entries and finds 149.
        if (!d.mValues || d.mMin < 0 || d.mValues->mCount <= d.mMax)
            return false;
        const bool names = show == kFxShowNames;
        // Exactly one of the two pointers must be set, and it must be the one the display form
        // reads: names without numbers for kFxShowNames, numbers without names for the other
        // forms.
        if (names != (d.mValues->mNames != nullptr) || names == (d.mValues->mNumbers != nullptr))
            return false;
    }
    return true;
}

// Takes the length from the list itself, so for a complete algorithm the count in its descriptors
// cannot differ from the number of rows.
template <std::size_t N>
constexpr int CountOf(const SElem (&)[N]) { return static_cast<int>(N); }

// Algorithm 12 is missing from this series because its descriptors depend on the type of the half;
// it is built in parts below.
constexpr auto kDesc0 = Build(kAlgo0, CountOf(kAlgo0));
constexpr auto kDesc1 = Build(kAlgo1, CountOf(kAlgo1));
constexpr auto kDesc2 = Build(kAlgo2, CountOf(kAlgo2));
constexpr auto kDesc3 = Build(kAlgo3, CountOf(kAlgo3));
constexpr auto kDesc4 = Build(kAlgo4, CountOf(kAlgo4));
constexpr auto kDesc5 = Build(kAlgo5, CountOf(kAlgo5));
constexpr auto kDesc6 = Build(kAlgo6, CountOf(kAlgo6));
constexpr auto kDesc7 = Build(kAlgo7, CountOf(kAlgo7));
constexpr auto kDesc8 = Build(kAlgo8, CountOf(kAlgo8));
constexpr auto kDesc9 = Build(kAlgo9, CountOf(kAlgo9));
constexpr auto kDesc10 = Build(kAlgo10, CountOf(kAlgo10));
constexpr auto kDesc11 = Build(kAlgo11, CountOf(kAlgo11));
constexpr auto kDesc13 = Build(kAlgo13, CountOf(kAlgo13));
constexpr auto kDesc14 = Build(kAlgo14, CountOf(kAlgo14));
constexpr auto kDesc15 = Build(kAlgo15, CountOf(kAlgo15));
constexpr auto kDesc16 = Build(kAlgo16, CountOf(kAlgo16));
constexpr auto kDesc17 = Build(kAlgo17, CountOf(kAlgo17));
constexpr auto kDesc18 = Build(kAlgo18, CountOf(kAlgo18));

// Algorithm 12: two halves of 56 elements.
constexpr int kAlgo12Count = 2 * kFxAlgoHalfSize;
constexpr int kHalfHead = 2;       // TYPE, ATT
// The first element behind the longer PEQ list: 2 + 40. ListsMatchCounts ties it to the list
// lengths.
constexpr int kHalfDelayFirst = 42;
// Each part is given the 112 elements of both halves. Elements 0..55 and 56..111 share these
// descriptors, since GetFxAlgoPrmDesc reduces the element number to one half.
constexpr auto kDesc12Half = Build(kAlgo12Half, kAlgo12Count);
constexpr auto kDesc12Geq = Build(kAlgo12Geq, kAlgo12Count);
constexpr auto kDesc12Peq = Build(kAlgo12Peq, kAlgo12Count);
constexpr auto kDesc12Delay = Build(kAlgo12Delay, kAlgo12Count);

// GEQ unit types: 0 "GEQ V1" (ATT and 31 bands), 12 "GEQ" (one half's
// TYPE, ATT and bands).
constexpr int kGeqV1Count = 32, kGeq12Count = 42;
// This type has no TYPE element, so kAlgo12Half cannot be used and ATT stands alone at element 0.
constexpr SElem kGeqV1Head[] = {{"ATT", kAtt}};
constexpr auto kGeqV1HeadDesc = Build(kGeqV1Head, kGeqV1Count);
// The same rows as kDesc12Geq, built again because the element count stored in each descriptor is
// 32 here instead of 112.
constexpr auto kGeqV1Bands = Build(kAlgo12Geq, kGeqV1Count);
// A GEQ unit of this type is one half without the delay, hence 42 elements: the 56 of the half
// less the 14 of kAlgo12Delay.
constexpr auto kGeq12Half = Build(kAlgo12Half, kGeq12Count);
constexpr auto kGeq12Geq = Build(kAlgo12Geq, kGeq12Count);
constexpr auto kGeq12Peq = Build(kAlgo12Peq, kGeq12Count);

static_assert(Valid(kDesc0) && Valid(kDesc1) && Valid(kDesc2) && Valid(kDesc3) && Valid(kDesc4) && Valid(kDesc5));
static_assert(Valid(kDesc6) && Valid(kDesc7) && Valid(kDesc8) && Valid(kDesc9) && Valid(kDesc10) && Valid(kDesc11));
// The lists of GEQ type 12 are built from the same rows with another count, which Valid does not
// look at, so these checks cover them too.
static_assert(Valid(kDesc12Half) && Valid(kDesc12Geq) && Valid(kDesc12Peq) && Valid(kDesc12Delay));
static_assert(Valid(kDesc13) && Valid(kDesc14) && Valid(kDesc15) && Valid(kDesc16) && Valid(kDesc17) && Valid(kDesc18));
static_assert(Valid(kGeqV1HeadDesc) && Valid(kGeqV1Bands));

// One row per algorithm, found by index. The functions below answer from these fields, and
// algorithm 12 is the one that needs more than its row.
struct SAlgo {
    // Repeats the row's index, so that RowsInOrder can compare the two.
    FxAlgo algo;
    const char* name;
    // The limit for element numbers in GetFxAlgoPrmDesc. desc is a bare pointer without a length,
    // so a count larger than the list would read beyond its end; ListsMatchCounts rules that out.
    int count;
    int kind;
    int cost;
    bool selectable;         // false: a unit runs it only as a project or the console delivers it
    const SFxPrmDesc* desc;  // null for kFxAlgoGeq (chosen by half type)
};

// With the size given, a forgotten row would not fail by itself but leave a zeroed one at the end.
// Its algo would be 0 there, and RowsInOrder would then stop the build.
constexpr SAlgo kAlgos[kFxAlgoCount] = {
    {kFxAlgoDualGeqV1, "Dual GEQ V1", 92, 3, 0, true, kDesc0.data()},
    {kFxAlgoStReverb, "St.REVERB", 33, 1, 44, true, kDesc1.data()},
    {kFxAlgoReverbGate, "REVERB+GATE", 38, 0, 28, true, kDesc2.data()},
    {kFxAlgoDelayX2, "DELAY x2", 26, 2, 5, true, kDesc3.data()},
    {kFxAlgoLongDelay, "LONG DELAY", 20, 0, 6, true, kDesc4.data()},
    {kFxAlgoMultiTapDelay, "M.TAP DELAY", 84, 0, 21, true, kDesc5.data()},
    {kFxAlgoCrossModDelay, "X.MOD DELAY", 22, 1, 7, true, kDesc6.data()},
    {kFxAlgoStChorus, "St.CHORUS", 7, 1, 7, true, kDesc7.data()},
    {kFxAlgoStFlanger, "St.FLANGER", 9, 1, 7, true, kDesc8.data()},
    {kFxAlgoStPhaser, "St.PHASER", 10, 1, 0, true, kDesc9.data()},
    {kFxAlgoPitchShifterX2, "P.SHIFTER x2", 10, 2, 11, true, kDesc10.data()},
    {kFxAlgoChStripX2, "CH STRIP x2", 110, 2, 5, true, kDesc11.data()},
    {kFxAlgoGeq, "GEQ", 112, 3, 0, true, nullptr},
    {kFxAlgoTapella, "Tapella", 16, 0, 52, false, kDesc13.data()},
    {kFxAlgoHalvern, "Halvern", 33, 0, 52, false, kDesc14.data()},
    {kFxAlgoDextalX2, "Dextal x2", 34, 2, 52, false, kDesc15.data()},
    {kFxAlgoDimmo, "Dimmo", 5, 1, 7, true, kDesc16.data()},
    {kFxAlgoVeltroX2, "Veltro x2", 22, 2, 0, true, kDesc17.data()},
    {kFxAlgoSweepo, "Sweepo", 11, 1, 7, true, kDesc18.data()},
};

constexpr bool RowsInOrder()
{
    // Algo finds a row by its index, so a swapped pair would give one algorithm the name, cost and
    // parameters of another.
    for (int a = 0; a < kFxAlgoCount; ++a)
        if (kAlgos[a].algo != a) return false;
    return true;
}
static_assert(RowsInOrder());

// Every list has as many rows as its algorithm has parameters.
constexpr bool ListsMatchCounts()
{
    // In the order of the algorithm numbers. Algorithm 12 has no single list and enters its
    // computed total of 112.
    const std::size_t sizes[kFxAlgoCount] = {
        kDesc0.size(), kDesc1.size(), kDesc2.size(), kDesc3.size(), kDesc4.size(), kDesc5.size(),
        kDesc6.size(), kDesc7.size(), kDesc8.size(), kDesc9.size(), kDesc10.size(), kDesc11.size(),
        static_cast<std::size_t>(kAlgo12Count), kDesc13.size(), kDesc14.size(), kDesc15.size(),
        kDesc16.size(), kDesc17.size(), kDesc18.size(),
    };
    for (int a = 0; a < kFxAlgoCount; ++a)
        if (sizes[a] != static_cast<std::size_t>(kAlgos[a].count))
            return false;
    // The parts of a half must join without gaps where they meet: 2 + 31 bands = 33, 2 + 40 PEQ
    // elements = 42 and 42 + 14 delay elements = 56. HalfDesc and GetFxAlgoPrmDesc depend on these
    // borders.
    return kDesc12Half.size() == kHalfHead && kHalfHead + kDesc12Geq.size() == 33 &&
           kHalfHead + kDesc12Peq.size() == kHalfDelayFirst &&
           kHalfDelayFirst + kDesc12Delay.size() == static_cast<std::size_t>(kFxAlgoHalfSize);
}
static_assert(ListsMatchCounts());

// One half of algorithm 12 (or GEQ type 12): element e of the half.
template <class Head, class Geq, class Peq>
const SFxPrmDesc* HalfDesc(int e, int halfType, const Head& head, const Geq& geq, const Peq& peq)
{
    // TYPE and ATT are answered before halfType is looked at, so they are found even when halfType
    // is neither 0 nor 1.
    if (e < kHalfHead)
        return &head[static_cast<std::size_t>(e)];
    const int band = e - kHalfHead;
    // The lists differ in length: at element 35 (band 33) a PEQ half has a frequency, while a GEQ
    // half, with 31 bands, falls through to null.
    if (halfType == 0 && band < static_cast<int>(geq.size()))
        return &geq[static_cast<std::size_t>(band)];
    if (halfType == 1 && band < static_cast<int>(peq.size()))
        return &peq[static_cast<std::size_t>(band)];
    // Reached for elements behind the GEQ bands and for an unknown half type; callers have to
    // expect null for an element number that is within the count.
    return nullptr;
}

// The one place where an algorithm number is checked. kFxAlgoNone (-1) and numbers from
// kFxAlgoCount on give null, which each caller turns into its own neutral answer.
const SAlgo* Algo(int a)
{
    return a >= 0 && a < kFxAlgoCount ? &kAlgos[a] : nullptr;
}

// Value v of a descriptor's table, null when there is none or v lies
// outside 0..max or the table.
const SFxValueTable* TableAt(const SFxPrmDesc* d, int v)
{
    // The parameter's maximum is tested as well as the table length because shared tables are
    // often longer than a range: kErLev stops at 100 in a table of 128, so 101 is refused. The
    // minimum is not tested, so values below it are still looked up.
    if (!d || !d->mValues || v < 0 || v > d->mMax || v >= d->mValues->mCount)
        return nullptr;
    return d->mValues;
}

}  // namespace

const char* GetFxPrmText(const SFxPrmDesc* desc, int v)
{
    const SFxValueTable* t = TableAt(desc, v);
    // A number table leads to "---" as well, so the result is never null for a value within the
    // list and can be printed directly.
    return t && t->mNames ? t->mNames[v] : "---";
}

bool GetFxPrmTableNumber(const SFxPrmDesc* desc, int v, int* number)
{
    const SFxValueTable* t = TableAt(desc, v);
    // On failure *number is left untouched, so the caller has to test the answer before using it.
    if (!t || !t->mNumbers)
        return false;
    *number = t->mNumbers[v];
    return true;
}

const SFxValueTable& GetFxPreferredTable() { return kPreferredTable; }
const SFxValueTable& GetFxLevelTable() { return kLevelTable; }
const SFxValueTable& GetFxRevTimeTable() { return kRevTimeTable; }
const SFxValueTable& GetFxVintageFreqTable() { return kVintageFreqTable; }
const SFxValueTable& GetFxVintageLowFreqTable() { return kVintageLowFreqTable; }

const char* GetFxAlgoName(int algo)
{
    const SAlgo* a = Algo(algo);
    return a ? a->name : nullptr;
}

int GetFxAlgoPrmCount(int algo)
{
    const SAlgo* a = Algo(algo);
    return a ? a->count : 0;
}

int GetFxAlgoCost(int algo)
{
    const SAlgo* a = Algo(algo);
    return a ? a->cost : 0;
}

int GetFxAlgoKind(int algo)
{
    const SAlgo* a = Algo(algo);
    // 0 is also the kind of the summed algorithms, so this answer alone does not tell whether the
    // number exists.
    return a ? a->kind : 0;
}

bool IsFxAlgoSelectable(int algo)
{
    const SAlgo* a = Algo(algo);
    // Numbers without a row count as selectable. That includes kFxAlgoNone, so choosing no
    // algorithm is allowed; a caller that needs an existing algorithm has to check that
    // separately.
    return !a || a->selectable;
}

const SFxPrmDesc* GetFxAlgoPrmDesc(int algo, int element, int halfType)
{
    const SAlgo* a = Algo(algo);
    // The element is checked against the count before either path below, so the plain index into
    // desc and the reduction to one half both work on a valid number.
    if (!a || element < 0 || element >= a->count)
        return nullptr;
    if (a->desc)
        return &a->desc[element];
    // Algorithm 12.
    const int e = element % kFxAlgoHalfSize;
    // The delay does not depend on the half type, so it is answered first. Element 100 is 44 in
    // the second half and gives row 2 of the delay list, "FB"; element 58 is 2 and goes on to
    // HalfDesc, where halfType 1 gives "SW" and 0 gives "20Hz".
    if (e >= kHalfDelayFirst)
        return &kDesc12Delay[static_cast<std::size_t>(e - kHalfDelayFirst)];
    return HalfDesc(e, halfType, kDesc12Half, kDesc12Geq, kDesc12Peq);
}

int GetGeqTypePrmCount(int type)
{
    switch (type) {
    case kGeqTypeV1: return kGeqV1Count;
    case kGeqTypeGeq: return kGeq12Count;
    // The 0 makes GetGeqBandDesc refuse each element of an unknown type, so that function needs no
    // type check of its own.
    default: return 0;
    }
}

const char* GetGeqTypeName(int type)
{
    switch (type) {
    case kGeqTypeV1: return "GEQ V1";
    case kGeqTypeGeq: return "GEQ";
    default: return nullptr;
    }
}

const SPrmDesc* GetGeqBandDesc(int type, int element, int halfType)
{
    if (element < 0 || element >= GetGeqTypePrmCount(type))
        return nullptr;
    // ATT has a list of its own, so the bands are shifted by one: element 5 is band 4, "50Hz".
    // halfType is not used for this type.
    if (type == kGeqTypeV1)
        return element == 0 ? &kGeqV1HeadDesc[0] : &kGeqV1Bands[static_cast<std::size_t>(element - 1)];
    // Element numbers go up to 41 for both half types, but with halfType 0 the elements 33..41
    // give null.
    return HalfDesc(element, halfType, kGeq12Half, kGeq12Geq, kGeq12Peq);
}

namespace {

// Built once at compile time, so GetFxAlgoRange can hand out pointers that stay valid. It stands
// down here because it takes the element count from kAlgos.
constexpr auto kRevTimeRanges = [] {
    std::array<SPrmDesc, kRevSelCount> r{};
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = SPrmDesc{kRevSels[i].min, kRevSels[i].max, kRevSels[i].min, kPrmS16,
                        static_cast<int16_t>(kAlgos[kFxAlgoHalvern].count)};
    return r;
}();

}  // namespace

const SPrmDesc* GetFxAlgoRange(int revSel)
{
    // Both limits are tested because the value comes from outside as a plain int; null tells the
    // caller that there is no narrower range.
    if (revSel < 0 || revSel >= kRevSelCount)
        return nullptr;
    return &kRevTimeRanges[static_cast<std::size_t>(revSel)];
}

const char* GetFxRevSelName(int revSel)
{
    return revSel >= 0 && revSel < kRevSelCount ? kRevSels[revSel].name : nullptr;
}
