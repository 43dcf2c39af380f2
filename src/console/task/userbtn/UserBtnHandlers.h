// The handlers of the eight user buttons: one object per button, built from
// the button's function, that answers its presses and releases and keeps its
// LED (panel LED kUserBtnFirstLed + button).  While SHIFT is held no handler
// touches its LED.  Main thread only.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/data/library/TargetScene.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/panel/PanelOutput.h"
#include "console/panel/UIPanelLayer.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/UIWindowStatus.h"

class CUIUserBtnHandler {
public:
    CUIUserBtnHandler() = default;
    virtual ~CUIUserBtnHandler() = default;
    CUIUserBtnHandler(const CUIUserBtnHandler&) = delete;
    CUIUserBtnHandler& operator=(const CUIUserBtnHandler&) = delete;

    // Stores the button and the low bytes of levels 2 and 3.
    virtual void Init(int button, int level2, int level3);
    // True when the key was handled.  Base: UpdateLED, false.
    virtual bool OnPress();
    virtual bool OnRelease();
    // Base: on while the button is held.
    virtual void UpdateLED();

    int GetButton() const { return mButton; }
    int GetLevel2() const { return mLevel2; }
    int GetLevel3() const { return mLevel3; }

protected:
    // SHIFT is held (no LED changes then).
    static bool IsShiftHeld();
    bool IsPressed() const;
    // The button's LED, unless SHIFT is held or the button is out of range.
    void SetLed(int state);

    int8_t mButton = -1;
    uint8_t mLevel2 = 0;
    uint8_t mLevel3 = 0;
};

// NONE, and every function without a handler: not handled, LED off.
class CUIUserBtnHndlNONE : public CUIUserBtnHandler {
public:
    void UpdateLED() override { SetLed(0); }
};

// Scene keys: -6 recall next, -5 recall previous, -4 select next, -3 select
// previous, -2 store, -1 recall the selected scene, 0 and above recall that
// scene number.  Recalls and stores ask as the user's settings say.
class CUIUserBtnHndlScene : public CUIUserBtnHandler {
public:
    explicit CUIUserBtnHndlScene(int code) : mCode(code) {}
    bool OnPress() override;
    int GetCode() const { return mCode; }

private:
    int32_t mCode;
};

class CUIUserBtnHndlSceneUndo : public CUIUserBtnHandler, public CTargetSceneListener {
public:
    bool OnPress() override;
    // On while an undo step exists.
    void UpdateLED() override;
    void OnSelectedNumberChanged() override { UpdateLED(); }
    void OnSceneEntryChanged(int) override { UpdateLED(); }
};

// Toggles one parameter (after its user lock, when it has one); lit while
// the parameter is on.
class CUIUserBtnHndlPrmSw : public CUIUserBtnHandler, public CPrmListener {
public:
    explicit CUIUserBtnHndlPrmSw(PrmId id, PrmId userLock = kNoPrmId);
    bool OnPress() override { return Toggle(); }
    void UpdateLED() override;
    void OnChange() override { UpdateLED(); }

protected:
    // The lock refuses (after its notice) or the parameter does not resolve:
    // false; else the inverted value is written.
    bool Toggle();
    bool Resolves();

    CUICtrlLockUser mUserLock;
    CUICtrlLock* mLock = nullptr;
};

// BYPASS FX item i: FX i / 2, the right half for odd i while the FX is not
// linked.
class CUIUserBtnHndlEffBypsFX : public CUIUserBtnHndlPrmSw {
public:
    explicit CUIUserBtnHndlEffBypsFX(int item);
    void OnSubChange(CPrmListener* sub) override;

private:
    void Bind();
    int mItem;
    CPrmListener mLink;
};

// The MAIN mutes: the mute lock, then the toggle shown on the sub-display.
class CUIUserBtnHndlMute : public CUIUserBtnHndlPrmSw, public CLCDSubDispDrawSelCh {
public:
    CUIUserBtnHndlMute(int kind, int index);
    bool OnPress() override;
    void OnSubChange(CPrmListener* sub) override;
    void DrawTitle(CHMIGraphPort& port) override;

private:
    CTargetChServer mTarget;
    CUICtrlLockTargetChMute mMuteLock;
    CPrmListenerSys mMainMuteLock;
};

// Talkback destination d: toggled without lock.
class CUIUserBtnHndlTbDst : public CUIUserBtnHandler, public CPrmListener {
public:
    explicit CUIUserBtnHndlTbDst(int destination);
    bool OnPress() override;
    void UpdateLED() override;
    void OnChange() override { UpdateLED(); }
};

