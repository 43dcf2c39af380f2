// The panel's fader layers and channel strips.  CUIPanelLayer keeps the layer
// shown on the strips, puts on every strip the channel that the model's
// configuration assigns to it, answers the layer keys, remembers per layer
// which strip held the selected channel, and is the default handler of every
// strip item (SEL, SOLO and MUTE keys, faders, meters).  Main thread only.
#pragma once

#include <cstddef>
#include <optional>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/CenterBus.h"
#include "console/params/target/TargetCh.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/UIUser.h"

class CUIPanelChStrip;

// The solo and mute listeners of a strip: a change asks the current solo
// (mute) handler to show the strip's lamp.
class CUIPrmListenerChSolo : public CPrmListener {
public:
    void OnChange() override;
    int mStrip = -1;
    CUICtrlLockTargetCh mLock;
};
class CUIPrmListenerChMute : public CPrmListener {
public:
    void OnChange() override;
    int mStrip = -1;
    CUICtrlLockTargetChMute mLock;
};

// The fader a strip owns: level stepper 8 and home 0 dB on the channel's
// fader (or a send while sends on fader are on); a move shows the
// parameter on the sub-display.
class CUIPanelChStripFader : public CUIPanelChFaderPrm, public CLCDSubDispDrawSelCh {
public:
    static constexpr int kHomePosition = kPanelFaderUnity;

    explicit CUIPanelChStripFader(CUIPanelChStrip* strip);
    // Back to the defaults: level stepper 8, home 0 dB, "FADER", levels, no bus.
    void Reset();
    // Binds to (prm, sub) of the strip's channel with the lock's masks.
    void Bind(int prm, int sub, int inputMask, int outputMask);
    void Unbind();
    bool IsBound() const { return mBound; }
    int GetBus() const { return mBusNumber; }

    void OnMoved(int value) override;
    void OnTouch(bool touched) override;
    void DrawTitle(CHMIGraphPort& port) override;

    int mBusNumber = -1;

protected:
    // The second parameter changed: the strip's fader is taken again.
    void OnSubChanged() override;

private:
    CUIPanelChStrip* mStripObject;
    bool mBound = false;
};

// One panel strip: the channel on it (kind -1 with index 0: none), its solo
// and mute listeners and its fader.
class CUIPanelChStrip : public CTargetChServer {
public:
    CUIPanelChStrip();
    ~CUIPanelChStrip() override;

    bool Normalize(int& kind, int& index) const override;
    void OnTargetChanged() override;

    virtual bool IsSelected() const;
    bool IsSoloOn() const { return mSolo.GetCachedValue() != 0; }
    bool IsMuteOn() const { return mMute.GetCachedValue() != 0; }
    virtual bool Matches(const CTargetCh& target) const;
    // Selects GetSelectTarget in the selected channel (the channel display
    // follows when `mark` is set).
    void SelectChannel(bool mark);
    virtual bool SelectFromTarget(const CTargetCh& target);
    virtual CTargetCh GetSelectTarget();
    // The strip's channel; exact tells whether it equals target.
    virtual CTargetCh ConvertTarget(const CTargetCh& target, bool& exact);
    void SelectWithMark(bool mark) { SelectChannel(mark); }
    // Solo 0 <-> 1; switching on also selects the channel when 0x18000014 is on.
    void ToggleSolo();
    // Mute 0 <-> 1 unless the mute lock refuses.
    void ToggleMute();

    bool HasChannel() const { return !IsNone(); }
    void SetStripIndex(int strip);
    int GetStripIndex() const { return mStrip; }
    CUIPanelChStripFader& GetFader() { return mFader; }
    CUIPrmListenerChSolo& GetSoloListener() { return mSolo; }
    CUIPrmListenerChMute& GetMuteListener() { return mMute; }

protected:
    static bool SelectIn(const CTargetCh& target, bool mark);

    int mStrip = 0;
    CUIPrmListenerChSolo mSolo;
    CUIPrmListenerChMute mMute;
    CUIPanelChStripFader mFader;
};

// The main strip: MAIN (or MAIN C), or the selected bus while sends on
// fader and 0x1800001A are on.
class CUIPanelChStripMain : public CUIPanelChStrip {
public:
    bool IsSelected() const override;
    bool Matches(const CTargetCh& target) const override;
    bool SelectFromTarget(const CTargetCh& target) override;
    CTargetCh GetSelectTarget() override;
    CTargetCh ConvertTarget(const CTargetCh& target, bool& exact) override;
    // The main strip's channel from the selected channel and bus.
    void Assign();
    bool IsMainCShown() const { return mMainCShown; }

private:
    bool mMainCShown = false;
};

// The user's layer assignments (elements 0-31 of user parameter 15) and
// user setting 0x1800001E; a change of any of the 33 tells the layer.
class CPrmListenerUserFader : public CPrmListenerUser {
public:
    static constexpr int kElements = 33;
    // Re-reads all 33; true when any differed.
    bool RefreshCache() override;
    void OnChange() override;
    int GetCachedElement(int i) const { return i >= 0 && i < kElements ? mValues[i] : 0; }

private:
    int mValues[kElements] = {};
};

class CUIPanelLayer;

