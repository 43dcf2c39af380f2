#include "console/screens/fx/FxEditUniWindow.h"

CLCDUniStatusWindow& FxEditUniWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupEditFx>("EFFECT EDIT");
    static CLCDUniStatusWindow window(&script);
    return window;
}
