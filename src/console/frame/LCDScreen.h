// LCD screens and the screen frame.
//
// The screen area (1,46)-(721,427) shows one CLCDScreen at a time; around it
// the background window carries the frame: the top row with the screen
// title, the selected channel, date and time and the current scene; the meter
// column; the F-key row; and the sub-display's help frame.
#pragma once

#include <cstdint>
#include <ctime>

#include "console/hmi/control/HMIControl.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/frame/SceneStatus.h"
#include "console/widgets/ui/UIRtcManager.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/params/target/CenterBus.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/lcd/LCDTextField.h"
#include "console/widgets/ui/ModelConfig.h"

constexpr int kKeyEsc = 1923;
constexpr int kKeyHomeMeter = 0x100;
constexpr int kKeyHomeChannel = 0x101;

// The user parameter "Home Screen" is 1: the meter screen.
bool IsHomeScreenMeter();
// Presses key 0x100 (meter screen) or 0x101 (channel display) in the key manager.
void GoHomeScreen();

class CLCDScreen : public CLCDWindow {
public:
    // Script record: the title text and the draw script, nothing else.
    CLCDScreen(CDataStream& stream, CHMIPane* parent);

    void Activate() override;
    bool OnKey(int key) override;
    void DrawBackground(CHMIGraphPort& port) override;

    virtual void ResetLayout();
    // 0: the close is not handled here, so the home screen follows.
    virtual int OnScreenClose() { return 0; }

    void CloseScreen();

    static void WriteScript(CHMIScriptWriter& w, const char* title, const uint8_t* draw) { w.Ref(title).Ref(draw); }

    uint8_t mFlags = 1;       // bit 0: Esc closes the screen
    int16_t mScreenKey = -1;  // this key closes the screen too

private:
    const uint8_t* mDrawScript = nullptr;
};


// Attribute item: an int16 key code that closes the screen built last.
CHMIPane* SetScreenKeyItem(CDataStream& stream, CHMIPane* parent);
struct ScreenKey {
    static constexpr HMIItemProc* kItem = &SetScreenKeyItem;
    static void WriteScript(CHMIScriptWriter& w, int key) { w.I16(static_cast<int16_t>(key)); }
};

// ---- the screen title

class CLCDPaneScrTitle;

class CLCDScrTitleServer : public CHMIPeriodical {
public:
    CLCDScrTitleServer();
    ~CLCDScrTitleServer() override;

    // Stores the pointer (not a copy) and redraws the title panes on the next tick.
    void SetTitle(const char* text);
    const char* GetTitle() const { return mTitle; }
    void OnPeriodical() override;

    CObjAnchor<CLCDPaneScrTitle>& GetPanes() { return mPanes; }

private:
    const char* mTitle = "";
    CObjAnchor<CLCDPaneScrTitle> mPanes;
};
// Built with the sub-display at start-up; null outside.
CLCDScrTitleServer* GetLCDScrTitleServer();

class CLCDPaneScrTitle : public CHMIPaneRect, public CObjLinker<CLCDPaneScrTitle> {
public:
    CLCDPaneScrTitle(CDataStream& stream, CHMIPane* parent);
    ~CLCDPaneScrTitle() override;
    void DrawSelf(CHMIGraphPort& port) override;

private:
    CLCDTextField mField;  // a second line reaches below the pane
};

// ---- the top row

class CLCDPaneFrameTop : public CHMIPaneFrameScript {
public:
    CLCDPaneFrameTop(CDataStream& stream, CHMIPane* parent);
    int GetBackColor() const override { return 96; }
    void DrawFrame(CHMIGraphPort& port) override;
    void DrawSelf(CHMIGraphPort& port) override;
};

