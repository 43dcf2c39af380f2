/*
 * Shows one GEQ unit in its rack row and the link between two rows. The block turns the unit's
 * type and mode into a state, and the state picks the graphic or the parametric child script.
 * Parameter listeners drive the updates; a link change makes the block and the curve bind their
 * parameters again before they refresh.
 */
#include "console/screens/fx/rack/GeqRackBlock.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/runtime/DataStream.h"
#include "console/kit/fx/FxControls.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlLock.h"

namespace {

constexpr int kGeqModeGraphic = 0, kGeqModeParametric = 1;

}  // namespace

// ---- the block

CLCDPanePrmBlkGeqPeq::CLCDPanePrmBlkGeqPeq(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent),
      mParametric(reinterpret_cast<const CHMIScript*>(mDrawScript)),
      mUnit(static_cast<int8_t>(HMIReadU8(stream)))
{
    // The base reads the parametric script's address as its draw script. mParametric has taken it
    // by now, so the field is cleared to keep the script from being used as drawing data.
    mDrawScript = nullptr;
    Bind();
}

void CLCDPanePrmBlkGeqPeq::Bind()
{
    InitPrm(GetGeqPrmId(mUnit, kUnitPrmAlgorithm, 0));
    mMode.InitPrm(GetGeqPrmId(mUnit, kUnitPrmValues, 0));
    mLink.InitPrm(GetGeqLinkPrmId(mUnit));
}

int CLCDPanePrmBlkGeqPeq::GetBlockState() const
{
    auto& self = const_cast<CLCDPanePrmBlkGeqPeq&>(*this);
    // The type is tested first: the mode value has a meaning here only while the unit runs as a
    // GEQ.
    if (self.CPrmListener::GetValue() != kGeqTypeGeq) return kGeqViewNone;
    switch (self.mMode.GetValue()) {
    case kGeqModeGraphic: return kGeqViewGraphic;
    case kGeqModeParametric: return kGeqViewParametric;
    default: return kGeqViewNone;
    }
}

const CHMIScript* CLCDPanePrmBlkGeqPeq::GetChildScript() const
{
    // Chooses by the stored state and does not read the parameters again, so the script fits the
    // state the block has taken.
    switch (mState) {
    case kGeqViewGraphic: return mChildScript;
    case kGeqViewParametric: return mParametric;
    default: return nullptr;
    }
}

void CLCDPanePrmBlkGeqPeq::OnSubChange(CPrmListener* sub)
{
    if (sub == &mLink) Bind();
    UpdateBlock();
}

// ---- graphic view

CLCDPaneRackGeqFader::CLCDPaneRackGeqFader(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mUnit(HMIReadU8(stream))
{
    // 31 bands of 9 pixels make 279, the width the rack gives the block.
    SetSize(kBands * kBandPitch, 38);
}

void CLCDPaneRackGeqFader::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    for (int band = 0; band < kBands; ++band) CreateBandFader(band, kBandPitch * band, this);
}

void CLCDPaneRackGeqFader::CreateBandFader(int band, int x, CHMIPane* parent)
{
    // These faders have no script entry, so a zero stream stands in for their fields and MoveTo
    // sets the position afterwards.
    CDataStreamZero& zero = GetDataStreamZero();
    auto* fader = new CLCDPaneFaderGEqVS(zero, parent);
    fader->ReadRest(zero);
    fader->MoveTo(CHMIPoint(x, 0));
    // Band 0 is element 2; element 0 of the same parameter is the mode.
    auto* control = new CUICtrlPrmGeq(fader, GetGeqPrmId(mUnit, kUnitPrmValues, band + 2));
    control->SetStepper(gUICtrl ? &gUICtrl->gain : nullptr);
    control->SetOwnedLock(new CUICtrlLockUser(UserPrmId(kUserPrmGeqAccess, mUnit)));
    control->SetId(band);
    control->SetDefault(0);
    fader->SetControl(control);
}

// ---- parametric view

CLCDPaneRackPeqGraph::CLCDPaneRackPeqGraph(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePEQGraphS(stream, parent), mUnit(HMIReadU8(stream))
{
    InitPrm(GetGeqLinkPrmId(mUnit));
    BindBands();
}

void CLCDPaneRackPeqGraph::BindBands()
{
    for (int band = 0; band < kPeqBandCount; ++band) {
        mBands[band].SetUnit(mUnit);
        mBands[band].BindBand(band, this);
    }
}

void CLCDPaneRackPeqGraph::GetBand(int band, SPEQBandRecord& record) { FillPeqBandRecord(mBands[band], record); }

void CLCDPaneRackPeqGraph::OnChange()
{
    BindBands();
    UpdateAndRedraw();
}

void CLCDPaneRackPeqGraph::OnSubChange(CPrmListener* /*sub*/) { UpdateAndRedraw(); }

// ---- link bracket

CLCDPaneRackGeqLinkInfo::CLCDPaneRackGeqLinkInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent)
{
    SetSize(43, 137);
}

void CLCDPaneRackGeqLinkInfo::DrawSelf(CHMIGraphPort& port)
{
    CHMIControl* control = GetControl();
    port.SetBackColor(control && control->GetStepValue() != 0 ? kLinkedColour : kUnlinkedColour);
    port.FillRect(1, 43, 40, 46);
    // The side is drawn in two parts: the gap from 70 to 110 leaves room for the LINK button,
    // which the rack puts at 72 to 107.
    port.FillRect(40, 43, 43, 70);
    port.FillRect(40, 110, 43, 137);
    port.FillRect(1, 133, 40, 137);
}
