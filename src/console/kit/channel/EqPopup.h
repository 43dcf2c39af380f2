// The EQUALIZER popup of the selected channel: the four-band layout (titled
// "4-BAND EQ") with the response graph, the four band columns, the HPF of
// input channels and the input and output meters; F-keys HPF ON, EQ ON,
// LIBRARY, PEAK CLEAR, FLAT and CLOSE.  Opened by the EQ key (386).
#pragma once

#include <cstdint>

#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/kit/channel/EqBandParts.h"
#include "console/widgets/ui/UIKeyManager.h"

class CHMIFKeyCmdr;

enum : int {
    kKeyChEditEq = 386,
    kLedChEditEq = 15,
    kEqPopupBackColor = 66,
};

class CLCDWinPopupEQ : public CLCDWinPopupChEdit, public CUIShiftKeyListener {
public:
    using CLCDWinPopupChEdit::CLCDWinPopupChEdit;
    int GetBackColor() const override { return kEqPopupBackColor; }
};

// Fills the popup: the four-band layout for every channel kind with an EQ,
// nothing for DCA and mute groups.
class CChEditPaneEqBlkSwitcher : public CLCDPanePrmBlkSelChF {
public:
    using CLCDPanePrmBlkSelChF::CLCDPanePrmBlkSelChF;
    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    const uint8_t* GetBlockDrawScript() const override;
};

// The HPF switch: usable only for channels with a high-pass filter; redrawn
// when the selected channel changes.
class CChDetailFKeyCmdrFlt : public CLCDFKeyCmdrCtrl, public CTargetChListener {
public:
    explicit CChDetailFKeyCmdrFlt(CDataStream& stream);
    bool IsAvailable() const override;
    void OnTargetChChanged() override { NotifyKeyListeners(); }
};

// The popup's band columns: 118 x 171, the band's controls from the
// popup's column script.
class CChEditPaneEqBandHolder : public CChDispPaneEqBandHolder {
public:
    CChEditPaneEqBandHolder(CDataStream& stream, CHMIPane* parent, int band);
    void DrawSelf(CHMIGraphPort& port) override;
    const CHMIScript* GetBandScript() const override;
};
template <int Band>
class CChEditPaneEqBandHolderOf : public CChEditPaneEqBandHolder {
public:
    CChEditPaneEqBandHolderOf(CDataStream& stream, CHMIPane* parent) : CChEditPaneEqBandHolder(stream, parent, Band) {}
};
using CChEditPaneEqBandHolderLO = CChEditPaneEqBandHolderOf<0>;
using CChEditPaneEqBandHolderLM = CChEditPaneEqBandHolderOf<1>;
using CChEditPaneEqBandHolderHM = CChEditPaneEqBandHolderOf<2>;
using CChEditPaneEqBandHolderHI = CChEditPaneEqBandHolderOf<3>;

// The popup's window script, the four-band layout and a column's script.
const CHMIScript& EqPopupScript();
const CHMIScript& EqFourBandScript();
const CHMIScript& EqPopupColumnScript(int band);

// FLAT: asks (lock (6, 1) first) "Are you sure you want to make EQ flat?";
// OK sets the four band gains to 0 dB.
bool FlatEqConfirm(int32_t user, CHMIFKeyCmdr* command);
int FlatEqExecute(intptr_t argument, CHMIFKeyCmdr* command);
// LIBRARY: the EQ library popup as a child of the key's window.
bool OpenEqLibraryAction(int32_t user, CHMIFKeyCmdr* command);
// PEAK CLEAR: the peak holds and over indications of every level meter.
bool PeakClearAction(int32_t user, CHMIFKeyCmdr* command);

// The EQ key (386) and its popup; made at start-up after the UI managers.
CUIPUWKeyChEdit* GetEqKeyHandler();
void CreateChEditKeyHandlers();
void DestroyChEditKeyHandlers();
