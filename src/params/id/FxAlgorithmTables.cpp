// The effect algorithm and GEQ type tables.
//
// Each algorithm lists its parameters (the elements of effect parameter 2)
// by display name and kind; the kind table below fixes range, default,
// storage, unit and display of every kind in one place.  Counts, costs,
// signal layouts, the delay-time rows and the reverb-time ranges are the
// console's; the other ranges are chosen as a console user reads the
// display name (gains in 0.1 dB, frequencies in Hz, Q in 0.01, levels and
// WET/DRY in percent).
#include <array>
#include <cstddef>

#include "params/id/FxAlgorithm.h"

namespace {

// ---------------------------------------------------------------------------
// Value tables.

constexpr const char* kOffOnNames[] = {"OFF", "ON"};
// A name's position is the stored parameter value, here and in the lists below, so reordering or
// inserting a name changes what a saved number means. List() takes the upper limit from the list
// length, so appending a name widens the range by itself.
constexpr const char* kUnitNames[] = {"MSEC", "NOTE", "METER", "FEET", "24FPS", "25FPS", "29FPS", "30FPS"};
// The notes rise in length rather than by family, so stepping the value up lengthens the time:
// 1/16T is 1/24 of a whole note and 1/32. is 3/64, hence their order. Position 12, the default of
// kNote, is "1/4".
constexpr const char* kNoteNames[] = {
    "1/64T", "1/64", "1/32T", "1/32", "1/16T", "1/32.", "1/16", "1/8T", "1/16.", "1/8", "1/4T",
    "1/8.", "1/4", "1/2T", "1/4.", "1/2", "1/1T", "1/2.", "1/1", "1/1.", "2/1",
};
constexpr const char* kPrePostNames[] = {"PRE", "POST"};
constexpr const char* kEqTypeNames[] = {"PEAK", "LSV", "HSV", "LPF1", "HPF1"};
// These positions are the halfType values that HalfDesc tests: 0 picks the 31 graphic bands, 1 the
// parametric bands.
constexpr const char* kGeqTypeNames[] = {"GEQ", "PEQ"};
constexpr const char* kRevTypeNames[] = {"HALL", "ROOM", "STAGE", "PLATE"};
constexpr const char* kWaveNames[] = {"SINE", "TRI"};
constexpr const char* kGateModeNames[] = {"GATE", "DUCK"};
// Position 5, the default of kRatio, is "2.0:1"; a ratio inserted before it would shift that
// default.
constexpr const char* kRatioNames[] = {
    "1.0:1", "1.1:1", "1.3:1", "1.5:1", "1.7:1", "2.0:1", "2.5:1",
    "3.0:1", "3.5:1", "4.0:1", "5.0:1", "6.0:1", "8.0:1", "10:1",
};
constexpr const char* kPhaseNames[] = {"NORM", "INV"};
constexpr const char* kMonoStereoNames[] = {"MONO", "STEREO"};
constexpr const char* kFilterModeNames[] = {"LPF", "BPF", "HPF"};

// Reverb selections of algorithm 14 and the range of "REV TIME" each allows.
struct SRevSel {
    // The limits are "REV TIME" steps, not times; kRevTimeTenths turns a step into tenths of a
    // second. R7.0 ends at step 68, which is 70 tenths or 7.0 s.
    const char* name;
    int min;
    int max;
};
// The row number is the value of "REV SEL" and the argument of GetFxAlgoRange and GetFxRevSelName.
// Each max is also a point of kRevTimePoints, so the longest time of a selection is an exact table
// entry and not an interpolated one.
constexpr SRevSel kRevSels[] = {
    {"R0.3", 9, 13}, {"R1.0", 9, 18}, {"R7.0", 9, 68}, {"R15", 9, 128}, {"R22", 10, 148},
    {"R26", 11, 168}, {"R32", 12, 188}, {"R37", 13, 197}, {"H15", 9, 128}, {"H22", 10, 148},
    {"H26", 11, 168}, {"H32", 12, 188}, {"H37", 13, 197}, {"P-B", 13, 197}, {"P-A", 13, 197},
};
// Sizes the name array, the value table and the range array, and bounds the lookups at the end, so
// a new row in kRevSels reaches them all.
constexpr int kRevSelCount = static_cast<int>(std::size(kRevSels));
// SFxValueTable wants a plain array of name pointers, so the names are copied out of kRevSels at
// compile time instead of being typed a second time. The array needs static storage because
// kRevSelTable keeps its address.
constexpr auto kRevSelNames = [] {
    std::array<const char*, kRevSelCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kRevSels[i].name;
    return names;
}();

// "REV TIME" steps 9..197 in 0.1 s, rising between these points so that
// the longer selections end near the times their names give (R1.0 at
// 1.0 s, R7.0 at 7.0 s, R15 at 15.0 s, ...).
constexpr int kRevTimeMin = 9, kRevTimeMax = 197;
// One corner of the curve from step to time; kRevTimeTenths joins neighbouring corners with
// straight lines.
struct SRevTimePoint { int step; int tenths; };
// The steps must rise strictly, since their difference is a divisor, and must start at kRevTimeMin
// and end at kRevTimeMax, or entries would stay zero or be written outside the array. The tenths
// must not fall, because the rounding below assumes a rise.
constexpr SRevTimePoint kRevTimePoints[] = {
    {9, 1}, {13, 5}, {18, 10}, {68, 70}, {128, 150}, {148, 220}, {168, 260}, {188, 320}, {197, 370},
};
// Holds one entry per step, 197 - 9 + 1 = 189 in all, with entry 0 belonging to step 9. Being
// computed at compile time, an index outside the array is a build error.
constexpr auto kRevTimeTenths = [] {
    std::array<int32_t, kRevTimeMax - kRevTimeMin + 1> t{};
    // Each pass fills the stretch between two neighbouring points, so the loop stops one point
    // before the last.
    for (std::size_t p = 0; p + 1 < std::size(kRevTimePoints); ++p) {
        const SRevTimePoint a = kRevTimePoints[p], b = kRevTimePoints[p + 1];
        // Both ends are included, so an inner point is written twice, with the same value each
        // time. Adding half the divisor rounds to nearest: step 38 lies between {18, 10} and {68,
        // 70}, giving 10 + (60 * 20 + 25) / 50 = 10 + 24 = 34, or 3.4 s.
        for (int s = a.step; s <= b.step; ++s)
            t[static_cast<std::size_t>(s - kRevTimeMin)] =
                a.tenths + ((b.tenths - a.tenths) * (s - a.step) + (b.step - a.step) / 2) / (b.step - a.step);
    }
    return t;
}();

// Wraps a name list as a value table. The count is deduced from the array itself, so it can't
// drift from the names; the numeric column stays null because these values show as text.
template <std::size_t N>
constexpr SFxValueTable Names(const char* const (&names)[N])
{
    return SFxValueTable{static_cast<int>(N), names, nullptr};
}

// The value tables are separate named constants because List() stores their addresses in kKinds,
// and from there the pointers go on into every descriptor built from such a kind.
constexpr SFxValueTable kOffOn = Names(kOffOnNames);
constexpr SFxValueTable kUnits = Names(kUnitNames);
constexpr SFxValueTable kNotes = Names(kNoteNames);
constexpr SFxValueTable kPrePost = Names(kPrePostNames);
constexpr SFxValueTable kEqTypes = Names(kEqTypeNames);
constexpr SFxValueTable kGeqTypes = Names(kGeqTypeNames);
constexpr SFxValueTable kRevTypes = Names(kRevTypeNames);
constexpr SFxValueTable kWaves = Names(kWaveNames);
constexpr SFxValueTable kGateModes = Names(kGateModeNames);
constexpr SFxValueTable kRatios = Names(kRatioNames);
constexpr SFxValueTable kPhases = Names(kPhaseNames);
constexpr SFxValueTable kMonoStereoTable = Names(kMonoStereoNames);
constexpr SFxValueTable kFilterModes = Names(kFilterModeNames);
// Built by hand because Names() takes a plain array and kRevSelNames is a std::array.
constexpr SFxValueTable kRevSelTable{kRevSelCount, kRevSelNames.data(), nullptr};
// The one table with numbers in place of names. Its entries count from step 9, so a step s is
// found at s - 9.
constexpr SFxValueTable kRevTimes{static_cast<int>(kRevTimeTenths.size()), nullptr, kRevTimeTenths.data()};

// ---------------------------------------------------------------------------
// Parameter kinds: the one table of ranges, defaults and display formats.

enum K : uint8_t {
    // The values index kKinds and are named in the element lists. A new kind goes before
    // kKindCount and needs its own line in kKinds; without one it would keep an all-zero range and
    // still compile. Kinds that share a range but differ in default, such as kFreqB1 to kFreqB4,
    // are kept apart because the default belongs to the kind.
    kSw, kAtt, kBand, kGain, kFreq, kFreqLo, kFreqHi, kFreqB1, kFreqB2, kFreqB3, kFreqB4, kQ,
    kEqType, kGeqType, kPos, kWet, kDry, kLevel, kHalf, kZeroPct, kFbLevel, kFb, kUnit, kNote,
    kDly1350, kDly1350b, kDly2700, kDly1000, kUs1350, kUs1350b, kUs2700, kUs1000, kUs4800, kUs2,
    kRevType, kRevSize, kRevTime, kPreDly, kErLev, kDiffus, kDensity,
    kGateMode, kThre, kCompThre, kRange, kAtk, kRel, kHold, kRatio, kKnee, kMakeup, kDeEssSel,
    kWave, kRate, kDepth, kPhase, kModDly, kStages, kPitchMode, kCoarse, kFine,
    kKnob, kPan, kOutLevel, kRevTime14, kRevSel, kVPreDly, kHalvernMode, kTapeMode, kPhaseSw,
    kDlyExp, kMonoStereo, kDimension, kFilterMode, kSweepMode,
    kKindCount
};

// What a kind gives to a descriptor; the name comes from the element row instead. The limits and
// the default are raw stored values and format scales them for display, so -420 with kTenth reads
// -42.0. values is null unless the display goes through a table. The helpers below fill the fields
// by position, so their order matters.
struct SKind {
    int32_t min, max, def;
    int16_t type;
    const char* unit;
    int32_t format;
    const SFxValueTable* values;
};

// The first argument is a power of ten applied to the stored number and the second says how to
// show it: 71 in kHundredth reads 0.71, and 200000 microseconds in kMilli read 200 ms.
constexpr int32_t kNum = FxFormat(0, kFxShowNumber);
constexpr int32_t kTenth = FxFormat(-1, kFxShowNumber);
constexpr int32_t kHundredth = FxFormat(-2, kFxShowNumber);
constexpr int32_t kMilli = FxFormat(-3, kFxShowNumber);
// Shows the name found in the kind's value table, so a kind with this format needs a table with
// names.
constexpr int32_t kList = FxFormat(0, kFxShowNames);

constexpr SKind Plain(int min, int max, int def, const char* unit = nullptr, int32_t format = kNum)
{
    // The value takes one 16-bit element, so limits must fit that; the largest used here is 20000.
    return SKind{min, max, def, kPrmS16, unit, format, nullptr};
}
constexpr SKind List(int def, const SFxValueTable& values)
{
    // The range runs from 0 to the last position of the table: kRatio has 14 names and so gets 0
    // to 13. The address of the table is stored, so the argument must be a constant with static
    // storage.
    return SKind{0, values.mCount - 1, def, kPrmS16, nullptr, kList, &values};
}
// A time in microseconds over two elements, shown in ms.
constexpr SKind Micros(int max, int def)
{
    // A limit such as 1350000 is too large for one 16-bit element, hence the split type. In the
    // element lists a row of such a kind must be followed by a kUs2 row for the second half.
    return SKind{0, max, def, kPrmSplit16, "ms", kMilli, nullptr};
}

// Filled by enumerator, so the order of the lines has no effect and an entry can't slip onto its
// neighbour. Changing a line changes every algorithm that uses the kind.
constexpr std::array<SKind, kKindCount> kKinds = [] {
    std::array<SKind, kKindCount> k{};
    k[kSw] = List(0, kOffOn);
    // From -42.0 to +15.0 dB.
    k[kAtt] = Plain(-420, 150, 0, "dB", kTenth);
    k[kBand] = Plain(-150, 150, 0, "dB", kTenth);
    k[kGain] = Plain(-150, 150, 0, "dB", kTenth);
    k[kFreq] = Plain(20, 20000, 1000, "Hz");
    k[kFreqLo] = Plain(20, 20000, 100, "Hz");
    k[kFreqHi] = Plain(20, 20000, 10000, "Hz");
    // The four band kinds differ in default alone, 100, 500, 2000 and 10000 Hz, so that the bands
    // of a four-band equalizer start spread over the spectrum.
    k[kFreqB1] = Plain(20, 20000, 100, "Hz");
    k[kFreqB2] = Plain(20, 20000, 500, "Hz");
    k[kFreqB3] = Plain(20, 20000, 2000, "Hz");
    k[kFreqB4] = Plain(20, 20000, 10000, "Hz");
    // From 0.36 to 16.00, starting at 0.71.
    k[kQ] = Plain(36, 1600, 71, nullptr, kHundredth);
    k[kEqType] = List(0, kEqTypes);
    k[kGeqType] = List(0, kGeqTypes);
    k[kPos] = List(0, kPrePost);
    k[kWet] = Plain(0, 100, 100);
    // With kWet at 100 and this at 0, a delay or reverb built from the pair starts fully wet.
    k[kDry] = Plain(0, 100, 0);
    k[kLevel] = Plain(0, 100, 100);
    k[kHalf] = Plain(0, 100, 50);
    k[kZeroPct] = Plain(0, 100, 0);
    k[kFbLevel] = Plain(0, 100, 30);
    k[kFb] = Plain(-99, 99, 0);
    k[kUnit] = List(0, kUnits);
    k[kNote] = List(12, kNotes);
    // The millisecond kinds up to kDly1000 have partners in microseconds with the same limit and
    // default: 1350 and 200 here match 1350000 and 200000 in kUs1350. Change both sides together,
    // or the two forms of one delay time would disagree from the start.
    k[kDly1350] = Plain(0, 1350, 200, "ms");
    k[kDly1350b] = Plain(0, 1350, 400, "ms");
    k[kDly2700] = Plain(0, 2700, 200, "ms");
    k[kDly1000] = Plain(0, 1000, 200, "ms");
    k[kUs1350] = Micros(1350000, 200000);
    k[kUs1350b] = Micros(1350000, 400000);
    k[kUs2700] = Micros(2700000, 200000);
    k[kUs1000] = Micros(1000000, 200000);
    // The longest time, 4.8 s, starting at 250 ms. It has no millisecond partner.
    k[kUs4800] = Micros(4800000, 250000);
    // Marks the second element of a split time. It has no range, unit or type of its own, since
    // the row before it describes the whole value, but it still takes a place in the list so that
    // later element numbers hold.
    k[kUs2] = SKind{0, 0, 0, kPrmNone, nullptr, kNum, nullptr};
    k[kRevType] = List(0, kRevTypes);
    k[kRevSize] = Plain(1, 20, 10);
    // From 0.3 to 30.0 s, stored directly in tenths, unlike kRevTime14, which stores a step.
    k[kRevTime] = Plain(3, 300, 25, "s", kTenth);
    k[kPreDly] = Plain(0, 500, 20, "ms");
    k[kErLev] = Plain(0, 100, 50);
    k[kDiffus] = Plain(0, 10, 5);
    k[kDensity] = Plain(0, 100, 50);
    k[kGateMode] = List(0, kGateModes);
    k[kThre] = Plain(-800, 0, -500, "dB", kTenth);
    // A narrower range than kThre, -40.0 to 0 dB against -80.0 to 0 dB.
    k[kCompThre] = Plain(-400, 0, -80, "dB", kTenth);
    k[kRange] = Plain(-800, 0, -600, "dB", kTenth);
    k[kAtk] = Plain(0, 120, 5, "ms");
    k[kRel] = Plain(5, 5000, 200, "ms");
    k[kHold] = Plain(0, 2000, 50, "ms");
    k[kRatio] = List(5, kRatios);
    k[kKnee] = Plain(0, 9, 2);
    k[kMakeup] = Plain(0, 180, 0, "dB", kTenth);
    k[kDeEssSel] = Plain(0, 1, 0);
    k[kWave] = List(0, kWaves);
    // From 0.05 to 4.00 Hz, starting at 0.50 Hz.
    k[kRate] = Plain(5, 400, 50, "Hz", kHundredth);
    k[kDepth] = Plain(0, 100, 50);
    k[kPhase] = Plain(0, 180, 0);
    // Stored in tenths of a millisecond, so 500 is 50.0 ms, while 500 in kPreDly is 500 ms.
    k[kModDly] = Plain(0, 500, 100, "ms", kTenth);
    k[kStages] = Plain(0, 3, 0);
    k[kPitchMode] = Plain(0, 1, 0);
    k[kCoarse] = Plain(-24, 24, 0);
    k[kFine] = Plain(-50, 50, 0);
    k[kKnob] = Plain(0, 100, 50);
    // Starts at 64, the exact middle of 1 to 127.
    k[kPan] = Plain(1, 127, 64);
    k[kOutLevel] = Plain(-180, 60, 0, "dB", kTenth);
    // The stored value is a step from 9 to 197 and the time shown comes out of kRevTimes; the
    // default 38 shows as 3.4 s. This is the full span; the narrower span of one reverb selection
    // comes from GetFxAlgoRange.
    k[kRevTime14] = SKind{kRevTimeMin, kRevTimeMax, 38, kPrmS16, "s",
                          FxFormat(-1, kFxShowTableNumber), &kRevTimes};
    k[kRevSel] = List(0, kRevSelTable);
    k[kVPreDly] = Plain(0, 200, 0, "ms");
    k[kHalvernMode] = Plain(0, 1, 0);
    // Counts from 1, as kDimension does, so 0 is not a valid value here.
    k[kTapeMode] = Plain(1, 12, 1);
    k[kPhaseSw] = List(0, kPhases);
    k[kDlyExp] = Plain(100, 160, 100);
    // Starts at position 1, "STEREO".
    k[kMonoStereo] = List(1, kMonoStereoTable);
    k[kDimension] = Plain(1, 4, 1);
    k[kFilterMode] = List(0, kFilterModes);
    k[kSweepMode] = Plain(0, 2, 0);
    return k;
}();

// ---------------------------------------------------------------------------
// The parameters of each algorithm, by element.

struct SElem {
    // A row's position in its list is the element number, so a row put in the middle renumbers all
    // that follow. The numbers in the row comments are for reading and are not checked.
    const char* name;  // null: second element of a time
    K kind;
};

// Two equal sets of 42 elements, 0 to 41 and 42 to 83, so element e of the first has its twin at e
// + 42. The finer delay times come after both sets, four elements each: 84 to 87 and 88 to 91.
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
    /* 33 */ {"TIME", kDly1350},
    /* 34 */ {"FB", kFb},
    /* 35 */ {"GAIN", kGain},
    /* 36 */ {"FREQ", kFreqLo},
    /* 37 */ {"GAIN", kGain},
    /* 38 */ {"FREQ", kFreqHi},
    /* 39 */ {"POS", kPos},
    /* 40 */ {"WET", kWet},
    /* 41 */ {"DRY", kDry},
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
    /* 75 */ {"TIME", kDly1350},
    /* 76 */ {"FB", kFb},
    /* 77 */ {"GAIN", kGain},
    /* 78 */ {"FREQ", kFreqLo},
    /* 79 */ {"GAIN", kGain},
    /* 80 */ {"FREQ", kFreqHi},
    /* 81 */ {"POS", kPos},
    /* 82 */ {"WET", kWet},
    /* 83 */ {"DRY", kDry},
    /* 84 */ {"UNIT", kUnit},
    /* 85 */ {"TIME", kUs1350},
    /* 86 */ {nullptr, kUs2},
    /* 87 */ {"NOTE", kNote},
    /* 88 */ {"UNIT", kUnit},
    /* 89 */ {"TIME", kUs1350},
    /* 90 */ {nullptr, kUs2},
    /* 91 */ {"NOTE", kNote},
};

