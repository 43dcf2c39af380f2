#include "console/screens/vfx/GeqEditWindow.h"

CLCDUniStatusWindow& GeqEditWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupEditGeq>("GEQ EDIT");
    static CLCDUniStatusWindow window(&script);
    return window;
}
