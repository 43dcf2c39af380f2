/*
 * Hands out one window per popup, each built from its own script on the first call and kept for
 * the rest of the run.
 */
#include "pmm/screens/QuilloManagerWindow.h"

CLCDUniStatusWindow& QuilloManagerWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupQuilloManager>("Pimbo MANAGER");
    static CLCDUniStatusWindow window(&script);
    return window;
}

CLCDUniStatusWindow& QuilloOverviewWindow()
{
    static const CHMIScript script = PlainStatusPopupScript<CLCDWinPopupQuilloOverview>("Pimbo SETUP");
    static CLCDUniStatusWindow window(&script);
    return window;
}