// From element 17 on there are four equalizer bands of TYPE, GAIN, FREQ and Q, so band b, counted
// from 0, starts at 17 + 4 * b; band 2 starts at 25.
constexpr SElem kAlgo1[] = {
    /* 0 */ {"TYPE", kRevType},
    /* 1 */ {"SIZE", kRevSize},
    /* 2 */ {"TIME", kRevTime},
    /* 3 */ {"Pre Dly", kPreDly},
    /* 4 */ {"ER Lev", kErLev},
    /* 5 */ {"DIFFUS", kDiffus},
    /* 6 */ {"DENSITY", kDensity},
    /* 7 */ {"GAIN", kGain},
    /* 8 */ {"FREQ", kFreqLo},
    /* 9 */ {"GAIN", kGain},
    /* 10 */ {"FREQ", kFreqHi},
    /* 11 */ {"FREQ", kFreqHi},
    /* 12 */ {"WET", kWet},
    /* 13 */ {"DRY", kDry},
    /* 14 */ {"BAL", kHalf},
    /* 15 */ {"SW", kSw},
    /* 16 */ {"ATT", kAtt},
    /* 17 */ {"TYPE", kEqType},
    /* 18 */ {"GAIN", kGain},
    /* 19 */ {"FREQ", kFreqB1},
    /* 20 */ {"Q", kQ},
    /* 21 */ {"TYPE", kEqType},
    /* 22 */ {"GAIN", kGain},
    /* 23 */ {"FREQ", kFreqB2},
    /* 24 */ {"Q", kQ},
    /* 25 */ {"TYPE", kEqType},
    /* 26 */ {"GAIN", kGain},
    /* 27 */ {"FREQ", kFreqB3},
    /* 28 */ {"Q", kQ},
    /* 29 */ {"TYPE", kEqType},
    /* 30 */ {"GAIN", kGain},
    /* 31 */ {"FREQ", kFreqB4},
    /* 32 */ {"Q", kQ},
};

