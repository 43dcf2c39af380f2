// The popup base of the editors that can lay GEQ bands on the panel's strip
// faders (the effect and GEQ edit popups).  Its panes register on-fader
// handlers with it; while the popup is the topmost window that answers, the
// first handler that reports itself active serves the strips' faders,
// meters and SEL, SOLO and MUTE keys, and with none active the next window
// or the channel strips do.
#pragma once

#include <cstdint>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/panel/UIPanelGeqFader.h"
#include "console/params/system/ModelInfo.h"
#include "console/runtime/ObjList.h"

class CFxEditOnFaderHandler;

// The 31 band texts, band 1 first.
extern const char* const GeqBandFreqLabels[31];

class CLCDWinPopupGeqFader : public CLCDWindowPopup, public CUIGeqOnFaderListener, public CModelInfoListener {
public:
    using CLCDWindowPopup::CLCDWindowPopup;
    ~CLCDWinPopupGeqFader() override;

    // The lock that guards band changes.
    virtual CHMICtrlLock* GetGeqBandLock() = 0;
    // The five strip items all go to the active on-fader handler (none: null).
    CUIPanelChStripHandler* GetChStripHandler() override;

    // The first registered handler, in list order, that is active; else null.
    CFxEditOnFaderHandler* FindActiveOnFaderHandler();
    CObjAnchor<CFxEditOnFaderHandler>& GetOnFaderHandlers() { return mHandlers; }

private:
    CObjAnchor<CFxEditOnFaderHandler> mHandlers;
};

// A band laid on a panel fader: touching it moves the popup's cursor to the
// band's fader; a move shows the band's new gain on the sub-display
// ("125Hz GAIN", in 0.1 dB).
class CUIPanelGeqFaderPrm : public CUIPanelGeqFader, public CLCDSubDispPrmDraw {
public:
    explicit CUIPanelGeqFaderPrm(CLCDWinPopupGeqFader* owner);

    // Band 0..30 (its text names the sub-display).
    void SetBand(int band);
    int GetBand() const { return mBand; }

    void OnTouch(bool touched) override;
    void OnPanelMove(int position) override;
    // The popup's cursor goes to the cursor whose id is the band, when the
    // popup has a focused cursor.
    virtual void FollowCursor();
    // Band text, "Hz ", "GAIN".
    void DrawTitle(CHMIGraphPort& port) override;

private:
    CLCDWinPopupGeqFader* mOwner;
    int mBand = -1;
};
