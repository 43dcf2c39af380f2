/*
 * Builds the 144-entry level table at compile time and hands it to the level stepper; two dial
 * converters map a value range onto knob positions. The limiter converter reuses the volume one
 * and mirrors its result.
 */
#include "console/screens/pmm/QuilloSteppers.h"

#include <array>

namespace {

// One stretch of the level table: from index `first` on, `base` dB plus
// (i - first) x num / den dB.
struct SLevelRun {
    int first;
    double base;
    double num, den;
};
constexpr SLevelRun kRuns[] = {
    {1, -80.0, 10, 3},        {7, -60.0, 10, 7},   {14, -50.0, 10, 9}, {23, -40.0, 10, 13},
    {36, -30.0, 2, 3},        {65, -32.0 / 3, 1, 3}, {129, 32.0 / 3, 2, 3},
};

constexpr short RoundTenths(double db)
{
    const double tenths = db * 10.0;
    // The cast cuts towards zero, so half a unit is added away from zero first: step 2 is -766.67
    // tenths, becomes -767.17 and is stored as -767.
    return static_cast<short>(tenths < 0 ? tenths - 0.5 : tenths + 0.5);
}

constexpr std::array<short, kQuilloLevelSteps> MakeLevelTable()
{
    std::array<short, kQuilloLevelSteps> table{};
    table[0] = -32768;
    for (int i = 1; i < kQuilloLevelSteps; ++i) {
        const SLevelRun* run = &kRuns[0];
        for (const SLevelRun& r : kRuns)
            if (i >= r.first)
                run = &r;
        table[static_cast<size_t>(i)] = RoundTenths(run->base + (i - run->first) * run->num / run->den);
    }
    return table;
}

constexpr std::array<short, kQuilloLevelSteps> kLevelTable = MakeLevelTable();
static_assert(kLevelTable[1] == -800 && kLevelTable[2] == -767 && kLevelTable[kQuilloLevelZeroDb] == 0 &&
              kLevelTable[127] == 100 && kLevelTable[143] == 200);

}  // namespace

const short* GetQuilloLevelTable() { return kLevelTable.data(); }

CUIValueStepperLevelTbl QuilloLevelStepper(kLevelTable.data(), 0, kQuilloLevelSteps - 1, true);

int CUIDialValueCnvQuilloVol::Convert(int x, const CHMIRange& from, const CHMIRange& to) const
{
    const int spanIn = from.max - from.min;
    const int spanOut = to.max - to.min;
    // An empty input range would divide by zero below.
    if (spanIn == 0)
        return to.min;
    // Half of one output step's input width. From 0..100 to 0..10 it is 5, so 37 gives 42 * 10 /
    // 100 = 4; the mirrored converter answers 6.
    const int half = spanOut == 0 ? 0 : (spanIn / spanOut) / 2;
    return to.min + static_cast<int>((static_cast<long long>(x - from.min) + half) * spanOut / spanIn);
}

int CUIDialValueCnvQuilloLmt::Convert(int x, const CHMIRange& from, const CHMIRange& to) const
{
    return to.min + to.max - CUIDialValueCnvQuilloVol::Convert(x, from, to);
}

const CUIDialValueCnvQuilloVol gUIDialValueCnvQuilloVol;
const CUIDialValueCnvQuilloLmt gUIDialValueCnvQuilloLmt;
