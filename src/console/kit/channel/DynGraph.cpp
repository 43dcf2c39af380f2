/*
 * Maps dynamics values to text and pixels, and draws a dynamics curve over a grid. A parameter or
 * channel change reaches OnPrmChanged, where the derived UpdateParams stores values through
 * SetValue and ends with TakeOnState. If that asks for a redraw, DrawSelf rebuilds the curve image
 * only while the calculator is dirty, then paints background, grid and image in that order. The
 * dirty flag is the state shared between both halves: SetValue raises it and Compute lowers it.
 */
#include "console/kit/channel/DynGraph.h"

#include <cstdio>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"

namespace {
constexpr int kRatioX100[13] = {100, 112, 125, 140, 160, 180, 200, 250, 320, 400, 560, 800, 1600};
}  // namespace

CUIValueFrmtChEditRatio gUIValueFrmtChEditRatio;
CUIValueFrmtChEditKnee gUIValueFrmtChEditKnee;

int GetRatioX100(int index) { return index >= 0 && index < 13 ? kRatioX100[index] : 0; }

// The index is not checked, so it must lie within the array that the derived class handed to the
// constructor.
void CChEditGraphPrms::SetValue(int index, int32_t value)
{
    if (mValues[index] == value) return;
    mValues[index] = value;
    mDirty = true;
}

CHMIPoint CChEditGraphPrms::ToPoint(const CHMIGraphPort& port, double x, double y)
{
    const CHMIRect& b = port.GetBounds();
    const double w = b.right - b.left, h = b.bottom - b.top;
    // With w = 160, x = 0 gives -1 and x = 1 gives 159. With h = 160, y = 0 gives 160 and y = 1
    // gives 0, so the low ends fall one pixel outside the image.
    const int px = static_cast<int>(w * x + 0.5) - 1;
    const int py = static_cast<int>(h) - static_cast<int>(h * y + 0.5);
    return CHMIPoint(static_cast<int16_t>(px), static_cast<int16_t>(py));
}

void DynLineTo(CHMIGraphPort& port, CHMIPoint to)
{
    const CHMIPoint from = port.GetPen();
    port.DrawLine(from.x, from.y, to.x, to.y);
    port.MoveTo(to.x, to.y);
}

void BindDynPrm(CPrmListener& listener, CTargetChServer* server, int prm)
{
    if (!server) {
        listener.ClearPrm();
        listener.SetCachedValue(0);
        return;
    }
    const SPrmRef ref = server->GetPrmRef(prm);
    const SPrmRef& bound = listener.GetRef();
    // An equal reference is not enough: a listener that holds it without being attached still has
    // to go through InitPrm.
    if (bound.mId == ref.mId && bound.mOffset == ref.mOffset && listener.GetAttachedAnchor())
        listener.RefreshCache();
    else
        listener.InitPrm(ref.mId, ref.mOffset);
}

void DrawDynGrid(CHMIGraphPort& port, CHMIPoint size, int color)
{
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(color);
    port.SetBackColor(255);
    port.SetPattern(&gHMIPatternEvenColumns);
    for (int i = 1; i <= 7; ++i) {
        // For a height of 159 the lines fall on 19, 39 and so on up to 139, the same 20-pixel step
        // as the axis labels.
        const int y = static_cast<int>(i * (size.y + 1) / 8.0 + 0.5) - 1;
        port.DrawHLine(0, y, size.x - 1);
    }
    port.SetPattern(&gHMIPatternEvenRows);
    for (int i = 1; i <= 7; ++i) {
        const int x = static_cast<int>(i * (size.x + 1) / 8.0 + 0.5) - 1;
        port.DrawVLine(x, 0, size.y - 1);
    }
}

void DrawDynCross(CHMIGraphPort& port, CHMIPoint size, int color)
{
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(color);
    port.SetBackColor(255);
    port.SetSolidPattern();
    port.DrawHLine(0, 8, size.x - 1);
    port.DrawVLine(8, 0, size.y - 1);
}

