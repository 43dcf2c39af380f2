/*
 * Turns test controls through value tables with uneven gaps and checks where each detent lands.
 * The stepping tests give a stepper to a ValueControl, set the Shift state, call Step() and then
 * read what the control recorded: its value, the excess handed on and the notifications. One test
 * asks the stepper directly how values and table indexes map onto each other. The last test adds a
 * fine limit, above which Shift moves by tens.
 */
#include "console/widgets/values/UIValueStepperTable.h"

#include <gtest/gtest.h>

#include "support/ControlTestKit.h"
#include "console/widgets/ui/LevelTables.h"

namespace {

using ctrltest::ShiftKeys;
using ctrltest::SwitchLock;
using ctrltest::ValueControl;

// 0, 1, ..., 20, 21, 22, 24, 26, 28, 30 (indexes 0 to 26).
const short* GappedTable()
{
    // Static, so the pointer stays valid after the return. Up to 22 an entry equals its index;
    // from there on they part, as index 23 holds 24.
    static const short table[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                  14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 28, 30};
    return table;
}

struct StepperTableStepCase {
    bool shift;
    int value;
    int delta;
    int want;
    // Counted in what the step moves by: table entries without Shift, units with it. From 28
    // (index 25) three detents ask for index 28, two past the last.
    int excess;
};

TEST(UIValueStepperTable, OneEntryADetentOrOneUnitWithShift)
{
    CUIValueStepperTable<short> stepper(GappedTable(), 0, 26, true);
    // 23 counts as index 22, so plain index arithmetic would take it down to 21; the first case
    // wants 22, the nearest entry below.
    const StepperTableStepCase cases[] = {
        {false, 23, -1, 22, 0},  // between two entries: down lands on the entry below
        {false, 23, +1, 24, 0},
        {false, 22, -1, 21, 0},
        {false, 22, +2, 26, 0},
        {false, 28, +3, 30, 2},   // past the last index: the excess goes to the holder
        {false, 1, -2, 0, -1},
        {true, 23, +1, 24, 0},    // fine: units
        {true, 23, -1, 22, 0},
        {true, 29, +3, 30, 2},    // limited to the control's range
        {true, 0, -1, 0, -1},
    };
    ShiftKeys keys;
    for (const StepperTableStepCase& c : cases) {
        keys.shift = c.shift;
        ValueControl control(0, 30, c.value, &stepper);
        control.Step(c.delta, 0);
        EXPECT_EQ(control.mValue, c.want) << c.value << " by " << c.delta << (c.shift ? " with Shift" : "");
        // An excess of 0 means that no call is made at all, so the list must be empty and not hold
        // a zero.
        EXPECT_EQ(control.excesses, c.excess ? std::vector<int>{c.excess} : std::vector<int>{}) << c.value;
        EXPECT_EQ(control.notified, c.want != c.value ? std::vector<int>{c.want} : std::vector<int>{});
    }
}

TEST(UIValueStepperTable, PositionsAreTableIndexesWithinTheBounds)
{
    const CUIValueStepperTable<short> stepper(GappedTable(), 2, 24, false);
    EXPECT_EQ(stepper.ValueToStep(23), 22);
    EXPECT_EQ(stepper.ValueToStep(0), 2) << "below the entry after first: first";
    EXPECT_EQ(stepper.ValueToStep(99), 24);
    EXPECT_EQ(stepper.StepToValue(0), 2);
    // The expected 26 is the value of entry 24, the upper bound; the index 26 passed in is limited
    // to it first.
    EXPECT_EQ(stepper.StepToValue(26), 26);
    EXPECT_EQ(stepper.RangeToSteps(CHMIRange{-5, 500}).min, 2);
    EXPECT_EQ(stepper.RangeToSteps(CHMIRange{-5, 500}).max, 24);
}

TEST(UIValueStepperTable, WithoutTheFineFlagShiftStepsByEntries)
{
    CUIValueStepperTable<short> stepper(GappedTable(), 0, 26, false);
    ShiftKeys keys;
    keys.shift = true;
    ValueControl control(0, 30, 22, &stepper);
    control.Step(1, 0);
    // A step by units would give 23.
    EXPECT_EQ(control.mValue, 24);
}

TEST(UIValueStepperTable, ALockedControlIsNotChanged)
{
    CUIValueStepperTable<short> stepper(GappedTable(), 0, 26, true);
    ValueControl control(0, 30, 22, &stepper);
    SwitchLock lock;
    control.SetLock(&lock);
    control.Step(1, 0);
    EXPECT_EQ(control.mValue, 22);
    // The refusal comes before the write: putting the old 22 back would leave the same value but
    // count here.
    EXPECT_EQ(control.puts, 0);
    EXPECT_EQ(lock.shown, 1) << "the lock shows its own refusal";
}

TEST(UIValueStepperTableValue, ShiftStepsByTensAboveTheFineLimit)
{
    CUIValueStepperTableValue<short> stepper(GetFreqTable(), 20, 140, true, 1000);
    // Upwards the wanted values are ten a detent, cut to a multiple of ten: 19998 and 20 make
    // 20018, cut to 20010, which is 10 past the range. Downwards nothing is cut, so 1015 goes to
    // 1005.
    const StepperTableStepCase cases[] = {
        {true, 995, +1, 996, 0},
        {true, 1005, +1, 1010, 0},  // onto the next multiple of ten
        {true, 1015, -1, 1005, 0},
        {true, 1005, -1, 1000, 0},  // no further down than the limit
        {true, 1000, -1, 999, 0},   // below the limit: units again
        {true, 1000, +2, 1020, 0},
        {true, 19995, +1, 20000, 0},
        {true, 19998, +2, 20000, 10},  // 20010 lies past the range
        {false, 1005, +1, 1060, 0},  // without Shift: the next table entry
    };
    ShiftKeys keys;
    for (const StepperTableStepCase& c : cases) {
        keys.shift = c.shift;
        ValueControl control(20, 20000, c.value, &stepper);
        control.Step(c.delta, 0);
        EXPECT_EQ(control.mValue, c.want) << c.value << " by " << c.delta;
        EXPECT_EQ(control.excesses, c.excess ? std::vector<int>{c.excess} : std::vector<int>{}) << c.value;
    }
}

}  // namespace
