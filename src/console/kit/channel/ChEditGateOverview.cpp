/*
 * Supplies the gate-specific parts of the dynamics overview: the strip's script, the overview's
 * script and the small mode text. Both scripts are built once and reused, so they hold no channel
 * of their own. The strip's graph takes its channel from the script target current while its panes
 * are built.
 */
#include "console/kit/channel/ChEditGateOverview.h"

#include <array>
#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/kit/channel/ChEditGateGraph.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {
const SDynPopupKind kGateStripKind{4, 255, "GATE"};
}  // namespace

const CHMIScript& CLCDPaneGateOvChStrip::GetStripScript() const
{
    // The switch and the mode box are added here; the shared tail gets the gate's graph type and
    // threshold parameter.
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
    // The strip script gives this pane a position and a control but no size, so the size is fixed
    // here.
    SetSize(22, 7);
}

const char* CGateOvPaneGateType::TypeText(int value)
{
    switch (value) {
    case kGateTypeGate: return "GATE";
    case kGateTypeDucking: return "DUCK";
    case kGateTypeExpander: return "EXP";
    // An empty string rather than null, so the result can go straight to the drawing call.
    default: return "";
    }
}

void CGateOvPaneGateType::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    SetLCDTextStyle(port);
    // Set only after the fill, which needs the pane's own back colour.
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    // 11 is the middle of the 22-pixel width.
    port.MoveTo(11, 0);
    // Without a control the value is -1, which draws no text.
    port.DrawStringCentered(TypeText(mControl ? mControl->GetValue() : -1));
}
