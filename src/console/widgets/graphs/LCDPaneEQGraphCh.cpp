/*
 * Binds the EQ and high-pass parameters of a channel to the curve bands of its graph, and turns
 * marker drags back into parameter values. A change of parameter or channel ends in BindAndUpdate,
 * which binds the listeners again, copies their cached values into the bands and reports whether
 * to ask for the delayed redraw. DrawSelf does the same work once, before the first curve is
 * drawn. Each band group keeps its own listeners, while the pane chooses the calculator, the curve
 * colour and, for the channel EQ, whether the filter has its own image.
 */
#include "console/widgets/graphs/LCDPaneEQGraphCh.h"

#include <algorithm>
#include <cstdlib>

#include "console/graph/HMIDrawScript.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/params/id/PrmNames.h"

namespace {

constexpr int kHpfSection = 1 << 2;  // the section-mask bit of a channel with a high-pass filter

// Types 3 and 4 are the low-pass and high-pass of GetCalc. MakePrm gives them a gain of 0, and
// Drag leaves their gain parameter alone.
bool IsFilterType(int type) { return type == 3 || type == 4; }

// Binds a listener to (prm, element) of the server's channel; without a
// server it is unbound and reads 0.
void BindChPrm(CPrmListener& listener, CTargetChServer* server, int prm, int element)
{
    // The cached 0 lets the update code run unchanged without a channel: switches read off and a
    // band reads as type 0 with no gain.
    if (!server) {
        listener.ClearPrm();
        listener.SetCachedValue(0);
        return;
    }
    const SPrmRef ref = server->GetPrmRef(prm, element);
    const SPrmRef& bound = listener.GetRef();
    // An equal reference is not enough. A listener that is not attached goes through InitPrm even
    // when it names the same parameter.
    if (bound.mId == ref.mId && bound.mOffset == ref.mOffset && listener.GetAttachedAnchor())
        listener.RefreshCache();  // still in its bucket: no move while a notifier may walk it
    else
        listener.InitPrm(ref.mId, ref.mOffset);
}

}  // namespace

// ---- parameter groups

CPrmListenersEQ::CPrmListenersEQ(CPrmListener* owner) : mType(owner), mGain(owner), mFreq(owner) {}

void CPrmListenersEQ::SetTarget(CTargetChServer* server, int element, bool withType)
{
    BindChPrm(mType, withType ? server : nullptr, kChPrmEqBandType, element);
    BindChPrm(mGain, server, kChPrmEqBandGain, element);
    BindChPrm(mFreq, server, kChPrmEqBandFreq, element);
}

const CEQGraphCalc* CPrmListenersEQ::GetCalc()
{
    switch (mType.GetCachedValue()) {
    case 0: return GetEQGraphCalc(kEQCalcPKG2);
    case 1: return GetEQGraphCalc(kEQCalcLSV1);
    case 2: return GetEQGraphCalc(kEQCalcHSV1);
    case 3: return GetEQGraphCalc(kEQCalcLPF2);
    case 4: return GetEQGraphCalc(kEQCalcHPF2);
    default: return GetEQGraphCalc(kEQCalcFlat);
    }
}

CEQGraphBandPrm CPrmListenersEQ::MakePrm(CQ15 q)
{
    CEQGraphBandPrm prm;
    // The parameter counts tenths of a dB, so -125 becomes -12.5 dB. A low- or high-pass gets 0
    // whatever its gain parameter holds, and that value returns when the type changes back.
    prm.SetGain(IsFilterType(mType.GetCachedValue()) ? CQ15(0) : CQ15(mGain.GetCachedValue() / 10.0));
    prm.SetFreq(CQ15(mFreq.GetCachedValue()));
    prm.SetQ(q);
    return prm;
}

// True when this call turned a clean band dirty. A band that was already dirty gives false, so
// BindAndUpdate also asks IsUpdateNeeded.
bool CPrmListenersEQ::UpdateBand(CEQGraphBandCurve& band)
{
    const bool was = band.IsDirty();
    band.SetPrm(MakePrm(CQ15(0)));
    return band.IsDirty() && !was;
}

CPrmListenersEQwQ::CPrmListenersEQwQ(CPrmListener* owner) : CPrmListenersEQ(owner), mQ(owner) {}

void CPrmListenersEQwQ::SetTarget(CTargetChServer* server, int element, bool withType)
{
    CPrmListenersEQ::SetTarget(server, element, withType);
    BindChPrm(mQ, server, kChPrmEqBandQ, element);
}

