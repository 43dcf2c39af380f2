// The value steppers of the console's controls: how a dial, fader or encoder
// position maps onto a value, and how far one encoder detent moves it.  The
// computer keyboard's Shift key, read at each step, switches between fine
// and coarse steps.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/widgets/values/UIValueStepperTable.h"

// The computer keyboard's Shift key is held (asked of the current key manager).
bool UIShiftHeld();

// One step position per value; a detent moves the position by one.
class CUIValueStepperEncoder : public CHMIValueStepper {
public:
    void Step(CHMIControl& control, int delta, int extra) override;
};

// Levels in tenths of a decibel over a level table (position 0 minus
// infinity).  A detent moves the level by a tenth of a decibel, not by a
// position: one up from minus infinity gives the table's first real level,
// any step below it gives minus infinity.
class CUIValueStepperLevel : public CUIValueStepperEncoder {
public:
    // The position before the first entry above the value (last when none is).
    int ValueToStep(int value) const override;
    // The entry at the position limited to first..last.
    int StepToValue(int step) const override;
    // first..last for the full level range {-32768, 100}, else the ends
    // of the range mapped through ValueToStep.
    CHMIRange RangeToSteps(const CHMIRange& range) const override;
    // Asks the control's lock before it writes.
    void Step(CHMIControl& control, int delta, int extra) override;

    int GetFirst() const { return mFirst; }
    int GetLast() const { return mLast; }

protected:
    CUIValueStepperLevel(const int16_t* table, int first, int last) : mTable(table), mFirst(first), mLast(last) {}

    const int16_t* mTable;
    int32_t mFirst;
    int32_t mLast;
};

// Over the 128-position level table.
class CUIValueStepperLevel7 : public CUIValueStepperLevel {
public:
    CUIValueStepperLevel7(int first = 0, int last = 127);
};

// Over the 1024-position level table.
class CUIValueStepperLevel10 : public CUIValueStepperLevel {
public:
    CUIValueStepperLevel10(int first = 0, int last = 1023);
};

// 256 steps over the 1024-position table: step s is position 4s, and step
// 255 the last position (+10.0 dB).
class CUIValueStepperLevel8 : public CUIValueStepperLevel10 {
public:
    using CUIValueStepperLevel10::CUIValueStepperLevel10;
    int ValueToStep(int value) const override;
    int StepToValue(int step) const override;
    CHMIRange RangeToSteps(const CHMIRange& range) const override;
};

// Frequencies on a logarithmic scale of 256 positions from 20 Hz to 20 kHz.
class CUIValueStepperFreq8 : public CUIValueStepperEncoder {
public:
    CUIValueStepperFreq8();
    int ValueToStep(int value) const override;
    int StepToValue(int step) const override;
    CHMIRange RangeToSteps(const CHMIRange& range) const override;

    const int16_t* GetScale() const { return mScale; }

private:
    int16_t mScale[256];
};

// Mode 0 one unit a detent; mode 1 ten with Shift; mode 2 ten without Shift.
class CUIValueStepperNormal : public CHMIValueStepper {
public:
    explicit CUIValueStepperNormal(int mode) : mMode(mode) {}
    void Step(CHMIControl& control, int delta, int extra) override;
    int GetMode() const { return mMode; }

private:
    int32_t mMode;
};

// One unit a detent; with Shift a step that grows with the value's number of
// digits (for the factor 10: ten a detent up to 999, 100 up to 9999, ...).
class CUIValueStepperAccele : public CHMIValueStepper {
public:
    // A factor below 1 is taken as 1.
    explicit CUIValueStepperAccele(int factor) : mFactor(factor > 0 ? factor : 1) {}
    void Step(CHMIControl& control, int delta, int extra) override;
    int GetFactor() const { return mFactor; }

private:
    int32_t mFactor;
};

// Gains in tenths: one decibel a detent, one tenth with Shift; with snap a
// value between whole decibels first moves to the next one in the direction
// of turning.
class CUIValueStepperGain : public CHMIValueStepper {
public:
    explicit CUIValueStepperGain(bool snap) : mSnap(snap) {}
    void Step(CHMIControl& control, int delta, int extra) override;
    bool GetSnap() const { return mSnap; }

protected:
    // The gain rule with a coarse unit of `unit` tenths.
    void StepBy(CHMIControl& control, int delta, int extra, int unit);

    bool mSnap;
};

// The GEQ gains: half a decibel a detent while system parameter kSysPrmGeqHalfStep
// is on and Shift is not held; the gain rule otherwise.
class CUIValueStepperGainGeq : public CUIValueStepperGain {
public:
    using CUIValueStepperGain::CUIValueStepperGain;
    void Step(CHMIControl& control, int delta, int extra) override;
};

// Pan (centre 64): five a detent on the grid 4, 9, ..., 64, ..., 124 with
// snap, stopping at the centre; one a detent with Shift.
class CUIValueStepperPan : public CHMIValueStepper {
public:
    explicit CUIValueStepperPan(bool snap) : mSnap(snap) {}
    void Step(CHMIControl& control, int delta, int extra) override;
    bool GetSnap() const { return mSnap; }

private:
    bool mSnap;
};

// A level table stepped one entry a detent; with Shift one tenth of a
// decibel, jumping between -90.5 dB and minus infinity.
class CUIValueStepperLevelTbl : public CUIValueStepperTable<short> {
public:
    CUIValueStepperLevelTbl(const short* table, int first, int last, bool fineWithShift)
        : CUIValueStepperTable<short>(table, first, last, fineWithShift)
    {
    }
    void Step(CHMIControl& control, int delta, int extra) override;
};
