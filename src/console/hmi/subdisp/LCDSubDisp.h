// The sub-display: a 143 x 31 area in the corner of the LCD that shows, over
// whatever screen is open, what the operator is doing at the panel.
//
// It is made of layers, each an 8-bit off-screen image; the manager shows the
// first layer that asks to be seen and hands the changed pixels of the shown
// layer to its listeners (the help frame of the screen frame) every 40 ms.
#pragma once

#include <cstdint>
#include <vector>

#include "console/hmi/control/UIValueFormatter.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/graph/HMIGraphPort.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/id/PrmNames.h"

class CLCDSubDispManager;
class CTargetChServer;

constexpr int kSubDispWidth = 143;
constexpr int kSubDispHeight = 31;

class CLCDSubDispLayer : public CHMIOffScreen8 {
public:
    CLCDSubDispLayer();
    ~CLCDSubDispLayer() override = default;

    // Mode 1; on a change the manager selects the layers again.
    virtual void Show();
    void SetMode(int mode);
    int GetMode() const { return mMode; }
    // Fill the layer with its back colour (32).
    void ClearLayer();

protected:
    uint8_t mMode = 0;
};

// The parameter layer: shown for 2000 ms after its last Show.
class CLCDSubDispLayerPRM : public CLCDSubDispLayer, public CHMIPeriodical {
public:
    CLCDSubDispLayerPRM();
    void Show() override;
    void OnPeriodical() override;

    // How many times it was shown; whether its time ran out after the last.
    uint32_t GetShowCount() const { return mShows; }
    bool HasRunOut() const { return mRunOut; }

private:
    uint32_t mShows = 0;
    bool mRunOut = false;
};

// The parameter layer's readout at one moment, to give back later: a window
// that covers the screen for a while about nothing of it (HELP) takes it
// when it opens and gives it back when the user closes it.  The readout
// shows again, for its 2000 ms again, when its time ran out meanwhile and
// nothing else was shown on the layer; otherwise nothing changes.
class CLCDSubDispReadout {
public:
    // What the layer shows now (nothing while it is hidden).
    void Take();
    void GiveBack() const;

private:
    bool mTaken = false;
    uint32_t mShows = 0;
    std::vector<uint8_t> mPixels;  // row by row
};

// The oscillator layer: shown while parameter 0x06000000 is not 0.
class CLCDSubDispLayerOSC : public CLCDSubDispLayer, public CPrmListener {
public:
    CLCDSubDispLayerOSC();
    void Evaluate();
    void OnChange() override;
};

class CTransportCtrl;

// The recorder layer: the transport's text for 4 s, and a state icon until
// the transport clears it.
class CLCDSubDispLayerREC : public CLCDSubDispLayer, public CHMIPeriodical {
public:
    CLCDSubDispLayerREC();
    void Show() override;
    void OnPeriodical() override;
    virtual CTransportCtrl* GetTransport();

    // Both run their drawing at once (posted to the HMI task).
    void Clear();
    void SetState(int state);
    void RefreshText();
    void SetText(const char* text);
    int GetStateFlag() const { return mStateFlag; }

private:
    void DrawText();

    uint8_t mStateFlag = 0;
    int mHold = 0;
    char mText[17] = {};
};

// The same for the recorder kind that system parameter SysPrmId(kSysPrmRecCtrlKind) chooses.
class CLCDSubDispLayerRECExt : public CLCDSubDispLayerREC, public CPrmListenerSys {
public:
    CLCDSubDispLayerRECExt();
    CTransportCtrl* GetTransport() override;
    // Binds the listener at HMI task start.
    void Evaluate();
    void OnChange() override { OnRecorderChanged(); }
    void OnRecorderChanged();
};

class CLCDSubDispListener : public CObjLinker<CLCDSubDispListener> {
public:
    CLCDSubDispListener();
    virtual ~CLCDSubDispListener();
    CLCDSubDispListener(const CLCDSubDispListener&) = delete;
    CLCDSubDispListener& operator=(const CLCDSubDispListener&) = delete;

    virtual void OnLayerUpdate(CLCDSubDispLayer& /*layer*/, const CHMIRect& /*rect*/) {}
};

enum SubDispLayer : int {
    kSubDispPRM,
    kSubDispUbChEd,
    kSubDispMUTE,
    kSubDispOSC,
    kSubDispREC,
    kSubDispRECExt,
    kSubDispBTMode,
    kSubDispLayerCount
};

class CLCDSubDispManager : public CHMIPeriodical {
public:
    CLCDSubDispManager();
    ~CLCDSubDispManager() override;

    void SelectLayer();
    void RedrawCurrent();
    void OnPeriodical() override;

