// The COMPRESSOR / LIMITER popup of the selected output channel (AUX, MAIN,
// MTX, MAIN C): its dynamics as a limiter (own threshold, attack, release
// and knee) or as a compressor (the channel's compressor values), chosen by
// the TYPE radios; curve, meters, ratio and gain follow the type.  Opened by
// the COMP key for output channels; an input channel selected while it is
// open hands over to the COMPRESSOR popup.
#pragma once

#include <cstdint>

#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/params/notify/PrmListener.h"
#include "console/kit/channel/ChEditCompPopup.h"

class CLCDWinPopupLMT : public CLCDWinPopupChEdit, public CUIPanelEncoderHandler, public CPrmListener {
public:
    // The six encoder handlers.
    enum Handler : int { kThreshold, kAttack, kRelease, kKnee, kRatio, kGain, kHandlers };

    CLCDWinPopupLMT(CDataStream& stream, CHMIPane* parent);
    ~CLCDWinPopupLMT() override;

    CUIPanelEncoderHandler* GetEncoderHandler() override { return this; }
    CUIEqBandHandler* GetEqBandHandler() override;
    // An output channel with dynamics keeps the popup (the type listener
    // moves to it); anything else closes it, and an input channel with a
    // compressor opens the COMPRESSOR popup.
    void OnTargetChChanged() override;

    // PARAM 1: threshold, attack, release; PARAM 2: knee, and ratio and
    // gain for the compressor type (taken without a change for the limiter).
    bool OnEncoder(int encoder, int detents) override;
    int GetEncoderLED(int /*encoder*/) override { return -1; }
    // The type changed: encoder lamps and the sub-display prefixes.
    void OnTypeChanged();
    void OnChange() override { OnTypeChanged(); }

    CUIEncoderHndlrSelChLmt& GetHandler(int which) { return *mHandlers[which]; }

private:
    void BindType();

    CUIEncoderHndlrSelChLmt* mHandlers[kHandlers] = {};
};

// A block that shows its first script for the limiter type and its second
// for the compressor type, nothing for another type.
class CLCDPanePrmBlkLmtPrm : public CLCDPanePrmBlkDynType {
public:
    CLCDPanePrmBlkLmtPrm(CDataStream& stream, CHMIPane* parent);
    int StateOfType(int type) const override;
};

// An F-key on a control that works only for the compressor type.  The type
// listener follows the selected channel; a change redraws the key bar.
// Script entry: key number, control, caption.
class CLmtFKeyCmdrComp : public CLCDFKeyCmdrCtrl, public CTargetChListener, public CPrmListener {
public:
    explicit CLmtFKeyCmdrComp(CDataStream& stream);
    bool IsAvailable() const override;
    void OnTargetChChanged() override;
    void OnChange() override { RequestBarUpdate(); }

protected:
    bool IsCompType() const;
};

// The dynamics switch key: always available, the second caption for the
// compressor type.  Script entry: as CLmtFKeyCmdrComp, then the second caption.
class CLmtFKeyCmdrSw : public CLmtFKeyCmdrComp {
public:
    explicit CLmtFKeyCmdrSw(CDataStream& stream);
    const char* GetLabel() const override;
    bool IsAvailable() const override { return CLCDFKeyCmdrCtrl::IsAvailable(); }

    static void WriteScript(CHMIScriptWriter& w, int key, const SHMICtrlFields& control, const char* label,
                            const char* compLabel)
    {
        CLCDFKeyCmdrCtrl::WriteScript(w, key, control, label);
        w.Ref(compLabel);
    }

private:
    const char* mCompLabel;
};

// The limiter popup's GAIN box: as the compressor's.
class CChDetailPaneVBoxLmtGain : public CChDetailPaneVBoxCompGain {
public:
    using CChDetailPaneVBoxCompGain::CChDetailPaneVBoxCompGain;
};

const CHMIScript& LmtPopupScript();
// LIBRARY: the compressor library for the compressor type, else the limiter's.
bool OpenLmtLibraryAction(int32_t user, CHMIFKeyCmdr* command);