// The reverb and equalizer rows match kAlgo1 without its TYPE and BAL, so they sit one element
// lower up to DRY and two lower from SW on: SIZE is 0 instead of 1, SW is 13 instead of 15. The
// gate follows from 31.
constexpr SElem kAlgo2[] = {
    /* 0 */ {"SIZE", kRevSize},
    /* 1 */ {"TIME", kRevTime},
    /* 2 */ {"Pre Dly", kPreDly},
    /* 3 */ {"ER Lev", kErLev},
    /* 4 */ {"DIFFUS", kDiffus},
    /* 5 */ {"DENSITY", kDensity},
    /* 6 */ {"GAIN", kGain},
    /* 7 */ {"FREQ", kFreqLo},
    /* 8 */ {"GAIN", kGain},
    /* 9 */ {"FREQ", kFreqHi},
    /* 10 */ {"FREQ", kFreqHi},
    /* 11 */ {"WET", kWet},
    /* 12 */ {"DRY", kDry},
    /* 13 */ {"SW", kSw},
    /* 14 */ {"ATT", kAtt},
    /* 15 */ {"TYPE", kEqType},
    /* 16 */ {"GAIN", kGain},
    /* 17 */ {"FREQ", kFreqB1},
    /* 18 */ {"Q", kQ},
    /* 19 */ {"TYPE", kEqType},
    /* 20 */ {"GAIN", kGain},
    /* 21 */ {"FREQ", kFreqB2},
    /* 22 */ {"Q", kQ},
    /* 23 */ {"TYPE", kEqType},
    /* 24 */ {"GAIN", kGain},
    /* 25 */ {"FREQ", kFreqB3},
    /* 26 */ {"Q", kQ},
    /* 27 */ {"TYPE", kEqType},
    /* 28 */ {"GAIN", kGain},
    /* 29 */ {"FREQ", kFreqB4},
    /* 30 */ {"Q", kQ},
    /* 31 */ {"SW", kSw},
    /* 32 */ {"MODE", kGateMode},
    /* 33 */ {"THRE", kThre},
    /* 34 */ {"RANGE", kRange},
    /* 35 */ {"ATK", kAtk},
    /* 36 */ {"REL", kRel},
    /* 37 */ {"HOLD", kHold},
};

