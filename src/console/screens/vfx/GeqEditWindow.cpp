#include "console/screens/vfx/GeqEditWindow.h"

#include "console/screens/vfx/FxRackPanes.h"
#include "console/screens/vfx/GeqBandListeners.h"

namespace {

// The selected-GEQ strip on its background and the 0.5 dB step switch.
void AddStrip(CHMIScriptBuilder& b)
{
    b.Add<CHMIPaneScript>(HMIPt(0, 0), SelGeqStripBackground());
    b.Add<CHMIPane>(HMIPt(0, 0)).Children([](CHMIScriptBuilder& s) { AddSelGeqStrip(s); });
    // The switch's script places it for the full-height editor: raised into this 300-pixel popup.
    b.Add<CHMIPane>(HMIPt(0, -160)).Children([](CHMIScriptBuilder& s) { s.Include(GeqHalfStepScript()); });
}

}  // namespace

CLCDUniStatusWindow& GeqEditWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupEditGeq>("GEQ EDIT", &AddStrip);
    static CLCDUniStatusWindow window(&script);
    return window;
}