// Monitor source d: written on press; lit while it is the source.
class CUIUserBtnHndlMonSrc : public CUIUserBtnHandler, public CPrmListener {
public:
    CUIUserBtnHndlMonSrc();
    // The item is level 3.
    void Init(int button, int level2, int level3) override;
    bool OnPress() override;
    void UpdateLED() override;
    void OnChange() override { UpdateLED(); }
    static int SourceOf(int item);

private:
    int mSource = -1;
};

class CUIUserBtnHndlChSelect : public CUIUserBtnHandler {
public:
    bool OnPress() override;
};

class CUIUserBtnHndlMeterClr : public CUIUserBtnHandler {
public:
    bool OnPress() override;
};

// Steps a meter point through its cycle by a checked write.
class CUIUserBtnHndlMeterPos : public CUIUserBtnHandler {
public:
    bool OnPress() override;
    // The entry after value, the first one after the last or for a value
    // not in the cycle.
    static int NextInCycle(const int (&cycle)[3], int value);

protected:
    CUIUserBtnHndlMeterPos(PrmId id, const int (&cycle)[3]) : mId(id), mCycle(&cycle) {}
    PrmId mId;
    const int (*mCycle)[3];
};
class CUIUserBtnHndlMeterPosIn : public CUIUserBtnHndlMeterPos {
public:
    CUIUserBtnHndlMeterPosIn();
};
class CUIUserBtnHndlMeterPosOut : public CUIUserBtnHndlMeterPos {
public:
    CUIUserBtnHndlMeterPosOut();
};

// A tap to the tempo task; without SHIFT its LED is the tempo's beat lamp.
class CUIUserBtnHndlTapTempo : public CUIUserBtnHandler {
public:
    ~CUIUserBtnHndlTapTempo() override;
    bool OnPress() override;
    void UpdateLED() override;
    bool IsLedWithTempo() const { return mLedWithTempo; }

private:
    void TakeLedBack();
    bool mLedWithTempo = false;
};

// A button that opens and closes a status window.
class CUIUserBtnHndlUniWin : public CUIUserBtnHandler,
                             public CObjLinker<CUIUserBtnHndlUniWin>,
                             public CUIWindowStatusListener {
public:
    CUIUserBtnHndlUniWin(CLCDUniStatusWindow* window, int ledValue);
    ~CUIUserBtnHndlUniWin() override;

    bool OnPress() override;
    bool OnRelease() override;
    void UpdateLED() override { SetLed(GetLedState()); }
    // Every window button refreshes its LED.
    void OnWindowStatusChanged() override;

    // The LED value while the window is open and active, else 0.
    virtual int GetLedState();
    virtual bool OpenWindow();
    virtual bool CloseWindow();
    virtual void OnWindowToggled() {}
    // True when the selection changed.
    virtual bool SelectTarget() { return false; }

    CLCDUniStatusWindow* GetWindow() const { return mWindow; }

protected:
    CLCDUniStatusWindow* mWindow;
    int mLedValue;
};
CObjAnchor<CUIUserBtnHndlUniWin>& UserBtnWindowHandlers();

// The personal-mixer manager of snake port 1.
class CUIUserBtnHndlQuilloMgr : public CUIUserBtnHndlUniWin {
public:
    CUIUserBtnHndlQuilloMgr();
    int GetLedState() override;
    bool SelectTarget() override;
};

// The setup window of the unit at list position p of port 1.
class CUIUserBtnHndlQuilloSetup : public CUIUserBtnHndlUniWin {
public:
    explicit CUIUserBtnHndlQuilloSetup(int position);
    bool OnPress() override;
    int GetLedState() override;
    bool SelectTarget() override;

private:
    int mPosition;
};

class CUIUserBtnHndlEditFX : public CUIUserBtnHndlUniWin {
public:
    explicit CUIUserBtnHndlEditFX(int fx);
    int GetLedState() override;
    bool SelectTarget() override;

protected:
    int mFx;
};

class CUIUserBtnHndlEditGEQ : public CUIUserBtnHndlUniWin {
public:
    explicit CUIUserBtnHndlEditGEQ(int geq);
    int GetLedState() override;
    bool SelectTarget() override;

private:
    int mGeq;
};

