/*
 * Steps a control's value along a table that must ascend, since the lookup stops at the first
 * larger entry. A step asks the lock, works out the new value in 64 bits, stores it, then reports
 * the change and last any excess. The value variant only rescales the detent count while Shift is
 * held, then runs the base step.
 */
#include "console/widgets/values/UIValueStepperTable.h"

#include <algorithm>
#include <cstdint>

#include "console/hmi/input/HMIKey.h"

namespace {

// The excess is the signed distance past the limit: within 0..10, 13 gives 10 with excess 3, and
// -2 gives 0 with excess -2.
int ClampToInt(int64_t v, int lo, int hi, int64_t& excess)
{
    excess = v < lo ? v - lo : (v > hi ? v - hi : 0);
    return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

int ExcessToInt(int64_t excess)
{
    return static_cast<int>(std::clamp<int64_t>(excess, INT32_MIN, INT32_MAX));
}

}  // namespace

template <class T>
int CUIValueStepperTable<T>::ValueToStep(int value) const
{
    for (int i = mFirst + 1; i <= mLast; ++i)
        if (mTable[i] > value) return i - 1;
    return mLast;
}

template <class T>
int CUIValueStepperTable<T>::StepToValue(int step) const
{
    return mTable[std::clamp(step, mFirst, mLast)];
}

template <class T>
CHMIRange CUIValueStepperTable<T>::RangeToSteps(const CHMIRange& /*range*/) const
{
    return CHMIRange{mFirst, mLast};
}

template <class T>
bool CUIValueStepperTable<T>::IsFine() const
{
    return mFineWithShift && HMIKeyManager().IsShiftDown();
}

template <class T>
void CUIValueStepperTable<T>::Step(CHMIControl& control, int delta, int /*extra*/)
{
    if (CUICtrlLock::CheckLocked(*control.GetLock())) return;
    const CHMIRange range = control.GetRange();
    const int old = control.GetValue();
    int64_t excess = 0;
    int value;
    if (IsFine()) {
        value = ClampToInt(int64_t{old} + delta, range.min, range.max, excess);
    } else {
        // With entries 10, 20, 30 and value 25 the index is that of 20; a detent up reaches 30,
        // and a detent down starts from 30 and reaches 20.
        int s = ValueToStep(old);
        // Between two entries, one detent down lands on the entry below.
        if (delta < 0 && mTable[s] != old) ++s;
        value = mTable[ClampToInt(int64_t{s} + delta, mFirst, mLast, excess)];
    }
    // A table entry may lie outside the control's range; what is trimmed here does not count as
    // excess.
    value = std::clamp(value, range.min, range.max);
    control.PutValue(value);
    if (value != old) control.NotifyChanged(value);
    if (excess != 0) control.UpdateHolder(ExcessToInt(excess));
}

template <class T>
void CUIValueStepperTableValue<T>::Step(CHMIControl& control, int delta, int extra)
{
    if (HMIKeyManager().IsShiftDown()) {
        const int64_t v = control.GetValue();
        const int64_t limit = mFineLimit;
        int64_t d = delta;
        if (d < 0 && v > limit) {
            d = 10 * d;
            // With limit 100 and value 105, one detent down would give 95, so the move is cut to
            // -5.
            if (v + d < limit) d = limit - v;
        } else if (d >= 0 && v >= limit) {
            // With limit 100 and value 104, one detent up moves 10 - 4 = 6, to 110.
            d = 10 * d - ((v % 10) + 10) % 10;
        }
        delta = static_cast<int>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
    }
    CUIValueStepperTable<T>::Step(control, delta, extra);
}

template class CUIValueStepperTable<short>;
template class CUIValueStepperTableValue<short>;
