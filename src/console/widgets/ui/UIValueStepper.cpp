/*
 * Converts between control values and step positions and decides how far a detent moves a value.
 * Most Step methods only rework delta, depending on Shift, snapping or the size of the value, and
 * leave the actual change to the base stepper. The level stepper instead checks the lock,
 * computes, writes and notifies by itself. Products are formed in 64 bits and limited to int
 * before they are passed on.
 */
#include "console/widgets/ui/UIValueStepper.h"

#include <algorithm>
#include <cmath>

#include "console/hmi/input/HMIKey.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/ui/LevelTables.h"

namespace {

constexpr int kLevelTblFirstReal = -905;      // -90.5 dB, the first level above minus infinity

int ClampInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The remainder of value by unit in 0..unit-1.
int Remainder(int value, int unit)
{
    // The % operator keeps the sign of the value, so -13 by 10 gives -3; adding the unit and
    // reducing again gives 7.
    return ((value % unit) + unit) % unit;
}

}  // namespace

bool UIShiftHeld()
{
    return HMIKeyManager().IsShiftDown();
}

// ---- encoder

void CUIValueStepperEncoder::Step(CHMIControl& control, int delta, int extra)
{
    CHMIValueStepper::Step(control, delta, extra);
}

// ---- levels

int CUIValueStepperLevel::ValueToStep(int value) const
{
    // Needs a table in ascending order. A value equal to an entry belongs to that entry, and
    // everything below entry 1 gives 0, even if mFirst is higher.
    for (int i = 1; i <= mLast; ++i)
        if (value < mTable[i]) return i - 1;
    return mLast;
}

int CUIValueStepperLevel::StepToValue(int step) const
{
    return mTable[std::clamp(step, mFirst, mLast)];
}

CHMIRange CUIValueStepperLevel::RangeToSteps(const CHMIRange& range) const
{
    // Mapping minus infinity through ValueToStep would give 0 and ignore mFirst, so the full range
    // is answered directly.
    if (range.min == kLevelMinusInf && range.max == 100) return CHMIRange{mFirst, mLast};
    return CHMIValueStepper::RangeToSteps(range);
}

void CUIValueStepperLevel::Step(CHMIControl& control, int delta, int /*extra*/)
{
    // A level the user may not change stays as it is.
    if (CUICtrlLock::CheckLocked(*control.GetLock())) return;
    const int lowest = control.GetStepRange().min;
    const CHMIRange range = control.GetRange();
    const int old = control.GetValue();
    // Adding a tenth to -32768 would never leave minus infinity. With entry 1 at -905 the count
    // starts at -906: one up gives -905, one down gives -907, which falls into the lowest position
    // and becomes range.min below.
    int64_t start = old;
    // At or below the first real position: count from just below its level.
    if (ValueToStep(old) == lowest) start = StepToValue(1) - 1;
    int value = static_cast<int>(std::clamp<int64_t>(start + delta, range.min, range.max));
    const int step = ValueToStep(value);
    if (step == lowest) value = range.min;
    control.PutValue(value);
    // The value is written in either case, but a notification goes out only for a real change, and
    // it carries the position instead of the level.
    if (value != old) control.NotifyChanged(step);
}

CUIValueStepperLevel7::CUIValueStepperLevel7(int first, int last) : CUIValueStepperLevel(GetLevelTable128(), first, last) {}

CUIValueStepperLevel10::CUIValueStepperLevel10(int first, int last)
    : CUIValueStepperLevel(GetLevelTable1024(), first, last)
{
}

int CUIValueStepperLevel8::ValueToStep(int value) const
{
    return CUIValueStepperLevel10::ValueToStep(value) >> 2;
}

int CUIValueStepperLevel8::StepToValue(int step) const
{
    // Four times 255 is only position 1020, so the last step is sent to 1023 to reach the top of
    // the table.
    if (step == 255) return mTable[kLevelTable1024Size - 1];
    return mTable[std::clamp<int64_t>(int64_t{step} * 4, 0, kLevelTable1024Size - 1)];
}

CHMIRange CUIValueStepperLevel8::RangeToSteps(const CHMIRange& /*range*/) const
{
    return CHMIRange{0, 255};
}

// ---- frequency scale

CUIValueStepperFreq8::CUIValueStepperFreq8()
{
    for (int k = 0; k < 256; ++k)
        mScale[k] = static_cast<int16_t>(std::trunc(20000.0 * std::pow(1000.0, (k - 255) / 255.0)));
}

