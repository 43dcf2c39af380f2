/*
 * Lets a delay stored in microseconds be stepped and edited as a number in the current delay unit.
 * The stepper picks an inner stepper to suit the unit and converts values on the way in and out;
 * the inner one works on an adapter control that reads and writes the real delay through the same
 * conversion and shares its lock. Attaching a control has to come first, as that is when the inner
 * stepper is built. The editor does the matching work for an owner control, sending input to
 * either the delay or the note parameter.
 */
#include "console/widgets/values/UIValueStepperDlyTime.h"

#include <algorithm>

#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"

namespace {
constexpr int kFineLimitMs = 1000;            // 100.0 ms or 100.0 m
constexpr int kFineLimitNever = 2147483647;   // feet: never coarse with Shift
constexpr int kSampleAcceleration = 10;
}  // namespace

// ---- the adapter

CUIValueStepperDlyTime::CUnitControl::CUnitControl(CUIValueStepperDlyTime& owner) : CHMIControl(nullptr), mOwner(owner)
{
}

int CUIValueStepperDlyTime::CUnitControl::GetValue()
{
    CHMIControl* delay = mOwner.mControl;
    return delay ? DelayTimeToUnit(mOwner.Unit(), delay->GetValue()) : 0;
}

void CUIValueStepperDlyTime::CUnitControl::PutValue(int value)
{
    // Converts back before writing, so the attached control receives only the stored form.
    if (CHMIControl* delay = mOwner.mControl) delay->PutValue(DelayTimeFromUnit(mOwner.Unit(), value));
}

CHMIRange CUIValueStepperDlyTime::CUnitControl::GetRange()
{
    CHMIControl* delay = mOwner.mControl;
    return delay ? delay->GetRange() : CHMIRange{0, 0};
}

void CUIValueStepperDlyTime::CUnitControl::NotifyChanged(int position)
{
    if (CHMIControl* delay = mOwner.mControl) delay->NotifyChanged(position);
}

void CUIValueStepperDlyTime::CUnitControl::UpdateHolder(int excess)
{
    if (CHMIControl* delay = mOwner.mControl) delay->UpdateHolder(excess);
}

// The inner stepper sees only the adapter, so the question is passed on to the delay's own lock.
// Without a delay nothing counts as locked.
bool CUIValueStepperDlyTime::CUnitLock::IsLocked() const
{
    CHMIControl* delay = mOwner.mControl;
    return delay && delay->GetLock()->IsLocked();
}

void CUIValueStepperDlyTime::CUnitLock::ShowLocked()
{
    if (CHMIControl* delay = mOwner.mControl) delay->GetLock()->ShowLocked();
}

// ---- the stepper

CUIValueStepperDlyTime::CUIValueStepperDlyTime()
    : mBuildControl(gHMIBuild.control), mUnitListener(*this), mUnitControl(*this), mUnitLock(*this),
      mInner(&HMIDefaultStepper())
{
    // Puts back the build control read before the other members were made, whatever constructing a
    // CHMIControl member does to it. This depends on mBuildControl being declared ahead of
    // mUnitControl, because members are built in declaration order.
    gHMIBuild.control = mBuildControl;
    // Bound without a change notice: the inner stepper is built on attach.
    mUnitListener.InitPrm(SysPrmId(kSysPrmDelayUnit));
}

CUIValueStepperDlyTime::~CUIValueStepperDlyTime() = default;

int CUIValueStepperDlyTime::GetDelayUnit()
{
    return mUnitListener.GetValue();
}

int CUIValueStepperDlyTime::Unit() const
{
    // GetDelayUnit is not const, but the const conversions below need the unit; the cast only
    // bridges that.
    return const_cast<CUIValueStepperDlyTime*>(this)->GetDelayUnit();
}

void CUIValueStepperDlyTime::AttachControl(CHMIControl* control)
{
    mControl = control;
    mUnitControl.SetLock(&mUnitLock);
    RebuildInnerStepper();
}

void CUIValueStepperDlyTime::RebuildInnerStepper()
{
    // Pointed at the default stepper before the owned one is destroyed, so mInner never dangles.
    // The default also stays in use without a control and for the note and frame units.
    mInner = &HMIDefaultStepper();
    mOwnedInner.reset();
    if (!mControl) return;
    const int unit = GetDelayUnit();
    if (unit == kDelayUnitMs || unit == kDelayUnitMetre || unit == kDelayUnitFeet) {
        // The frequency table read as tenths of a millisecond or metre, or as
        // feet, up to the first entry not below the range's maximum.
        const int top = DelayTimeToUnit(unit, mControl->GetRange().max);
        // The cap keeps the last index inside the table when no entry reaches the maximum. The
        // range is read once here, so a changed range takes effect only when this runs again.
        const int last = std::min(FindFreqTableUpper(top), kFreqTableSize - 1);
        mOwnedInner = std::make_unique<CUIValueStepperTableValue<short>>(
            GetFreqTable(), 0, last, true, unit == kDelayUnitFeet ? kFineLimitNever : kFineLimitMs);
    } else if (unit == kDelayUnitSample) {
        mOwnedInner = std::make_unique<CUIValueStepperAccele>(kSampleAcceleration);
    }
    if (mOwnedInner) mInner = mOwnedInner.get();
}