// Two delays of nine elements, 0 to 8 and 9 to 17, then UNIT, split TIME and NOTE for each from 18
// and 22. The second uses the "b" kinds, so it starts at 400 ms and not 200 ms, in both forms of
// its time.
constexpr SElem kAlgo3[] = {
    /* 0 */ {"TIME", kDly1350},
    /* 1 */ {"FB", kFb},
    /* 2 */ {"GAIN", kGain},
    /* 3 */ {"FREQ", kFreqLo},
    /* 4 */ {"GAIN", kGain},
    /* 5 */ {"FREQ", kFreqHi},
    /* 6 */ {"POS", kPos},
    /* 7 */ {"WET", kWet},
    /* 8 */ {"DRY", kDry},
    /* 9 */ {"TIME", kDly1350b},
    /* 10 */ {"FB", kFb},
    /* 11 */ {"GAIN", kGain},
    /* 12 */ {"FREQ", kFreqLo},
    /* 13 */ {"GAIN", kGain},
    /* 14 */ {"FREQ", kFreqHi},
    /* 15 */ {"POS", kPos},
    /* 16 */ {"WET", kWet},
    /* 17 */ {"DRY", kDry},
    /* 18 */ {"UNIT", kUnit},
    /* 19 */ {"TIME", kUs1350},
    /* 20 */ {nullptr, kUs2},
    /* 21 */ {"NOTE", kNote},
    /* 22 */ {"UNIT", kUnit},
    /* 23 */ {"TIME", kUs1350b},
    /* 24 */ {nullptr, kUs2},
    /* 25 */ {"NOTE", kNote},
};

// Three times in milliseconds at 0 to 2 and three split ones at 11, 13 and 17. The split times and
// notes are not interleaved evenly: two times, two notes, then the last time with its own note. A
// single UNIT row serves the list.
constexpr SElem kAlgo4[] = {
    /* 0 */ {"L TIME", kDly2700},
    /* 1 */ {"R TIME", kDly2700},
    /* 2 */ {"TIME", kDly2700},
    /* 3 */ {"LEVEL", kFbLevel},
    /* 4 */ {"GAIN", kGain},
    /* 5 */ {"FREQ", kFreqLo},
    /* 6 */ {"GAIN", kGain},
    /* 7 */ {"FREQ", kFreqHi},
    /* 8 */ {"WET", kWet},
    /* 9 */ {"DRY", kDry},
    /* 10 */ {"UNIT", kUnit},
    /* 11 */ {"TIME", kUs2700},
    /* 12 */ {nullptr, kUs2},
    /* 13 */ {"TIME", kUs2700},
    /* 14 */ {nullptr, kUs2},
    /* 15 */ {"NOTE", kNote},
    /* 16 */ {"NOTE", kNote},
    /* 17 */ {"TIME", kUs2700},
    /* 18 */ {nullptr, kUs2},
    /* 19 */ {"NOTE", kNote},
};

// Twelve taps laid out by field and not by tap: tap t, from 0 to 11, has its TIME at t, LEVEL at
// 12 + t, PAN at 24 + t, split TIME at 45 + 2 * t and NOTE at 69 + t. Tap 3 thus uses 3, 15, 27,
// 51 with 52, and 72. Elements 36 and 37, and 81 to 83, hold one further time with its level and
// note.
constexpr SElem kAlgo5[] = {
    /* 0 */ {"TIME", kDly2700},
    /* 1 */ {"TIME", kDly2700},
    /* 2 */ {"TIME", kDly2700},
    /* 3 */ {"TIME", kDly2700},
    /* 4 */ {"TIME", kDly2700},
    /* 5 */ {"TIME", kDly2700},
    /* 6 */ {"TIME", kDly2700},
    /* 7 */ {"TIME", kDly2700},
    /* 8 */ {"TIME", kDly2700},
    /* 9 */ {"TIME", kDly2700},
    /* 10 */ {"TIME", kDly2700},
    /* 11 */ {"TIME", kDly2700},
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
    /* 24 */ {"PAN", kPan},
    /* 25 */ {"PAN", kPan},
    /* 26 */ {"PAN", kPan},
    /* 27 */ {"PAN", kPan},
    /* 28 */ {"PAN", kPan},
    /* 29 */ {"PAN", kPan},
    /* 30 */ {"PAN", kPan},
    /* 31 */ {"PAN", kPan},
    /* 32 */ {"PAN", kPan},
    /* 33 */ {"PAN", kPan},
    /* 34 */ {"PAN", kPan},
    /* 35 */ {"PAN", kPan},
    /* 36 */ {"TIME", kDly2700},
    /* 37 */ {"LEVEL", kFbLevel},
    /* 38 */ {"GAIN", kGain},
    /* 39 */ {"FREQ", kFreqLo},
    /* 40 */ {"GAIN", kGain},
    /* 41 */ {"FREQ", kFreqHi},
    /* 42 */ {"WET", kWet},
    /* 43 */ {"DRY", kDry},
    /* 44 */ {"UNIT", kUnit},
    /* 45 */ {"TIME", kUs2700},
    /* 46 */ {nullptr, kUs2},
    /* 47 */ {"TIME", kUs2700},
    /* 48 */ {nullptr, kUs2},
    /* 49 */ {"TIME", kUs2700},
    /* 50 */ {nullptr, kUs2},
    /* 51 */ {"TIME", kUs2700},
    /* 52 */ {nullptr, kUs2},
    /* 53 */ {"TIME", kUs2700},
    /* 54 */ {nullptr, kUs2},
    /* 55 */ {"TIME", kUs2700},
    /* 56 */ {nullptr, kUs2},
    /* 57 */ {"TIME", kUs2700},
    /* 58 */ {nullptr, kUs2},
    /* 59 */ {"TIME", kUs2700},
    /* 60 */ {nullptr, kUs2},
    /* 61 */ {"TIME", kUs2700},
    /* 62 */ {nullptr, kUs2},
    /* 63 */ {"TIME", kUs2700},
    /* 64 */ {nullptr, kUs2},
    /* 65 */ {"TIME", kUs2700},
    /* 66 */ {nullptr, kUs2},
    /* 67 */ {"TIME", kUs2700},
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
    /* 81 */ {"TIME", kUs2700},
    /* 82 */ {nullptr, kUs2},
    /* 83 */ {"NOTE", kNote},
};

// The two delay times stop at 1000 ms here, with split partners at 16 and 18. "FB" and "XFB" share
// one kind, -99 to 99.
constexpr SElem kAlgo6[] = {
    /* 0 */ {"WAVE", kWave},
    /* 1 */ {"RATE", kRate},
    /* 2 */ {"DEPTH", kDepth},
    /* 3 */ {"PHASE", kPhase},
    /* 4 */ {"L TIME", kDly1000},
    /* 5 */ {"R TIME", kDly1000},
    /* 6 */ {"FB", kFb},
    /* 7 */ {"XFB", kFb},
    /* 8 */ {"GAIN", kGain},
    /* 9 */ {"FREQ", kFreqLo},
    /* 10 */ {"GAIN", kGain},
    /* 11 */ {"FREQ", kFreqHi},
    /* 12 */ {"POS", kPos},
    /* 13 */ {"WET", kWet},
    /* 14 */ {"DRY", kDry},
    /* 15 */ {"UNIT", kUnit},
    /* 16 */ {"TIME", kUs1000},
    /* 17 */ {nullptr, kUs2},
    /* 18 */ {"TIME", kUs1000},
    /* 19 */ {nullptr, kUs2},
    /* 20 */ {"NOTE", kNote},
    /* 21 */ {"NOTE", kNote},
};

// "DIR" and "EFF" both start at 100, as in the two lists that follow, unlike the WET and DRY pair,
// where the dry side starts at 0.
constexpr SElem kAlgo7[] = {
    /* 0 */ {"RATE", kRate},
    /* 1 */ {"DEPTH", kDepth},
    /* 2 */ {"Pre Dly", kModDly},
    /* 3 */ {"XMIX", kZeroPct},
    /* 4 */ {"LEVEL", kLevel},
    /* 5 */ {"DIR", kLevel},
    /* 6 */ {"EFF", kLevel},
};

