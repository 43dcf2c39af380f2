// The GATE / EXPANDER popup of the selected input channel: the transfer
// curve, the key-in, input, gain-reduction and output meters, the mode's
// parameters in two columns (PARAM 1, PARAM 2) that the panel's Q, FREQ and
// GAIN encoders edit, the type, the key-in source and the key-in filter.
// Opened by the GATE key (384; with SHIFT the key switches the gate).
#pragma once

#include <cstdint>

#include "console/hmi/window/PanelHandlers.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/params/notify/PrmListener.h"
#include "console/kit/channel/ChEditGateGraph.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/kit/channel/DynPopupParts.h"
#include "console/widgets/ui/UIEncoderHandler.h"

class CHMIFKeyCmdr;

enum : int {
    kKeyChEditGate = 384,
    kLedChEditGate = 13,
};

class CLCDWinPopupGATE : public CLCDWinPopupChEdit, public CUIPanelEncoderHandler, public CPrmListener {
public:
    // The seven encoder handlers, by what they turn.
    enum Handler : int { kThreshold, kAttack, kRelease, kRange, kRatio, kKnee, kHold, kHandlers };

    CLCDWinPopupGATE(CDataStream& stream, CHMIPane* parent);
    ~CLCDWinPopupGATE() override;

    CUIPanelEncoderHandler* GetEncoderHandler() override { return this; }
    // The two-band handler: band 0 is PARAM 1, band 1 PARAM 2.
    CUIEqBandHandler* GetEqBandHandler() override;

    // Encoders 1..3 turn the rows of the selected column while the popup's
    // band handler is current; see the rows for what is swallowed.
    bool OnEncoder(int encoder, int detents) override;
    int GetEncoderLED(int /*encoder*/) override { return -1; }
    // The type changed: the encoders' meaning with it.
    void OnChange() override { RefreshPanelEncoderLeds(-1); }

    // The handler an encoder would turn now: null when not handled, and
    // `swallowed` set when it is taken without a change.
    CUIEncoderHndlrSelChGate* HandlerFor(int encoder, bool& swallowed);
    CUIEncoderHndlrSelChGate& GetHandler(int which) { return *mHandlers[which]; }

private:
    CUIEncoderHndlrSelChGate* mHandlers[kHandlers] = {};
};

// A PARAM 2 row: the first script in GATE and DUCKING, the second in
// EXPANDER, nothing for a type outside the table.
class CLCDPanePrmBlkGatePrm : public CLCDPanePrmBlkDynType {
public:
    CLCDPanePrmBlkGatePrm(CDataStream& stream, CHMIPane* parent);
    int StateOfType(int type) const override;
};

// A column header tied to the global two-band handler.
using CGatePaneParamHeader = CChEditPaneDynParamHeader;

// The key-in filter graph of the selected channel (the gate's filter).
class CGatePaneKeyInFltGraph : public CDynPaneKeyInFltGraph {
public:
    CGatePaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent);
};

// A row's value box: no text while its reference names no parameter.
using CGatePaneValueBox = CDynPaneValueBox;

const CHMIScript& GatePopupScript();

// OVERVIEW: the gate overview, one at a time.
bool OpenGateOverviewAction(int32_t user, CHMIFKeyCmdr* command);
// LIBRARY: the gate library popup as a child of the key's window.
bool OpenGateLibraryAction(int32_t user, CHMIFKeyCmdr* command);

// The GATE key (384); made with the other channel edit keys.
CUIPUWKeyChEditWithSW* GetGateKeyHandler();
void CreateGateKeyHandler();
void DestroyGateKeyHandler();
