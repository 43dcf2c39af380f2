// A graphic EQ laid on the panel faders: each strip's fader drives one band's
// gain, the flat setting at the fader's centre (position 127) and each half
// of the travel linear.  The bands are shown in banks; the bank selection is
// shared by every GEQ screen, and CUIGeqOnFaderListener objects hear of it.
// Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/panel/UIPanelChFader.h"

class CUIPanelGeqFader : public CUIPanelChFader, public CPrmListener, public CHMIPeriodical {
public:
    static constexpr int kCentre = 127;
    static constexpr int kWriteMs = 50;

    CUIPanelGeqFader();

    // The band's gain parameter: the fader follows it, and the write timer
    // runs from now on.
    void BindParam(const SPrmRef& ref);
    // A new position: the band value is written by the next timer tick
    // (at most one write each 50 ms, always the last position's value).
    void OnPanelMove(int position) override;
    int GetPosition() override;
    // Writes the value; now: also takes it as the known value and shows the
    // strip's MUTE lamp, else also as the wanted value.
    virtual void SetBandValue(int value, bool now);
    // A released fader goes back to the position of the value.
    void OnTouch(bool touched) override;
    // The band to flat (0) unless the lock refuses (which shows the
    // refusal); false when refused.
    bool Flatten();
    // The Control-click on the strip's fader flattens the band.
    void MoveToHome() override { Flatten(); }
    // The band changed: the fader and the MUTE lamp follow.
    void OnChange() override;
    void OnPeriodical() override;

    void SetStepper(const CHMIValueStepper* stepper) { mStepper = stepper ? stepper : &HMIDefaultStepper(); }
    void SetLock(CHMICtrlLock* lock) { mLock = lock; }
    CHMICtrlLock* GetLock() const { return mLock; }
    int GetWanted() const { return mWanted; }
    int GetToWrite() const { return mToWrite; }
    bool IsQuantised() const { return mQuantise != 0; }

private:
    // System setting 0x1700002B: the written gains are cut to whole steps.
    class CQuantiseListener : public CPrmListenerSys {
    public:
        explicit CQuantiseListener(CUIPanelGeqFader* owner);
        void OnChange() override;

    private:
        CUIPanelGeqFader* mOwner;
    };

    // The band's range in steps of the stepper.
    CHMIRange StepRange();
    void ShowMuteLed();

    const CHMIValueStepper* mStepper;
    CHMICtrlLock* mLock = nullptr;
    int32_t mWanted = 0;
    int32_t mToWrite = 0;
    CQuantiseListener mQuantiseListener;
    uint8_t mQuantise = 0;
};

// Told when the bank of the GEQ on the faders changed; joins the global list
// at construction and leaves it at destruction.
class CUIGeqOnFaderListener : public CObjLinker<CUIGeqOnFaderListener> {
public:
    CUIGeqOnFaderListener();
    virtual ~CUIGeqOnFaderListener();
    CUIGeqOnFaderListener(const CUIGeqOnFaderListener&) = delete;
    CUIGeqOnFaderListener& operator=(const CUIGeqOnFaderListener&) = delete;

    virtual void OnGeqOnFaderChanged() {}
};
CObjAnchor<CUIGeqOnFaderListener>& UIGeqOnFaderListeners();

// The GEQ gains a fader writes are cut (towards zero) to multiples of this
// while the setting asks for it and Shift is up.
constexpr int kGeqQuantisationStep = 5;

// A bank of the model (0 .. GetGeqBankCount() - 1) other than the current
// one becomes current, and unless quiet every listener hears of it; true
// when the bank changed.
bool SelectGeqBank(int bank, bool quiet = false);
int GetGeqBank();
int GetGeqBankCount();
// The first band on strip 0 in a bank.
int GetGeqBankStart(int bank);
// Every listener hears of the bank, whether it changed or not.
void NotifyGeqOnFaderListeners();