constexpr SElem kAlgo8[] = {
    /* 0 */ {"RATE", kRate},
    /* 1 */ {"DEPTH", kDepth},
    /* 2 */ {"MANUAL", kHalf},
    /* 3 */ {"PHASE", kPhase},
    /* 4 */ {"FB", kFb},
    /* 5 */ {"XFB", kFb},
    /* 6 */ {"LEVEL", kLevel},
    /* 7 */ {"DIR", kLevel},
    /* 8 */ {"EFF", kLevel},
};

// The same rows as kAlgo8 with MODE put in at 7, which moves DIR and EFF to 8 and 9.
constexpr SElem kAlgo9[] = {
    /* 0 */ {"RATE", kRate},
    /* 1 */ {"DEPTH", kDepth},
    /* 2 */ {"MANUAL", kHalf},
    /* 3 */ {"PHASE", kPhase},
    /* 4 */ {"FB", kFb},
    /* 5 */ {"XFB", kFb},
    /* 6 */ {"LEVEL", kLevel},
    /* 7 */ {"MODE", kStages},
    /* 8 */ {"DIR", kLevel},
    /* 9 */ {"EFF", kLevel},
};

// Two equal sets of five; the second starts at 5.
constexpr SElem kAlgo10[] = {
    /* 0 */ {"MODE", kPitchMode},
    /* 1 */ {"COARSE", kCoarse},
    /* 2 */ {"FINE", kFine},
    /* 3 */ {"WET", kWet},
    /* 4 */ {"DRY", kDry},
    /* 5 */ {"MODE", kPitchMode},
    /* 6 */ {"COARSE", kCoarse},
    /* 7 */ {"FINE", kFine},
    /* 8 */ {"WET", kWet},
    /* 9 */ {"DRY", kDry},
};

// Two strips of 51 elements, 0 to 50 and 51 to 101, so element e of the first has its twin at e +
// 51: the delay TIME is 42 and 93. The rows agree except that the second delay starts at 400 ms.
// The split times follow at 102 to 105 and 106 to 109.
constexpr SElem kAlgo11[] = {
    /* 0 */ {"SW", kSw},
    /* 1 */ {"MODE", kGateMode},
    /* 2 */ {"THRE", kThre},
    /* 3 */ {"RATIO", kRatio},
    /* 4 */ {"KNEE", kKnee},
    /* 5 */ {"RANGE", kRange},
    /* 6 */ {"ATK", kAtk},
    /* 7 */ {"REL", kRel},
    /* 8 */ {"HOLD", kHold},
    /* 9 */ {"SW", kSw},
    /* 10 */ {"THRE", kCompThre},
    /* 11 */ {"RATIO", kRatio},
    /* 12 */ {"KNEE", kKnee},
    /* 13 */ {"ATK", kAtk},
    /* 14 */ {"REL", kRel},
    /* 15 */ {"GAIN", kMakeup},
    /* 16 */ {"AutoGain", kSw},
    /* 17 */ {"SW", kSw},
    /* 18 */ {"SEL", kDeEssSel},
    /* 19 */ {"FREQ", kFreq},
    /* 20 */ {"SENS", kHalf},
    /* 21 */ {"MIX", kHalf},
    /* 22 */ {"THRE", kCompThre},
    /* 23 */ {"SW", kSw},
    /* 24 */ {"ATT", kAtt},
    /* 25 */ {"TYPE", kEqType},
    /* 26 */ {"GAIN", kGain},
    /* 27 */ {"FREQ", kFreqB1},
    /* 28 */ {"Q", kQ},
    /* 29 */ {"TYPE", kEqType},
    /* 30 */ {"GAIN", kGain},
    /* 31 */ {"FREQ", kFreqB2},
    /* 32 */ {"Q", kQ},
    /* 33 */ {"TYPE", kEqType},
    /* 34 */ {"GAIN", kGain},
    /* 35 */ {"FREQ", kFreqB3},
    /* 36 */ {"Q", kQ},
    /* 37 */ {"TYPE", kEqType},
    /* 38 */ {"GAIN", kGain},
    /* 39 */ {"FREQ", kFreqB4},
    /* 40 */ {"Q", kQ},
    /* 41 */ {"SW", kSw},
    /* 42 */ {"TIME", kDly1350},
    /* 43 */ {"FB", kFb},
    /* 44 */ {"GAIN", kGain},
    /* 45 */ {"FREQ", kFreqLo},
    /* 46 */ {"GAIN", kGain},
    /* 47 */ {"FREQ", kFreqHi},
    /* 48 */ {"POS", kPos},
    /* 49 */ {"WET", kWet},
    /* 50 */ {"DRY", kDry},
    /* 51 */ {"SW", kSw},
    /* 52 */ {"MODE", kGateMode},
    /* 53 */ {"THRE", kThre},
    /* 54 */ {"RATIO", kRatio},
    /* 55 */ {"KNEE", kKnee},
    /* 56 */ {"RANGE", kRange},
    /* 57 */ {"ATK", kAtk},
    /* 58 */ {"REL", kRel},
    /* 59 */ {"HOLD", kHold},
    /* 60 */ {"SW", kSw},
    /* 61 */ {"THRE", kCompThre},
    /* 62 */ {"RATIO", kRatio},
    /* 63 */ {"KNEE", kKnee},
    /* 64 */ {"ATK", kAtk},
    /* 65 */ {"REL", kRel},
    /* 66 */ {"GAIN", kMakeup},
    /* 67 */ {"AutoGain", kSw},
    /* 68 */ {"SW", kSw},
    /* 69 */ {"SEL", kDeEssSel},
    /* 70 */ {"FREQ", kFreq},
    /* 71 */ {"SENS", kHalf},
    /* 72 */ {"MIX", kHalf},
    /* 73 */ {"THRE", kCompThre},
    /* 74 */ {"SW", kSw},
    /* 75 */ {"ATT", kAtt},
    /* 76 */ {"TYPE", kEqType},
    /* 77 */ {"GAIN", kGain},
    /* 78 */ {"FREQ", kFreqB1},
    /* 79 */ {"Q", kQ},
    /* 80 */ {"TYPE", kEqType},
    /* 81 */ {"GAIN", kGain},
    /* 82 */ {"FREQ", kFreqB2},
    /* 83 */ {"Q", kQ},
    /* 84 */ {"TYPE", kEqType},
    /* 85 */ {"GAIN", kGain},
    /* 86 */ {"FREQ", kFreqB3},
    /* 87 */ {"Q", kQ},
    /* 88 */ {"TYPE", kEqType},
    /* 89 */ {"GAIN", kGain},
    /* 90 */ {"FREQ", kFreqB4},
    /* 91 */ {"Q", kQ},
    /* 92 */ {"SW", kSw},
    /* 93 */ {"TIME", kDly1350b},
    /* 94 */ {"FB", kFb},
    /* 95 */ {"GAIN", kGain},
    /* 96 */ {"FREQ", kFreqLo},
    /* 97 */ {"GAIN", kGain},
    /* 98 */ {"FREQ", kFreqHi},
    /* 99 */ {"POS", kPos},
    /* 100 */ {"WET", kWet},
    /* 101 */ {"DRY", kDry},
    /* 102 */ {"UNIT", kUnit},
    /* 103 */ {"TIME", kUs1350},
    /* 104 */ {nullptr, kUs2},
    /* 105 */ {"NOTE", kNote},
    /* 106 */ {"UNIT", kUnit},
    /* 107 */ {"TIME", kUs1350b},
    /* 108 */ {nullptr, kUs2},
    /* 109 */ {"NOTE", kNote},
};

// Algorithm 12 is missing from this run of lists because its rows depend on the type of each half;
// its parts come after kAlgo18.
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

