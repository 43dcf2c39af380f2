// The delay stepper: detents in each delay unit, the inner stepper rebuilt
// when the unit changes, the lock of the delay control; and the unit-time
// editor of the effect delays.
#include "console/widgets/values/UIValueStepperDlyTime.h"

#include <gtest/gtest.h>

#include <utility>

#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "support/ControlTestKit.h"
#include "support/UICtrlFixture.h"
#include "console/widgets/ui/LevelTables.h"

namespace {

using ctrltest::ShiftKeys;
using ctrltest::SwitchLock;
using ctrltest::ValueControl;

std::pair<int, int> Ends(const CHMIRange& r) { return {r.min, r.max}; }

class DelayStepper : public ctrltest::UICtrlTest {
protected:
    void SetUnit(int unit)
    {
        ASSERT_TRUE(gLocalSysPrmRW->Set(ctrltest::SysId(kSysPrmDelayUnit), unit));
        Tick();  // the unit listener hears of it
    }
    // The stepper serves the delay control and becomes its stepper.
    static void Attach(CUIValueStepperDlyTime& stepper, ValueControl& delay)
    {
        // The link goes both ways: the stepper has to reach the control it changes, and the
        // control's Step() has to reach the stepper.
        stepper.AttachControl(&delay);
        delay.SetStepper(&stepper);
    }
    ShiftKeys keys;
};

TEST_F(DelayStepper, MillisecondsStepAlongTheTableAndTenthsWithShift)
{
    SetUnit(kDelayUnitMs);
    CUIValueStepperDlyTime stepper;
    ValueControl delay(0, 400000, 12345);
    Attach(stepper, delay);
    EXPECT_EQ(GetFreqTable()[delay.GetStepValue()], 120) << "123 (0.1 ms) lies on the table's entry 120";
    EXPECT_EQ(Ends(delay.GetStepRange()), std::make_pair(0, FindFreqTableUpper(4000))) << "entry 0 up to 400.0 ms";

    // The step starts from the entry below the value: 123 counts as entry 120, and the entry after
    // that is 125, written back as 12500.
    delay.Step(1, 0);
    EXPECT_EQ(delay.mValue, 12500) << "the next entry, 12.5 ms";
    delay.mValue = 12345;
    keys.shift = true;
    // 12345 is cut to 123 tenths and raised to 124, so the 45 microseconds beyond the tenth are
    // gone from the result.
    delay.Step(1, 0);
    EXPECT_EQ(delay.mValue, 12400) << "with Shift one tenth of a millisecond";
    delay.mValue = 150000;
    // 150000 is 1500 tenths, past the fine limit of 1000, so Shift adds ten tenths at once.
    delay.Step(1, 0);
    EXPECT_EQ(delay.mValue, 151000) << "above 100.0 ms, Shift moves a whole millisecond";
    // Three detents give three entries: setting mValue between them is a plain field write and
    // notifies nobody.
    EXPECT_EQ(delay.notified.size(), 3u) << "the delay control's listeners hear every change";
}

TEST_F(DelayStepper, EachUnitGetsItsInnerStepper)
{
    CUIValueStepperDlyTime stepper;
    EXPECT_EQ(stepper.GetInnerStepper(), &HMIDefaultStepper()) << "nothing to step before a control comes";
    ValueControl delay(0, 400000, 12345);
    struct Case {
        int unit;
        bool table;
        // The largest int, used for feet, is a limit no value exceeds, so Shift keeps to single
        // units over the whole range.
        int fineLimit;  // table steppers
        bool accele;
    };
    const Case cases[] = {
        {kDelayUnitMs, true, 1000, false},         {kDelayUnitMetre, true, 1000, false},
        {kDelayUnitFeet, true, 2147483647, false}, {kDelayUnitSample, false, 0, true},
        {kDelayUnitNote, false, 0, false},         {5, false, 0, false},
    };
    for (const Case& c : cases) {
        SetUnit(c.unit);
        // Attaching after the unit is set checks what an attach builds; the next test covers a
        // unit change without a new attach.
        stepper.AttachControl(&delay);
        CHMIValueStepper* inner = stepper.GetInnerStepper();
        // A cast gives null for another class, so the two pointers tell which kind of stepper the
        // unit got.
        auto* table = dynamic_cast<CUIValueStepperTableValue<short>*>(inner);
        auto* accele = dynamic_cast<CUIValueStepperAccele*>(inner);
        EXPECT_EQ(table != nullptr, c.table) << c.unit;
        EXPECT_EQ(accele != nullptr, c.accele) << c.unit;
        if (table) {
            EXPECT_EQ(table->GetFineLimit(), c.fineLimit) << c.unit;
            EXPECT_TRUE(table->IsFineWithShift());
            EXPECT_EQ(table->GetTable(), GetFreqTable());
            EXPECT_EQ(table->GetFirst(), 0);
            // The last entry has to reach the longest delay in this unit, 4000 tenths for 400000
            // microseconds, or detents would end short of it.
            EXPECT_EQ(table->GetTable()[table->GetLast()] >= DelayTimeToUnit(c.unit, 400000), true) << c.unit;
        }
        if (accele) {
            EXPECT_EQ(accele->GetFactor(), 10);
        }
        if (!table && !accele) {
            EXPECT_EQ(inner, &HMIDefaultStepper()) << c.unit;
        }
    }
}

TEST_F(DelayStepper, SwitchingToFramesRebuildsAtOnce_AndADetentMovesOneFrame)
{
    SetUnit(kDelayUnitMs);
    CUIValueStepperDlyTime stepper;
    ValueControl delay(0, 400000, 12345);
    Attach(stepper, delay);
    SetUnit(7);  // 30 frames a second, while the control is attached
    EXPECT_EQ(stepper.GetInnerStepper(), &HMIDefaultStepper());
    // A frame lasts about 33333 microseconds here, so 12345 is 0 whole frames and the first detent
    // goes to frame 1.
    const int frames = DelayTimeToUnit(7, delay.mValue);
    delay.Step(1, 0);
    EXPECT_EQ(DelayTimeToUnit(7, delay.mValue), frames + 1);
    EXPECT_EQ(delay.mValue, DlyTimeFromFrames(frames + 1, 3000));
    // The second detent shows that a stored time converts back to the frame it was made from; if
    // it fell just below, the count would read one less and the stepper would stick.
    delay.Step(1, 0);
    EXPECT_EQ(DelayTimeToUnit(7, delay.mValue), frames + 2);
}

TEST_F(DelayStepper, SamplesStepTheStoredValue)
{
    SetUnit(kDelayUnitSample);
    CUIValueStepperDlyTime stepper;
    ValueControl delay(0, 19200, 1234);
    Attach(stepper, delay);
    delay.Step(1, 0);
    EXPECT_EQ(delay.mValue, 1235);
    delay.Step(-3, 0);
    EXPECT_EQ(delay.mValue, 1232);
    keys.shift = true;
    delay.Step(1, 0);
    EXPECT_EQ(delay.mValue, 1332) << "Shift accelerates ten-fold";
}

TEST_F(DelayStepper, ALockedDelayStaysAndShowsItsRefusal)
{
    SetUnit(kDelayUnitMs);
    CUIValueStepperDlyTime stepper;
    ValueControl delay(0, 400000, 12345);
    SwitchLock lock;
    delay.SetLock(&lock);
    Attach(stepper, delay);
    EXPECT_TRUE(stepper.GetUnitControl().GetLock()->IsLocked()) << "the adapter asks the delay's lock";
    delay.Step(1, 0);
    EXPECT_EQ(delay.mValue, 12345);
    EXPECT_EQ(lock.shown, 1);
    // The unit change swaps the inner stepper while the lock stays on, so the second refusal comes
    // by another path than the first.
    SetUnit(7);
    delay.Step(1, 0);
    EXPECT_EQ(delay.mValue, 12345) << "also with the default stepper";
    EXPECT_EQ(lock.shown, 2);
    // Nothing is attached again, so the step below moves the value only if the lock is asked anew
    // at each step.
    lock.locked = false;
    delay.Step(1, 0);
    EXPECT_NE(delay.mValue, 12345);
}

TEST_F(DelayStepper, WithoutAControlTheAdapterReadsZeroAndWritesNothing)
{
    CUIValueStepperDlyTime stepper;
    CHMIControl& unit = stepper.GetUnitControl();
    EXPECT_EQ(unit.GetValue(), 0);
    unit.PutValue(5);
    EXPECT_EQ(unit.GetValue(), 0);
    // GetLock() has to return an object even with no control attached, as the result is
    // dereferenced at once.
    EXPECT_FALSE(unit.GetLock()->IsLocked());
}

// An effect delay control's unit editor whose refresh need a test decides.
class UnitEditor : public CUIValueEditorUnitTime {
public:
    using CUIValueEditorUnitTime::CUIValueEditorUnitTime;
    bool NeedsRefresh() override { return needs; }
    // No test sets this, so it stays false and CheckRefresh() has to find the changed delay by
    // comparing values.
    bool needs = false;
};

TEST_F(DelayStepper, TheUnitTimeEditorShowsTheDelayInTheUnitOfItsParameter)
{
    // The delay of AUX 1 (microseconds); its colour stands for the unit, prm 78
    // for the note value.
    CPrmListener delayPrm(ScenePrmId::Make(kPrmBlockAux, 0, 0, kBusPrmDelayTime), nullptr, nullptr);
    ASSERT_TRUE(delayPrm.GetRef().IsValid());
    delayPrm.SetValue(12345);
    ASSERT_EQ(delayPrm.GetValue(), 12345);
    // The range 0 to 0 and the encoder as stepper are starting values that no case expects, so
    // what the loop finds must come from the editor.
    ValueControl owner(0, 0, 0, &gUICtrl->encoder);
    UnitEditor editor(&owner, &delayPrm);
    editor.BindUnitAndNote(ScenePrmId::Make(kPrmBlockAux, 0, 0, kChPrmColour), ScenePrmId::Make(kPrmBlockAux, 0, 0, 78));
    struct Case {
        int unit;
        int value;
        CHMIRange range;
    };
    // The same 12345 microseconds in each time unit: 123 tenths of a millisecond, 42 tenths of a
    // metre, 14 feet and 0 whole frames.
    const Case cases[] = {
        {0, 123, {0, 4000}}, {2, 42, {0, DlyTimeToMetres(400000)}}, {3, 14, {0, DlyTimeToFeet(400000)}},
        {7, 0, {0, DlyTimeToFrames(400000, 3000)}}, {1, 64, {1, 127}},
    };
    for (const Case& c : cases) {
        editor.GetUnitListener().SetValue(c.unit);
        editor.UpdateRange();
        EXPECT_EQ(editor.GetUnitValue(), c.value) << "unit " << c.unit;
        EXPECT_EQ(Ends(owner.GetRange()), Ends(c.range)) << "unit " << c.unit;
        EXPECT_EQ(owner.GetStepper(), &HMIDefaultStepper()) << "one unit a detent in every unit";
    }

    editor.GetUnitListener().SetValue(0);
    // This brings the editor into step with 12345 first, so the refresh counted below can only be
    // due to the new delay, 20000 microseconds or 200 tenths.
    editor.Refresh();
    delayPrm.SetValue(20000);
    EXPECT_EQ(editor.CheckRefresh(), 1);
    EXPECT_EQ(editor.GetUnitValue(), 200) << "the unit value differs from the delay: refreshed";
}

}  // namespace
