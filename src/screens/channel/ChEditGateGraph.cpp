/*
 * Draws the gate's transfer curve, input level across and output level up, with its grid and level
 * labels. The pane holds one listener per parameter. UpdateParams binds them, copies their cached
 * values into the calculator mGate and reports whether a redraw is due. Compute turns the raw
 * values into fractions of the 96 dB span, and DrawCurve picks the shape by gate type. The two
 * derived panes differ in the channel server they follow, and the overview one also in its grid.
 */
#include "screens/channel/ChEditGateGraph.h"

#include <cmath>

#include "hmi/graph/LCDGraph.h"
#include "hmi/graph/LCDTextFont.h"
#include "surface/ui/UICtrlPrmTargetCh.h"

namespace {

// Binds a listener to `prm` of the server's channel; an unchanged binding
// only rereads its value (no move while a notifier may walk its bucket).
void BindGatePrm(CPrmListener& listener, CTargetChServer* server, int prm)
{
    // Without a server the cached value is forced to 0, so that the pane does not go on showing
    // the last channel's setting.
    if (!server) {
        listener.ClearPrm();
        listener.SetCachedValue(0);
        return;
    }
    const SPrmRef ref = server->GetPrmRef(prm);
    const SPrmRef& bound = listener.GetRef();
    if (bound.mId == ref.mId && bound.mOffset == ref.mOffset && listener.GetAttachedAnchor())
        listener.RefreshCache();
    else
        listener.InitPrm(ref.mId, ref.mOffset);
}

}  // namespace

// ---- the calculator

void CChEditGraphPrmsGate::Compute()
{
    mDirty = false;
    // The raw value counts tenths of a dB, and 0 dB maps to 1, -96 dB to 0. A threshold of -260 is
    // -26 dB and gives 1 - 26/96, about 0.73.
    mT = mValues[kThreshold] / 10.0 / 96.0 + 1.0;
    // The range is a distance and not a level, so it gets no + 1.0: -480 gives -0.5, half the
    // height down.
    mR = mValues[kRange] / 10.0 / 96.0;
    const int ratio = GetRatioX100(mValues[kRatio]);
    // mS is the input change per unit of output change: 400, a ratio of 4:1, gives 0.25. A result
    // of 0 gives a vertical line instead of a division by zero.
    mS = ratio ? 100.0 / ratio : 0.0;
    // Half the width of the knee, which reaches from mT - mK to mT + mK. A raw value of 3 gives
    // 36/864, about 0.042, or 4 dB to each side.
    mK = mValues[kKnee] * 12.0 / 864.0;
}

void CChEditGraphPrmsGate::DrawCurve(CHMIGraphPort& port)
{
    switch (mValues[kType]) {
    case kGateTypeGate: DrawGate(port); break;
    case kGateTypeDucking: DrawDucking(port); break;
    case kGateTypeExpander: DrawExpander(port); break;
    default: break;
    }
}

void CChEditGraphPrmsGate::DrawGate(CHMIGraphPort& port)
{
    const CHMIPoint origin = ToPoint(port, 0, 0);
    const CHMIPoint low = ToPoint(port, mT, mT + mR);
    const CHMIPoint knee = ToPoint(port, mT, mT);
    // Starts as far below the origin as low lies below knee, which keeps the closed part parallel
    // to the unity line. The curve then rises straight up at the threshold and follows unity to
    // the top corner.
    port.MoveTo(origin.x, origin.y + low.y - knee.y);
    DynLineTo(port, low);
    DynLineTo(port, knee);
    DynLineTo(port, ToPoint(port, 1, 1));
}

void CChEditGraphPrmsGate::DrawDucking(CHMIGraphPort& port)
{
    const CHMIPoint origin = ToPoint(port, 0, 0);
    const CHMIPoint knee = ToPoint(port, mT, mT);
    const CHMIPoint low = ToPoint(port, mT, mT + mR);
    const CHMIPoint top = ToPoint(port, 1, 1);
    port.MoveTo(origin.x, origin.y);
    DynLineTo(port, knee);
    DynLineTo(port, low);
    // Above the threshold the curve runs parallel to unity, lowered by the range, so it ends below
    // the top corner by the same number of pixels that low lies below knee.
    DynLineTo(port, CHMIPoint(top.x, low.y + top.y - knee.y));
}

void CChEditGraphPrmsGate::DrawExpander(CHMIGraphPort& port)
{
    double g = mT + mK;
    double e = mT - mK;
    // A knee that would pass full scale is narrowed to end exactly there, evenly on both sides.
    // With mT 0.97 and mK 0.042, mK becomes 0.03 and the lower end e 0.94.
    if (g > 1.0) {
        mK = 1.0 - mT;
        e = 2.0 * mT - 1.0;
        g = 1.0;
    }
    const CHMIRect& b = port.GetBounds();
    const int w = b.right - b.left, h = b.bottom - b.top;
    // One step for each pixel row of the knee: mK 0.042 on a height of 160 gives 13. With a knee
    // of 0 the loop does not run, so nothing is divided by n.
    const int n = static_cast<int>(2.0 * mK * h);
    const CHMIPoint top = ToPoint(port, 1, 1);
    port.MoveTo(top.x, top.y);
    for (int i = 1; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        // Going down the knee, the input change per row blends from 1 at the top (u = 0) to mS at
        // the bottom (u = 1). The bracket ends at (1 + mS) / 2, which brings x close to mT - mK *
        // mS, where the next line begins.
        const double x = g - n * ((1.0 - mS) * 0.5 * u * (2.0 - u) + u * mS) / (w + 1);
        DynLineTo(port, ToPoint(port, x, g - static_cast<double>(i) / h));
    }
    DynLineTo(port, ToPoint(port, mT - mK * mS, e));
    // The straight part below the knee, extended, passes through the threshold point. With mT 0.8
    // and mS 0.25 it meets the bottom at 0.6.
    DynLineTo(port, ToPoint(port, mT - mT * mS, 0));
}

