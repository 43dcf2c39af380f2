// Table steppers: a control's value moves along a table of values, one entry
// per encoder detent; with the computer keyboard's Shift key held (when the
// stepper allows it) the value moves one unit per detent instead.
#pragma once

#include "console/hmi/control/HMIControl.h"

template <class T>
class CUIValueStepperTable : public CHMIValueStepper {
public:
    // The table is not owned; first..last is the index range in use.
    CUIValueStepperTable(const T* table, int first, int last, bool fineWithShift)
        : mTable(table), mFineWithShift(fineWithShift), mFirst(first), mLast(last)
    {
    }

    // The index of the last entry not above the value (first when the value
    // lies below the entry after first; last when no entry lies above it).
    int ValueToStep(int value) const override;
    // The entry at the index limited to first..last.
    int StepToValue(int step) const override;
    // first..last whatever the range.
    CHMIRange RangeToSteps(const CHMIRange& range) const override;
    // Asks the control's lock first; the excess of a step past either end
    // goes to the control's holder.
    void Step(CHMIControl& control, int delta, int extra) override;

    const T* GetTable() const { return mTable; }
    bool IsFineWithShift() const { return mFineWithShift; }
    int GetFirst() const { return mFirst; }
    int GetLast() const { return mLast; }
    // Shift is held and the stepper moves by units then.
    bool IsFine() const;

protected:
    const T* mTable;
    bool mFineWithShift;
    int mFirst;
    int mLast;
};

// A table stepper whose fine steps grow to tens above a limit: with Shift
// held, a value at or above the limit moves ten units a detent to the next
// multiple of ten, and comes down no further than the limit.
template <class T>
class CUIValueStepperTableValue : public CUIValueStepperTable<T> {
public:
    CUIValueStepperTableValue(const T* table, int first, int last, bool fineWithShift, int fineLimit)
        : CUIValueStepperTable<T>(table, first, last, fineWithShift), mFineLimit(fineLimit)
    {
    }

    void Step(CHMIControl& control, int delta, int extra) override;

    int GetFineLimit() const { return mFineLimit; }

private:
    int mFineLimit;
};

extern template class CUIValueStepperTable<short>;
extern template class CUIValueStepperTableValue<short>;