class CLCDPaneSelChName : public CHMIPaneRect, public CTargetChListener {
public:
    CLCDPaneSelChName(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnTargetChChanged() override;

private:
    class NameListener : public CPrmListenerName {
    public:
        explicit NameListener(CHMIPane* pane) : CPrmListenerName(6, 256, pane) {}
    };
    void BindName();

    NameListener mName;
    CPrmListener mColour;  // the colour label beside the name
};

// The input patch of the selected channel; a missing source blinks.
class CLCDPaneSelChAsgn : public CHMIPaneRect, public CTargetChListener, public CHMIPeriodical {
public:
    CLCDPaneSelChAsgn(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnTargetChChanged() override;
    void OnPeriodical() override;

    bool IsAssignValid();
    void UpdateBlink();
    bool IsSteady() const { return mSteady; }
    int GetPhase() const { return mPhase; }

private:
    class PatchListener : public CPrmListener {
    public:
        explicit PatchListener(CLCDPaneSelChAsgn* pane) : mOwnerPane(pane) {}
        // A new source: another label, and maybe another blink state.
        void OnChange() override
        {
            mOwnerPane->UpdateBlink();
            mOwnerPane->Draw();
        }
        CLCDPaneSelChAsgn* mOwnerPane;
    };
    void BindPatch();

    PatchListener mPatch;
    CUIVeskStatusListener mVesk;
    CLCDTextField mField;  // the text's cells reach below the pane
    bool mSteady = true;
    int mPhase = 0;
};

// The snake link state (system parameter kSysPrmVeskLinkState, held by its
// system parameter control): 2 lit, 1 blinking, else unlit.
class CLCDPaneVeskStatus : public CHMIPaneCtrlHolder, public CHMIPeriodical {
public:
    CLCDPaneVeskStatus(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnPeriodical() override;
    // The parameter changed: the blink starts or stops, then the icon redraws.
    void OnSourceChanged() override;
    bool IsLit();
    int GetPhase() const { return mPhase; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position);

private:
    int GetState() { return mControl ? mControl->GetValue() : 0; }
    int mPhase = 0;
};

// The clock: the date and time text of the frame, drawn again at every new
// second and when the date format changes.  A new second draws again only
// the columns around the characters that changed (usually one digit).
class CLCDPaneCurTime : public CHMIPane, public CUIRtcListener {
public:
    CLCDPaneCurTime(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnClockTick() override;
    void OnDateFormatChanged() override { Draw(); }

    // The date and time texts, as the clock service formats them now.
    struct Texts {
        char date[32] = "";
        char time[32] = "";
        bool operator==(const Texts&) const = default;
    };

private:
    void DrawTexts(CHMIGraphPort& port, const Texts& texts);
    // The area (pane coordinates) outside which the two texts drawn in full
    // give the same pixels; empty when they are the same.
    CHMIRect ChangedArea(const Texts& from, const Texts& to) const;

    Texts mShown;  // what the pane shows, when mShowing
    bool mShowing = false;
};

class CLCDPaneCurScene : public CHMIPane, public CHMIPeriodical, public CPrmListenerSys, public CSceneStatusListener {
public:
    CLCDPaneCurScene(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnPeriodical() override;
    void OnChange() override { RestartBlink(); }
    void OnSceneStatusChanged() override { RestartBlink(); }
    // Follows the scene status, then redraws.
    void RestartBlink();

    bool IsBlinking() const { return IsRunning(); }
    int GetVisible() const { return mVisible; }

private:
    // The blink as the scene status asks, without a redraw.
    void FollowSceneStatus();

    int mVisible = 1;
};

// ---- the other frame panes

class CLCDPaneFrameHelp : public CHMIPaneFrameScript, public CLCDSubDispListener {
public:
    CLCDPaneFrameHelp(CDataStream& stream, CHMIPane* parent);
    int GetBackColor() const override { return 66; }
    void DrawFrame(CHMIGraphPort& port) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnLayerUpdate(CLCDSubDispLayer& layer, const CHMIRect& rect) override;
};

// The meter column: the two MAIN meters and their scale, by the meter mode
// (system parameter 0x1700000A: 0 dBFS, 1 BBC PPM, 2 NORDIC).  Kind 0, 2 or
// 4 (-1 until read); a new kind rebuilds the meter panes.
class CLCDPaneFrameMeter : public CHMIPaneFrameScript, public CUICenterBusListener, public CPrmListenerSys {
public:
    CLCDPaneFrameMeter(CDataStream& stream, CHMIPane* parent);
    int GetBackColor() const override { return 66; }
    void DrawFrame(CHMIGraphPort& port) override;
    void DrawSelf(CHMIGraphPort& port) override;
    void ReadRest(CDataStream& stream) override;
    const CHMIScript* GetChildScript() const override;
    void OnChange() override { UpdateMeterKind(); }
    void OnCenterBusChanged() override { UpdateMeterKind(); }
    void UpdateMeterKind();
    int GetMeterKind() const { return mKind; }

private:
    int mKind = -1;
};

// The F-key row; its bottom three rows are a bar in the current fader
// layer's colour.
class CLCDPaneFrameFKey : public CHMIPaneRect, public CModelLayerWatcher {
public:
    CLCDPaneFrameFKey(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnModelLayerChanged() override { Invalidate(); }
};

class CLCDPaneFKey : public CHMIPane, public CHMIFKeyListener, public CHMIMouseCommander {
public:
    CLCDPaneFKey(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnFKeyChanged() override { Draw(); }
    bool OnMouseDown(int button, CHMIPoint point) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int key)
    {
        w.Point(position).U8(static_cast<uint8_t>(key));
    }
};

// The frame's pane script, which the background window adds to itself.
const CHMIScript& GetLCDScreenFrameScript();

// Start-up: the title server (after the HMI periodic service).
void CreateLCDScreenFrame();
void DestroyLCDScreenFrame();
