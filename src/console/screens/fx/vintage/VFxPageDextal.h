// The page of algorithm 15, "Dextal x2", two digital delays: a front panel
// per channel (eight LED buttons, the delay-rate lamp, the delay window,
// FEEDBACK, OUT and the modulation RATE and DEPTH windows) and a lower panel
// with the two link switches and the delay-expansion windows.  Its only
// page, page 0.
//
// The delay window shows TIME in milliseconds while SYNC is off; with SYNC
// on it shows the NOTE value and, under it, TIME in milliseconds in small
// print.  TIME itself is kept in microseconds.
#pragma once

#include <cstdint>
#include <memory>

#include "console/graph/HMIGeometry.h"
#include "console/hmi/control/HMIControl.h"
#include "console/runtime/Periodical.h"
#include "console/kit/fx/FxControls.h"
#include "console/widgets/values/UIValueStepperTable.h"
#include "host/core/Hook.h"

class CHMIScript;

// The page script, made again whenever the controls' globals it points at
// (locks, steppers, formatters) were made again.
const CHMIScript& VFxDextalPageScript();

// The draw script of a channel panel.
const uint8_t* VFxDextalPanelScript();

// A TIME value in microseconds as whole milliseconds, rounded.
constexpr int VFxDextalMs(int64_t us) { return static_cast<int>((us / 100 + 5) / 10); }

// The effect parameter of the edited unit; channel B's MOD RATE window
// (element 27) edits channel A's (11) while MOD LINK (element 0) is on.
class CUICtrlPrmSelFxDextal : public CUICtrlPrmSelFx {
public:
    CUICtrlPrmSelFxDextal(CDataStream& stream, CHMICtrlHolder* holder);

    void ResolveParam() override;
    // The MOD LINK listener on the new unit, then the base.
    void OnTargetFxChanged() override;
    // MOD LINK changed: resolved again.
    void OnSubChange(CPrmListener* sub) override;

    PrmId GetModLinkPrmId() const { return mModLink.GetPrmId(); }

private:
    CPrmListener mModLink{this};
};

// The delay time in milliseconds over a parameter kept in microseconds: the
// value is ms(TIME), stepped along the table of preferred values (one unit
// with Shift) up to the first entry at or above the parameter's maximum.
// Its range is the parameter's, in milliseconds; a write stores v x 1000
// limited to the parameter's range, then the value is read back from the
// stored TIME (the delay rule may keep TIME below what was asked).
class CUICtrlPrmSelFxDextalDlyUSec : public CUICtrlPrmSelFx {
public:
    CUICtrlPrmSelFxDextalDlyUSec(CDataStream& stream, CHMICtrlHolder* holder);
    ~CUICtrlPrmSelFxDextalDlyUSec() override;

    // Bound (after BindParam, or the link switch moved): the value, range
    // and stepper from the parameter.
    void ResolveParam() override;
    // The value word; it overrides the listener's GetValue too, so the
    // listener's cache is kept by RefreshCache from the stored TIME.
    int GetValue() override { return mMs; }
    bool RefreshCache() override;
    void PutValue(int value) override;
    CHMIRange GetRange() override { return mMsRange; }
    // The descriptor default as a step of the table.
    int GetDefault() const override;
    // The stored TIME changed: the value reloaded, then the listeners told.
    void OnChange() override;

    const CUIValueStepperTableValue<short>* GetTableStepper() const { return mTableStepper.get(); }

private:
    // The value from the stored TIME, the range, and the stepper when its
    // index range changed.
    void Reload();

    int32_t mMs = 0;
    CHMIRange mMsRange{0, 0};
    std::unique_ptr<CUIValueStepperTableValue<short>> mTableStepper;
};

// The clock of the delay-rate lamps: milliseconds, 32 bits, wrapping (the
// monotonic clock unless a test installs another).
extern Hook<uint32_t (*)()> gVFxDextalLampClock;

// The delay-rate lamp, 12 x 12: lit for 100 ms at the start of every period
// of ms(TIME); a TIME change restarts the period and lights it.  Checked on
// every tick of the periodic service; a clock that went back (its wrap)
// starts the period at 0.  Not a cursor.
class CLCDPaneDextalDlyIndicator : public CHMIPaneCtrlHolder, public CHMIPeriodical {
public:
    static constexpr int kLitMs = 100;
    static constexpr int kSize = 12;

    CLCDPaneDextalDlyIndicator(CDataStream& stream, CHMIPane* parent);

    void ReadRest(CDataStream& stream) override;
    void OnSourceChanged() override;
    void OnPeriodical() override;
    void DrawSelf(CHMIGraphPort& port) override;

    bool IsLit() const { return mLampMs > 0; }
    int GetPeriodMs() const { return mPeriodMs; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

private:
    int ReadPeriod();

    int32_t mLampMs = 0;
    int32_t mPeriodMs = 0;
    uint32_t mPeriodStart;
};

// TIME in milliseconds in small print beside "ms", 31 x 7, colour 70 on 0:
// the number ends where "ms" begins, at x 20.
class CLCDPaneDextalDlyMSec : public CHMIPaneCtrlHolder {
public:
    static constexpr int kUnitX = 20;

    CLCDPaneDextalDlyMSec(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 0; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }
};
