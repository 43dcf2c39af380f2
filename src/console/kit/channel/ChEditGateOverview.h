// The GATE / EXPANDER OVERVIEW: one strip per input channel with its
// number, name, gate switch, mode, small transfer curve, gain-reduction
// meter and threshold dial, each strip following its own channel.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/notify/PrmListener.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/channel/DynPopupParts.h"

class CHMIScript;

// One channel's strip, placed at its cell of the overview; its meter reads
// the gate's gain reduction (meters 80..111).
class CLCDPaneGateOvChStrip : public CLCDPaneDynOvChStrip {
public:
    using CLCDPaneDynOvChStrip::CLCDPaneDynOvChStrip;
    const CHMIScript& GetStripScript() const override;
    int GetMeterBase() const override { return 80; }
};

// The gate mode of the strip's channel: "GATE", "DUCK", "EXP" or nothing.
class CGateOvPaneGateType : public CHMIPaneCtrlHolder {
public:
    CGateOvPaneGateType(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    // The text of a type value (empty outside the table).
    static const char* TypeText(int value);
};

// The strip's gate switch.
using CGateOvPaneGateSw = CDynOvPaneSw;

const CHMIScript& GateOverviewScript();
