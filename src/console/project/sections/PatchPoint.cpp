/*
 * Translates console port numbers to patch points and back, driven by tables of consecutive runs.
 * Encoding of inputs, outputs and bus sources indexes arrays expanded from the runs at compile
 * time, while insert points search their runs directly. Decoding varies: bus sources use a
 * prebuilt table, inputs and inserts search the runs, and output ports have their own switch. The
 * tables are constant, so the functions share no changing state.
 */
#include "console/project/sections/PatchPoint.h"

#include <array>
#include <cstdint>
#include <span>

namespace {

// A run of consecutive numbers: first .. first + count - 1 are (kind, group,
// firstIndex + n - first).  Decode-only rows are accepted in files but never
// written.
struct SRun {
    int first;
    int count;
    uint8_t kind;
    uint8_t group;
    uint8_t firstIndex = 0;
    bool decodeOnly = false;
};

// Number 45 lies in the second run and becomes kPatchVesk, group 1, index 45 - 40 = 5. The last
// run ends at 119.
constexpr SRun kInputRuns[] = {
    {0, 40, kPatchVesk, 0},       {40, 40, kPatchVesk, 1},       {80, 22, kPatchAnalog, 0},
    {102, 2, kPatchAnalog, 1},    {104, 2, kPatchInternal, 1},   {106, 8, kPatchInternal, 0},
    {114, 2, kPatchDigital, 3},   {116, 2, kPatchDigital, 4},    {118, 2, kPatchDigital, 2},
};

// Encoding only; decoding output ports has rules of its own.
constexpr SRun kOutputRuns[] = {
    {0, 40, kPatchVesk, 0},     {40, 40, kPatchVesk, 1},     {80, 12, kPatchAnalog, 0},
    {92, 2, kPatchDigital, 0},  {94, 2, kPatchDigital, 3},   {96, 2, kPatchDigital, 4},
    {98, 2, kPatchDigital, 2},
};

// Number 55 has two rows: it is written as kPatchInternal group 2, but group 3 index 0 in a file
// decodes to 55 as well.
constexpr SRun kBusRuns[] = {
    {0, 7, kPatchMixerBus, 2},     {7, 8, kPatchMixerBus, 3},     {15, 4, kPatchMixerBus, 4},
    {19, 2, kPatchMixerBus, 6},    {21, 2, kPatchMixerBus, 5},    {23, 32, kPatchMixerBus, 0},
    {55, 1, kPatchInternal, 2},    {55, 1, kPatchInternal, 3, 0, true},
    {56, 8, kPatchInternal, 0},    {64, 2, kPatchInternal, 1},    {66, 2, kPatchDigital, 2},
    {68, 40, kPatchVesk, 0},       {108, 40, kPatchVesk, 1},      {148, 22, kPatchAnalog, 0},
    {170, 2, kPatchAnalog, 1},     {172, 2, kPatchDigital, 3},    {174, 2, kPatchDigital, 4},
};

// kind = insert type.
constexpr SRun kInsertRuns[] = {
    {0, 32, 0, 0},  {32, 2, 2, 0},  {34, 8, 3, 0},  {42, 8, 5, 0},  {50, 4, 4, 0},  {54, 1, 2, 0, 2},
};

// Gives the first run that may be written and holds the number, or null when there is none, as for
// -1.
constexpr const SRun* FindNumber(std::span<const SRun> runs, int number)
{
    for (const SRun& r : runs)
        if (!r.decodeOnly && number >= r.first && number < r.first + r.count)
            return &r;
    return nullptr;
}

// The reverse search, which also accepts decode-only rows. With the insert runs, type 2 index 2
// misses the row at 32, which covers indexes 0 and 1, and matches the last row: 54 + 2 - 2 = 54.
constexpr int FindPlace(std::span<const SRun> runs, int kind, int group, int index)
{
    for (const SRun& r : runs)
        if (r.kind == kind && r.group == group && index >= r.firstIndex && index < r.firstIndex + r.count)
            return r.first + index - r.firstIndex;
    return -1;
}

// The numbers below the end of the last run.
template <std::size_t N>
constexpr int NumbersOf(const SRun (&runs)[N])
{
    // Takes the largest end instead of the last row's, so the rows may stand in any order.
    int end = 0;
    for (const SRun& r : runs) end = r.first + r.count > end ? r.first + r.count : end;
    return end;
}

// The point of each number, made from the runs at compile time (kind
// kPatchNone where no run encodes it).
template <int Count, std::size_t N>
constexpr std::array<SPatchPoint, Count> EncodingsOf(const SRun (&runs)[N])
{
    std::array<SPatchPoint, Count> points{};
    for (int n = 0; n < Count; ++n) {
        const SRun* r = FindNumber(runs, n);
        points[std::size_t(n)] =
            r ? SPatchPoint{r->kind, r->group, static_cast<uint8_t>(r->firstIndex + n - r->first), 0}
              : SPatchPoint{kPatchNone, 0, 0, 0};
    }
    return points;
}

// The array sizes follow from the runs: 120 inputs, 100 outputs and 176 bus sources. A run added
// at the end makes its array grow with it.
constexpr auto kInputPoints = EncodingsOf<NumbersOf(kInputRuns)>(kInputRuns);
constexpr auto kOutputPoints = EncodingsOf<NumbersOf(kOutputRuns)>(kOutputRuns);
constexpr auto kBusPoints = EncodingsOf<NumbersOf(kBusRuns)>(kBusRuns);

// The number of each (kind, group, index) below these bounds, made from the
// runs at compile time (-1: none); every run lies inside them, so no point
// outside them has a number.
constexpr int kDecodedKinds = kPatchVesk + 1, kDecodedGroups = 8, kDecodedIndexes = 64;
using DecodeTable = std::array<int16_t, kDecodedKinds * kDecodedGroups * kDecodedIndexes>;

// Cells are ordered by kind, then group, then index. For the bus runs, kPatchVesk (4) group 1
// index 5 sits at (4 * 8 + 1) * 64 + 5 = 2117 and holds 108 + 5 = 113.
template <std::size_t N>
constexpr DecodeTable DecodingsOf(const SRun (&runs)[N])
{
    DecodeTable numbers{};
    for (int k = 0; k < kDecodedKinds; ++k)
        for (int g = 0; g < kDecodedGroups; ++g)
            for (int i = 0; i < kDecodedIndexes; ++i)
                numbers[std::size_t((k * kDecodedGroups + g) * kDecodedIndexes + i)] =
                    static_cast<int16_t>(FindPlace(runs, k, g, i));
    return numbers;
}

template <std::size_t N>
constexpr bool InsideTheTable(const SRun (&runs)[N])
{
    for (const SRun& r : runs)
        if (r.kind >= kDecodedKinds || r.group >= kDecodedGroups || r.firstIndex + r.count > kDecodedIndexes)
            return false;
    return true;
}

// A run reaching past the table bounds would lose its decodings without notice, so the build stops
// instead.
static_assert(InsideTheTable(kBusRuns));
constexpr DecodeTable kBusNumbers = DecodingsOf(kBusRuns);

int Decode(const DecodeTable& numbers, const SPatchPoint& point)
{
    // Each byte of a point can be as high as 255, so all three are checked before indexing.
    // kPatchNone fails the kind test and gives -1.
    if (point.mKind < kDecodedKinds && point.mGroup < kDecodedGroups && point.mIndex < kDecodedIndexes)
        return numbers[std::size_t((point.mKind * kDecodedGroups + point.mGroup) * kDecodedIndexes + point.mIndex)];
    return -1;
}

template <std::size_t Count>
void Encode(const std::array<SPatchPoint, Count>& points, SPatchPoint& point, int number)
{
    // Either branch overwrites the whole point, so nothing of its former value remains.
    if (number >= 0 && static_cast<std::size_t>(number) < Count)
        point = points[std::size_t(number)];
    else
        SetPatchPoint(point, kPatchNone, 0, 0);
}

constexpr int kOutputAnalogFirst = 80;
constexpr int kOutputAnalogIndexes = 24;  // accepted when decoding
constexpr int kOutputLast = 99;

}  // namespace

