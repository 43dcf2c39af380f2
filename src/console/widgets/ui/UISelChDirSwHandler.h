// Panel keys that act without a screen: the selected channel's EQ and HPF
// switches, the phantom power and pad of the head amp patched to it, and the
// talkback key (latching on a short press, momentary when held).  Each is a
// global key handler with a lamp that shows its switch.  Main thread only.
#pragma once

#include <cstdint>

#include "console/runtime/Periodical.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIKeyManager.h"

// A switch parameter of the selected channel: the key toggles it (unless the
// lock refuses or the channel lacks the section), the sub-display shows
// "<channel> <title> SW" with OFF/ON, and the lamp is on while it is on.
class CUISelChDirSwHandler : public CUIGlobalKeyHandler, public CLCDSubDispDrawSelChSW, public CPrmListener {
public:
    // prm: the channel parameter (negative: none, a derived class binds it).
    CUISelChDirSwHandler(int code, int led, int prm, const char* title, int sectionMask, int inputMask,
                         int outputMask);

    // Its own code: the lock, then the toggle; true when it toggled.
    bool OnKeyDown(int code) override;
    // The lamp follows the switch.
    void OnChange() override;
    void RefreshLed();

    int GetLed() const { return mLed; }
    CUICtrlLockSelCh& GetLock() { return mLock; }

protected:
    int32_t mLed;
    CUICtrlLockSelCh mLock;
};

// A switch of the input-board port patched to the selected channel; which
// parameter depends on the port's type, so the handler binds again whenever
// the selected channel's input port changes.
class CUISelChDirSwHandlerIB : public CUISelChDirSwHandler, public CTargetChListener {
public:
    CUISelChDirSwHandlerIB(int code, int led, const char* title);

    // The port parameter for a port type, or -1 when the type has none.
    virtual int GetPortPrm(int portType) const = 0;
    // Binds to the port parameter (or to nothing), then shows the lamp.
    virtual void Rebind();

    void OnTargetChChanged() override { Rebind(); }
    void OnTargetPatchChanged() override { Rebind(); }
};

// +48V: port parameter 3 of a type-1 port, 13 of a type-3 port.
class CUISelChDirSwHandlerPhantom : public CUISelChDirSwHandlerIB {
public:
    CUISelChDirSwHandlerPhantom(int code, int led) : CUISelChDirSwHandlerIB(code, led, "+48V") { Rebind(); }
    int GetPortPrm(int portType) const override { return portType == 1 ? 3 : portType == 3 ? 13 : -1; }
};

// PAD: port parameter 2 of a type-1 port, 12 of a type-3 port.
class CUISelChDirSwHandlerPad : public CUISelChDirSwHandlerIB {
public:
    CUISelChDirSwHandlerPad(int code, int led) : CUISelChDirSwHandlerIB(code, led, "PAD") { Rebind(); }
    int GetPortPrm(int portType) const override { return portType == 1 ? 2 : portType == 3 ? 12 : -1; }
};

// A switch with a latching and a momentary use (the talkback key): a press
// switches it on; released within the hold time it stays on (a further short
// press switches it off), held longer it goes off on release.
class CUIGrabKeyHandler : public CUIGlobalKeyHandler, public CHMIPeriodical, public CPrmListener {
public:
    static constexpr int kHoldMs = 200;
    enum State : uint8_t { kIdle = 0, kPressed = 1, kHeld = 2 };

    CUIGrabKeyHandler(int code, int led, PrmId id);

    bool OnKeyDown(int code) override;
    bool OnKeyUp(int code) override;
    // The hold time ran out while the key was down.
    void OnPeriodical() override;
    // The lamp follows the switch.
    void OnChange() override;
    void RefreshLed();

    int GetState() const { return mState; }
    int GetLed() const { return mLed; }

private:
    int32_t mLed;
    uint8_t mState = kIdle;
};

// An LED of the current LED manager to a state (nothing for a negative LED).
void SetUILed(int led, int state);
// The LED on while the listener's parameter is not 0, off otherwise (and
// while it is bound to nothing).
void ShowSwitchLed(int led, CPrmListener& listener);