// Elements 20 to 32 repeat 2 to 14 with an offset of 18 and the same names and kinds, except that
// 22 and 23 are plain knobs where 4 and 5 are HF DAMP and REV SEL. Element 5 selects the row of
// kRevSels. GetFxAlgoRange gives the limits that go with that row.
constexpr SElem kAlgo14[] = {
    /* 0 */ {"MIX BAL", kHalf},
    /* 1 */ {"MODE", kHalvernMode},
    /* 2 */ {"PRE DELAY", kVPreDly},
    /* 3 */ {"REV TIME", kRevTime14},
    /* 4 */ {"HF DAMP", kKnob},
    /* 5 */ {"REV SEL", kRevSel},
    /* 6 */ {"OUTPUT", kOutLevel},
    /* 7 */ {"Hi Q", kQ},
    /* 8 */ {"Hi FREQ", kFreqHi},
    /* 9 */ {"Hi GAIN", kGain},
    /* 10 */ {"Mid Q", kQ},
    /* 11 */ {"Mid FREQ", kFreq},
    /* 12 */ {"Mid GAIN", kGain},
    /* 13 */ {"Low FREQ", kFreqLo},
    /* 14 */ {"Low GAIN", kGain},
    /* 15 */ {"REV DENS", kKnob},
    /* 16 */ {"ATK GAIN", kKnob},
    /* 17 */ {"ATK TIME", kKnob},
    /* 18 */ {"ATK DENS", kKnob},
    /* 19 */ {"ATK LEV", kKnob},
    /* 20 */ {"PRE DELAY", kVPreDly},
    /* 21 */ {"REV TIME", kRevTime14},
    /* 22 */ {"GATE TIME", kKnob},
    /* 23 */ {"---", kKnob},
    /* 24 */ {"OUTPUT", kOutLevel},
    /* 25 */ {"Hi Q", kQ},
    /* 26 */ {"Hi FREQ", kFreqHi},
    /* 27 */ {"Hi GAIN", kGain},
    /* 28 */ {"Mid Q", kQ},
    /* 29 */ {"Mid FREQ", kFreq},
    /* 30 */ {"Mid GAIN", kGain},
    /* 31 */ {"Low FREQ", kFreqLo},
    /* 32 */ {"Low GAIN", kGain},
};

// Two common switches, then two equal sets of 16 elements starting at 2 and 18. The time exists in
// microseconds alone, as a split pair at 7 and 23.
constexpr SElem kAlgo15[] = {
    /* 0 */ {"MOD LINK", kSw},
    /* 1 */ {"CH-B MOD", kSw},
    /* 2 */ {"FLT SW", kSw},
    /* 3 */ {"TIMEx2", kSw},
    /* 4 */ {"DLY PHS", kPhaseSw},
    /* 5 */ {"MOD SW", kSw},
    /* 6 */ {"FB PHS", kPhaseSw},
    /* 7 */ {"TIME", kUs4800},
    /* 8 */ {nullptr, kUs2},
    /* 9 */ {"FB", kKnob},
    /* 10 */ {"OUTPUT", kOutLevel},
    /* 11 */ {"MOD RATE", kKnob},
    /* 12 */ {"MOD DEPH", kKnob},
    /* 13 */ {"DLY EXP", kDlyExp},
    /* 14 */ {"EFF", kLevel},
    /* 15 */ {"DIR", kLevel},
    /* 16 */ {"SYNC", kSw},
    /* 17 */ {"NOTE", kNote},
    /* 18 */ {"FLT SW", kSw},
    /* 19 */ {"TIMEx2", kSw},
    /* 20 */ {"DLY PHS", kPhaseSw},
    /* 21 */ {"MOD SW", kSw},
    /* 22 */ {"FB PHS", kPhaseSw},
    /* 23 */ {"TIME", kUs4800},
    /* 24 */ {nullptr, kUs2},
    /* 25 */ {"FB", kKnob},
    /* 26 */ {"OUTPUT", kOutLevel},
    /* 27 */ {"MOD RATE", kKnob},
    /* 28 */ {"MOD DEPH", kKnob},
    /* 29 */ {"DLY EXP", kDlyExp},
    /* 30 */ {"EFF", kLevel},
    /* 31 */ {"DIR", kLevel},
    /* 32 */ {"SYNC", kSw},
    /* 33 */ {"NOTE", kNote},
};

// Ends in EFF, DIR and LEVEL, as each channel of kAlgo17 and the whole of kAlgo18 do; LEVEL here
// is in dB, from -18.0 to +6.0.
constexpr SElem kAlgo16[] = {
    /* 0 */ {"IN MODE", kMonoStereo},
    /* 1 */ {"DIMENSION MODE", kDimension},
    /* 2 */ {"EFF", kLevel},
    /* 3 */ {"DIR", kLevel},
    /* 4 */ {"LEVEL", kOutLevel},
};

// Two common switches, then two equal sets of ten elements starting at 2 and 12, so CENTER FREQ is
// 6 and 16.
constexpr SElem kAlgo17[] = {
    /* 0 */ {"MOD LINK", kSw},
    /* 1 */ {"CH-B MOD", kSw},
    /* 2 */ {"LFO1 DEPTH", kKnob},
    /* 3 */ {"LFO1 RATE", kKnob},
    /* 4 */ {"LFO2 DEPTH", kKnob},
    /* 5 */ {"LFO2 RATE", kKnob},
    /* 6 */ {"CENTER FREQ", kKnob},
    /* 7 */ {"RESONANCE", kKnob},
    /* 8 */ {"MODE", kFilterMode},
    /* 9 */ {"EFF", kLevel},
    /* 10 */ {"DIR", kLevel},
    /* 11 */ {"LEVEL", kOutLevel},
    /* 12 */ {"LFO1 DEPTH", kKnob},
    /* 13 */ {"LFO1 RATE", kKnob},
    /* 14 */ {"LFO2 DEPTH", kKnob},
    /* 15 */ {"LFO2 RATE", kKnob},
    /* 16 */ {"CENTER FREQ", kKnob},
    /* 17 */ {"RESONANCE", kKnob},
    /* 18 */ {"MODE", kFilterMode},
    /* 19 */ {"EFF", kLevel},
    /* 20 */ {"DIR", kLevel},
    /* 21 */ {"LEVEL", kOutLevel},
};

// One set of controls for both channels; the rows that name a channel are 5 to 7.
constexpr SElem kAlgo18[] = {
    /* 0 */ {"FEEDBACK", kKnob},
    /* 1 */ {"MANUAL", kKnob},
    /* 2 */ {"RATE", kKnob},
    /* 3 */ {"DEPTH", kKnob},
    /* 4 */ {"MODE", kSweepMode},
    /* 5 */ {"CH-B MOD", kSw},
    /* 6 */ {"CH-A PHASE", kPhaseSw},
    /* 7 */ {"CH-B PHASE", kPhaseSw},
    /* 8 */ {"EFF", kLevel},
    /* 9 */ {"DIR", kLevel},
    /* 10 */ {"LEVEL", kOutLevel},
};

// The first rows of each half, the same for both half types. TYPE stands first and decides which
// of the next two lists describes the elements after ATT.
constexpr SElem kAlgo12Half[] = {
    /* 0 */ {"TYPE", kGeqType},
    /* 1 */ {"ATT", kAtt},
};

// Rows for a half of type 0. The list starts at element 2 of the half, so position i is element i
// + 2. GEQ V1 reuses it with a different offset, which is why ATT is kept out of it.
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