void SetPatchPoint(SPatchPoint& point, int kind, int group, int index)
{
    // The casts keep the low eight bits, so callers must pass values of 0..255.
    point.mKind = static_cast<uint8_t>(kind);
    point.mGroup = static_cast<uint8_t>(group);
    point.mIndex = static_cast<uint8_t>(index);
    point.mReserved = 0;
}

void SetInsertPoint(SInsertPoint& point, int type, int index)
{
    point.mType = static_cast<uint8_t>(type);
    point.mIndex = static_cast<uint8_t>(index);
}

void EncodeInputSource(SPatchPoint& point, int number)
{
    Encode(kInputPoints, point, number);
}

int DecodeInputSource(const SPatchPoint& point)
{
    // Kind, group and index must all fit one run: kPatchDigital group 3 index 1 gives 114 + 1 =
    // 115. No run has the kind kPatchNone, so that decodes to -1.
    return FindPlace(kInputRuns, point.mKind, point.mGroup, point.mIndex);
}

void EncodeOutputPort(SPatchPoint& point, int number)
{
    Encode(kOutputPoints, point, number);
}

int DecodeOutputPort(const SPatchPoint& point)
{
    const int index = point.mIndex;
    int number = -1;
    switch (point.mKind) {
    case kPatchVesk:
        number = FindPlace(kOutputRuns, point.mKind, point.mGroup, index);
        break;
    case kPatchAnalog:
        // Wider than the 12 analog outputs that encoding writes. Index 5 gives 85 and index 19
        // gives 99, while index 20 gives 100, which the check at the end turns into -1.
        if (point.mGroup == 0 && index < kOutputAnalogIndexes)
            number = kOutputAnalogFirst + index;
        break;
    case kPatchDigital: {
        // The two digital pair groups 0 and 1 both decode to the first pair.
        static constexpr int kPairFirst[5] = {92, 92, 98, 94, 96};
        // The group indexes kPairFirst, so it has to be tested first. Group 3 index 1 gives 94 + 1
        // = 95.
        if (point.mGroup < 5 && index < 2)
            number = kPairFirst[point.mGroup] + index;
        break;
    }
    default:
        break;
    }
    // Keeps the result within the output numbers -1 and 0..99.
    return number > kOutputLast ? -1 : number;
}

void EncodeBusSource(SPatchPoint& point, int number)
{
    Encode(kBusPoints, point, number);
}

int DecodeBusSource(const SPatchPoint& point)
{
    return Decode(kBusNumbers, point);
}

void EncodeInsertPoint(SInsertPoint& point, int number)
{
    // Number 33 is in the run that starts at 32, giving type 2, index 0 + 33 - 32 = 1.
    if (const SRun* r = FindNumber(kInsertRuns, number))
        SetInsertPoint(point, r->kind, r->firstIndex + number - r->first);
    else
        SetInsertPoint(point, kInsertNone, 0);
}

int DecodeInsertPoint(const SInsertPoint& point)
{
    // Insert points have no group; their runs all carry group 0, so 0 is passed to match them.
    return FindPlace(kInsertRuns, point.mType, 0, point.mIndex);
}
