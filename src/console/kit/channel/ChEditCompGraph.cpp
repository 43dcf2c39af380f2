/*
 * Turns the dynamics parameters of a channel into a transfer curve and draws it. A pane's
 * UpdateParams binds its listeners to the target server's channel and copies their cached values
 * into its parameter object; that object's Compute derives the SCompCurve constants from them and
 * DrawCurve draws the curve from those constants. Compute therefore has to run after a value
 * changes and before the next drawing. The compressor and limiter panes share the curve arithmetic
 * and differ in the parameters they bind and in whether Draw flattens the curve above the
 * threshold.
 */
#include "console/kit/channel/ChEditCompGraph.h"

#include "console/widgets/ui/UICtrlPrmTargetCh.h"

// ---- the curve

void SCompCurve::Compute(int threshold, int ratio, int knee, int gain)
{
    // Threshold comes in 0.1 dB and becomes a position on an axis where 0 is -48 dB and 1 is 0 dB:
    // -240 is -24 dB, so t = 0.5.
    t = threshold / 10.0 / 48.0 + 1.0;
    const int r = GetRatioX100(ratio);
    // A ratio value of 400 gives s = 0.25. A value of 0 gives slope 0, a flat line above the knee,
    // and must not reach the division.
    s = r ? 100.0 / r : 0.0;
    // Knee 9 gives k = 0.25, which is 12 dB on either side of the threshold; knee 0 gives a sharp
    // corner.
    k = knee * 12.0 / 432.0;
    g = gain / 10.0 / 48.0;
}

double SCompCurve::MakeUp(bool autoGain) const
{
    if (!autoGain) return g;
    // The output at 0 dB in before any gain. With t = 0.5 and s = 0.25 it is 0.625, so 0.25 (12
    // dB) is added to g to reach 0.875, which is -6 dB. A curve already at or above 0.875 gets the
    // plain gain and is not lowered.
    const double full = t + (1.0 - t) * s;
    return full < 0.875 ? g + 0.875 - full : g;
}

void SCompCurve::Draw(CHMIGraphPort& port, bool autoGain, bool limiter) const
{
    const double slope = limiter ? 0.0 : s;
    const double m = limiter ? 0.0 : MakeUp(autoGain);
    const CHMIRect& b = port.GetBounds();
    const int w = b.right - b.left, h = b.bottom - b.top;
    if (w <= 0 || h <= 0) return;
    const CHMIPoint start = CChEditGraphPrms::ToPoint(port, 0, m);
    port.MoveTo(start.x, start.y);
    // The knee is 2k wide and gets one point per pixel column: k = 0.25 in a port 100 wide gives
    // 50. With k = 0 the loop is skipped, so u never divides by zero.
    const int n = static_cast<int>(2.0 * k * w);
    for (int i = 1; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double x = t - k + static_cast<double>(i) / w;
        // The slope falls evenly from 1 at u = 0 to the final slope at u = 1, so the knee joins
        // both straight parts without a kink. In a square port n / h is about 2k, and u = 1 ends
        // at t + k * slope + m, the point drawn after the loop.
        const double y = t - k + n * ((1.0 - slope) * 0.5 * u * (2.0 - u) + slope * u) / h + m;
        DynLineTo(port, CChEditGraphPrms::ToPoint(port, x, y));
        // The knee runs past 0 dB in: the rest lies outside the graph.
        if (x > 1.0) return;
    }
    DynLineTo(port, CChEditGraphPrms::ToPoint(port, t + k, t + k * slope + m));
    // The right edge, 0 dB in: the same sum as in MakeUp plus m, so auto gain with g = 0 ends at
    // 0.875 when it had to raise the curve.
    DynLineTo(port, CChEditGraphPrms::ToPoint(port, 1, t + (1.0 - t) * slope + m));
}

void CChEditGraphPrmsComp::Compute()
{
    mDirty = false;
    mCurve.Compute(mValues[kThreshold], mValues[kRatio], mValues[kKnee], mValues[kGain]);
}

void CChEditGraphPrmsComp::DrawCurve(CHMIGraphPort& port)
{
    // Auto gain is not part of the constants; it is read at drawing time and acts through MakeUp.
    mCurve.Draw(port, mValues[kAutoGain] != 0, false);
}

void CChEditGraphPrmsLmt::Compute()
{
    mDirty = false;
    mCurve.Compute(mValues[kThreshold], mValues[kRatio], mValues[kKnee], mValues[kGain]);
}

void CChEditGraphPrmsLmt::DrawCurve(CHMIGraphPort& port)
{
    // The limiter flag makes Draw ignore the slope and gain that Compute took from the
    // compressor's ratio and gain. Type -1 matches neither branch and leaves the graph without a
    // curve.
    if (mValues[kType] == kLmtTypeLimiter)
        mCurve.Draw(port, false, true);
    else if (mValues[kType] == kLmtTypeComp)
        mCurve.Draw(port, mValues[kAutoGain] != 0, false);
}

// ---- the compressor panes