void DrawDynAxisLabels(CHMIGraphPort& port, const char* const (&levels)[9], int frameHeight)
{
    CHMIGraphPortStateSaver state(port);
    SetLCDTextStyle(port);
    port.SetForeColor(10);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    for (int i = 0; i < 9; ++i) {
        port.MoveTo(-8, -2 + 20 * i);
        port.DrawStringRight(levels[i]);
    }
    // Only the bottom row follows frameHeight; the spacing stays 20 pixels, so levels[8] stands at
    // x 0 and levels[0] at x 160.
    const int y = frameHeight + 4;
    for (int i = 0; i < 9; ++i) {
        port.MoveTo(20 * i, y);
        port.DrawStringCentered(levels[8 - i]);
    }
}

CChEditPaneGraph::CChEditPaneGraph(CDataStream& stream, CHMIPane* parent, CChEditGraphPrms* prms,
                                   CTargetChServer* server)
    : CHMIPaneRect(stream, parent), CTargetChListener(server),
      mPrms(prms)
{
    // The constructor only stores prms and calls nothing on it, so a derived class may pass a
    // member that is constructed later.
    const CHMIPoint size = GetSize();
    mCurve = std::make_unique<CHMIOffScreen1>(CHMIPoint(size.x > 0 ? size.x : 0, size.y > 0 ? size.y : 0));
}

void CChEditPaneGraph::OnPrmChanged()
{
    if (UpdateParams()) CHMIPane::Draw();
}

bool CChEditPaneGraph::TakeOnState(bool on, int offColor)
{
    mCurveColor = static_cast<uint8_t>(on ? kOnColor : offColor);
    const bool changed = on != mShownOn || !mStateTaken;
    mShownOn = on;
    mStateTaken = true;
    // The flag stays set until DrawSelf has run Compute, so this keeps returning true until the
    // pane is drawn. A new offColor alone does not ask for a redraw.
    return changed || (mPrms && mPrms->IsDirty());
}

void CChEditPaneGraph::DrawSelf(CHMIGraphPort& port)
{
    if (mPrms && mPrms->IsDirty()) {
        // An overriding Compute must clear mDirty, or the image is rebuilt at each draw. A change
        // of on state only recolours the existing image.
        mPrms->Compute();
        CHMIGraphDevice& device = mCurve->Device();
        device.Clear();
        mCurve->SetForeColor(1);
        mCurve->SetSolidPattern();
        mPrms->DrawCurve(*mCurve);
    }
    port.SetForeColor(mBackColor);
    port.SetBackColor(mBackColor);
    port.FillRect(GetLocalRect());
    DrawGrid(port);
    port.SetForeColor(mCurveColor);
    port.SetBackColor(255);
    port.SetSolidPattern();
    mCurve->CopyTo(mCurve->GetBounds(), port, CHMIPoint(0, 0));
}

void CUIValueFrmtChEditRatio::Format(int value, char* text, int size)
{
    // Rejected before the cast, which would turn a negative size into a huge unsigned one.
    if (size <= 0) return;
    const int r = GetRatioX100(value);
    if (r == 0)
        std::snprintf(text, static_cast<size_t>(size), "INF:1");
    else if (r >= 1000)
        std::snprintf(text, static_cast<size_t>(size), "%2d.%1d:1", r / 100, r % 100 / 10);
    else
        std::snprintf(text, static_cast<size_t>(size), "%d.%02d:1", r / 100, r % 100);
}

void CUIValueFrmtChEditKnee::Format(int value, char* text, int size)
{
    if (size <= 0) return;
    if (value == 0)
        std::snprintf(text, static_cast<size_t>(size), "HARD");
    else if (value >= 1 && value <= 9)
        std::snprintf(text, static_cast<size_t>(size), "SOFT%d", value);
    else
        text[0] = '\0';
}
