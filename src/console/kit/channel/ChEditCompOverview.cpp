/*
 * Builds the overview window from channel strips and describes what a compressor strip contains:
 * the switch, then the common tail with the small curve and the threshold. Both scripts are built
 * on first use and kept, since callers receive references to them.
 */
#include "console/kit/channel/ChEditCompOverview.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/kit/channel/ChEditCompGraph.h"

namespace {
// Input channels need access right 5; output channels have no strips.
const SDynPopupKind kCompStripKind{5, 255, "COMP"};
}  // namespace

const CHMIScript& CLCDPaneCompOvChStrip::GetStripScript() const
{
    // One script serves the strips of this class, so it must hold nothing that belongs to a single
    // channel.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CDynOvPaneSw>(HMIPt(8, 33), DynStripPrm(kCompStripKind, kCompPrmSw));
        AddDynStripTail<CCompOvPaneCompGraph>(b, kCompStripKind, kCompPrmThreshold);
        return b.Build();
    }();
    return script;
}

void CLCDPaneCompOvChStrip::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneDynOvChStrip::DrawSelf(port);
    SetLCDTextStyle(port);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(7, 49);
    port.DrawString("COMP");
}

const CHMIScript& CompOverviewScript()
{
    static const CHMIScript script = DynOverviewScript<CLCDPaneCompOvChStrip>("COMPRESSOR OVERVIEW");
    return script;
}