bool CPrmListenersEQwQ::UpdateBand(CEQGraphBandCurve& band)
{
    const bool was = band.IsDirty();
    // A parameter value of 71 is a Q of 0.71.
    band.SetPrm(MakePrm(CQ15(mQ.GetCachedValue() / 100.0)));
    return band.IsDirty() && !was;
}

CPrmListenersFLT::CPrmListenersFLT(CPrmListener* owner) : mFreq(owner), mSwitch(owner) {}

void CPrmListenersFLT::SetTarget(CTargetChServer* server)
{
    BindChPrm(mFreq, server, kChPrmHpfFreq, 0);
    BindChPrm(mSwitch, server, kChPrmHpfSw, 0);
}

// The switch is not read here. BindAndUpdate expresses it by giving band 0 the high-pass or the
// flat calculator.
bool CPrmListenersFLT::UpdateBand(CEQGraphBandCurve& band)
{
    CEQGraphBandPrm prm;
    prm.SetFreq(CQ15(mFreq.GetCachedValue()));
    prm.SetQ(CQ15(0.71));
    const bool was = band.IsDirty();
    band.SetPrm(prm);
    return band.IsDirty() && !was;
}

// ---- the channel EQ

CLCDPaneEQGraphTargetCh::CLCDPaneEQGraphTargetCh(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table,
                                                 CTargetChServer* server)
    : CLCDPaneEQGraph(stream, parent, table), CTargetChListener(server), mFlt(this),
      mEq{CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this)},
      mEqSwitch(this), mBand0Calc(GetEQGraphCalc(kEQCalcFlat))
{
}

// mBindOnDraw starts true, so a pane made by code also binds on its first draw, without ReadRest.
// The band groups cannot be copied and are built in place in the array.
CLCDPaneEQGraphTargetCh::CLCDPaneEQGraphTargetCh(CHMIPane* parent, const CHMIRect& rect, CEQGraphRatioTable* table,
                                                 CTargetChServer* server)
    : CLCDPaneEQGraph(parent, rect, table), CTargetChListener(server), mFlt(this),
      mEq{CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this)},
      mEqSwitch(this), mBand0Calc(GetEQGraphCalc(kEQCalcFlat))
{
}

void CLCDPaneEQGraphTargetCh::ReadRest(CDataStream& stream)
{
    CLCDPaneEQGraph::ReadRest(stream);
    mBindOnDraw = true;
}

void CLCDPaneEQGraphTargetCh::DrawSelf(CHMIGraphPort& port)
{
    // The result is ignored because a draw is already under way, and the base DrawSelf that
    // follows finds the updated bands.
    if (mBindOnDraw) {
        mBindOnDraw = false;
        BindAndUpdate();
    }
    CLCDPaneEQGraph::DrawSelf(port);
}

void CLCDPaneEQGraphTargetCh::OnChange()
{
    if (BindAndUpdate()) Invalidate();
}
// Which parameter changed does not matter, since BindAndUpdate reads the whole set again.
void CLCDPaneEQGraphTargetCh::OnSubChange(CPrmListener*) { OnChange(); }
void CLCDPaneEQGraphTargetCh::OnTargetChChanged() { OnChange(); }

bool CLCDPaneEQGraphTargetCh::BindAndUpdate()
{
    CTargetChServer* server = GetServer();
    BindChPrm(mEqSwitch, server, kChPrmEqSw, 0);
    // The outer bands 0 and 3 have a type parameter. The inner two read type 0 and stay peaking.
    for (int b = 0; b < 4; ++b) mEq[b].SetTarget(server, b, b == 0 || b == 3);

    const CEQGraphCalc* flat = GetEQGraphCalc(kEQCalcFlat);
    const CEQGraphCalc* band0 = flat;
    // A channel without the filter section has its filter listeners unbound, so nothing from an
    // earlier channel stays attached, and band 0 stays flat.
    if (server && (server->GetSectionMask() & kHpfSection)) {
        mFlt.SetTarget(server);
        if (mFlt.IsOn()) band0 = GetEQGraphCalc(kEQCalcHPF2);
    } else {
        mFlt.SetTarget(nullptr);
    }

    const bool eqOn = mEqSwitch.GetCachedValue() != 0;
    mCurveColor = eqOn ? mOnColor : mOffColor;
    // The EQ switch changes the curve colour without touching a band, so it has to count as a
    // change by itself.
    bool changed = band0 != mBand0Calc || eqOn != mLastEqOn;
    mBand0Calc = band0;
    mLastEqOn = eqOn;

    // With the EQ off but the filter on, the filter is drawn apart from the EQ sum, which then has
    // the off colour. Changing this alters what the images hold even when no band changed, so the
    // rendering is forced through mUpdateNeeded.
    const bool separate = band0 != flat && !eqOn;
    if (separate != mSeparateFilter) {
        mSeparateFilter = separate;
        mUpdateNeeded = true;
        changed = true;
    }

    mBands[0].SetCalc(band0);
    mBands[1].SetCalc(mEq[0].GetCalc());
    mBands[2].SetCalc(GetEQGraphCalc(kEQCalcPKG2));
    mBands[3].SetCalc(GetEQGraphCalc(kEQCalcPKG2));
    mBands[4].SetCalc(mEq[3].GetCalc());
    // The compound assignment calls UpdateBand for each band. A short-circuiting || would skip the
    // rest after the first change and leave old values in them.
    changed |= mFlt.UpdateBand(mBands[0]);
    for (int b = 0; b < 4; ++b) changed |= mEq[b].UpdateBand(mBands[b + 1]);
    return changed || IsUpdateNeeded();
}

