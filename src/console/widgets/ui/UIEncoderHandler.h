// The handlers of single panel encoders: what one encoder edits (a control)
// and how a turn reaches it.  Most edit a parameter of the selected channel
// and show every change on the sub-display as "<channel> <title> <suffix>"
// with the formatted value; the value-dial encoder steps the LCD's focused
// cursor.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

class CUIValueFormatter;

// An encoder with nothing to control.
class CUIEncoderHandler {
public:
    CUIEncoderHandler() = default;
    virtual ~CUIEncoderHandler() = default;
    CUIEncoderHandler(const CUIEncoderHandler&) = delete;
    CUIEncoderHandler& operator=(const CUIEncoderHandler&) = delete;

    // False while the console is locked or without a control; else the
    // control (through the pane that shows it, when there is one) is stepped
    // by the detents, and the turn is handled.
    virtual bool OnEncoder(int detents);
    // What a turn steps, or null.
    virtual CHMIControl* GetControl() { return nullptr; }
};

// The console-lock window is open: no encoder edits anything.
bool IsUIConsoleLocked();

// A parameter of the selected channel.  The control only writes: it listens
// to no notifier.  It has a channel lock with the given masks, and a section
// mask (0: none) that the selected channel must meet.
class CUIEncoderHndlrSelChPrm : public CUIEncoderHandler, public CUICtrlPrmTargetCh, public CLCDSubDispDrawSelCh {
public:
    // A null stepper keeps the encoder stepper of every parameter control.
    CUIEncoderHndlrSelChPrm(const char* title, const char* suffix, CUIValueFormatter* formatter,
                            CHMIValueStepper* stepper, int sectionMask, int inputMask, int outputMask);

    // The section rule: none when the section mask is set and the selected
    // channel has none of its bits; else the control.
    CHMIControl* GetControl() override;
    CPrmNotifier* GetNotifier() override { return nullptr; }
    // Every change is shown on the sub-display.
    void NotifyChanged(int position) override;
    // The value the sub-display shows.
    virtual int GetShownValue() { return GetValue(); }

    int GetSectionMask() const { return mSectionMask; }
    CUICtrlLockSelCh& GetChannelLock() { return mChannelLock; }
    // The selected-channel server the control edits.
    CTargetChServer* Server() const { return CUICtrlPrmTargetCh::GetServer(); }

protected:
    bool MeetsSection() const;

    CUICtrlLockSelCh mChannelLock;
    int32_t mSectionMask;
};

// Encoder 0: the head amp.  A CH edits the sensitivity of the port patched
// to it (system setting 0x17000025 at 0: "PREAMP SENS", by port type) or its
// attenuator (setting on: "ATT"); the buses with a head-amp section edit
// their attenuator.
class CUIEncoderHndlrSelChPreAmp : public CUIEncoderHndlrSelChPrm {
public:
    enum Mode : int { kNoMode = 0, kSens = 1, kChAtt = 2, kBusAtt = 3 };

    CUIEncoderHndlrSelChPreAmp();
    CHMIControl* GetControl() override;
    // Sensitivity of a port type 1 or 3 reads 20 less while its pad is on.
    int GetShownValue() override;
    // The mode the selected channel and the setting give.
    static int GetMode();

private:
    CUICtrlLockSelCh mSensLock;
    int mPortType = 0;
};

// Encoders 1 to 3: Q, frequency and gain of the selected EQ band.
class CUIEncoderHndlrSelChPrmEq : public CUIEncoderHndlrSelChPrm {
public:
    CUIEncoderHndlrSelChPrmEq(int basePrm, const char* suffix, CUIValueFormatter* formatter,
                              CHMIValueStepper* stepper);
    // The section rule, the band of the current band handler and its type,
    // then the band's parameter.
    CHMIControl* GetControl() override;
    virtual bool IsBandAvailable(int band) { (void)band; return true; }

protected:
    // The type (parameter 57) of a band of the selected channel.
    static int GetBandType(int band);

    int32_t mBasePrm;
};

class CUIEncoderHndlrSelChPrmEqQ : public CUIEncoderHndlrSelChPrmEq {
public:
    CUIEncoderHndlrSelChPrmEqQ();
    bool IsBandAvailable(int band) override;
};

class CUIEncoderHndlrSelChPrmEqFreq : public CUIEncoderHndlrSelChPrmEq {
public:
    CUIEncoderHndlrSelChPrmEqFreq();
};

class CUIEncoderHndlrSelChPrmEqGain : public CUIEncoderHndlrSelChPrmEq {
public:
    CUIEncoderHndlrSelChPrmEqGain();
    bool IsBandAvailable(int band) override;
};

// Encoder 5: pan ("PAN") or, on a stereo pair, balance ("BALANCE").
class CUIEncoderHndlrSelChPrmPan : public CUIEncoderHndlrSelChPrm {
public:
    CUIEncoderHndlrSelChPrmPan();
    CHMIControl* GetControl() override;
};

// The dynamics encoders the dynamics popups build: a parameter (element 0)
// of the selected channel's gate, compressor or limiter.  A null formatter
// or stepper keeps the default.
class CUIEncoderHndlrSelChGate : public CUIEncoderHndlrSelChPrm {
public:
    CUIEncoderHndlrSelChGate(int prm, const char* suffix, CUIValueFormatter* formatter, CHMIValueStepper* stepper);
};
class CUIEncoderHndlrSelChComp : public CUIEncoderHndlrSelChPrm {
public:
    CUIEncoderHndlrSelChComp(int prm, const char* suffix, CUIValueFormatter* formatter, CHMIValueStepper* stepper);
};
class CUIEncoderHndlrSelChLmt : public CUIEncoderHndlrSelChPrm {
public:
    CUIEncoderHndlrSelChLmt(int prm, const char* suffix, CUIValueFormatter* formatter, CHMIValueStepper* stepper);
};

// Encoder 6, the value dial: steps the LCD's focused cursor, or else goes to
// the windows' value-dial handlers.
class CUIEncoderHndlrAlpha : public CUIEncoderHandler {
public:
    bool OnEncoder(int detents) override;
    // The control of the focused cursor's holder.
    CHMIControl* GetControl() override;
};
