/*
 * Builds the tempo popup as one script, made on first use, and answers its TAP key. The dial and
 * the value box each get a control of their own on the same tempo parameter, so they edit one
 * value. The script is given the addresses of the stepper and the formatter, which therefore live
 * as long as the program. TempoPopupUserValue turns the script into the value an F-key needs to
 * open it.
 */
#include "console/kit/panes/TempoPopup.h"

#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

// The controls' shared mode-2 stepper (ten a detent, one with Shift), asked
// at each step: the script is built once, the shared set is remade by the
// start-up.
class CTempoStepper : public CHMIValueStepper {
public:
    constexpr CTempoStepper() = default;
    void Step(CHMIControl& control, int delta, int extra) override
    {
        // Until the shared set exists, the base class's step applies.
        if (gUICtrl)
            gUICtrl->normal[2].Step(control, delta, extra);
        else
            CHMIValueStepper::Step(control, delta, extra);
    }
};

// Initialised at compile time, so its address can be used whenever the script is built, whatever
// the order of static construction.
constinit CTempoStepper sTempoStepper;

CUIValueFormatterValuePer10& TempoFormatter()
{
    static CUIValueFormatterValuePer10 formatter;
    return formatter;
}

}  // namespace

bool TapTempoKey(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    // Without a tempo task the tap is dropped, but the key still reports true.
    if (gTempoTask) gTempoTask->Trigger(0);
    return true;
}

const CHMIScript& TempoPopupScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 140), "TEMPO", nullptr).Children([](CHMIScriptBuilder& w) {
            w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                f.Add<CLCDPaneFrameVBoxDSH>(HMIPt(200, 21), HMISz(120, 42));
                f.Add<CLCDPaneValueBoxDSH>(HMIPt(235, 27), HMICtrl<CUICtrlPrm>(kTempoBpmId), "TEMPO",
                                           &TempoFormatter());
                f.Add<CLCDCrsDialSP>(HMIPt(205, 27), HMICtrl<CUICtrlPrm>(kTempoBpmId));
                f.Add<CursorFrameMarginPreset>(4).Add<CtrlStepper>(&sTempoStepper);
                f.Add<CLCDCrsSelBtnBlue>(HMIPt(346, 34), HMICtrl<CUICtrlPrm>(kTempoSourceId), "SLAVE TO MIDI CLOCK");
            });
            w.Add<CLCDFKeyCmdr>(0, "TAP", &TapTempoKey, 0);
            w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        });
        return b.Build();
    }();
    return script;
}

// The first use of the script, here or elsewhere, builds it.
int32_t TempoPopupUserValue() { return HMIScriptUserValue(TempoPopupScript()); }