CLCDPaneEQGraphSelCh::CLCDPaneEQGraphSelCh(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table)
    : CLCDPaneEQGraphTargetCh(stream, parent, table, gSelTargetCh)
{
}

// ---- eight bands

CLCDPaneEQGraph8TargetCh::CLCDPaneEQGraph8TargetCh(CDataStream& stream, CHMIPane* parent,
                                                   CEQGraphRatioTable* table, CTargetChServer* server)
    : CLCDPaneEQGraph8(stream, parent, table), CTargetChListener(server), CHMIMouseTracker(this),
      mEq{CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this),
          CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this)},
      mEqSwitch(this)
{
    mHalf = GetCurveImage().Device().Height() / 2;
}

CLCDPaneEQGraph8TargetCh::CLCDPaneEQGraph8TargetCh(CHMIPane* parent, const CHMIRect& rect,
                                                   CEQGraphRatioTable* table, CTargetChServer* server)
    : CLCDPaneEQGraph8(parent, rect, table), CTargetChListener(server), CHMIMouseTracker(this),
      mEq{CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this),
          CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this), CPrmListenersEQwQ(this)},
      mEqSwitch(this)
{
    mHalf = GetCurveImage().Device().Height() / 2;
    // The pane made by code binds its lock here, while the one made from a stream leaves that to
    // ReadRest.
    BindLock();
}

// Passes the two constant bytes through ReadLockArgs, then points the lock at this graph's own
// server, so that Drag tests the channel being shown.
void CLCDPaneEQGraph8TargetCh::BindLock()
{
    // The input sections 6 (EQ) and the output section 1.
    static constexpr uint8_t kLockArgs[2] = {6, 1};
    CHMIStream args(kLockArgs);
    mLock.ReadLockArgs(args);
    mLock.SetTarget(GetServer());
}

void CLCDPaneEQGraph8TargetCh::ReadRest(CDataStream& stream)
{
    CLCDPaneEQGraph8::ReadRest(stream);
    mBindOnDraw = true;
    mHalf = GetCurveImage().Device().Height() / 2;
    BindLock();
}

void CLCDPaneEQGraph8TargetCh::OnChange()
{
    if (BindAndUpdate()) Invalidate();
}
void CLCDPaneEQGraph8TargetCh::OnSubChange(CPrmListener*) { OnChange(); }
void CLCDPaneEQGraph8TargetCh::OnTargetChChanged() { OnChange(); }

bool CLCDPaneEQGraph8TargetCh::BindAndUpdate()
{
    CTargetChServer* server = GetServer();
    BindChPrm(mEqSwitch, server, kChPrmEqSw, 0);
    bool changed = false;
    for (int b = 0; b < kBands; ++b) {
        // The first and last bands can be shelves or filters and take their calculator from the
        // type parameter; the six between are fixed to peaking.
        const bool typed = b == 0 || b == kBands - 1;
        mEq[b].SetTarget(server, b, typed);
        mBands[b].SetCalc(typed ? mEq[b].GetCalc() : GetEQGraphCalc(kEQCalcPKG2));
        changed |= mEq[b].UpdateBand(mBands[b]);
    }
    const bool eqOn = mEqSwitch.GetCachedValue() != 0;
    mCurveColor = eqOn ? mOnColor : mOffColor;
    changed |= eqOn != mLastEqOn;
    mLastEqOn = eqOn;
    return changed || IsUpdateNeeded();
}

