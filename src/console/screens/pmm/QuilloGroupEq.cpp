/*
 * Computes and shows a group's EQ curve from its live parameters, and steps the mid frequency. A
 * parameter or unit change reaches Refresh, where UpdateBands rebinds the listeners to the
 * selected unit, recalculates the bands and reports whether a curve changed; only then is a
 * delayed redraw requested. The cursor form adds group selection on focus and the view switch on
 * ENTER.
 */
#include "console/screens/pmm/QuilloGroupEq.h"

#include <algorithm>
#include <cstdint>

#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"

int8_t QuilloGrpMixEqView = 0;

// --- the bands ----------------------------------------------------------------------------------

bool CPrmListenersQuilloEQ::CalcBand(CEQGraphBandCurve& curve)
{
    // Parameters are scaled integers: gain 65 becomes 6.5 dB and Q 200 becomes 2.0. Only the
    // frequency is clamped here, so an out-of-range listener value still gives a valid one.
    CEQGraphBandPrm prm;
    prm.SetGain(CQ15(GetGain() / 10.0));
    prm.SetFreq(CQ15(std::clamp(GetFreq(), CEQGraphBandPrm::kFreqMin, CEQGraphBandPrm::kFreqMax)));
    prm.SetQ(CQ15(GetQ() / 100.0));
    curve.SetPrm(prm);
    return curve.IsDirty();
}

void CPrmListenersQuilloEQ::Bind(int port, int unit, int group)
{
    mGain.InitPrm(GroupPrm(port, unit, group, mGainPrm));
}

void CPrmListenersQuilloEQMid::Bind(int port, int unit, int group)
{
    CPrmListenersQuilloEQ::Bind(port, unit, group);
    mFreq.InitPrm(GroupPrm(port, unit, group, 4));
}

// --- the curve pane -----------------------------------------------------------------------------

CEQGraphRatioTable& CLCDPaneEQGraphQuilloGrp::RatioTable()
{
    // A function-local static, so it exists by the time the first pane's constructor passes its
    // address to the base class.
    static CEQGraphRatioTable table(0);
    return table;
}

