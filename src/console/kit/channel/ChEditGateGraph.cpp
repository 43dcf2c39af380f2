/*
 * Turns the gate's parameter values into a transfer curve drawn as line segments. UpdateParams
 * binds the listeners to the channel's parameters and copies their values into mGate. Compute
 * converts those into fractions of the 96 dB axis, and DrawCurve picks a shape by type. The shapes
 * use only the computed constants, so Compute has to run after a value changes and before the
 * curve is drawn.
 */
#include "console/kit/channel/ChEditGateGraph.h"

#include <cmath>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

// ---- the calculator

void CChEditGraphPrmsGate::Compute()
{
    mDirty = false;
    // On the 0..1 axis a threshold of -480 (-48 dB) becomes 0.5, and below it a range of -240
    // becomes -0.25.
    mT = mValues[kThreshold] / 10.0 / 96.0 + 1.0;
    mR = mValues[kRange] / 10.0 / 96.0;
    const int ratio = GetRatioX100(mValues[kRatio]);
    // Input change per unit of output below the knee: a ratio of 200 (2:1) gives 0.5. A ratio of 0
    // gives slope 0, a vertical line, instead of a division by zero.
    mS = ratio ? 100.0 / ratio : 0.0;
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
    // The part below the threshold runs parallel to the diagonal, lowered by the range. With
    // threshold 0.5 and range -0.25 it goes from (0, -0.25) to (0.5, 0.25), then straight up to
    // (0.5, 0.5).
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
    // Above the threshold the line keeps unity slope, lowered by the range: with range -0.25 it
    // ends at 0.75 on the right edge.
    DynLineTo(port, CHMIPoint(top.x, low.y + top.y - knee.y));
}

void CChEditGraphPrmsGate::DrawExpander(CHMIGraphPort& port)
{
    double g = mT + mK;
    double e = mT - mK;
    // A knee reaching past 0 dB is narrowed to stay symmetric about the threshold: threshold 0.95
    // with half-width 0.1 becomes 0.05, spanning 0.9 to 1.0. This changes mK itself, so GetKnee
    // returns the narrowed value afterwards.
    if (g > 1.0) {
        mK = 1.0 - mT;
        e = 2.0 * mT - 1.0;
        g = 1.0;
    }
    const CHMIRect& b = port.GetBounds();
    const int w = b.right - b.left, h = b.bottom - b.top;
    const int n = static_cast<int>(2.0 * mK * h);
    const CHMIPoint top = ToPoint(port, 1, 1);
    port.MoveTo(top.x, top.y);
    // One point per pixel row, from the top of the knee down. The input step per row shrinks from
    // 1 at the top to mS at the bottom, which joins both straight parts smoothly. With no knee n
    // is 0 and the loop, with its division by n, is skipped.
    for (int i = 1; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double x = g - n * ((1.0 - mS) * 0.5 * u * (2.0 - u) + u * mS) / (w + 1);
        DynLineTo(port, ToPoint(port, x, g - static_cast<double>(i) / h));
    }
    DynLineTo(port, ToPoint(port, mT - mK * mS, e));
    // Output reaches the bottom at mT * (1 - mS): threshold 0.5 at 2:1 meets it at 0.25.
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
    BindDynPrm(*this, server, kGatePrmSw);
    BindDynPrm(mType, server, kGatePrmType);
    BindDynPrm(mThreshold, server, kGatePrmThreshold);
    BindDynPrm(mRatio, server, kGatePrmRatio);
    BindDynPrm(mRange, server, kGatePrmRange);
    BindDynPrm(mKnee, server, kGatePrmKnee);

    const bool on = GetCachedValue() != 0;
    mCurveColor = static_cast<uint8_t>(on ? kOnColor : kGraphOffColor);
    // A type outside the table leaves the offsets invalid: no curve.
    const int type = mType.GetCachedValue();
    const bool known = mThreshold.GetRef().IsValid() && type >= 0 && type <= kGateTypeDucking;
    mGate.SetValue(CChEditGraphPrmsGate::kType, known ? type : -1);
    mGate.SetValue(CChEditGraphPrmsGate::kThreshold, mThreshold.GetCachedValue());
    mGate.SetValue(CChEditGraphPrmsGate::kRatio, mRatio.GetCachedValue());
    mGate.SetValue(CChEditGraphPrmsGate::kRange, mRange.GetRef().IsValid() ? mRange.GetCachedValue() : 0);
    mGate.SetValue(CChEditGraphPrmsGate::kKnee, mKnee.GetCachedValue());

    // The switch state is not among mGate's values, so its change is tracked here; mBound makes
    // the first call report a change.
    const bool changed = on != mOn || !mBound;
    mOn = on;
    mBound = true;
    return changed || mGate.IsDirty();
}

void CChEditPaneGraphGate::DrawGrid(CHMIGraphPort& port) { DrawDynGrid(port, GetSize(), kGraphGridColor); }

CChEditPaneGraphGateSelCh::CChEditPaneGraphGateSelCh(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneGraphGate(stream, parent, gSelTargetCh)
{
}

CGateOvPaneGateGraph::CGateOvPaneGateGraph(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneGraphGate(stream, parent, gUIScriptTargetCh)
{
}

void CGateOvPaneGateGraph::DrawGrid(CHMIGraphPort& port) { DrawDynCross(port, GetSize(), kGraphGridColor); }

void CChEditPaneGateGraphFrm::DrawFrame(CHMIGraphPort& port)
{
    CLCDPaneFrameBlueQS::DrawFrame(port);
    static const char* const kLevels[] = {"0", "-12", "-24", "-36", "-48", "-60", "-72", "-84", "-96"};
    DrawDynAxisLabels(port, kLevels, GetSize().y);
}