// Told of layer changes; joins the layer's list at construction.
class CUIPanelLayerListener : public CObjLinker<CUIPanelLayerListener> {
public:
    explicit CUIPanelLayerListener(CUIPanelLayer* layer);
    virtual ~CUIPanelLayerListener();
    CUIPanelLayerListener(const CUIPanelLayerListener&) = delete;
    CUIPanelLayerListener& operator=(const CUIPanelLayerListener&) = delete;

    virtual void OnLayerChanged() {}
    virtual void OnLayerChangedWith(int value) { (void)value; }

private:
    CUIPanelLayer* mLayer;
};

class CUIPanelLayer : public CTargetChListener,
                      public CUISelAuxListener,
                      public CUIPanelChStripHandler,
                      public CUIUserListener,
                      public CUICenterBusListener,
                      public CModelLayerState,
                      public CHMIPeriodical {
public:
    static constexpr int kStrips = 64;
    static constexpr int kLayerMemories = 16;

    // Becomes the current panel layer and the strips' default handler.
    CUIPanelLayer();
    ~CUIPanelLayer() override;

    // ---- layers
    // Checks the user's layer locks; a refusal shows the lock's notice.
    bool SelectLayer(int layer, int value);
    // The layer changes on the next tick; false when it is already asked for.
    bool RequestLayer(int layer, int value);
    // Layer 0 from the next tick, and the user's assignments read again.
    void ResetLayer();
    // Every channel strip's channel from the model; then the main strip.
    bool AssignStripTargets();
    void AssignMainStrip();
    // The layer change.
    void OnPeriodical() override;

    int GetCurrentLayer() const override { return mCurrent; }
    int GetLastNormalLayer() const override { return mLastNormal; }
    int GetLastUserIndex() const override { return mLastUser; }
    int GetRequestedLayer() const { return mRequested; }

    // ---- strips
    CUIPanelChStrip* GetStrip(int strip);
    CUIPanelChStripMain& GetMainStrip() { return mMain; }
    // The channel strip's channel, or no target.
    CTargetCh GetStripTarget(int strip);
    // The main fader bound to the main strip's channel.
    CUIPanelChFader* GetLayerMainFader();
    int GetLayerMainMeterSource(int i);

    // ---- strip handler
    void UpdateSelLed(int strip) override;
    void OnSelPress(int strip) override;
    void RefreshLeds(int strip) override;
    void UpdateSoloLed(int strip) override;
    void OnSoloPress(int strip) override;
    void UpdateMuteLed(int strip) override;
    void OnMutePress(int strip) override;
    void OnFaderTouched(CUIPanelChFader* fader) override;
    CUIPanelChFader* GetFader(int strip) override;
    CUIPanelChFader* GetMainFader() override { return GetLayerMainFader(); }
    const CTargetCh* GetAssignedStrip(int strip) override;
    bool OnLayerKey(int code) override;
    void RefreshLayerLeds() override;
    int GetFrameMode() override;
    void GetGroupTitle(int group, char* text, size_t size) override;
    int GetMeterSource(int strip) override;
    int GetMainMeterSource(int i) override { return GetLayerMainMeterSource(i); }

    // ---- events
    void OnTargetChChanged() override;
    void OnTargetKindChanged() override { OnTargetChChanged(); }
    void OnSelAuxChanged() override;
    void OnSelAuxUpdate() override { AssignAllPanelFaders(); }
    void OnCenterBusChanged() override;
    // The user (or the user's layer assignments) changed: told by the user
    // listeners' list and by the user-parameter listener.
    void OnUserChanged() override;

    CObjAnchor<CUIPanelLayerListener>& GetListeners() { return mListeners; }
    CPrmListenerUserFader& GetUserFaderListener() { return mUserFader; }

private:
    struct SMemory {
        int strip = 0;
        CTargetCh channel;
    };
    // Step 1 of SelectLayer: the layer the lock lets through, or -1.
    int CheckLayer(int layer) const;
    void BindStripFader(CUIPanelChStrip& strip);
    void RefreshReplica();
    int mCurrent = -1;
    int mRequested = -1;
    int mLastNormal = 0;
    int mLastUser = 0;
    SMemory mMemory[kLayerMemories];
    CPrmListenerUserFader mUserFader;
    CObjAnchor<CUIPanelLayerListener> mListeners;
    CUIPanelChStrip mStrips[kStrips];
    CUIPanelChStripMain mMain;
    int mRequestValue = 0;
    // The layer is the strip handler and the layer state of the lower layers
    // while it lives.
    std::optional<HookInstaller<CUIPanelChStripHandler*>> mStripHandlerHook;
    std::optional<HookInstaller<CModelLayerState*>> mLayerStateHook;
};

// The current panel layer, or null (also gPanelLayerStripHandler and
// gModelLayerState while it exists).
extern CUIPanelLayer* gUIPanelLayer;
void CreateUIPanelLayer();
void DestroyUIPanelLayer();
// Opens the DCA GROUP screen with DCA `dca` (0-based) chosen: a DCA strip's
// SEL key while the user's "DCA select opens" setting is on.  The screens
// layer provides it (the wiring installs it); none: nothing opens.
using OpenDcaGroupScreenProc = void (*)(int dca);
extern Hook<OpenDcaGroupScreenProc> gOpenDcaGroupScreen;
