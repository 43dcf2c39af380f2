// Delays are stored in microseconds and shown and edited in the system delay
// unit (kSysPrmDelayUnit: samples, milliseconds, notes, metres, feet or
// frames).
//
// CUIValueStepperDlyTime is the value stepper of a delay control: it converts
// between microseconds and the unit and steps the delay through an inner
// stepper chosen for the unit (the frequency table read as tenths of a
// millisecond or metre, or whole feet; ten-fold acceleration for samples; one
// unit a detent for notes and frames), rebuilt when a control is attached and
// whenever the unit changes.  The inner stepper steps an adapter control that
// presents the delay in the unit.
//
// CUIValueEditorUnitTime keeps an effect delay control's value in the unit
// beside the delay parameter.
#pragma once

#include <memory>

#include "console/hmi/control/HMIControl.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/ui/UIValueStepper.h"

class CUIValueStepperDlyTime : public CUIValueStepperEncoder {
public:
    // Binds to the delay unit; the inner stepper is the default one until a
    // control is attached.
    CUIValueStepperDlyTime();
    ~CUIValueStepperDlyTime() override;
    CUIValueStepperDlyTime(const CUIValueStepperDlyTime&) = delete;
    CUIValueStepperDlyTime& operator=(const CUIValueStepperDlyTime&) = delete;

    // Serves `control` (the screens then make this its stepper) and rebuilds
    // the inner stepper.
    void AttachControl(CHMIControl* control);
    virtual int GetDelayUnit();
    // The inner stepper for the current unit and the control's range.
    void RebuildInnerStepper();

    int ValueToStep(int value) const override;
    int StepToValue(int step) const override;
    CHMIRange RangeToSteps(const CHMIRange& range) const override;
    // The inner stepper steps the adapter.
    void Step(CHMIControl& control, int delta, int extra) override;

    CHMIValueStepper* GetInnerStepper() const { return mInner; }
    CHMIControl* GetControl() const { return mControl; }
    CHMIControl& GetUnitControl() { return mUnitControl; }

private:
    // The delay in the unit: reads and writes the delay control converted;
    // its range and change notices are the delay control's own.
    class CUnitControl : public CHMIControl {
    public:
        explicit CUnitControl(CUIValueStepperDlyTime& owner);
        int GetValue() override;
        void PutValue(int value) override;
        CHMIRange GetRange() override;
        void NotifyChanged(int position) override;
        void UpdateHolder(int excess) override;

    private:
        CUIValueStepperDlyTime& mOwner;
    };
    // Answers with the delay control's lock (never locked without control).
    class CUnitLock : public CHMICtrlLock {
    public:
        explicit CUnitLock(CUIValueStepperDlyTime& owner) : mOwner(owner) {}
        bool IsLocked() const override;
        void ShowLocked() override;

    private:
        CUIValueStepperDlyTime& mOwner;
    };
    // Rebuilds the inner stepper when the delay unit changes.
    class CUnitListener : public CPrmListenerSys {
    public:
        explicit CUnitListener(CUIValueStepperDlyTime& owner) : mOwner(owner) {}
        void OnChange() override { mOwner.RebuildInnerStepper(); }

    private:
        CUIValueStepperDlyTime& mOwner;
    };

    int Unit() const;

    // The control built last when this was made: the adapter, a control too,
    // must not take its place in a pane script being read.
    CHMIControl* mBuildControl;
    CUnitListener mUnitListener;
    CUnitControl mUnitControl;
    CUnitLock mUnitLock;
    CHMIValueStepper* mInner;
    std::unique_ptr<CHMIValueStepper> mOwnedInner;
    CHMIControl* mControl = nullptr;
};

// An effect delay control's value in the unit chosen by a unit parameter
// (0 milliseconds, 1 note, 2 metres, 3 feet, 4 to 7 frames) beside its delay
// parameter in microseconds.  The effect control derives from it, supplies
// NeedsRefresh and binds the unit and note listeners.
class CUIValueEditorUnitTime {
public:
    // The unit and note listeners report their changes to the delay
    // parameter's listener.
    CUIValueEditorUnitTime(CHMIControl* owner, CPrmListener* delay);
    virtual ~CUIValueEditorUnitTime() = default;
    CUIValueEditorUnitTime(const CUIValueEditorUnitTime&) = delete;
    CUIValueEditorUnitTime& operator=(const CUIValueEditorUnitTime&) = delete;

    virtual bool NeedsRefresh() = 0;
    // Refresh, then the owner's range: the delay parameter's range in the
    // unit (the note parameter's own range for notes; unconverted for an
    // unknown unit).
    virtual void UpdateRange();

    // The unit value from the delay (the note parameter for notes, the
    // delay unchanged for a unit outside 0..7) stored as the owner's value; the owner steps with the
    // default stepper (one unit a detent) in every unit.
    void Refresh();
    // Refresh unless nothing asks for it and the unit value equals the delay
    // parameter's value; answers 1.
    int CheckRefresh();
    // Binds the unit and note listeners (with the delay's offset source).
    void BindUnitAndNote(PrmId unit, PrmId note);

    // A change its owner heard from `sub`: the note listener's refreshes the
    // delay listener (OnChange); the unit listener's runs UpdateRange first,
    // so the owner's listeners read the new unit's value, steps and range.
    // Answers 0 for those two, 1 for any other listener (nothing done).
    int HandleSubChange(CPrmListener* sub);
    // Stores `value` given in the current unit: notes into the note
    // parameter (the delay kept), milliseconds, metres, feet and frames
    // converted into the delay, any other unit as microseconds unchanged.
    // The store clamps to the parameter's range.
    void PutValue(int value);

    int GetUnitValue() const { return mUnitValue; }
    int* GetUnitValueStorage() { return &mUnitValue; }
    CPrmListener& GetUnitListener() { return mUnitListener; }
    CPrmListener& GetNoteListener() { return mNoteListener; }

private:
    // The stored delay: the listener's own value, whatever value the owner
    // control (which may be that listener too) shows.
    int DelayTime() const;
    // The delay t converted to `unit` (unchanged outside 0..7; notes apart).
    static int ToUnitValue(int unit, int time);

    CHMIControl* mOwner;
    CPrmListener* mDelay;
    int mUnitValue = 0;
    CPrmListener mUnitListener;
    CPrmListener mNoteListener;
};