CLCDPaneEQGraphQuilloGrp::CLCDPaneEQGraphQuilloGrp(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneEQGraph(stream, parent, &RatioTable()),
      mLow(static_cast<CPrmListener*>(this)),
      mMid(static_cast<CPrmListener*>(this)),
      mHigh(static_cast<CPrmListener*>(this))
{
}

void CLCDPaneEQGraphQuilloGrp::ReadRest(CDataStream& stream)
{
    CLCDPaneEQGraph::ReadRest(stream);
    // The group byte is limited to the last group: 20 in a script becomes 15. Binding waits for
    // the first draw, which finds mDirty set.
    mGroup = static_cast<uint8_t>(std::min<int>(HMIReadU8(stream), kQuilloGroupCount - 1));
    mDirty = true;
}

bool CLCDPaneEQGraphQuilloGrp::UpdateBands()
{
    mDirty = false;
    // Each listener moves to the group's parameter on the selected unit
    // (the members are rebound in place: they are not the heap-owned
    // sub-listeners that CPrmListener deletes).
    const int port = gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0;
    const int unit = gTargetQuilloServer ? gTargetQuilloServer->GetUnit() : 0;
    // Binding comes before CalcBand, which reads the listeners' cached values; the other way round
    // the curve would show the previous unit.
    mLow.Bind(port, unit, mGroup);
    mMid.Bind(port, unit, mGroup);
    mHigh.Bind(port, unit, mGroup);

    mCurveColor = kGraphCurveColor;
    const CEQGraphCalc* flat = GetEQGraphCalc(kEQCalcFlat);
    // Bands 0 and 3 stay flat. The shelves and the peak use 1, 4 and 2, and the CalcBand calls
    // below must use the same indices.
    mBands[0].SetCalc(flat);
    mBands[1].SetCalc(GetEQGraphCalc(kEQCalcLSV1));
    mBands[2].SetCalc(GetEQGraphCalc(kEQCalcPKG2));
    mBands[3].SetCalc(flat);
    mBands[4].SetCalc(GetEQGraphCalc(kEQCalcHSV1));

    bool changed = mLow.CalcBand(mBands[1]);
    // The |= is deliberate in effect: a short-circuiting || would skip the remaining bands once
    // one had changed and leave their curves stale.
    changed |= mMid.CalcBand(mBands[2]);
    changed |= mHigh.CalcBand(mBands[4]);
    return changed;
}

void CLCDPaneEQGraphQuilloGrp::Refresh()
{
    if (UpdateBands()) mDelay.Request();
}

void CLCDPaneEQGraphQuilloGrp::DrawSelf(CHMIGraphPort& port)
{
    if (mDirty) UpdateBands();
    CLCDPaneEQGraph::DrawSelf(port);
}

// --- the cursor form ----------------------------------------------------------------------------

CLCDCrsEQGraphQuilloGrp::CLCDCrsEQGraphQuilloGrp(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneEQGraphQuilloGrp(stream, parent), CLCDCursorFrame(this, nullptr)
{
    mView.BindVar(&QuilloGrpMixEqView);
}

void CLCDCrsEQGraphQuilloGrp::OnStateChanged()
{
    // Only gaining focus selects the group; losing it leaves the selection alone.
    if (GetState() == kFocused && gTargetQuilloServer) gTargetQuilloServer->SetGroup(GetGroupNo());
    CLCDCursorFrame::OnStateChanged();
}

bool CLCDCrsEQGraphQuilloGrp::OnEnter()
{
    const int8_t* view = mView.GetVarAddress();
    // A toggle: 0 or an unbound variable goes to 1, and any other value back to 0.
    mView.SetValue(!view || *view == 0 ? 1 : 0);
    return true;
}

// --- the mid-frequency stepper ------------------------------------------------------------------

namespace {

// The last entry of the frequency table below 20 kHz + 1 Hz.
int LastFreqEntry()
{
    const int16_t* t = GetFreqTable();
    // Stops at the first entry of 20000 or more, or at the last index if there is none, so the
    // result is a valid index.
    int i = 0;
    while (i < kFreqTableSize - 1 && t[i] <= 19999) ++i;
    return i;
}

}  // namespace

CUIValueStepperQuilloEqFreq::CUIValueStepperQuilloEqFreq()
    : CUIValueStepperTableValue<short>(GetFreqTable(), FindFreqTableLower(20), LastFreqEntry(), true, kTenHzFrom)
{
}

int CUIValueStepperQuilloEqFreq::FineDelta(int v, int delta, int tenHzFrom)
{
    // Widened to 64 bits because a large delta times 100 could overflow an int; the result is
    // clamped back at the end.
    int64_t d = delta;
    if (d < 0) {
        if (v > kHundredHzFrom) {
            d = 100 * d;
            // A downward step does not cross a range border: from 10050 one detent would reach
            // 9950, so it is cut to -50 and lands on 10000. From exactly 10000 the next branch
            // applies and gives 9990.
            if (v + d < kHundredHzFrom) d = kHundredHzFrom - v;
        } else if (v > tenHzFrom) {
            d = 10 * d;
            if (v + d < tenHzFrom) d = tenHzFrom - v;
        }
    } else if (v > kHundredHzFrom - 1) {
        // Upward, the remainder is taken off so that the step lands on a multiple: one detent from
        // 10050 adds 50 and reaches 10100. The border itself already uses the larger step, so
        // 10000 goes to 10100.
        d = 100 * d - v % 100;
    } else if (v >= tenHzFrom) {
        d = 10 * d - v % 10;
    }
    return static_cast<int>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
}

void CUIValueStepperQuilloEqFreq::Step(CHMIControl& control, int delta, int extra)
{
    if (HMIKeyManager().IsShiftDown()) delta = FineDelta(control.GetValue(), delta, mTenHzFrom);
    CUIValueStepperTable<short>::Step(control, delta, extra);
}

// Constructed during static initialization, so GetFreqTable and FindFreqTableLower must work
// before main starts.
CUIValueStepperQuilloEqFreq QuilloEqFreqStepper;
