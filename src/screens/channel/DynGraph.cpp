/*
 * Turns dynamics parameter values into a curve drawn over a grid, and into ratio and knee texts.
 * SetValue marks the parameters dirty. The next DrawSelf then recomputes them and redraws the
 * curve into an off-screen image, which later draws copy without computing it again.
 */
#include "screens/channel/DynGraph.h"

#include <cstdio>

namespace {
// Ratios in hundredths: 250 is 2.5:1. An index outside the table reads as 0 through GetRatioX100,
// which Format shows as INF:1.
constexpr int kRatioX100[13] = {100, 112, 125, 140, 160, 180, 200, 250, 320, 400, 560, 800, 1600};
}  // namespace

CUIValueFrmtChEditRatio gUIValueFrmtChEditRatio;
CUIValueFrmtChEditKnee gUIValueFrmtChEditKnee;

int GetRatioX100(int index) { return index >= 0 && index < 13 ? kRatioX100[index] : 0; }

void CChEditGraphPrms::SetValue(int index, int32_t value)
{
    // An unchanged value leaves the dirty flag alone, so the cached curve stays in use.
    if (mValues[index] == value) return;
    mValues[index] = value;
    mDirty = true;
}

// Maps fractions of the port to pixels, y upwards: with w = h = 100, (1, 1) gives (99, 0) and
// (0.5, 0.5) gives (49, 50).
CHMIPoint CChEditGraphPrms::ToPoint(const CHMIGraphPort& port, double x, double y)
{
    const CHMIRect& b = port.GetBounds();
    const double w = b.right - b.left, h = b.bottom - b.top;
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

CChEditPaneGraph::CChEditPaneGraph(CDataStream& stream, CHMIPane* parent, CChEditGraphPrms* prms,
                                   CTargetChServer* server)
    : CHMIPaneRect(stream, parent), CTargetChListener(server),
      mPrms(prms)
{
    const CHMIPoint size = GetSize();
    mCurve = std::make_unique<CHMIOffScreen1>(CHMIPoint(size.x > 0 ? size.x : 0, size.y > 0 ? size.y : 0));
}

void CChEditPaneGraph::OnPrmChanged()
{
    if (UpdateParams()) CHMIPane::Draw();
}

void CChEditPaneGraph::DrawSelf(CHMIGraphPort& port)
{
    if (mPrms && mPrms->IsDirty()) {
        mPrms->Compute();
        CHMIGraphDevice& device = mCurve->Device();
        device.Clear();
        mCurve->SetForeColor(1);
        mCurve->SetSolidPattern();
        mPrms->DrawCurve(*mCurve);
    }
    port.SetForeColor(mBackColor);
    port.SetBackColor(mBackColor);
    // The fill and grid must precede the curve copy, or they would cover it.
    port.FillRect(GetLocalRect());
    DrawGrid(port);
    port.SetForeColor(mCurveColor);
    port.SetBackColor(255);
    port.SetSolidPattern();
    mCurve->CopyTo(mCurve->GetBounds(), port, CHMIPoint(0, 0));
}

void CUIValueFrmtChEditRatio::Format(int value, char* text, int size)
{
    if (size <= 0) return;
    const int r = GetRatioX100(value);
    // From 10:1 up one decimal is kept: 1600 gives "16.0:1", while 112 gives "1.12:1".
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
