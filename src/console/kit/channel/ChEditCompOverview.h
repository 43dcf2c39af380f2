// The COMPRESSOR OVERVIEW: one strip per input channel with its number,
// name, compressor switch, small transfer curve, gain-reduction meter and
// threshold dial, each strip editing its own channel.
#pragma once

#include "console/kit/channel/DynPopupParts.h"

class CHMIScript;

// One channel's strip, placed at its cell of the overview; its meter reads
// the compressor's gain reduction (meters 112..143).
class CLCDPaneCompOvChStrip : public CLCDPaneDynOvChStrip {
public:
    using CLCDPaneDynOvChStrip::CLCDPaneDynOvChStrip;
    const CHMIScript& GetStripScript() const override;
    int GetMeterBase() const override { return 112; }
    // The common strip, then "COMP" over the switch.
    void DrawSelf(CHMIGraphPort& port) override;
};

const CHMIScript& CompOverviewScript();
