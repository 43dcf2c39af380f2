// The panel fader table: for each strip (0-64) the fader object that the
// strip's on-screen fader drives.  Moving an on-screen fader hands a position
// 0-255 to that object, which maps it onto its parameter; a change of the
// parameter moves the on-screen fader back.  Main thread only.
#pragma once

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/widgets/meters/LevelMeter.h"
#include "console/params/notify/PrmListener.h"
#include "console/widgets/ui/UICtrlLock.h"

class CHMIValueStepper;

// What the console software shows on the panel replica (the application's
// panel glue installs it; null: nothing is shown).
class CPanelReplicaView {
public:
    virtual ~CPanelReplicaView() = default;
    // Control 10000 + strip takes the position.
    virtual void SetFader(int strip, int position) = 0;
    // The strip's SEL, SOLO and MUTE lamps (0 off, 1 on, 2 blinking).
    virtual void SetChSelLED(int strip, int state) = 0;
    virtual void SetChSoloLED(int strip, int state) = 0;
    virtual void SetChMuteLED(int strip, int state) = 0;
    // The sends-on-fader buttons frame in place of the normal one (and back).
    virtual void ShowSendsOnFader(bool on) = 0;
    // Pane 3000 + strip redraws.
    virtual void UpdateStripPane(int strip) = 0;
    // The group titles, the SEL panes and the AUX layer key redraw.
    virtual void UpdateLayerPanes() = 0;
};
extern Hook<CPanelReplicaView*> gPanelReplicaView;

class CUIPanelChFader {
public:
    CUIPanelChFader() = default;
    // Clears every table entry that points at it.
    virtual ~CUIPanelChFader();
    CUIPanelChFader(const CUIPanelChFader&) = delete;
    CUIPanelChFader& operator=(const CUIPanelChFader&) = delete;

    // The on-screen position 0-255 of the fader's value.
    virtual int GetPosition() = 0;
    // The on-screen fader moved to `position` (0-255).
    virtual void OnPanelMove(int position) { (void)position; }
    // With a home position: moves there and shows it.
    virtual void MoveToHome();
    // A release shows the fader's position again.
    virtual void OnTouch(bool touched);
    virtual void SetTouch(int strip, bool touched)
    {
        (void)strip;
        OnTouch(touched);
    }
    virtual void Home() { MoveToHome(); }

    int GetHome() const { return mHome; }
    void SetHome(int home) { mHome = home; }
    int GetStrip() const { return mStrip; }
    void SetStrip(int strip) { mStrip = strip; }

    // Sends the position of the strip's table entry to its on-screen fader:
    // with `fader` only when the entry is that fader, with null when there is
    // an entry.  Nothing while updates are suspended or for a strip outside
    // the model's strips.
    static void UpdatePanelFader(int strip, CUIPanelChFader* fader);

protected:
    int mHome = -1;
    int mStrip = 0;
};

constexpr int kPanelFaderCount = 65;

// 0 dB of a strip fader: level step 194 is position 776 of the 1024-position
// level table, inside 0 dB's positions 775-777.  The on-screen fader travels
// 64 pixels for its 256 positions and a drag reads pixel p as position
// p * 255 / 64, so no pixel gives 194: the pixel next to it gives 195, and
// that move is taken as 0 dB.
constexpr int kPanelFaderUnity = 194;
constexpr int kPanelFaderUnityCatch = 195;

// The table entry of a strip (null outside 0-64 or when empty).
CUIPanelChFader* GetPanelFaderEntry(int strip);
void SetPanelFaderEntry(int strip, CUIPanelChFader* fader);
// On-screen fader updates stop while the fader handler is swapped.
void SuspendPanelFaderUpdates(bool suspended);
bool ArePanelFaderUpdatesSuspended();

// The strip's fader from the current fader handler (the main fader for the
// model's main strip) goes into the table and is shown.  Without a current
// fader handler the entry is left as it is.
void AssignPanelFader(int strip);
// Every strip's below the model's strip count.
void AssignAllPanelFaders();

// A move of strip `strip`'s on-screen fader: the entry's OnPanelMove; an
// empty entry ignores it.
void PostPanelFaderMove(int strip, int position);
// The entry's MoveToHome (the Control-click on an on-screen fader).
void PostPanelFaderHome(int strip);

// The fader of a strip with nothing to drive: it shows the bottom, and a
// moved on-screen fader drops back there 500 ms after the last move.
class CUIPanelChFaderZero : public CUIPanelChFader, public CHMIPeriodical {
public:
    static constexpr int kDropMs = 500;

    CUIPanelChFaderZero();
    int GetPosition() override { return 0; }
    void OnPanelMove(int position) override;
    void MoveToHome() override {}
    void SetTouch(int strip, bool touched) override;
    // The countdown ran out: the on-screen fader goes to the bottom.
    void OnPeriodical() override;
    // Stops a running countdown.
    void StopDrop();
    bool IsDropping() const { return mRunning; }

private:
    bool mRunning = false;
};
// The zero fader of strip `strip` (null above 64).
CUIPanelChFaderZero* GetPanelZeroFader(int strip);

// A fader bound to one parameter through a level stepper and a control lock.
class CUIPanelChFaderPrm : public CUIPanelChFader {
public:
    CUIPanelChFaderPrm();

    int GetPosition() override;
    void OnPanelMove(int position) override;
    virtual void OnMoved(int value) { (void)value; }
    CUICtrlLockTargetCh& GetLock() { return mLock; }
    CPrmListener& GetListener() { return mListener; }
    void SetStepper(const CHMIValueStepper* stepper);
    const CHMIValueStepper* GetStepper() const { return mStepper; }

protected:
    // Every change of the parameter moves the on-screen fader.
    class CListener : public CPrmListener {
    public:
        explicit CListener(CUIPanelChFaderPrm* fader) : mFader(fader) {}
        void OnChange() override;
        void OnSubChange(CPrmListener* sub) override;

    private:
        CUIPanelChFaderPrm* mFader;
    };
    // The listener's second parameter changed.
    virtual void OnSubChanged() {}

    CListener mListener;
    CUICtrlLockTargetCh mLock;
    const CHMIValueStepper* mStepper;
};

// Panel meters: 64 strip meter listeners for the model's meter strips and
// main meter listeners after them (built by CreatePanelMeters).
constexpr int kPanelMeterCount = 64;
void CreatePanelMeters();
void DestroyPanelMeters();
CLevelMeterListener* GetPanelMeter(int index);
// Binds every strip meter to the current meter handler's source, then the
// main meters; strip 0-63 only that one (the main strip: the main meters).
// Nothing without a current meter handler.
void RefreshPanelMeters(int strip = -1);