// Rows for a half of type 1: eight bands of SW, TYPE, GAIN, FREQ and Q, band b starting at element
// 2 + 5 * b, so band 3 starts at 17. The 40 rows fill elements 2 to 41, right up to the delay.
constexpr SElem kAlgo12Peq[] = {
    /* 2 */ {"SW", kSw},
    /* 3 */ {"TYPE", kEqType},
    /* 4 */ {"GAIN", kGain},
    /* 5 */ {"FREQ", kFreq},
    /* 6 */ {"Q", kQ},
    /* 7 */ {"SW", kSw},
    /* 8 */ {"TYPE", kEqType},
    /* 9 */ {"GAIN", kGain},
    /* 10 */ {"FREQ", kFreq},
    /* 11 */ {"Q", kQ},
    /* 12 */ {"SW", kSw},
    /* 13 */ {"TYPE", kEqType},
    /* 14 */ {"GAIN", kGain},
    /* 15 */ {"FREQ", kFreq},
    /* 16 */ {"Q", kQ},
    /* 17 */ {"SW", kSw},
    /* 18 */ {"TYPE", kEqType},
    /* 19 */ {"GAIN", kGain},
    /* 20 */ {"FREQ", kFreq},
    /* 21 */ {"Q", kQ},
    /* 22 */ {"SW", kSw},
    /* 23 */ {"TYPE", kEqType},
    /* 24 */ {"GAIN", kGain},
    /* 25 */ {"FREQ", kFreq},
    /* 26 */ {"Q", kQ},
    /* 27 */ {"SW", kSw},
    /* 28 */ {"TYPE", kEqType},
    /* 29 */ {"GAIN", kGain},
    /* 30 */ {"FREQ", kFreq},
    /* 31 */ {"Q", kQ},
    /* 32 */ {"SW", kSw},
    /* 33 */ {"TYPE", kEqType},
    /* 34 */ {"GAIN", kGain},
    /* 35 */ {"FREQ", kFreq},
    /* 36 */ {"Q", kQ},
    /* 37 */ {"SW", kSw},
    /* 38 */ {"TYPE", kEqType},
    /* 39 */ {"GAIN", kGain},
    /* 40 */ {"FREQ", kFreq},
    /* 41 */ {"Q", kQ},
};

// The delay rows are the same for both half types and start at element 42 whichever list comes
// before them. Their position i is element i + 42.
constexpr SElem kAlgo12Delay[] = {
    /* 42 */ {"SW", kSw},
    /* 43 */ {"TIME", kDly1350},
    /* 44 */ {"FB", kFb},
    /* 45 */ {"GAIN", kGain},
    /* 46 */ {"FREQ", kFreqLo},
    /* 47 */ {"GAIN", kGain},
    /* 48 */ {"FREQ", kFreqHi},
    /* 49 */ {"POS", kPos},
    /* 50 */ {"WET", kWet},
    /* 51 */ {"DRY", kDry},
    /* 52 */ {"UNIT", kUnit},
    /* 53 */ {"TIME", kUs1350},
    /* 54 */ {nullptr, kUs2},
    /* 55 */ {"NOTE", kNote},
};

// ---------------------------------------------------------------------------
// Descriptors built from the element lists.

template <std::size_t N>
constexpr std::array<SFxPrmDesc, N> Build(const SElem (&rows)[N], int count)
{
    // Joins each row's name with the limits and display of its kind at compile time. The count is
    // passed in and not taken from N, because it is the parameter count of the whole algorithm:
    // the two rows of kAlgo12Half carry 112.
    std::array<SFxPrmDesc, N> d{};
    for (std::size_t i = 0; i < N; ++i) {
        // The kind is the array index here, which is why kKinds has to be complete before any list
        // is built.
        const SKind& k = kKinds[rows[i].kind];
        d[i] = SFxPrmDesc{{k.min, k.max, k.def, k.type, static_cast<int16_t>(count)},
                          k.unit, rows[i].name, k.format, k.values};
    }
    return d;
}

// Reads the row count from the array type, for lists that cover their whole algorithm by
// themselves.
template <std::size_t N>
constexpr int CountOf(const SElem (&)[N]) { return static_cast<int>(N); }

// One descriptor array per algorithm. They are constants with static storage because kAlgos keeps
// pointers into them and the getters hand those pointers out, so callers may hold them for the
// life of the program.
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
// Number of rows in front of the bands; HalfDesc subtracts it to get a band position.
constexpr int kHalfHead = 2;       // TYPE, ATT
// First delay element of a half. A half of type 0 has bands up to element 32, so 33 to 41 have no
// descriptor there.
constexpr int kHalfDelayFirst = 42;
// The four parts of a half are built separately so that the type can be chosen at lookup time.
// Each carries the count of the full algorithm, not of its part.
constexpr auto kDesc12Half = Build(kAlgo12Half, kAlgo12Count);
constexpr auto kDesc12Geq = Build(kAlgo12Geq, kAlgo12Count);
constexpr auto kDesc12Peq = Build(kAlgo12Peq, kAlgo12Count);
constexpr auto kDesc12Delay = Build(kAlgo12Delay, kAlgo12Count);

// GEQ unit types: 0 "GEQ V1" (ATT and 31 bands), 12 "GEQ" (one half's
// TYPE, ATT and bands).
constexpr int kGeqV1Count = 32, kGeq12Count = 42;
// GEQ V1 has no TYPE row, so its ATT is element 0 and its bands start at 1, giving 1 + 31 = 32
// elements.
constexpr SElem kGeqV1Head[] = {{"ATT", kAtt}};
constexpr auto kGeqV1HeadDesc = Build(kGeqV1Head, kGeqV1Count);
// Same rows as kDesc12Geq but built again, because the count stored in each descriptor is 32 here
// and 112 there.
constexpr auto kGeqV1Bands = Build(kAlgo12Geq, kGeqV1Count);
// These three repeat the algorithm 12 parts with a count of 42, which is one half without its
// delay: 2 rows of head and room for the 40 parametric rows.
constexpr auto kGeq12Half = Build(kAlgo12Half, kGeq12Count);
constexpr auto kGeq12Geq = Build(kAlgo12Geq, kGeq12Count);
constexpr auto kGeq12Peq = Build(kAlgo12Peq, kGeq12Count);

// One line of the algorithm table. count must equal the length of the list behind desc, since
// GetFxAlgoPrmDesc uses it as the bound for reading desc; ListsMatchCounts holds the table to
// that.
struct SAlgo {
    const char* name;
    int count;
    int kind;
    int cost;
    const SFxPrmDesc* desc;  // null for algorithm 12 (chosen by half type)
};

// The row number is the algorithm number, so the rows can't be reordered. Each desc has to point
// to the array of the same number: the check below compares lengths and would miss two swapped
// lists of equal length, such as those of 1 and 14 with 33 rows each.
constexpr SAlgo kAlgos[kFxAlgoCount] = {
    /* 0 */ {"Dual GEQ V1", 92, 3, 0, kDesc0.data()},
    /* 1 */ {"St.REVERB", 33, 1, 44, kDesc1.data()},
    /* 2 */ {"REVERB+GATE", 38, 0, 28, kDesc2.data()},
    /* 3 */ {"DELAY x2", 26, 2, 5, kDesc3.data()},
    /* 4 */ {"LONG DELAY", 20, 0, 6, kDesc4.data()},
    /* 5 */ {"M.TAP DELAY", 84, 0, 21, kDesc5.data()},
    /* 6 */ {"X.MOD DELAY", 22, 1, 7, kDesc6.data()},
    /* 7 */ {"St.CHORUS", 7, 1, 7, kDesc7.data()},
    /* 8 */ {"St.FLANGER", 9, 1, 7, kDesc8.data()},
    /* 9 */ {"St.PHASER", 10, 1, 0, kDesc9.data()},
    /* 10 */ {"P.SHIFTER x2", 10, 2, 11, kDesc10.data()},
    /* 11 */ {"CH STRIP x2", 110, 2, 5, kDesc11.data()},
    /* 12 */ {"GEQ", 112, 3, 0, nullptr},
    /* 13 */ {"Tapella", 16, 0, 52, kDesc13.data()},
    /* 14 */ {"Halvern", 33, 0, 52, kDesc14.data()},
    /* 15 */ {"Dextal x2", 34, 2, 52, kDesc15.data()},
    /* 16 */ {"Dimmo", 5, 1, 7, kDesc16.data()},
    /* 17 */ {"Veltro x2", 22, 2, 0, kDesc17.data()},
    /* 18 */ {"Sweepo", 11, 1, 7, kDesc18.data()},
};

