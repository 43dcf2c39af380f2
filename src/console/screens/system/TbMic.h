// The talkback microphone on the TALKBACK / OSCILLATOR screen: the preamp of
// the input port that feeds it (+48V, PAD, SENS and an overload lamp, laid out
// by the kind of input board at the port), whose controls follow the port
// through one shared offset; the MIC SELECT button and its popup, which asks
// before it takes an input that already feeds an input channel.  Main thread
// only.
#pragma once

#include "console/hmi/control/HMIControl.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/store/PrmRW.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/LCDPaneValueBox.h"

class CHMIScript;

// The input-board block of the talkback microphone's port: the preamp block
// sets it while it works out its state; every control of the block is bound
// relative to it.  Invalid while no port is chosen.
extern constinit CPrmOffset sTbMicBoardOffset;

// The ports the popup offers after NONE: the console's own inputs 1-16.
inline constexpr int kTbMicFirstPort = 80, kTbMicPortCount = 16;

// The preamp controls of the talkback port's board kind: state 1 (kind 1:
// +48V, PAD, SENS), 2 (kind 3: +48V, SENS), 3 (kind 5: SENS), 0 (no port or
// any other kind: nothing).  The block follows the port; a port of the same
// kind keeps the children, which follow through sTbMicBoardOffset.  A change
// of the board kind alone waits for the next port change or opening.
// Script: the block's fields (no child or draw script).
class CTbPanePreampSwitch : public CLCDPanePrmBlk, public CPrmListener {
public:
    CTbPanePreampSwitch(CDataStream& stream, CHMIPane* parent);

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    void OnChange() override { UpdateBlock(); }
};

// A control on an input-board parameter of the talkback port: the script's
// parameter number taken relative to sTbMicBoardOffset.  Script: the number.
class CTbMicCtrlPrm : public CUICtrlPrmS {
public:
    using CUICtrlPrmS::CUICtrlPrmS;
    void BindParam(PrmId baseId, int selector) override;
};

// The +48V switch's control: a kind of its own that writes as the plain one.
class CTbMicCtrlPrmPhantom : public CTbMicCtrlPrm {
public:
    using CTbMicCtrlPrm::CTbMicCtrlPrm;
};

// The SENS box of kind 1: the sensitivity, shown 20 lower while the pad
// (the number after the box's fields, relative to sTbMicBoardOffset) is on.
class CTbPaneVBoxMicSensPad : public CLCDPaneValueBoxDSV, public CPrmListener {
public:
    CTbPaneVBoxMicSensPad(CDataStream& stream, CHMIPane* parent);
    int GetDisplayValue() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, const char* title,
                            const CUIValueFormatter* formatter, int padPrm)
    {
        CLCDPaneValueBox::WriteScript(w, position, control, title, formatter);
        w.I32(padPrm);
    }
};

// The overload lamp of the talkback port's input meter; its control holds
// the talkback port and the lamp follows it (no meter without a port).
// Script: position, int16 meter slot (-1), then the control.
class CTbPaneClipIndiMic : public CLCDPaneClipIndi1, public CHMICtrlHolder {
public:
    CTbPaneClipIndiMic(CDataStream& stream, CHMIPane* parent);
    void OnValueChanged(int /*position*/) override { OnControlPrmChanged(); }
    void OnSourceChanged() override { OnControlPrmChanged(); }
    void OnControlPrmChanged();

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int index, const SHMICtrlFields& control)
    {
        CLCDPaneLvMeter::WriteScript(w, position, index);
        w.Raw(control.bytes);
    }
};

// MIC SELECT: "NONE" or the talkback port's label; a press opens TALKBACK
// MIC SELECT.  Script: position, the control (on the talkback port).
class CTbCrsBtnMicSel : public CLCDCrsPUWinBtnLF {
public:
    using CLCDCrsPUWinBtnLF::CLCDCrsPUWinBtnLF;
    void DrawTitle(CHMIGraphPort& port) override;
    const CHMIScript* GetPopupScript() override;
};

// A radio of the popup captioned "NONE" (-1) or with its port's label.  A
// port that feeds an input channel is taken only after the question.
// Script: as the blue radio (the caption is not used).
class CTbCrsRadioMicSel : public CLCDCrsRadioBlue {
public:
    using CLCDCrsRadioBlue::CLCDCrsRadioBlue;
    void DrawTitle(CHMIGraphPort& port) override;
    bool Push() override;
};

// The question's OK: the talkback port := the value at `value` (the radio's
// own), then the question closes.
int SelectTbMicPort(intptr_t value, CHMIFKeyCmdr* key);

// The label of talkback port `port` ("INPUT5"); false (and "") when it has none.
bool TbMicPortLabel(int port, char* text, int size);

// The preamp block's child scripts by state (1..3; null otherwise) and the
// popup.
const CHMIScript* TbMicPreampScript(int state);
const CHMIScript& TbMicSelectPopupScript();