CChEditPaneGraphComp::CChEditPaneGraphComp(CDataStream& stream, CHMIPane* parent, CTargetChServer* server)
    : CChEditPaneGraph(stream, parent, &mComp, server),
      mThreshold(this),
      mRatio(this),
      mKnee(this),
      mGain(this),
      mAutoGain(this)
{
    // Called from the body because mComp and the sub-listeners must exist first; the base
    // constructor received only the address of a still unbuilt mComp.
    UpdateParams();
}

bool CChEditPaneGraphComp::UpdateParams()
{
    CTargetChServer* server = GetServer();
    BindDynPrm(*this, server, kCompPrmSw);
    BindDynPrm(mThreshold, server, kCompPrmThreshold);
    BindDynPrm(mRatio, server, kCompPrmRatio);
    BindDynPrm(mKnee, server, kCompPrmKnee);
    BindDynPrm(mGain, server, kCompPrmGain);
    BindDynPrm(mAutoGain, server, kCompPrmAutoGain);

    // Copied after the binding, so that the values belong to the channel the server points at now.
    mComp.SetValue(CChEditGraphPrmsComp::kThreshold, mThreshold.GetCachedValue());
    mComp.SetValue(CChEditGraphPrmsComp::kRatio, mRatio.GetCachedValue());
    mComp.SetValue(CChEditGraphPrmsComp::kKnee, mKnee.GetCachedValue());
    mComp.SetValue(CChEditGraphPrmsComp::kGain, mGain.GetCachedValue());
    mComp.SetValue(CChEditGraphPrmsComp::kAutoGain, mAutoGain.GetCachedValue());
    return TakeOnState(GetCachedValue() != 0, kGraphOffColor);
}

void CChEditPaneGraphComp::DrawGrid(CHMIGraphPort& port)
{
    DrawDynGrid(port, GetSize(), kGraphGridColor);
}

CChEditPaneGraphCompSelCh::CChEditPaneGraphCompSelCh(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneGraphComp(stream, parent, gSelTargetCh)
{
}

// The server pointer is read while the pane is being built, so gUIScriptTargetCh must already be
// set for this strip.
CCompOvPaneCompGraph::CCompOvPaneCompGraph(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneGraphComp(stream, parent, gUIScriptTargetCh)
{
}

void CCompOvPaneCompGraph::DrawGrid(CHMIGraphPort& port)
{
    DrawDynCross(port, GetSize(), kGraphGridColor);
}

// ---- the limiter pane

CChEditPaneGraphLmt::CChEditPaneGraphLmt(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneGraph(stream, parent, &mLmt, gSelTargetCh),
      mType(this),
      mThreshold(this),
      mKnee(this),
      mRatio(this),
      mGain(this),
      mAutoGain(this)
{
    UpdateParams();
}

bool CChEditPaneGraphLmt::UpdateParams()
{
    CTargetChServer* server = GetServer();
    BindDynPrm(*this, server, kLmtPrmSw);
    BindDynPrm(mType, server, kLmtPrmType);
    BindDynPrm(mThreshold, server, kLmtRefThreshold);
    BindDynPrm(mKnee, server, kLmtRefKnee);
    // Ratio, gain and auto gain have no reference that follows the type; they are bound straight
    // to the compressor's parameters.
    BindDynPrm(mRatio, server, kCompPrmRatio);
    BindDynPrm(mGain, server, kCompPrmGain);
    BindDynPrm(mAutoGain, server, kCompPrmAutoGain);

    // A type outside the table leaves the references invalid: no curve.
    const int type = mType.GetCachedValue();
    // Both tests must hold. A type of 2, say, is stored as -1 with threshold and knee 0, so values
    // of an unresolved reference never enter the curve.
    const bool known = mThreshold.GetRef().IsValid() && (type == kLmtTypeLimiter || type == kLmtTypeComp);
    mLmt.SetValue(CChEditGraphPrmsLmt::kType, known ? type : -1);
    mLmt.SetValue(CChEditGraphPrmsLmt::kThreshold, known ? mThreshold.GetCachedValue() : 0);
    mLmt.SetValue(CChEditGraphPrmsLmt::kKnee, known ? mKnee.GetCachedValue() : 0);
    mLmt.SetValue(CChEditGraphPrmsLmt::kRatio, mRatio.GetCachedValue());
    mLmt.SetValue(CChEditGraphPrmsLmt::kGain, mGain.GetCachedValue());
    mLmt.SetValue(CChEditGraphPrmsLmt::kAutoGain, mAutoGain.GetCachedValue());
    return TakeOnState(GetCachedValue() != 0, kGraphOffColor);
}

void CChEditPaneGraphLmt::DrawGrid(CHMIGraphPort& port)
{
    DrawDynGrid(port, GetSize(), kGraphGridColor);
}

// ---- frames and the key-in filter

void CChEditPaneCompGraphFrm::DrawFrame(CHMIGraphPort& port)
{
    CLCDPaneFrameBlueS::DrawFrame(port);
    // Nine labels mark the ends of eight 6 dB steps, from the top of the axis down.
    static const char* const kLevels[] = {"0", "-6", "-12", "-18", "-24", "-30", "-36", "-42", "-48"};
    DrawDynAxisLabels(port, kLevels, GetSize().y);
}

CCompPaneKeyInFltGraph::CCompPaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent)
    : CDynPaneKeyInFltGraph(stream, parent, kCompPrmKeyInFltSw)
{
}
