#include "console/screens/vfx/GeqEditWindow.h"

#include "console/screens/vfx/FxRackPanes.h"

namespace {

// The selected-GEQ strip on its background.
void AddStrip(CHMIScriptBuilder& b)
{
    b.Add<CHMIPaneScript>(HMIPt(0, 0), SelGeqStripBackground());
    b.Add<CHMIPane>(HMIPt(0, 0)).Children([](CHMIScriptBuilder& s) { AddSelGeqStrip(s); });
}

}  // namespace

CLCDUniStatusWindow& GeqEditWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupEditGeq>("GEQ EDIT", &AddStrip);
    static CLCDUniStatusWindow window(&script);
    return window;
}