// The FX edit window of an FX only while its algorithm is kFxAlgoGeq.
class CUIUserBtnHndlEditFXGEQ : public CUIUserBtnHndlEditFX, public CPrmListener {
public:
    explicit CUIUserBtnHndlEditFXGEQ(int fx);
    bool OnPress() override;
    int GetLedState() override;
    bool SelectTarget() override;
    void OnChange() override { UpdateLED(); }

private:
    bool IsGeq();
};

// While held, the strips' SEL keys switch one switch of each strip's
// channel; their lamps blink where it is on.
class CUIUserBtnHandlerChSw : public CUIUserBtnHandler,
                              public CLCDSubDispDrawSelChSW,
                              public CUIPanelChSelHandler,
                              public CUIPanelLayerListener,
                              public CUIPanelFaderListener,
                              public CPrmListener {
public:
    CUIUserBtnHandlerChSw(const char* title, const char* message, int featureMask, int inputMask, int outputMask);
    ~CUIUserBtnHandlerChSw() override;

    bool OnPress() override;
    bool OnRelease() override;
    using CUIPanelChSelHandler::OnRelease;

    // The switch of a channel; kNoPrmId for none.
    virtual PrmId GetSwitchPrm(const CTargetCh& channel) = 0;

    // Select-key handler part.
    void Activate() override;
    void Deactivate() override;
    void UpdateLed(int strip) override;
    void OnPress(int strip) override;
    void RefreshLeds(int strip) override;

    void OnLayerChanged() override { RecomputeMask(); }
    void OnFadersAssigned() override { RecomputeMask(); }
    void OnChange() override { RecomputeMask(); }
    // While held, every scene change counts.
    bool RefreshCache() override { return mHeld; }

    uint32_t GetStripMask() const { return mStripMask; }
    bool IsCurrent() const { return gCurPanelChSelHandler == this; }
    const char* GetMessage() const { return mMessage; }

protected:
    // The channel on strip i (kind -1: none).
    static CTargetCh StripChannel(int strip);
    void RecomputeMask();
    void DrawMessage();
    // Toggles the switch of the handler's target channel.
    virtual void SwitchTarget();

    CTargetChServer mTarget;
    CUICtrlLockTargetCh mChLock;
    uint32_t mStripMask = 0;
    const char* mMessage;
    bool mHeld = false;
};

class CUIUserBtnHndlChP48V : public CUIUserBtnHandlerChSw {
public:
    CUIUserBtnHndlChP48V() : CUIUserBtnHandlerChSw("+48V", "+48V SW", 0, 0, 255) {}
    PrmId GetSwitchPrm(const CTargetCh& channel) override;
};
class CUIUserBtnHndlChPhase : public CUIUserBtnHandlerChSw {
public:
    CUIUserBtnHndlChPhase();
    PrmId GetSwitchPrm(const CTargetCh& channel) override;
};
class CUIUserBtnHndlChGateSw : public CUIUserBtnHandlerChSw {
public:
    CUIUserBtnHndlChGateSw() : CUIUserBtnHandlerChSw("GATE", "GATE SW", 32, 4, 255) {}
    PrmId GetSwitchPrm(const CTargetCh& channel) override;
};
class CUIUserBtnHndlChCompSw : public CUIUserBtnHandlerChSw {
public:
    CUIUserBtnHndlChCompSw() : CUIUserBtnHandlerChSw("COMP", "COMP/LMT SW", 64, 5, 5) {}
    PrmId GetSwitchPrm(const CTargetCh& channel) override;

protected:
    void SwitchTarget() override;
};
class CUIUserBtnHndlChUnity : public CUIUserBtnHandlerChSw {
public:
    CUIUserBtnHndlChUnity();
    using CUIUserBtnHandlerChSw::OnPress;
    PrmId GetSwitchPrm(const CTargetCh&) override { return kNoPrmId; }
    // Lit where the strip's fader is at unity.
    void UpdateLed(int strip) override;
    // Homes the strip's fader.
    void OnPress(int strip) override;
};
class CUIUserBtnHndlChPadSw : public CUIUserBtnHandlerChSw {
public:
    CUIUserBtnHndlChPadSw() : CUIUserBtnHandlerChSw("PAD", "PAD SW", 0, 0, 255) {}
    PrmId GetSwitchPrm(const CTargetCh& channel) override;
};

// The port parameter (prm for a type-1 port, prmType3 for a type-3 port)
// of the input port patched to an input channel; kNoPrmId otherwise.
PrmId PatchedPortPrm(const CTargetCh& channel, int prm, int prmType3);