int CUIValueStepperDlyTime::ValueToStep(int value) const
{
    return mInner->ValueToStep(DelayTimeToUnit(Unit(), value));
}

int CUIValueStepperDlyTime::StepToValue(int step) const
{
    // The reverse of ValueToStep: the inner stepper answers in the unit, and the result goes back
    // to the stored form.
    return DelayTimeFromUnit(Unit(), mInner->StepToValue(step));
}

CHMIRange CUIValueStepperDlyTime::RangeToSteps(const CHMIRange& range) const
{
    const int unit = Unit();
    return mInner->RangeToSteps(CHMIRange{DelayTimeToUnit(unit, range.min), DelayTimeToUnit(unit, range.max)});
}

void CUIValueStepperDlyTime::Step(CHMIControl& /*control*/, int delta, int extra)
{
    // The control passed in is set aside for the adapter, because the inner stepper counts in the
    // unit and would otherwise step raw microseconds.
    mInner->Step(mUnitControl, delta, extra);
}

// ---- the unit-time editor

CUIValueEditorUnitTime::CUIValueEditorUnitTime(CHMIControl* owner, CPrmListener* delay)
    : mOwner(owner), mDelay(delay), mUnitListener(delay), mNoteListener(delay)
{
}

void CUIValueEditorUnitTime::BindUnitAndNote(PrmId unit, PrmId note)
{
    // Unit and note are bound with the delay's own offset source, or with none if there is no
    // delay.
    CPrmOffset* source = mDelay ? mDelay->GetRef().mOffset : nullptr;
    mUnitListener.InitPrm(unit, source);
    mNoteListener.InitPrm(note, source);
}

// Unlike DelayTimeToUnit, which falls back to tenths of a millisecond, this leaves the time
// unchanged for the note unit and any unknown one.
int CUIValueEditorUnitTime::ToUnitValue(int unit, int time)
{
    switch (unit) {
    case kDelayUnitMs: return DlyTimeToMs(time);
    case kDelayUnitMetre: return DlyTimeToMetres(time);
    case kDelayUnitFeet: return DlyTimeToFeet(time);
    default: break;
    }
    if (const int rate = DelayUnitFrameRate(unit)) return DlyTimeToFrames(time, rate);
    return time;
}

// The qualified call reads the base listener's value even if the delay's class overrides GetValue.
// It needs a delay, so callers test mDelay first.
int CUIValueEditorUnitTime::DelayTime() const { return mDelay->CPrmListener::GetValue(); }

// Returns 0 for a change of its own two listeners and 1 for any other. A new unit updates the
// range before the delay is told, so its OnChange already meets the new limits; a new note leaves
// the range alone.
int CUIValueEditorUnitTime::HandleSubChange(CPrmListener* sub)
{
    if (sub == &mNoteListener) {
        if (mDelay) mDelay->OnChange();
        return 0;
    }
    if (sub == &mUnitListener) {
        UpdateRange();
        if (mDelay) mDelay->OnChange();
        return 0;
    }
    return 1;
}

void CUIValueEditorUnitTime::PutValue(int value)
{
    const int unit = mUnitListener.GetValue();
    // In the note unit the number is a note length, so it goes to the note parameter and the delay
    // is not written here.
    if (unit == kDelayUnitNote) {
        mNoteListener.SetValue(value);
        return;
    }
    // Samples (-1) lie outside this span and are stored as entered; in milliseconds 250 is stored
    // as 25000.
    const bool converted = unit >= kDelayUnitMs && unit <= kDelayUnitFrame30;
    if (mDelay) mDelay->CPrmListener::SetValue(converted ? DelayTimeFromUnit(unit, value) : value);
}

void CUIValueEditorUnitTime::Refresh()
{
    const int unit = mUnitListener.GetValue();
    const int time = mDelay ? DelayTime() : 0;
    mUnitValue = unit == kDelayUnitNote ? mNoteListener.GetValue() : ToUnitValue(unit, time);
    if (mOwner) mOwner->SetStepper(nullptr);
}

void CUIValueEditorUnitTime::UpdateRange()
{
    // Runs before the owner test, so the cached unit value is renewed even without an owner.
    Refresh();
    if (!mOwner) return;
    const int unit = mUnitListener.GetValue();
    int min = 0, max = 0;
    if (unit == kDelayUnitNote) {
        mNoteListener.GetRange(&min, &max);
    } else if (mDelay) {
        mDelay->GetRange(&min, &max);
        // Both limits are converted like the value, so all three share one unit. Samples keep the
        // stored limits, and without a delay the range is 0 to 0.
        if (unit == kDelayUnitMs || unit == kDelayUnitMetre || unit == kDelayUnitFeet || DelayUnitFrameRate(unit)) {
            min = ToUnitValue(unit, min);
            max = ToUnitValue(unit, max);
        }
    }
    mOwner->SetRange(min, max);
}

int CUIValueEditorUnitTime::CheckRefresh()
{
    if (NeedsRefresh() || !mDelay || mUnitValue != DelayTime()) Refresh();
    return 1;
}
