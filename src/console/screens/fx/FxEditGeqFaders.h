// The GEQ editors' row of 31 band faders, which also lays the bands on the
// panel's strips (see FxEditOnFaderHandler.h); the function keys that choose
// the range of bands on the faders; and the pane whose function keys take
// the places of its window's.
#pragma once

#include <cstdint>
#include <iterator>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/PrmRW.h"
#include "console/screens/fx/FxEditOnFaderHandler.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/screens/fx/rack/LCDCrsFaderEditGeq.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"

// One band's fader on the row: its knob shows whether the band is on the
// panel faders (its handler's answer for the control id).
class CFxEditPaneGeqFader : public CLCDCrsFaderEditGeq, public CFxEditOnFaderListener {
public:
    CFxEditPaneGeqFader(CDataStream& stream, CHMIPane* parent);

    bool IsBandOnFader() override;
    void OnFaderModeChanged() override { Draw(); }
};

// The row: 624 x 146, band i's fader at (3 + 20 i, 26), the band labels
// above, the strip numbers of the bands on the faders below, a dB scale to
// the right.  Derived holders say where the bands live and make their
// controls.  While GeqOnFaderRange is not 0 the holder's handler takes the
// strips through its popup.
class CFxEditPaneGeqFaderHolderBase : public CHMIPane, public CFxEditOnFaderHndlrGeq, public CPrmListenerVarChar {
public:
    static constexpr int kWidth = 624, kHeight = 146;
    static constexpr int kBands = static_cast<int>(std::size(GeqBandFreqLabels));
    static constexpr int kBandPitch = 20;

    CFxEditPaneGeqFaderHolderBase(CDataStream& stream, CHMIPane* parent);
    ~CFxEditPaneGeqFaderHolderBase() override;

    // Binds the panel faders, then builds the 31 band faders.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    bool IsActive() override { return GeqOnFaderRange != 0; }
    // Rebinds the panel faders, chooses the panel handlers again, redraws.
    void OnRangeChanged() override;
    void OnChange() override { OnRangeChanged(); }
    // The parameter reference of band 0-30.
    virtual SPrmRef GetBandPrmRef(int band) = 0;
    bool IsBandOnFader(int band) override;
    // The row redraws (its faders with it).
    void NotifyOnFaderListeners() override { CHMIPane::Draw(); }
    // The n-th key of the layer keys selects range n + 1 (up to 3).
    bool OnLayerKey(int code) override;
    // Layer LED i blinks for range i, the others are dark.
    void RefreshLayerLeds() override;
    // The control of one band's fader; `prm` is the band's parameter number
    // (band + kGeqBandPrmFirst).
    virtual CHMIControl* CreateBandControl(int prm, CHMICtrlHolder* holder) = 0;

    // Strip i's panel fader takes band first + i of the range.
    void RebindGeqFaders();
    // The band of strip 0 (meaningful while the range is not 0).
    static int GetFirstBandOnFaders();
    CFxEditPaneGeqFader* GetBandFaderPane(int band) const;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { CHMIPane::WriteScript(w, position); }

    using CHMIPane::Draw;
    using CHMIPane::GetId;

private:
    void BuildBandFaders();

    CFxEditPaneGeqFader* mBandFaders[kBands] = {};
};

// Band b of a GEQ lives in parameter (element) b + 2.
constexpr int kGeqBandPrmFirst = 2;

// A key that lays range r of the bands on the faders, or takes them off
// again when r is already there.  Script entry (after the key number):
// caption, no action, range as the user value.
class CFxEditFKeyGeqOnFader : public CLCDFKeyCmdr, public CPrmListenerVarChar {
public:
    explicit CFxEditFKeyGeqOnFader(CDataStream& stream);
    CFxEditFKeyGeqOnFader(const char* label, int range);

    bool Execute() override;
    // Disabled: the plain face only; current: the on face, caption colour
    // 72; else the off face, caption colour 15.
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    virtual bool IsCurrent() const { return GeqOnFaderRange == mRange; }
    // The range changed: a key on the bar is shown again.
    void OnChange() override;

    int GetRange() const { return mRange; }

    static void WriteScript(CHMIScriptWriter& w, int key, const char* label, int range)
    {
        CHMIFKeyCmdr::WriteScript(w, key, label, nullptr, range);
    }

private:
    int mRange;
};

// A pane whose function keys replace those of its window at their key
// numbers while it exists.
class CFxEditPaneFKeyHolder : public CHMIPaneFKeyHandler {
public:
    using CHMIPaneFKeyHandler::CHMIPaneFKeyHandler;

    // The window's own handler is again the one the build fills.
    void OnBuilt() override;
    // Puts its command for each key number over whatever the bar holds there.
    bool FillBuffer(CHMIFKeyBuffer& buffer) override;
};
