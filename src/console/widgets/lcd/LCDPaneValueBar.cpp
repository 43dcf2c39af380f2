/*
 * Paints the whole background first and then covers the part right of the value, so the lit part
 * of a bar is simply what stays uncovered. The send classes replace the background and the style
 * choice but share that covering step. Rectangles are settled in ReadRest, where each level calls
 * its base first and then narrows what the base left. A drag stores the value at OnTrackBegin, and
 * OnTrackMove works from that stored value and the pointer's whole travel.
 */
#include "console/widgets/lcd/LCDPaneValueBar.h"

#include <algorithm>
#include <cstdint>

#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

// One triple per style 0, 1, 2, in the order top line, fill, bottom line. The numbers equal
// kSendColors1 in LCDWidgetImages.cpp, and kUpperColors equals kSendColors2, so a change here
// needs the same change there or the corners stop matching.
constexpr uint8_t kSendColors[9] = {66, 64, 61, 83, 81, 80, 88, 86, 85};
constexpr uint8_t kUpperColors[9] = {66, 64, 61, 84, 83, 82, 89, 88, 87};

bool ControlDown()
{
    return gUIKeyManager && gUIKeyManager->IsControlDown();
}

}  // namespace

CLCDPaneValueBar::CLCDPaneValueBar(CDataStream& stream, CHMIPane* parent) : CHMIPaneCtrlHolder(stream, parent) {}

void CLCDPaneValueBar::ReadRest(CDataStream& stream)
{
    CHMIPaneCtrlHolder::ReadRest(stream);
    mBarRect = GetLocalBounds();
    mFrameRect = GetLocalBounds();
}

void CLCDPaneValueBarH::DrawSelf(CHMIGraphPort& port)
{
    DrawBarBackground(port);
    CHMIControl* control = GetControl();
    const CHMIRange range = control ? control->GetStepRange() : CHMIRange{0, 0};
    const int64_t value = GetStepValue();
    int64_t w = 0;
    // An empty range, or no control, leaves w at 0 and the whole bar covered; the test also
    // prevents a division by zero. With the bar at 2 to 130, range 0 to 127 and value 64, w is 64
    // * 128 / 127 = 64 and the cover starts at 66.
    if (range.max != range.min)
        w = (value - range.min) * (int64_t{mBarRect.right} - mBarRect.left) / (int64_t{range.max} - range.min);
    const int64_t from = mBarRect.left + w;
    // At the maximum the cover would start on the right edge, so nothing is left to paint.
    if (from >= mBarRect.right || mBarRect.Height() <= 0) return;
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(mFillColor);
    // A value below the minimum gives a start left of the bar; the max keeps the fill off the
    // frame.
    port.FillRect(static_cast<int>(std::max<int64_t>(from, mBarRect.left)), mBarRect.top, mBarRect.right,
                  mBarRect.bottom);
}

void CLCDPaneValueBarH::DrawBarBackground(CHMIGraphPort& port)
{
    const int style = GetBarStyle();
    if (mFramePainter) {
        if (auto* indexed = dynamic_cast<CLCDIndexFrmDraw3p*>(mFramePainter)) indexed->SetIndex(style);
        mFramePainter->DrawFilled(port, mFrameRect);
        return;
    }
    if (!mStrip) return;
    // The strip stacks one band per style, each as high as the pane: with 14 rows, style 2 starts
    // at row 28.
    const int band = GetSize().y;
    port.MoveTo(0, 0);
    port.DrawImageRows(mStrip, style * band, band);
}

// ---- send bars

