#include "console/project/sections/PatchPoint.h"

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

const SRun* FindNumber(std::span<const SRun> runs, int number)
{
    for (const SRun& r : runs)
        if (!r.decodeOnly && number >= r.first && number < r.first + r.count)
            return &r;
    return nullptr;
}

int FindPlace(std::span<const SRun> runs, int kind, int group, int index)
{
    for (const SRun& r : runs)
        if (r.kind == kind && r.group == group && index >= r.firstIndex && index < r.firstIndex + r.count)
            return r.first + index - r.firstIndex;
    return -1;
}

void Encode(std::span<const SRun> runs, SPatchPoint& point, int number)
{
    if (const SRun* r = FindNumber(runs, number))
        SetPatchPoint(point, r->kind, r->group, r->firstIndex + number - r->first);
    else
        SetPatchPoint(point, kPatchNone, 0, 0);
}

constexpr int kOutputAnalogFirst = 80;
constexpr int kOutputAnalogIndexes = 24;  // accepted when decoding
constexpr int kOutputLast = 99;

}  // namespace

void SetPatchPoint(SPatchPoint& point, int kind, int group, int index)
{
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
    Encode(kInputRuns, point, number);
}

int DecodeInputSource(const SPatchPoint& point)
{
    return FindPlace(kInputRuns, point.mKind, point.mGroup, point.mIndex);
}

void EncodeOutputPort(SPatchPoint& point, int number)
{
    Encode(kOutputRuns, point, number);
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
        if (point.mGroup == 0 && index < kOutputAnalogIndexes)
            number = kOutputAnalogFirst + index;
        break;
    case kPatchDigital: {
        // The two digital pair groups 0 and 1 both decode to the first pair.
        static constexpr int kPairFirst[5] = {92, 92, 98, 94, 96};
        if (point.mGroup < 5 && index < 2)
            number = kPairFirst[point.mGroup] + index;
        break;
    }
    default:
        break;
    }
    return number > kOutputLast ? -1 : number;
}

void EncodeBusSource(SPatchPoint& point, int number)
{
    Encode(kBusRuns, point, number);
}

int DecodeBusSource(const SPatchPoint& point)
{
    return FindPlace(kBusRuns, point.mKind, point.mGroup, point.mIndex);
}

void EncodeInsertPoint(SInsertPoint& point, int number)
{
    if (const SRun* r = FindNumber(kInsertRuns, number))
        SetInsertPoint(point, r->kind, r->firstIndex + number - r->first);
    else
        SetInsertPoint(point, kInsertNone, 0);
}

int DecodeInsertPoint(const SInsertPoint& point)
{
    return FindPlace(kInsertRuns, point.mType, 0, point.mIndex);
}
