// GEQ EDIT: the popup in which the GEQ unit selected in the target-GEQ
// server is edited (the selected-GEQ strip, the 31 band faders, the pair
// link, FLAT, the GEQ library and the ranges of bands on the panel faders),
// its launcher, the cursor remembered for each GEQ, and the keys 392-395
// that open it for GEQ 1-4 or close it.
#pragma once

#include <functional>

#include "console/hmi/input/HMICursor.h"
#include "console/params/target/FxTarget.h"
#include "console/screens/fx/FxEditGeqFaders.h"
#include "console/screens/fx/rack/GeqFaderPopup.h"
#include "console/screens/fx/rack/GeqLinkKey.h"
#include "console/widgets/ui/UIWindowStatus.h"

// Follows the selected GEQ: on a change the cursor goes to the memo of the
// new GEQ.  Keys it does not take go to the channel-key rule.
class CLCDWinPopupEditGeq : public CLCDWinPopupGeqFader, public CUIWindowStatusNotifier, public CTargetGeqListener {
public:
    static constexpr int kBackColor = 66;

    CLCDWinPopupEditGeq(CDataStream& stream, CHMIPane* parent);

    int GetBackColor() const override { return kBackColor; }
    bool OnKey(int key) override;
    // The selected GEQ's lock.
    CHMICtrlLock* GetGeqBandLock() override;
    // The focus is kept in the old GEQ's memo, then the new GEQ's memo is
    // the group's and its cursor (or the first one) takes the focus.
    void OnTargetGeqChanged() override;
};

// The popup (for the selected GEQ); the rack and user buttons open it.
CLCDUniStatusWindow& GeqEditWindow();
const CHMIScript& GeqEditPopupScript();
// The remembered cursor of GEQ unit 0..3 (null for another unit).
CHMICrsMemo* GeqEditCursorMemos(int unit);

// Keys 392-395: GEQ 1-4.
constexpr int kGeqEditFirstKey = 392;
constexpr int kGeqEditLastKey = 395;
// Closes the popup when it shows the key's GEQ; else selects that GEQ and
// opens the popup (or brings it forward).
bool ToggleGeqEditForKey(int key);
// The global handler of keys 392-395.
void CreateGeqEditKeyHandler();
void DestroyGeqEditKeyHandler();

// The band area of the GEQ editors (702 x 236): the band frame with the
// holder `holder` adds at (39, 40), the lower frame with the "0.5dB STEP"
// switch.
void AddGeqBandFrames(CHMIScriptBuilder& b, const std::function<void(CHMIScriptBuilder&)>& holder);

// The selected GEQ's bands (band b is its parameter 2, element b + 2).
class CGeqEditPaneGeqFaderHolder : public CFxEditPaneGeqFaderHolderBase, public CTargetGeqListener {
public:
    CGeqEditPaneGeqFaderHolder(CDataStream& stream, CHMIPane* parent);

    SPrmRef GetBandPrmRef(int band) override;
    CHMIControl* CreateBandControl(int prm, CHMICtrlHolder* holder) override;
    // Another GEQ: the panel faders take its bands (the band faders follow
    // through their own controls).
    void OnTargetGeqChanged() override { OnRangeChanged(); }
};

// F1: the selected GEQ's link switch (prm 8 of that unit itself), captioned
// with its pair.
class CGeqEditFKeyGeqLink : public CLCDFKeyGeqLinkBase, public CTargetGeqListener {
public:
    explicit CGeqEditFKeyGeqLink(CDataStream& stream);
    void OnTargetGeqChanged() override { UpdateLinkTarget(); }
    void UpdateLinkTarget();
};

// F3 "FLAT": after the selected GEQ's lock, asks "Are you sure you want to
// make GEQ flat?" (FLAT / CANCEL); FLAT sets the 31 bands to 0 dB.
bool FKeyConfirmGeqFlat(int32_t user, CHMIFKeyCmdr* cmdr);
// F4 "LIBRARY": the GEQ library over the key's window.
bool FKeyOpenGeqLibrary(int32_t user, CHMIFKeyCmdr* cmdr);