// The inverse of the mapping in Drag: frequency gives the column and gain the row. Without a ratio
// table the marker centre lies at x = width. A low- or high-pass has gain 0, so its marker stays
// on the 0 dB row.
CHMIRect CLCDPaneEQGraph8TargetCh::GetMarkerRect(int band) const
{
    const CEQGraphBandCurve& curve = mBands[band];
    const int x = GetSize().x - (mTable ? mTable->FindStart(curve.mFreq) : 0);
    // Widened to 64 bits so that neither the absolute value nor the product overflows. Bit 14
    // rounds to the nearest pixel: with mHalf 40, 6 dB gives 12 pixels and row 28, and 6.25 dB
    // gives 12.5, rounded to 13.
    const int64_t scaled = std::abs(int64_t{curve.mGain.Raw()}) * mHalf / kRangeDB;
    const int pixels = static_cast<int>((scaled >> 15) + ((scaled >> 14) & 1));
    const int y = EQCurveRow(curve.mGain, pixels, mHalf);
    return CHMIRect(x - 3, y - 3, x + 4, y + 4);
}

void CLCDPaneEQGraph8TargetCh::DrawSelf(CHMIGraphPort& port)
{
    if (mBindOnDraw) {
        mBindOnDraw = false;
        BindAndUpdate();
    }
    CLCDPaneEQGraph8::DrawSelf(port);
    if (!mMarkersShown) return;
    // A marker reaches 3 pixels to each side of its centre, so one at the border would paint
    // outside the pane without this clip.
    CHMIPaneClipSaver clip(port, *this);
    for (int b = 0; b < kBands; ++b) {
        mMarkers[b] = GetMarkerRect(b);
        DrawEQBandMarker(port, mMarkers[b].left, mMarkers[b].top, b >= 4, EQBandMarkerColor(b));
    }
}

void CLCDPaneEQGraph8TargetCh::OnTrackBegin() { BeginDrag(gHMIMouse.startLocal); }

bool CLCDPaneEQGraph8TargetCh::OnTrackMove(CHMIPoint point)
{
    Drag(point);
    return true;
}

// The rectangles are computed afresh, as the bands may have changed since the last draw.
// mDragOffset keeps the distance from the press to the marker centre, so the marker does not jump
// to the pointer.
void CLCDPaneEQGraph8TargetCh::BeginDrag(CHMIPoint press)
{
    for (int b = 0; b < kBands; ++b) mMarkers[b] = GetMarkerRect(b);
    mPicked = PickEQBandMarker(mMarkers, kBands, press, kEQBandPickMargin, mDragOffset);
}

// Returns 0 and writes nothing when the markers are hidden, no band is picked or the channel is
// locked; else 1. The bands are not changed here: the values go to the parameters.
int CLCDPaneEQGraph8TargetCh::Drag(CHMIPoint point)
{
    if (!mMarkersShown || mPicked < 0 || CUICtrlLock::CheckLocked(mLock)) return 0;
    const CHMIPoint size = GetSize();
    const int x = std::clamp<int>(point.x + mDragOffset.x, 0, size.x);
    const int y = std::clamp<int>(point.y + mDragOffset.y, 0, size.y - 1);
    CPrmListenersEQwQ& band = mEq[mPicked];
    // Rows become tenths of a dB: with mHalf 40, row 28 gives 12 * 20 / 40 * 10 = 60, which is 6.0
    // dB.
    if (!IsFilterType(band.GetType()))
        band.GetGainListener().SetValue(static_cast<int>((mHalf - y) * 20.0 / mHalf * 10.0));
    // The ratio is a fraction of 20 kHz with 15 fraction bits: 0.5 is raw 16384, and 16384 * 20000
    // >> 15 gives 10000 Hz.
    const CQ15 ratio = mTable ? mTable->GetRatio(x) : CQ15(0);
    band.GetFreqListener().SetValue(static_cast<int>(static_cast<int64_t>(ratio.Raw() * 20000.0) >> 15));
    return 1;
}

CLCDPaneEQGraph8SelCh::CLCDPaneEQGraph8SelCh(CDataStream& stream, CHMIPane* parent, CEQGraphRatioTable* table)
    : CLCDPaneEQGraph8TargetCh(stream, parent, table, gSelTargetCh)
{
}
