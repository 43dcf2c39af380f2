#include "console/screens/fx/FxEditUniWindow.h"

#include "console/screens/vfx/FxRackPanes.h"

namespace {

// The selected-effect strip on its row background.
void AddStrip(CHMIScriptBuilder& b)
{
    b.Add<CHMIPaneScript>(HMIPt(0, 0), FxRowBackground());
    b.Add<CHMIPane>(HMIPt(0, 0)).Children([](CHMIScriptBuilder& s) { AddSelFxStrip(s); });
}

}  // namespace

CLCDUniStatusWindow& FxEditUniWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupEditFx>("EFFECT EDIT", &AddStrip);
    static CLCDUniStatusWindow window(&script);
    return window;
}