// ---- the panes

CChEditPaneGraphGate::CChEditPaneGraphGate(CDataStream& stream, CHMIPane* parent, CTargetChServer* server)
    : CChEditPaneGraph(stream, parent, &mGate, server),
      mType(this),
      mThreshold(this),
      mRatio(this),
      mRange(this),
      mKnee(this)
{
    UpdateParams();
}

bool CChEditPaneGraphGate::UpdateParams()
{
    CTargetChServer* server = GetServer();
    // The pane is itself the listener of the gate switch. All six bindings come before the cached
    // values are read below, so that the values belong to the present channel.
    BindGatePrm(*this, server, kGatePrmSw);
    BindGatePrm(mType, server, kGatePrmType);
    BindGatePrm(mThreshold, server, kGatePrmThreshold);
    BindGatePrm(mRatio, server, kGatePrmRatio);
    BindGatePrm(mRange, server, kGatePrmRange);
    BindGatePrm(mKnee, server, kGatePrmKnee);

    const bool on = GetCachedValue() != 0;
    mCurveColor = static_cast<uint8_t>(on ? kOnColor : kOffColor);
    // A type outside the table leaves the offsets invalid: no curve.
    const int type = mType.GetCachedValue();
    const bool known = mThreshold.GetRef().IsValid() && type >= 0 && type <= kGateTypeDucking;
    // -1 matches no case in DrawCurve, so the grid stays without a curve.
    mGate.SetValue(CChEditGraphPrmsGate::kType, known ? type : -1);
    mGate.SetValue(CChEditGraphPrmsGate::kThreshold, mThreshold.GetCachedValue());
    mGate.SetValue(CChEditGraphPrmsGate::kRatio, mRatio.GetCachedValue());
    mGate.SetValue(CChEditGraphPrmsGate::kRange, mRange.GetRef().IsValid() ? mRange.GetCachedValue() : 0);
    mGate.SetValue(CChEditGraphPrmsGate::kKnee, mKnee.GetCachedValue());

    // The switch changes only the curve's colour, which mGate does not hold, so it is compared
    // here. mBound makes the first call report a change whatever the values are.
    const bool changed = on != mOn || !mBound;
    mOn = on;
    mBound = true;
    return changed || mGate.IsDirty();
}

void CChEditPaneGraphGate::DrawGrid(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(kGridColor);
    port.SetBackColor(255);
    const CHMIPoint size = GetSize();
    port.SetPattern(&gHMIPatternEvenColumns);
    for (int i = 1; i <= 7; ++i) {
        // Rounds to the nearest pixel of an eighth of the side. A side of 159 gives 19, 39 and so
        // on up to 139, one line every 12 dB.
        const int y = static_cast<int>(i * (size.y + 1) / 8.0 + 0.5) - 1;
        port.DrawHLine(0, y, size.x - 1);
    }
    port.SetPattern(&gHMIPatternEvenRows);
    for (int i = 1; i <= 7; ++i) {
        const int x = static_cast<int>(i * (size.x + 1) / 8.0 + 0.5) - 1;
        port.DrawVLine(x, 0, size.y - 1);
    }
}

CChEditPaneGraphGateSelCh::CChEditPaneGraphGateSelCh(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneGraphGate(stream, parent, gSelTargetCh)
{
}

CGateOvPaneGateGraph::CGateOvPaneGateGraph(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneGraphGate(stream, parent, gUIScriptTargetCh)
{
}

void CGateOvPaneGateGraph::DrawGrid(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver state(port);
    port.SetForeColor(kGridColor);
    port.SetBackColor(255);
    port.SetSolidPattern();
    const CHMIPoint size = GetSize();
    // A single cross replaces the seven lines each way of the base grid.
    port.DrawHLine(0, 8, size.x - 1);
    port.DrawVLine(8, 0, size.y - 1);
}

void CChEditPaneGateGraphFrm::DrawFrame(CHMIGraphPort& port)
{
    CLCDPaneFrameBlueQS::DrawFrame(port);
    CHMIGraphPortStateSaver state(port);
    SetLCDTextStyle(port);
    port.SetForeColor(10);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    static const char* const kLevels[] = {"0", "-12", "-24", "-36", "-48", "-60", "-72", "-84", "-96"};
    for (int i = 0; i < 9; ++i) {
        // Labels are 20 pixels apart for 12 dB, the spacing of the grid lines on a 159-pixel
        // graph. The negative x puts them left of the pane.
        port.MoveTo(-8, -2 + 20 * i);
        port.DrawStringRight(kLevels[i]);
    }
    const int y = GetSize().y + 4;
    for (int i = 0; i < 9; ++i) {
        port.MoveTo(20 * i, y);
        // Read backwards, so that -96 stands at the left and 0 at the right.
        port.DrawStringCentered(kLevels[8 - i]);
    }
}