    CLCDSubDispLayer* GetLayer(int priority) const { return mLayers[priority]; }
    CLCDSubDispLayerPRM& GetPrmLayer() { return mPrm; }
    CLCDSubDispLayerOSC& GetOscLayer() { return mOsc; }
    CLCDSubDispLayerREC& GetRecLayer() { return mRec; }
    CLCDSubDispLayerRECExt& GetRecExtLayer() { return mRecExt; }
    CLCDSubDispLayer& GetDefaultLayer() { return mDefault; }
    CLCDSubDispLayer* GetCurrent() const { return mCurrent; }
    CObjAnchor<CLCDSubDispListener>& GetListeners() { return mListeners; }

private:
    CLCDSubDispLayerPRM mPrm;
    CLCDSubDispLayer mUbChEd;
    CLCDSubDispLayer mMute;
    CLCDSubDispLayerOSC mOsc;
    CLCDSubDispLayerREC mRec;
    CLCDSubDispLayerRECExt mRecExt;
    CLCDSubDispLayer mBTMode;
    CLCDSubDispLayer mDefault;
    CLCDSubDispLayer* mLayers[kSubDispLayerCount];
    CLCDSubDispLayer* mCurrent;
    CObjAnchor<CLCDSubDispListener> mListeners;
};

// Built by the console start-up after the HMI periodic service; null outside.
void CreateLCDSubDisp();
void DestroyLCDSubDisp();
CLCDSubDispManager* GetLCDSubDispManager();

// At HMI task start: the mute and oscillator layers are drawn, the oscillator
// listener bound and evaluated.
void DrawMuteLayer();
void InitOscLayer();
void InitRecLayers();

// Renders a parameter onto the parameter layer.
class CLCDSubDispPrmDraw {
public:
    CLCDSubDispPrmDraw() = default;
    CLCDSubDispPrmDraw(const char* name, const char* suffix, CUIValueFormatter* formatter);
    virtual ~CLCDSubDispPrmDraw() = default;
    CLCDSubDispPrmDraw(const CLCDSubDispPrmDraw&) = delete;
    CLCDSubDispPrmDraw& operator=(const CLCDSubDispPrmDraw&) = delete;

    // The name and the formatter (two script references; no formatter: the
    // value as a plain decimal number).
    virtual void ReadStream(CDataStream& stream);
    virtual void Show(int value);
    virtual void DrawTitle(CHMIGraphPort& port);
    virtual void DrawValue(CHMIGraphPort& port, int value);

    const char* mName = nullptr;
    const char* mSuffix = nullptr;
    CUIValueFormatter* mFormatter = nullptr;
};

// A drawer whose title ends with a suffix: name, formatter, then the suffix
// from a pane script.
class CLCDSubDispPrmDraw2S : public CLCDSubDispPrmDraw {
public:
    using CLCDSubDispPrmDraw::CLCDSubDispPrmDraw;
    void ReadStream(CDataStream& stream) override;
};

// Puts the selected channel's long name before the parameter's name.
class CLCDSubDispDrawSelCh : public CLCDSubDispPrmDraw {
public:
    explicit CLCDSubDispDrawSelCh(CTargetChServer* server = nullptr);
    void DrawTitle(CHMIGraphPort& port) override;
    CTargetChServer* mServer;
};

class CLCDSubDispDrawSelCh2S : public CLCDSubDispDrawSelCh {
public:
    using CLCDSubDispDrawSelCh::CLCDSubDispDrawSelCh;
    // Name, formatter, then the suffix.
    void ReadStream(CDataStream& stream) override;
};

// A switch of the selected channel ("SW", OFF/ON) that toggles itself.
class CLCDSubDispDrawSelChSW : public CLCDSubDispDrawSelCh {
public:
    explicit CLCDSubDispDrawSelChSW(CTargetChServer* server = nullptr, int featureMask = 0);
    // False when the channel lacks the feature, the reference is invalid or
    // the store did not take the new value; else shows it and gives it in *value.
    bool Toggle(const SPrmRef& ref, int* value);
    int mFeatureMask;
};

class CLCDSubDispDrawLocked : public CLCDSubDispPrmDraw {
public:
    using CLCDSubDispPrmDraw::CLCDSubDispPrmDraw;
    void DrawValue(CHMIGraphPort&, int) override {}
};

class CLCDSubDispDrawTbAlert : public CLCDSubDispDrawLocked {
public:
    using CLCDSubDispDrawLocked::CLCDSubDispDrawLocked;
    void DrawTitle(CHMIGraphPort& port) override;
};

// "OPERATION DENIED" and the talkback alert.
CLCDSubDispDrawLocked& GetSubDispDrawDenied();
CLCDSubDispDrawTbAlert& GetSubDispDrawTbAlert();

// Snake errors: form 0 "Packet.", form 1 "Packet. (I/O unit Rx)".
class CLCDSubDispDrawVeskError {
public:
    static void ShowError(int unit, int form);
    static void DrawError(int form);
};

// "[SEL]:" and the text centred on the layer, which is then shown.
void DrawSubDispSelText(CLCDSubDispLayer& layer, const char* text);
