// Controls of the stepper and lock tests: a control over a plain value with
// a range, a key manager whose Shift key the test holds, and a lock that the
// test opens and closes.
#pragma once

#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMIKey.h"

namespace ctrltest {

// A control over its own value; records what the steppers tell it.
class ValueControl : public CHMIControl {
public:
    ValueControl(int min, int max, int value, CHMIValueStepper* stepper = nullptr) : CHMIControl(nullptr), mValue(value)
    {
        SetRange(min, max);
        SetStepper(stepper);
    }
    int GetValue() override { return mValue; }
    void PutValue(int value) override
    {
        mValue = value;
        ++puts;
    }
    void NotifyChanged(int position) override
    {
        notified.push_back(position);
        CHMIControl::NotifyChanged(position);
    }
    void UpdateHolder(int excess) override { excesses.push_back(excess); }

    int mValue;
    int puts = 0;
    std::vector<int> notified;
    std::vector<int> excesses;
};

// The current key manager while it lives; `shift` is the Shift key.
class ShiftKeys : public CHMIKeyManager {
public:
    ShiftKeys() : CHMIKeyManager(0) {}
    int MakeKeyCode(int group, int index) const override { return group << 7 | index; }
    void OnKeyDown(int) override {}
    bool IsShiftDown() override { return shift; }

    bool shift = false;

private:
    ScopedKeyManager mCurrentKeys{this};
};

// Refuses while `locked`; counts the refusals it showed.
class SwitchLock : public CHMICtrlLock {
public:
    bool IsLocked() const override { return locked; }
    void ShowLocked() override { ++shown; }
    bool locked = true;
    int shown = 0;
};

}  // namespace ctrltest
