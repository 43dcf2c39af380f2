/*
 * Supplies what is particular to the gate in the overview: the strip's controls, the mode text and
 * the popup's script. Both scripts are built on first use and then shared. The strip script names
 * parameters but no channel, so the channel has to come from the strip that is being built.
 */
#include "screens/channel/ChEditGateOverview.h"

#include <array>
#include <cstdio>

#include "hmi/graph/HMIGraphPort.h"
#include "hmi/graph/LCDGraph.h"
#include "hmi/graph/LCDTextFont.h"
#include "hmi/script/HMIPaneStream.h"
#include "lcd/meters/LCDPaneLvMeter.h"
#include "lcd/values/UIValueFormatters.h"
#include "lcd/widgets/LCDCursorFrame.h"
#include "lcd/widgets/LCDFKeyCmdr.h"
#include "lcd/widgets/LCDPaneDial.h"
#include "lcd/widgets/LCDPaneFrame.h"
#include "lcd/widgets/LCDPaneVImg.h"
#include "lcd/widgets/LCDWidgetImages.h"
#include "screens/channel/ChEditGateGraph.h"
#include "screens/channel/ChEditPopup.h"
#include "surface/ui/UICtrlPrmTargetCh.h"
#include "surface/ui/UIValueStepper.h"

namespace {
const SDynPopupKind kGateStripKind{4, 255, "GATE"};
}  // namespace

const CHMIScript& CLCDPaneGateOvChStrip::GetStripScript() const
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CGateOvPaneGateSw>(HMIPt(8, 33), DynStripPrm(kGateStripKind, kGatePrmSw));
        b.Add<CGateOvPaneGateType>(HMIPt(7, 49), HMICtrl<CUICtrlPrmTargetChV>(PrmId{kGatePrmType}));
        AddDynStripTail<CGateOvPaneGateGraph>(b, kGateStripKind, kGatePrmThreshold);
        return b.Build();
    }();
    return script;
}

const CHMIScript& GateOverviewScript()
{
    static const CHMIScript script = DynOverviewScript<CLCDPaneGateOvChStrip>("GATE / EXPANDER OVERVIEW");
    return script;
}

// ---- the mode box

CGateOvPaneGateType::CGateOvPaneGateType(CDataStream& stream, CHMIPane* parent) : CHMIPaneCtrlHolder(stream, parent)
{
    SetSize(22, 7);
}

const char* CGateOvPaneGateType::TypeText(int value)
{
    switch (value) {
    case kGateTypeGate: return "GATE";
    case kGateTypeDucking: return "DUCK";
    case kGateTypeExpander: return "EXP";
    default: return "";
    }
}

void CGateOvPaneGateType::DrawSelf(CHMIGraphPort& port)
{
    // The fill comes before the text, so that a short "EXP" leaves nothing of an earlier "GATE"
    // behind.
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    SetLCDTextStyle(port);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    // 11 is the middle of the 22-pixel width set in the constructor.
    port.MoveTo(11, 0);
    // Without a control, -1 selects the empty text and only the background is painted.
    port.DrawStringCentered(TypeText(mControl ? mControl->GetValue() : -1));
}