// Every list has as many rows as its algorithm has parameters.
constexpr bool ListsMatchCounts()
{
    // In the order of the algorithm numbers. Algorithm 12 has no single array, so its computed
    // count stands in and is compared with the 112 written in the table.
    const std::size_t sizes[kFxAlgoCount] = {
        kDesc0.size(), kDesc1.size(), kDesc2.size(), kDesc3.size(), kDesc4.size(), kDesc5.size(),
        kDesc6.size(), kDesc7.size(), kDesc8.size(), kDesc9.size(), kDesc10.size(), kDesc11.size(),
        static_cast<std::size_t>(kAlgo12Count), kDesc13.size(), kDesc14.size(), kDesc15.size(),
        kDesc16.size(), kDesc17.size(), kDesc18.size(),
    };
    // Compares each list with the count written by hand in kAlgos.
    for (int a = 0; a < kFxAlgoCount; ++a)
        if (sizes[a] != static_cast<std::size_t>(kAlgos[a].count))
            return false;
    // Checks that the parts of a half join without gap or overlap: 2 + 31 = 33, 2 + 40 = 42, and
    // 42 + 14 = 56. The lookups subtract these offsets, so a row added to one part without moving
    // the offsets has to stop here.
    return kDesc12Half.size() == kHalfHead && kHalfHead + kDesc12Geq.size() == 33 &&
           kHalfHead + kDesc12Peq.size() == kHalfDelayFirst &&
           kHalfDelayFirst + kDesc12Delay.size() == static_cast<std::size_t>(kFxAlgoHalfSize);
}
// Turns a mismatch into a build error, so no lookup needs to test for it at run time.
static_assert(ListsMatchCounts());

// One half of algorithm 12 (or GEQ type 12): element e of the half.
template <class Head, class Geq, class Peq>
const SFxPrmDesc* HalfDesc(int e, int halfType, const Head& head, const Geq& geq, const Peq& peq)
{
    // The caller must have ruled out a negative e, since this test would let it through to the
    // index. Both callers do so first.
    if (e < kHalfHead)
        return &head[static_cast<std::size_t>(e)];
    // The band lists don't contain the head rows, so element 2 becomes position 0.
    const int band = e - kHalfHead;
    // The size test is needed because the graphic list is shorter than the space it stands in:
    // element 33 gives band 31, one past the last of the 31 rows, and falls through to null.
    if (halfType == 0 && band < static_cast<int>(geq.size()))
        return &geq[static_cast<std::size_t>(band)];
    // With type 1 the same element 33 is valid: band 31 is the TYPE row of the seventh parametric
    // band.
    if (halfType == 1 && band < static_cast<int>(peq.size()))
        return &peq[static_cast<std::size_t>(band)];
    // Reached by elements 33 to 41 of a half of type 0, and by any element past the head when
    // halfType is neither 0 nor 1. An element below the parameter count can therefore still have
    // no descriptor, and callers have to test for null.
    return nullptr;
}

// The single range check for algorithm numbers. The getters below build on it and turn its null
// into their own empty result.
const SAlgo* Algo(int a)
{
    return a >= 0 && a < kFxAlgoCount ? &kAlgos[a] : nullptr;
}

}  // namespace

// Gives null for a number outside the table. The string is a constant and must not be freed.
const char* GetFxAlgoName(int algo)
{
    const SAlgo* a = Algo(algo);
    return a ? a->name : nullptr;
}

// An unknown algorithm has 0 parameters, so a loop over its elements simply does nothing.
int GetFxAlgoPrmCount(int algo)
{
    const SAlgo* a = Algo(algo);
    return a ? a->count : 0;
}

// 0 is also the real cost of some algorithms, such as 9 and 17, so it doesn't show that the number
// was invalid.
int GetFxAlgoCost(int algo)
{
    const SAlgo* a = Algo(algo);
    return a ? a->cost : 0;
}

// As with the cost, 0 is both the answer for an unknown number and a real kind, for instance that
// of algorithm 2.
int GetFxAlgoKind(int algo)
{
    const SAlgo* a = Algo(algo);
    return a ? a->kind : 0;
}

// Excludes 13, 14 and 15 and nothing else. It looks at the number alone and not at the table, so
// it expects a number already known to be an algorithm.
bool IsFxAlgoSelectable(int algo)
{
    return algo < 13 || algo > 15;
}

// Finds the descriptor of one element. halfType matters for algorithm 12 alone and must be the
// type of the half that contains the element, as the two halves can differ. Null means an unknown
// algorithm, an element out of range, or an element the given half type doesn't use.
const SFxPrmDesc* GetFxAlgoPrmDesc(int algo, int element, int halfType)
{
    const SAlgo* a = Algo(algo);
    // This bound keeps the plain index into desc below within the array, as count equals the list
    // length.
    if (!a || element < 0 || element >= a->count)
        return nullptr;
    // All algorithms but 12 have one fixed list and return here, with halfType ignored.
    if (a->desc)
        return &a->desc[element];
    // Algorithm 12.
    const int e = element % kFxAlgoHalfSize;
    // The remainder makes both halves share one set of rows: element 98 becomes 42, the SW of the
    // second half's delay. The delay is tested first because it is the same for both half types.
    if (e >= kHalfDelayFirst)
        return &kDesc12Delay[static_cast<std::size_t>(e - kHalfDelayFirst)];
    // Element 60 arrives here as 4, the third row after the head: "32Hz" for type 0, GAIN for type
    // 1.
    return HalfDesc(e, halfType, kDesc12Half, kDesc12Geq, kDesc12Peq);
}

// Counts the elements of a GEQ unit type. The 0 for an unknown type makes GetGeqBandDesc refuse
// every element, so that function needs no type check of its own.
int GetGeqTypePrmCount(int type)
{
    switch (type) {
    case kGeqTypeV1: return kGeqV1Count;
    case kGeqTypeGeq: return kGeq12Count;
    default: return 0;
    }
}

// Unit types are not half types: these are the values 0 and 12, and any other gives null.
const char* GetGeqTypeName(int type)
{
    switch (type) {
    case kGeqTypeV1: return "GEQ V1";
    case kGeqTypeGeq: return "GEQ";
    default: return nullptr;
    }
}

// Finds the descriptor of one GEQ element. The result is the base part of an effect descriptor, so
// through this pointer the caller sees the range, default, type and count but not the name or
// unit. As in GetFxAlgoPrmDesc, null is possible for an element below the count.
const SPrmDesc* GetGeqBandDesc(int type, int element, int halfType)
{
    if (element < 0 || element >= GetGeqTypePrmCount(type))
        return nullptr;
    // Element 0 is ATT and elements 1 to 31 are the bands, hence the shift by one; element 31 is
    // the 20.0kHz band. halfType plays no part for this unit type.
    if (type == kGeqTypeV1)
        return element == 0 ? &kGeqV1HeadDesc[0] : &kGeqV1Bands[static_cast<std::size_t>(element - 1)];
    // The count of 42 stops short of the delay rows, so the head and band lists are all that is
    // needed. For type 0, elements 33 to 41 give null.
    return HalfDesc(element, halfType, kGeq12Half, kGeq12Geq, kGeq12Peq);
}

namespace {

// Row of kAlgos whose parameter count goes into the ranges below; it has to follow the algorithm
// if the table is renumbered.
constexpr int kAlgoHalvern = 14;
constexpr auto kRevTimeRanges = [] {
    std::array<SPrmDesc, kRevSelCount> r{};
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = SPrmDesc{kRevSels[i].min, kRevSels[i].max, kRevSels[i].min, kPrmS16,
                        static_cast<int16_t>(kAlgos[kAlgoHalvern].count)};
    return r;
}();

}  // namespace

// Takes the value of "REV SEL" and returns the "REV TIME" limits in steps, not in tenths of a
// second: selection 2 gives 9 to 68, which is 0.1 to 7.0 s. An unknown selection gives null,
// leaving the caller with the full range of kRevTime14.
const SPrmDesc* GetFxAlgoRange(int revSel)
{
    if (revSel < 0 || revSel >= kRevSelCount)
        return nullptr;
    return &kRevTimeRanges[static_cast<std::size_t>(revSel)];
}

// Uses the same numbering and the same bounds as GetFxAlgoRange, so the two either both succeed or
// both give null.
const char* GetFxRevSelName(int revSel)
{
    return revSel >= 0 && revSel < kRevSelCount ? kRevSels[revSel].name : nullptr;
}