CLCDPaneVBarSendH::CLCDPaneVBarSendH(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBarH(stream, parent), mPainter(GetLCDWidgetImage(kImgSendBarCorners), kSendColors, 3),
      mUpperPainter(GetLCDWidgetImage(kImgSendBarCorners2), kUpperColors, 3)
{
    mFillColor = 0;
    mFramePainter = &mPainter;
}

void CLCDPaneVBarSendH::ReadRest(CDataStream& stream)
{
    CLCDPaneValueBarH::ReadRest(stream);
    CHMIRect r = GetLocalBounds();
    r.Inset(2, 2);
    mBarRect = r;
    mFrameRect = r;
    // Empty means no split, and DrawBarBackground then skips the second painter until SetSplit
    // fills this in.
    mUpperRect = CHMIRect();
}

void CLCDPaneVBarSendH::DrawBarBackground(CHMIGraphPort& port)
{
    if (gLCDFrameDrawLBlueQS) gLCDFrameDrawLBlueQS->Draw(port, GetLocalBounds());
    const int style = GetBarStyle();
    mPainter.SetIndex(style);
    mPainter.DrawFilled(port, mFrameRect);
    if (!mUpperRect.IsEmpty()) {
        mUpperPainter.SetIndex(style);
        mUpperPainter.DrawFilled(port, mUpperRect);
    }
}

CLCDCrsVBarSendH::CLCDCrsVBarSendH(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVBarSendH(stream, parent), CLCDCursorFrame(this, this), CLCDMouseTracker(this),
      CPrmListener(static_cast<CPrmDrawTarget*>(this)), mPoint(static_cast<CPrmListener*>(this))
{
    SetLinkedCursor(this);
    SetMargin(CHMIRect(-2, -4, 2, 4));
}

int CLCDCrsVBarSendH::GetBarStyle()
{
    // The switch is tested first, so the send point has no effect on the colour while the send is
    // off.
    if (CPrmListener::GetValue() == 0) return 0;
    switch (mPoint.GetValue()) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

void CLCDCrsVBarSendH::OnTrackBegin()
{
    CHMIControl* control = GetControl();
    // Ctrl changes nothing for a control without a default: the drag starts as usual.
    if (ControlDown() && control && control->HasDefault())
        EndTracking();
    else
        mStart = GetStepValue();
    FocusCursor();
}

bool CLCDCrsVBarSendH::OnTrackMove(CHMIPoint point)
{
    const int width = mBarRect.Width();
    if (width <= 0) return true;
    CHMIControl* control = GetControl();
    const CHMIRange range = control ? control->GetStepRange() : CHMIRange{0, 0};
    // Working from the start value keeps rounding from piling up over many small moves. With width
    // 128, range 0 to 10 and start 4, 12 pixels give 120 / 128 = 0 and the value stays 4, while 13
    // give 130 / 128 = 1 and it becomes 5.
    const int64_t value =
        mStart + (int64_t{point.x} - gHMIMouse.startLocal.x) * (int64_t{range.max} - range.min) / width;
    // The clamp only keeps the cast within int; it does not hold the value to the step range.
    CHMICtrlHolder::SetValue(static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
    return true;
}

void CLCDCrsVBarSendH::SetSplit(int x)
{
    // mBarRect stays whole, so the value scale still runs across both parts. For the 132-pixel bar
    // split at 98, the frame covers 2 to 98 and the upper part 98 to 130.
    mUpperRect = CHMIRect(x, mBarRect.top, mBarRect.right, mBarRect.bottom);
    mFrameRect.right = static_cast<int16_t>(x);
}

void CLCDCrsVBarSendH::DrawSplitMarks(CHMIGraphPort& port, int top1, int top2, int bottom1, int bottom2)
{
    const int x = mUpperRect.left;
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(GetBackColor() == 71 ? 0 : 34);
    port.DrawLine(x, top1, x, top2);
    port.DrawLine(x, bottom1, x, bottom2);
}

CLCDCrsVBarSendHM::CLCDCrsVBarSendHM(CDataStream& stream, CHMIPane* parent) : CLCDCrsVBarSendH(stream, parent)
{
    SetSize(132, 14);
}

void CLCDCrsVBarSendHM::ReadRest(CDataStream& stream)
{
    CLCDCrsVBarSendH::ReadRest(stream);
    // Must follow the base call, which sets mBarRect and empties the upper rectangle.
    SetSplit(98);
}

void CLCDCrsVBarSendHM::DrawBarBackground(CHMIGraphPort& port)
{
    CLCDCrsVBarSendH::DrawBarBackground(port);
    // Rows -2, -1, 14 and 15 lie just outside the 14-row pane, within the 4-row margin set in the
    // constructor.
    DrawSplitMarks(port, -2, -1, 14, 15);
}

CLCDCrsVBarSendHS::CLCDCrsVBarSendHS(CDataStream& stream, CHMIPane* parent) : CLCDCrsVBarSendH(stream, parent)
{
    SetSize(68, 12);
}

void CLCDCrsVBarSendHS::ReadRest(CDataStream& stream)
{
    CLCDCrsVBarSendH::ReadRest(stream);
    SetSplit(49);
}

void CLCDCrsVBarSendHS::DrawBarBackground(CHMIGraphPort& port)
{
    CLCDCrsVBarSendH::DrawBarBackground(port);
    DrawSplitMarks(port, -2, -1, 12, 13);
}
