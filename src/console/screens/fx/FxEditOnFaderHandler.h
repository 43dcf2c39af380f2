// GEQ bands on the panel's strips while an effect or GEQ edit popup is open:
// strip i's fader moves band first + i of the range chosen with the layer
// keys, its MUTE key flattens that band and its MUTE lamp shows whether the
// band is off flat.  The handlers join their popup's on-fader list for their
// lifetime; listeners hear when a handler's bands change.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/core/ScopedSetting.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/runtime/ObjList.h"

class CHMIPane;
class CLCDWinPopupGeqFader;
class CUIPanelGeqFaderPrm;
class CFxEditOnFaderListener;

// The range of bands on the faders: 0 none, 1-3 the model's fader ranges
// (GetGeqBankStart (range - 1) is the band of strip 0).  Shared by every
// GEQ editor and kept for the whole run.
extern int8_t GeqOnFaderRange;
constexpr int kGeqOnFaderRanges = 3;
// Stores the range and tells the variable's listeners when it changed.
void SetGeqOnFaderRange(int range);
// The range for a scope (the one found before, again at its end).
class ScopedGeqOnFaderRange : public ScopedSetting<int, &SetGeqOnFaderRange> {
public:
    explicit ScopedGeqOnFaderRange(int range) : ScopedSetting(GeqOnFaderRange, range) {}
};

class CFxEditOnFaderHandler : public CUIPanelChStripHandler, public CObjLinker<CFxEditOnFaderHandler> {
public:
    // Joins the popup's on-fader list (none: no list).
    explicit CFxEditOnFaderHandler(CLCDWinPopupGeqFader* popup);
    // The popup is the pane's root window when that is a GEQ fader popup.
    explicit CFxEditOnFaderHandler(CHMIPane* pane);
    // Leaves the popup's list; its listeners lose their handler.
    ~CFxEditOnFaderHandler() override;
    CFxEditOnFaderHandler(const CFxEditOnFaderHandler&) = delete;
    CFxEditOnFaderHandler& operator=(const CFxEditOnFaderHandler&) = delete;

    // Whether the handler takes the strips now.
    virtual bool IsActive() { return false; }
    virtual void NotifyChange() { NotifyOnFaderListeners(); }
    // Every listener's OnFaderModeChanged, in list order.
    virtual void NotifyOnFaderListeners();
    virtual bool IsBandOnFader(int band)
    {
        (void)band;
        return false;
    }

    // Leaves the popup's list (the popup goes first).
    void Leave();
    CLCDWinPopupGeqFader* GetPopup() const { return mPopup; }
    CObjAnchor<CFxEditOnFaderListener>& GetOnFaderListeners() { return mListeners; }

private:
    CLCDWinPopupGeqFader* mPopup;
    CObjAnchor<CFxEditOnFaderListener> mListeners;
};

// The bands of a GEQ on the strips: one panel band fader per strip, each
// guarded by the popup's band lock.
class CFxEditOnFaderHndlrGeq : public CFxEditOnFaderHandler {
public:
    static constexpr int kBandFaders = 64;

    // With a popup the 64 band faders are made, without one none.
    explicit CFxEditOnFaderHndlrGeq(CHMIPane* pane);
    explicit CFxEditOnFaderHndlrGeq(CLCDWinPopupGeqFader* popup);
    ~CFxEditOnFaderHndlrGeq() override;

    // No meters on the strips.
    int GetMeterSource(int strip) override
    {
        (void)strip;
        return 0;
    }
    // The strip's band fader (null above 63 or without a popup).
    CUIPanelChFader* GetFader(int strip) override;
    CUIPanelGeqFaderPrm* GetBandFader(int strip) const;
    void Activate() override { NotifyOnFaderListeners(); }
    void Deactivate() override { NotifyOnFaderListeners(); }
    // Lit (blinking state 2) while the strip's band is off flat.
    void UpdateMuteLed(int strip) override;
    // The strip's band to flat, unless the band lock refuses.
    void OnMutePress(int strip) override;
    // The bands on the strips changed: every MUTE lamp follows.
    virtual void OnRangeChanged();

private:
    void MakeBandFaders();

    std::array<std::unique_ptr<CUIPanelGeqFaderPrm>, kBandFaders> mFaders;
};

// Hears when its handler's bands move on or off the faders.
class CFxEditOnFaderListener : public CObjLinker<CFxEditOnFaderListener> {
public:
    CFxEditOnFaderListener() = default;
    virtual ~CFxEditOnFaderListener();
    CFxEditOnFaderListener(const CFxEditOnFaderListener&) = delete;
    CFxEditOnFaderListener& operator=(const CFxEditOnFaderListener&) = delete;

    // Leaves the old handler's list and joins the end of h's (null: none).
    void SetHandler(CFxEditOnFaderHandler* h);
    CFxEditOnFaderHandler* GetHandler() const { return mHandler; }
    virtual void OnFaderModeChanged() {}

private:
    friend class CFxEditOnFaderHandler;
    CFxEditOnFaderHandler* mHandler = nullptr;
};
