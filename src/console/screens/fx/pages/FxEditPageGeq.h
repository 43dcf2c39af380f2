// The page of algorithm 12, "GEQ": the edited effect unit's 31 band faders
// (band b is the unit's parameter 2, element b + 2), with the page's own
// F1 LINK, F3 FLAT, F4 LIBRARY and the three ON FADER range keys in the
// places of the popup's keys.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/target/FxTarget.h"
#include "console/screens/fx/FxEditGeqFaders.h"
#include "console/runtime/DataStream.h"
#include "console/screens/fx/rack/GeqLinkKey.h"

// The pane id of a GEQ editor's band holder (FLAT looks it up).
constexpr int kGeqFaderHolderId = 1000;

// A band fader's control: a selected-unit control C (effect or GEQ) that
// keeps the band it was given when its fader attaches it, and follows the
// selected unit.
template <class C>
class CGeqBandCtrl : public C {
public:
    using C::C;
    void OnAttach() override { C::ResolveParam(); }
};

// The control of one band: on `id`, with `lock`, reset to 0.
template <class C>
CHMIControl* CreateGeqBandControl(CHMICtrlHolder* holder, PrmId id, CHMICtrlLock* lock)
{
    CDataStreamZero empty;
    auto* control = new CGeqBandCtrl<C>(empty, holder);
    control->SetParamId(id);
    control->SetLock(lock);
    control->SetDefault(0);
    return control;
}

// The edited effect unit's bands.
class CFxEditPaneGeqFaderHolder : public CFxEditPaneGeqFaderHolderBase, public CTargetFxListener {
public:
    CFxEditPaneGeqFaderHolder(CDataStream& stream, CHMIPane* parent);

    SPrmRef GetBandPrmRef(int band) override;
    CHMIControl* CreateBandControl(int prm, CHMICtrlHolder* holder) override;
    // Another unit: the panel faders take its bands.
    void OnTargetFxChanged() override { OnRangeChanged(); }
};

// F1: the edited unit's link switch (FX prm 8), captioned with its pair.
class CFxEditFKeyGeqLink : public CLCDFKeyGeqLinkBase, public CTargetFxListener {
public:
    explicit CFxEditFKeyGeqLink(CDataStream& stream);
    void OnTargetFxChanged() override { UpdateLinkTarget(); }
    void UpdateLinkTarget();
};

// F3 "FLAT" of the page: after the edited unit's lock, asks "Are you sure you
// want to make GEQ flat?" with FLAT; its OK action is FlatFxGeqBands.
bool FKeyConfirmFxGeqFlat(int32_t user, CHMIFKeyCmdr* cmdr);
// The OK action of both GEQ editors' FLAT: every band of the holder with
// pane id `user` in the window the question was asked over goes to its
// default through the checked store (sent to the console); then the
// question closes.
int FlatFxGeqBands(intptr_t user, CHMIFKeyCmdr* cmdr);
// The question of FLAT over `owner`, OK doing FlatFxGeqBands.
bool AskGeqFlat(CHMIPane* owner);

// F5-F7 of both GEQ editors: the three ranges of bands on the faders.
void AddGeqOnFaderKeys(CHMIScriptBuilder& b);

// The page script (row (12, 0) of the page table).
const CHMIScript& FxEditPageGeq();
