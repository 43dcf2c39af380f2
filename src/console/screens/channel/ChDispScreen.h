// The CHANNEL DISPLAY screen, a home screen: the whole strip of the
// selected channel, built from blocks that follow the selection and rebuild
// only their own children when their state changes; the fader with its box,
// the main meter, the switches and the F-key bar (LINK, NAME EDIT, COPY,
// LIBRARY, GROUP ASSIGN, PEAK CLEAR, the copy of mix levels for AUX and MTX,
// Patchbay).  The channel display key (0x101) opens it.
#pragma once

#include <cstdint>

#include "console/frame/LCDScreen.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/panel/UISelectedAux.h"

class CHMIFKeyCmdr;
struct CHMICrsMemo;

inline constexpr const char* kChDispTitle = "CHANNEL\rDISPLAY";
inline constexpr int kChDispLed = 1;

// Stays open on its own key and on Esc while it is the home screen; with
// the meter screen as home screen it closes to it.
class CLCDScreenChDisp : public CLCDScreen {
public:
    using CLCDScreen::CLCDScreen;
    int OnScreenClose() override;
};

// The centre area by the kind of the selected channel: 1 CH, 2 AUX, 3 MAIN
// and MAIN C, 4 MTX, 0 for the groups and no selection.
class CChDispPanePrmBlkCenter : public CLCDPanePrmBlkSelCh {
public:
    using CLCDPanePrmBlkSelCh::CLCDPanePrmBlkSelCh;
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override;
};

// F-key 6: "COPY\rMAIN MIX" for an AUX, "COPY\rMTX MIX" for a MTX, nothing
// for other channels; the bar is rebuilt when the PREAMP encoder setting
// changes.
class CChDispFKeyCmdrAux : public CUIFKeyCmdrSwitchAuxMtx {
public:
    explicit CChDispFKeyCmdrAux(CDataStream& stream);
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    void DrawCaption(CHMIGraphPort& port, const CHMIRect& rect) override;
    // The caption for the selected channel; null for none.
    const char* GetCaption() const;
    const char* GetLabel() const override { return GetCaption(); }

private:
    class SettingListener : public CPrmListenerSys {
    public:
        explicit SettingListener(CChDispFKeyCmdrAux* key) : CPrmListenerSys(static_cast<CPrmListener*>(nullptr)), mKey(key) {}
        void OnChange() override;
        CChDispFKeyCmdrAux* mKey;
    };
    SettingListener mSetting;
};

// Invisible; closes its window when the selection is no longer an AUX.
class CChDIspPaneWinCloseCMM : public CHMIPane, public CTargetChListener {
public:
    CChDIspPaneWinCloseCMM(CDataStream& stream, CHMIPane* parent);
    void OnTargetChChanged() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }
};

// The frame of the AUX SENDS and MTX SENDS blocks: a 16-pixel title band,
// 2-pixel side lines and bottom band, the title centred in the band.
// Script: position, size, title.
class CChDispPaneSendsFrm : public CHMIPaneRect {
public:
    CChDispPaneSendsFrm(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const char* title)
    {
        CHMIPaneRect::WriteScript(w, position, size);
        w.Ref(title);
    }

private:
    const char* mTitle;
};

// F-key 6: asks "Copy MAIN mix levels to all AUX<n> send levels?" for an
// AUX, opens the COPY MTX MIX popup for a MTX; nothing for other channels.
bool OnCopyMixKey(int32_t user, CHMIFKeyCmdr* command);
// OK of that question: every input channel's fader level into its send to
// the selected AUX (sub: the AUX's pair), with the pans when the AUX is
// linked; the right channel of a linked input pair is skipped, and so is a
// channel whose fader the user may not change ("OPERATION DENIED" once).
int CopyMainMixToAuxSends(intptr_t argument, CHMIFKeyCmdr* command);

const CHMIScript& ChDispScreenScript();
// The focus memo of the screen (kept for the run).
CHMICrsMemo& GetChDispCrsMemo();
// The channel display key; made at start-up after the UI managers.
void CreateChDispKeyHandler();
void DestroyChDispKeyHandler();
