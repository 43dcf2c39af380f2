/*
 * Makes a repeating timer fire once by stopping it before the draw.
 */
#include "console/widgets/lcd/LCDDelayPaneDraw.h"

#include "console/hmi/pane/HMIPane.h"

CLCDDelayPaneDraw::CLCDDelayPaneDraw(CHMIPane* owner, int delayMs) : CHMIPeriodical(true), mOwner(owner)
{
    SetPeriod(delayMs);
    Stop();
}

void CLCDDelayPaneDraw::OnPeriodical()
{
    // Stopping first lets a request made during Draw start a new countdown.
    Stop();
    if (mOwner) mOwner->Draw();
}