int CUIValueStepperFreq8::ValueToStep(int value) const
{
    for (int k = 1; k < 256; ++k)
        if (value < mScale[k]) return k - 1;
    return 255;
}

int CUIValueStepperFreq8::StepToValue(int step) const
{
    return mScale[std::clamp(step, 0, 255)];
}

CHMIRange CUIValueStepperFreq8::RangeToSteps(const CHMIRange& range) const
{
    return CHMIRange{ValueToStep(range.min), ValueToStep(range.max)};
}

// ---- detent multipliers

void CUIValueStepperNormal::Step(CHMIControl& control, int delta, int extra)
{
    const bool shift = UIShiftHeld();
    if ((mMode == 1 && shift) || (mMode == 2 && !shift)) delta = ClampInt(int64_t{delta} * 10);
    CHMIValueStepper::Step(control, delta, extra);
}

void CUIValueStepperAccele::Step(CHMIControl& control, int delta, int extra)
{
    if (UIShiftHeld()) {
        const int64_t value = control.GetStepValue();
        // Finds the first power of ten above the value, whatever its sign. With factor 10, 4500
        // gives 10000 and k = 100; 45 gives 100 and k = 1, which is replaced by 10.
        int64_t magnitude = 10;
        while (value / magnitude != 0) magnitude *= 10;
        const int64_t k = magnitude / (int64_t{mFactor} * 10);
        delta = ClampInt(int64_t{delta} * (k > 1 ? k : 10));
    }
    CHMIValueStepper::Step(control, delta, extra);
}

// ---- gains

void CUIValueStepperGain::Step(CHMIControl& control, int delta, int extra)
{
    StepBy(control, delta, extra, 10);
}

void CUIValueStepperGain::StepBy(CHMIControl& control, int delta, int extra, int unit)
{
    if (!UIShiftHeld()) {
        // At -13 with unit 10 the remainder is 7: turning up adds 3 to reach -10, turning down
        // takes 7 to reach -20. The size of delta is ignored in this snapping step.
        const int r = Remainder(control.GetValue(), unit);
        if (mSnap && r != 0)
            delta = delta < 0 ? -r : unit - r;
        else
            delta = ClampInt(int64_t{delta} * unit);
    }
    CHMIValueStepper::Step(control, delta, extra);
}

void CUIValueStepperGainGeq::Step(CHMIControl& control, int delta, int extra)
{
    // With Shift held the unit passed on does not matter, because StepBy then leaves delta in
    // tenths. With half steps and snap, 12 goes up to 15 or down to 10.
    const bool halfSteps = gLocalSysPrmRW->Get(SysPrmId(kSysPrmGeqHalfStep)) != 0 && !UIShiftHeld();
    StepBy(control, delta, extra, halfSteps ? 5 : 10);
}

// ---- pan

void CUIValueStepperPan::Step(CHMIControl& control, int delta, int extra)
{
    if (!UIShiftHeld()) {
        int64_t d = int64_t{delta} * 5;
        // One detent down from 66 would give 61 and stops at 64 instead; from 127 it would give
        // 122 and lands on 124. One detent up takes 62 to 64 and 0 to 4.
        if (mSnap) {
            const int64_t v = control.GetValue();
            if (d < 0) {
                if (v > 64 && v + d < 64)
                    d = 64 - v;  // stop at the centre
                else if (v >= 125 && v + d <= 123)
                    d = 124 - v;  // from the right end onto the grid
            } else {
                if (v <= 63 && v + d > 64) d = 64 - v;
                if (v <= 3 && v + d > 4) d = 4 - v;  // from the left end onto the grid
            }
        }
        delta = ClampInt(d);
    }
    CHMIValueStepper::Step(control, delta, extra);
}

// ---- level table

void CUIValueStepperLevelTbl::Step(CHMIControl& control, int delta, int extra)
{
    if (IsFine()) {
        // No levels lie between -32768 and -905, so delta is replaced by the whole gap: one down
        // from -905 becomes -31863, and a turn up from minus infinity becomes 31863, however many
        // detents it had.
        const int64_t v = control.GetValue();
        if (delta < 0 && v >= kLevelTblFirstReal && v + delta < kLevelTblFirstReal)
            delta = ClampInt(kLevelMinusInf - v);
        else if (delta >= 0 && v < kLevelTblFirstReal)
            delta = ClampInt(kLevelTblFirstReal - v);
    }
    CUIValueStepperTable<short>::Step(control, delta, extra);
}
