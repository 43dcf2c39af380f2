/*
 * Implements panes, controls and a listener that follow the selected channel or a held control.
 * Constructors read their extra script fields in the order the matching WriteScript writes them,
 * and listener callbacks then bring the object up to date. The two switchers turn a link state or
 * a control value into one of two child scripts. Rebuilding children changes the shared build
 * state in gHMIBuild, so the parameter switcher does it under a CHMIBuildKeeper.
 */
#include "console/kit/channel/ChEditPanes.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"

namespace {
// The system settings of the metering points.
constexpr PrmId kInputMeterPoint = SysPrmId(kSysPrmMeterChPoint);
constexpr PrmId kOutputMeterPoint = SysPrmId(kSysPrmMeterBusPoint);
}  // namespace

CHMIBuildKeeper::CHMIBuildKeeper() : mPane(gHMIBuild.pane), mControl(gHMIBuild.control), mCursor(gHMIBuild.cursor) {}

// Runs at the end of the scope on every way out, so nested keepers restore in reverse order.
CHMIBuildKeeper::~CHMIBuildKeeper()
{
    gHMIBuild.pane = mPane;
    gHMIBuild.control = mControl;
    gHMIBuild.cursor = mCursor;
}

// ---- link switcher

CChEditPaneLinkSwitcher::CChEditPaneLinkSwitcher(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), CTargetChListener(gSelTargetCh)
{
    mLinkedScript = HMIReadRef<const CHMIScript>(stream);
    mLinkedDraw = HMIReadRef<const uint8_t>(stream);
}

// State 0 stands for no channel, for which both script getters return null and the block stays
// empty.
int CChEditPaneLinkSwitcher::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    if (!server || server->IsNone()) return 0;
    return server->IsStereoLinked() ? 2 : 1;
}

// Goes by the stored mState, as GetBlockDrawScript does, so that children and drawing belong to
// the same layout.
const CHMIScript* CChEditPaneLinkSwitcher::GetChildScript() const
{
    return mState == 1 ? mChildScript : (mState == 2 ? mLinkedScript : nullptr);
}

const uint8_t* CChEditPaneLinkSwitcher::GetBlockDrawScript() const
{
    return mState == 1 ? mDrawScript : (mState == 2 ? mLinkedDraw : nullptr);
}

// ---- parameter switcher

CChEditPanePrmSwitcher::CChEditPanePrmSwitcher(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CHMICtrlHolder(stream)
{
    mFirst = HMIReadRef<const CHMIScript>(stream);
    mSecond = HMIReadRef<const CHMIScript>(stream);
}

// Without a control the value counts as 0, so ChooseScript still gets a defined input.
int CChEditPanePrmSwitcher::GetHeldValue() const
{
    CHMIControl* control = GetControl();
    return control ? control->GetValue() : 0;
}

const CHMIScript* CChEditPanePrmSwitcher::GetChildScript() const { return mShown; }


// The first choice is made here and not in the constructor, because ChooseScript is virtual and an
// override in a derived class would not be reached from there. mShown is set before Rebuild, since
// GetChildScript returns it.
void CChEditPanePrmSwitcher::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    mShown = ChooseScript(GetHeldValue());
    CHMIBuildKeeper keep;
    Rebuild();
}

// The position is ignored and the control is read again, which is why OnSourceChanged can pass 0.
// In CChEditPaneSwKeyInFilterQ a step from 0 to 1 keeps the first script and returns early, while
// 1 to 2 rebuilds.
void CChEditPanePrmSwitcher::OnValueChanged(int /*position*/)
{
    const CHMIScript* script = ChooseScript(GetHeldValue());
    if (script == mShown) return;
    mShown = script;
    CHMIBuildKeeper keep;
    Rebuild();
}

// ---- band header

CChEditPaneEqBandHeader::CChEditPaneEqBandHeader(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
{
    mLabel = HMIReadRef<const char>(stream);
    CUIEqBandHandler* handler = HMIReadRef<CUIEqBandHandler>(stream);
    SetBand(handler, HMIReadU8(stream));
}

void CChEditPaneEqBandHeader::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    UpdateState();
}

void CChEditPaneEqBandHeader::DrawSelf(CHMIGraphPort& port)
{
    const CHMIRect r = GetLocalBounds();
    port.SetForeColor(0);
    port.FrameRect(r);
    port.SetForeColor(35);
    port.SetBackColor(32);
    // Filling one pixel inside the bounds leaves the frame drawn above visible.
    port.FillRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    // A header without a label still gets its box.
    if (!mLabel) return;
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo((r.left + r.right) / 2, 5);
    port.DrawStringCentered(mLabel);
}

// ---- source information

CChEditPaneSrcInfo::CChEditPaneSrcInfo(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneInfoBoxBFi2(stream, parent), CTargetChListener(gSelTargetCh), mName(this)
{
    FollowTarget();
}

void CChEditPaneSrcInfo::OnTargetChChanged()
{
    FollowTarget();
    Draw();
}

// With no server the name listener keeps the channel it had; DrawInfo makes its own check before
// drawing.
void CChEditPaneSrcInfo::FollowTarget()
{
    if (const CTargetChServer* server = GetServer()) mName.SetTargetCh(server->GetKind(), server->GetIndex());
}

void CChEditPaneSrcInfo::DrawInfo(CHMIGraphPort& port)
{
    const CTargetChServer* server = GetServer();
    if (!server || server->IsNone()) return;
    SetLCDTextStyle(port);
    port.MoveTo(13, 13);
    server->DrawLongName(port);
    mName.DrawChName(port, CHMIRect(59, 9, 59 + 61, 9 + 18), 34);
}

// ---- controls

CChEditCtrlPrmSelCh::CChEditCtrlPrmSelCh(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrmSelCh(stream, holder)
{
    // The base has already read the parameter, so the two section bytes of the lock come next in
    // the stream. The object then serves as its own lock.
    CUICtrlLockSelCh::ReadLockArgs(stream);
    SetLock(static_cast<CUICtrlLockSelCh*>(this));
}

// ---- main meter position

CChDispMainMeterPos::CChDispMainMeterPos() : CTargetChListener(gSelTargetCh), mOutputPoint(this)
{
    InitPrm(kInputMeterPoint);
    mOutputPoint.InitPrm(kOutputMeterPoint);
    // Called from a constructor, this runs the versions of this class, so a derived class gets no
    // OnMeterPosChanged for the first position and must fetch it with GetMeterPos.
    UpdateMeterPos();
}

// A missing channel is treated like an input channel. For an output channel point 2 gives position
// 3 and point 4 gives 5, while point 3 has no case and leaves the position alone.
void CChDispMainMeterPos::UpdateMeterPos()
{
    const CTargetChServer* server = GetServer();
    int position = mMeterPos;
    if (server && server->IsOutputCh()) {
        switch (mOutputPoint.GetValue()) {
        case 1: position = 2; break;
        case 2: position = 3; break;
        case 4: position = 5; break;
        default: break;
        }
    } else {
        switch (GetValue()) {
        case 0: position = 1; break;
        case 6: position = 3; break;
        case 7: position = 4; break;
        default: break;
        }
    }
    // Listeners to the position hear only of real changes, though this runs at every channel or
    // metering point notification.
    if (position == mMeterPos) return;
    mMeterPos = position;
    OnMeterPosChanged();
}
