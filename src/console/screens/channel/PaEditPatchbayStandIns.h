// What PREAMP EDIT takes from the patchbay screens.
//
// stand-in: the PATCHBAY screen and its panes belong to the routing screens
// and are not built yet.  Until they are, the unit box below stands in for
// the patchbay's own (it shows the selected bank's unit picture and name),
// and the "PREAMP\rEDIT" key entry waits here for the PATCHBAY screen's
// script to include it.
#pragma once

#include "console/hmi/script/HMIScript.h"
#include "console/widgets/lcd/LCDPaneColorBox.h"
#include "console/widgets/patchbay/PBPortBank.h"

class CPBPaneCurPortInfo : public CLCDPaneInfoBox, public CPBPortBankListener {
public:
    CPBPaneCurPortInfo(CDataStream& stream, CHMIPane* parent);
    void DrawInfo(CHMIGraphPort& port) override;
    void OnBankChanged() override { CHMIPane::Invalidate(); }
};

// F-key 6 of the PATCHBAY screen: "PREAMP\rEDIT", opening PREAMP EDIT.
const CHMIScript& PatchbayPreampEditKeyScript();
