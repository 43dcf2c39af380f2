// The selected send bus (AUX 1-8 or MTX 1-4) and the sends-on-fader state.
// The bus keys choose the bus (applied by the next 20 ms tick); with Shift
// held they switch the selected channel's send to that bus and their lamps
// show which sends are on.  SENDS ON FADER (key 1926) turns the strip faders
// into send levels to the bus.  Main thread only.
#pragma once

#include <cstdint>

#include "console/runtime/Periodical.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIKeyManager.h"

// Told of the selected bus's changes; joins the global list at construction
// and leaves it at destruction.
class CUISelAuxListener : public CObjLinker<CUISelAuxListener> {
public:
    CUISelAuxListener();
    virtual ~CUISelAuxListener();
    CUISelAuxListener(const CUISelAuxListener&) = delete;
    CUISelAuxListener& operator=(const CUISelAuxListener&) = delete;

    virtual void OnSelAuxUpdate() {}
    virtual void OnSelAuxChanged() {}
    virtual void OnSelAuxLinkChanged() {}
    virtual void OnSelAuxKindChanged() {}
    virtual void OnSelAuxReserved() {}
    virtual void OnSendsOnFaderChanged(int arg) { (void)arg; }
};
CObjAnchor<CUISelAuxListener>& UISelAuxListeners();

class CUISelectedAux : public CUIGlobalKeyHandler, public CHMIPeriodical {
public:
    static constexpr int kSofKey = 1926;
    static constexpr int kFirstAuxLed = 31;
    static constexpr int kFirstMtxLed = 39;
    static constexpr int kSofLed = 71;
    static constexpr int kTickMs = 20;
    static constexpr int32_t kSofBit = int32_t(0x80000000u);

    CUISelectedAux();
    ~CUISelectedAux() override;

    // At the console task's start: AUX 1 at once, lamps due, the "Main
    // Fader SOF Master" setting watched.
    void Start();

    // Key 1926: sends on fader toggles.
    bool OnKeyDown(int code) override;
    // False when the user lock refuses ("OPERATION DENIED") or nothing changes.
    bool SetSendsOnFader(bool on, int arg);
    // System parameter 0x17000039: -1, or the AUX index, or the MTX index + 8.
    void WriteSofState(int arg);
    // Bus key n of AUX (kind 1) or MTX (kind 5): without Shift the bus is
    // asked for; with Shift the selected channel's send to it toggles.
    void OnBusKey(int kind, int n);
    void OnPeriodical() override;

    // The send rule of the AUX encoder (0, 1, 2, 3, 4 or 6).
    int GetSendMode() const;
    // The selected bus index while sends on fader is on, else -1.
    int GetSofBusIndex() const;
    bool IsMainFaderSofMaster() const;
    bool IsSendsOnFader() const { return mSendsOnFader; }
    bool IsLinked() const { return mLinked; }
    const CTargetChServer& GetBus() const { return mBus; }
    const CTargetCh& GetPending() const { return mPending; }
    int GetLampPattern() const { return mLampPattern; }
    void SetLampsDirty() { mLampsDirty = true; }
    bool AreLampsDirty() const { return mLampsDirty; }

private:
    // The user setting's listener and the link switch of the bus pair.
    class CLinkListener : public CPrmListener {
    public:
        explicit CLinkListener(CUISelectedAux* owner) : mOwner(owner) {}
        bool Update() override;

    private:
        CUISelectedAux* mOwner;
    };
    class CSelChListener : public CTargetChListener {
    public:
        CSelChListener(CUISelectedAux* owner, CTargetChServer* server) : CTargetChListener(server), mOwner(owner) {}
        void OnTargetChChanged() override { mOwner->mLampsDirty = true; }

    private:
        CUISelectedAux* mOwner;
    };
    class CShiftListener : public CUIShiftKeyListener {
    public:
        explicit CShiftListener(CUISelectedAux* owner) : mOwner(owner) {}
        void OnShiftChanged() override { mOwner->mLampsDirty = true; }

    private:
        CUISelectedAux* mOwner;
    };
    // The sub-display title gets the bus number after it.
    class CSendSwitchDraw : public CLCDSubDispDrawSelChSW {
    public:
        using CLCDSubDispDrawSelChSW::CLCDSubDispDrawSelChSW;
        void DrawTitle(CHMIGraphPort& port) override;
        int mBusNumber = -1;
    };

    // Applies a pending bus and tells the listeners (steps 1 to 3 of the tick).
    void ApplyPending();
    void RecomputeLamps();
    // The send-switch reference of the selected channel to bus n of the kind;
    // false when the channel has no such send.
    bool SendSwitchRef(int kind, int n, SPrmRef& ref) const;
    bool ReadLinked();
    static bool IsShiftHeld();
    template <class F>
    void Tell(F f)
    {
        CObjAnchor<CUISelAuxListener>& list = UISelAuxListeners();
        for (CUISelAuxListener* l = list.GetFirst(); l; l = list.GetNext()) f(l);
    }

    CTargetChServer mBus;
    CTargetCh mPending;
    mutable CPrmListenerUser mUserListener;
    CLinkListener mLinkListener;
    CSelChListener mSelChListener;
    CShiftListener mShiftListener;
    CSendSwitchDraw mSendDraw;
    uint8_t mLastAux = 0;
    uint8_t mLastMtx = 0;
    bool mLinked = false;
    bool mSendsOnFader = false;
    bool mChanged = false;
    bool mKeyPressed = false;
    bool mLampsDirty = false;
    int32_t mLampPattern = 0;
};

// The lock of the SENDS ON FADER key (user parameter 0x1800000E).
CUICtrlLockUser& UISofLock();

// The selected send bus; null outside CreateUISelectedAux (after the
// selected channel) .. DestroyUISelectedAux.
extern CUISelectedAux* gUISelectedAux;
void CreateUISelectedAux();
void DestroyUISelectedAux();
// The panel's key owners (the AUX and MTX bus keys) of the selected bus;
// start-up installs them in gUIPanelKeyOwners after CreateUISelectedAux.
CUIPanelKeyOwners& SelectedAuxKeys();

// An F-key command that switches between AUX and MTX sends: no caption of
// its own, redrawn whenever the selected channel changes.
class CUIFKeyCmdrSwitchAuxMtx : public CLCDFKeyCmdr, public CTargetChListener {
public:
    CUIFKeyCmdrSwitchAuxMtx();
    // From a script entry: label, action, user value.
    explicit CUIFKeyCmdrSwitchAuxMtx(CDataStream& stream);
    void DrawCaption(CHMIGraphPort& port, const CHMIRect& rect) override { (void)port, (void)rect; }
    void OnTargetChChanged() override { NotifyKeyListeners(); }
    void OnTargetKindChanged() override { NotifyKeyListeners(); }
};
