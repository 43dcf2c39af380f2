/*
 * Draws the owner pane once per run of the delay: the timer is stopped on construction and again
 * before each draw.
 */
#include "lcd/widgets/LCDDelayPaneDraw.h"

#include "hmi/pane/HMIPane.h"

CLCDDelayPaneDraw::CLCDDelayPaneDraw(CHMIPane* owner, int delayMs) : CHMIPeriodical(true), mOwner(owner)
{
    SetPeriod(delayMs);
    Stop();
}

void CLCDDelayPaneDraw::OnPeriodical()
{
    Stop();
    if (mOwner) mOwner->Draw();
}
