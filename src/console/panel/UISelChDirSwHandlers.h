// The panel's direct keys as one set, made by the console task's start and
// kept until its end: EQ and HPF of the selected channel, talkback, solo
// clear, +48V and PAD.  Main thread only.
#pragma once

#include "console/params/notify/PrmListener.h"
#include "console/panel/UIPanelLayer.h"
#include "console/widgets/ui/UISelChDirSwHandler.h"

// SOLO CLEAR: clears every solo; its lamp blinks while anything is soloed
// (the monitor's solo status is not 0).
class CUISoloClearSwHandler : public CUIGlobalKeyHandler, public CPrmListener, public CUIPanelLayerListener {
public:
    CUISoloClearSwHandler(int code, int led);

    bool OnKeyAction(int code) override;
    void OnChange() override;
    void OnLayerChanged() override { RefreshLed(); }
    void RefreshLed();

private:
    int32_t mLed;
};

class CUISelChDirSwHandlers {
public:
    enum : int {
        kKeyHpf = 1280,
        kKeyEq = 1281,
        kKeyTalkback = 1282,
        kKeyPhantom = 1283,
        kKeyPad = 1284,
        kKeySoloClear = 1925,
    };
    enum : int { kLedEq = 18, kLedHpf = 19, kLedTalkback = 20, kLedPhantom = 21, kLedPad = 22, kLedSoloClear = 73 };

    CUISelChDirSwHandlers();

    CUISelChDirSwHandler& Eq() { return mEq; }
    CUISelChDirSwHandler& Hpf() { return mHpf; }
    CUIGrabKeyHandler& Talkback() { return mTalkback; }
    CUISoloClearSwHandler& SoloClear() { return mSoloClear; }
    CUISelChDirSwHandlerPhantom& Phantom() { return mPhantom; }
    CUISelChDirSwHandlerPad& Pad() { return mPad; }

private:
    CUISelChDirSwHandler mEq;
    CUISelChDirSwHandler mHpf;
    CUIGrabKeyHandler mTalkback;
    CUISoloClearSwHandler mSoloClear;
    CUISelChDirSwHandlerPhantom mPhantom;
    CUISelChDirSwHandlerPad mPad;
};

// Null outside CreateUISelChDirSwHandlers (after the selected channel and
// the panel layer) .. DestroyUISelChDirSwHandlers.
extern CUISelChDirSwHandlers* gUISelChDirSwHandlers;
void CreateUISelChDirSwHandlers();
void DestroyUISelChDirSwHandlers();
