/*
 * Draws a band's fader cursor and refreshes it once after it takes the focus, on the next timer
 * tick.
 */
#include "console/screens/fx/rack/LCDCrsFaderEditGeq.h"

#include "console/graph/HMIGraphPort.h"
#include "console/widgets/lcd/LCDWidgetImages.h"

CLCDCrsFaderEditGeq::CLCDCrsFaderEditGeq(CDataStream& stream, CHMIPane* parent) : CLCDCrsFaderGEqVM(stream, parent)
{
    SetPeriod(kFocusTickMs);
    Start();
}

void CLCDCrsFaderEditGeq::DrawKnob(CHMIGraphPort& port, CHMIPoint knob)
{
    const CHMIBitmap* image = GetLCDWidgetImage(IsBandOnFader() ? kImgFaderKnobOnFader : kImgFaderKnobV);
    if (!image) return;
    port.MoveTo(knob.x, knob.y);
    port.DrawImage(image);
}

void CLCDCrsFaderEditGeq::OnStateChanged()
{
    // Any later state change sets the mark anew, so a band that loses the focus before the tick
    // gets no update.
    mFocusMarked = GetState() == kFocused;
    CLCDCrsFaderGEqVM::OnStateChanged();
}

void CLCDCrsFaderEditGeq::OnPeriodical()
{
    if (!mFocusMarked) return;
    mFocusMarked = false;
    UpdateFromControl();
}
