/*
 * Paints two simple panes: a framed parameter box that hands its inside to DrawContent, and a pane
 * whose background colour comes from its script.
 */
#include "console/kit/panes/PrmBox.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIScript.h"

namespace {

constexpr int kBoxOutline = 0, kBoxFill = 32, kBoxText = 34;

}  // namespace

CLCDPanePrmBox::CLCDPanePrmBox(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mFramePainter(gLCDFrameDrawDBlueS)
{
    SetSize(kWidth, kHeight);
}

int CLCDPanePrmBox::GetBackColor() const { return kBoxFill; }

void CLCDPanePrmBox::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    CHMIRect r = GetLocalBounds();
    if (mFramePainter) mFramePainter->Draw(port, r);
    // Insets of 2 and then 1 leave an inside of 126 by 40 pixels, with the pen 3 pixels in from
    // the left and the top.
    r.Inset(2, 2);
    port.SetForeColor(kBoxOutline);
    port.FrameRect(r);
    r.Inset(1, 1);
    port.SetForeColor(kBoxText);
    port.SetBackColor(GetBackColor());
    port.FillRect(r);
    port.SetFont(&gLCDTextFont14p);
    port.MoveTo(r.left, r.top);
    DrawContent(port);
}

CLCDPaneBGC::CLCDPaneBGC(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mColor(static_cast<uint8_t>(HMIReadU8(stream)))
{
}

// The marker 255 fits the unsigned byte as it stands; 0 is an ordinary colour.
int CLCDPaneBGC::GetBackColor() const { return mColor == kParentColor ? CHMIPane::GetBackColor() : mColor; }
