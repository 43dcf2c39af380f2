/*
 * Shows the selected channel's sends to a bus pair and keeps each row on the right bus. A holder
 * reads the pair's link switch, sets gCurrentSendBus and gCurrentSendPairBus, then has a derived
 * class build the rows. Backgrounds, title drawers and controls copy these globals in their
 * constructors, so they must be set before a row is built. Afterwards the holder binds the send
 * bars to the channel's parameters. Pan controls watch a link switch of their own and change
 * between channel pan and send pan.
 */
#include "console/screens/channel/ChEditSends.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/ChEditPanes.h"

uint8_t gCurrentSendBus = 0;
uint8_t gCurrentSendPairBus = 0;

// Clearing the lowest bit gives both buses of a pair the same id: bus 5 and bus 4 both yield bus
// 4's link.
PrmId SendPairLinkPrmId(int kind, int bus)
{
    return CTargetCh(kind, bus & ~1).GetPrmId(bus & ~1, kChPrmLink, 0);
}

// ---- the pair holder

CChEditPaneBusSendHolder::CChEditPaneBusSendHolder(CDataStream& stream, CHMIPane* parent, int busKind)
    : CLCDPanePrmBlkSelCh(stream, parent), mBusKind(busKind)
{
    mBus = static_cast<uint8_t>(HMIReadU8(stream) & ~1);
    const int count = CTargetCh::ChCountOf(busKind);
    // A pair past the last bus falls back to the last pair: with 4 buses, a script byte of 6
    // becomes 2.
    if (mBus + 1 >= count) mBus = static_cast<uint8_t>(count >= 2 ? count - 2 : 0);
    mLink.InitPrm(SendPairLinkPrmId(busKind, mBus));
}

void CChEditPaneBusSendHolder::ReadRest(CDataStream& stream)
{
    CLCDPanePrmBlkSelCh::ReadRest(stream);
    BindSendPrms();
}

void CChEditPaneBusSendHolder::UpdateBlock()
{
    // The update can replace the rows, and new bars have to be bound to the channel's parameters,
    // so the binding comes last.
    CLCDPanePrmBlkSelCh::UpdateBlock();
    BindSendPrms();
}

int CChEditPaneBusSendHolder::GetBlockState() const
{
    return mLink.GetValue() != 0 ? 2 : 1;
}

void CChEditPaneBusSendHolder::BuildChildren()
{
    mFirstRow = mSecondRow = nullptr;
    gCurrentSendBus = gCurrentSendPairBus = mBus;
    switch (mState) {
    case 1:
        mFirstRow = BuildBusRow(mBus, false);
        gCurrentSendBus = gCurrentSendPairBus = static_cast<uint8_t>(mBus + 1);
        mSecondRow = BuildBusRow(mBus + 1, true);
        break;
    // The linked part sees both globals at the first bus. The send row then sees them differ, 2
    // and 3 for mBus 2: controls using gCurrentSendBus act on the first bus, while panes using
    // gCurrentSendPairBus take the second.
    case 2:
        BuildLinkedRow(mBus);
        gCurrentSendPairBus = static_cast<uint8_t>(mBus + 1);
        mFirstRow = BuildBusRow(mBus, true);
        break;
    default: break;
    }
}

void CChEditPaneBusSendHolder::BindSendPrms()
{
    if (!gSelTargetCh) return;
    const bool aux = mBusKind == kTargetChAux;
    const int on = aux ? kChPrmAuxSendOn : kChPrmMtxSendOn;
    const int point = aux ? kChPrmAuxSendPoint : kChPrmMtxSendPoint;
    auto bind = [&](CLCDCrsVBarSendH* bar, int bus) {
        if (!bar) return;
        const SPrmRef onRef = gSelTargetCh->GetPrmRef(on, bus);
        const SPrmRef pointRef = gSelTargetCh->GetPrmRef(point, bus);
        bar->GetSwitchListener().SetPrm(onRef.mId, onRef.mOffset);
        bar->GetPointListener().SetPrm(pointRef.mId, pointRef.mOffset);
    };
    // Null rows are skipped: a linked pair has only mFirstRow.
    bind(mFirstRow, mBus);
    bind(mSecondRow, mBus + 1);
}

CHMIPane* CChEditPaneBusSendHolder::BuildRowAt(const CHMIScript& script, CHMIPoint origin)
{
    // Remembering the last child lets only the panes added now be shifted, so rows built earlier
    // keep their place and one script can serve both rows.
    CHMIPane* const last = GetChildren().GetEnd();
    CHMIBuildKeeper keep;
    AddChildrenFromScript(&script);
    CHMIPane* first = last ? last->GetNextSibling() : GetFirstChild();
    for (CHMIPane* p = first; p; p = p->GetNextSibling()) {
        const CHMIRect& r = p->GetRect();
        p->MoveTo(CHMIPoint(r.left + origin.x, r.top + origin.y));
    }
    return first;
}

CChEditPaneAuxSendHolder::CChEditPaneAuxSendHolder(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneBusSendHolder(stream, parent, kTargetChAux), CUICenterBusListener(true)
{
}

CChEditPaneMtxSendHolder::CChEditPaneMtxSendHolder(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneBusSendHolder(stream, parent, kTargetChMtx)
{
}

// ---- the name background

CChEditPaneBusSendsBG::CChEditPaneBusSendsBG(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), mBus(gCurrentSendPairBus), mName(this)
{
}

void CChEditPaneBusSendsBG::DrawSelf(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetForeColor(mForeColor);
    port.SetBackColor(mBackColor);
    port.FillRect(GetLocalRect());
}

bool CChEditPaneBusSendsBG::UpdateColors()
{
    const uint8_t old = mBackColor;
    mForeColor = 34;
    mBackColor = mNormalBackColor;
    return mBackColor != old;
}

void CChEditPaneBusSendsBG::TakeRowOffset(CDataStream& stream, int kind)
{
    // The signed byte is added to the bus taken at construction, so a second call would shift it
    // again; the name listener then follows the new bus.
    mBus += static_cast<int8_t>(HMIReadU8(stream));
    mName.SetTargetCh(kind, mBus);
}

void CChEditPaneBusSendsBG::DrawNumberAndName(CHMIGraphPort& port, const CHMITextFont* font, CHMIPoint numberAt,
                                              const CHMIRect& nameRect)
{
    char number[16] = {};
    mName.GetNumberText(number);
    port.SetFont(font);
    port.MoveTo(numberAt.x, numberAt.y);
    port.DrawStringCentered(number);
    mName.DrawChName(port, nameRect, mBackColor);
}

void CChEditPaneBusSendsBG::OnSelAuxChanged()
{
    if (!UpdateColors()) return;
    Invalidate();
    // The row's controls lie on the background: drawn again over it.
    const CHMIRect row = GetGlobalRect();
    for (CHMIPane* p = GetNextSibling(); p; p = p->GetNextSibling())
        if (!p->GetGlobalRect().Intersection(row).IsEmpty()) p->Draw();
}

namespace {
// Answers -1, which matches no bus, when there is no selection object or the selected bus is of
// another kind.
int SelectedBusOfKind(int kind)
{
    if (!gUISelectedAux) return -1;
    const CTargetChServer& bus = gUISelectedAux->GetBus();
    return bus.GetKind() == kind ? bus.GetIndex() : -1;
}
}  // namespace

CChEditPaneAuxSendsBG::CChEditPaneAuxSendsBG(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneBusSendsBG(stream, parent)
{
    mName.SetTargetCh(kTargetChAux, mBus);
}

int CChEditPaneAuxSendsBG::GetSelectedBus() const { return SelectedBusOfKind(kTargetChAux); }

CChEditPaneMtxSendsBG::CChEditPaneMtxSendsBG(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneBusSendsBG(stream, parent)
{
    mName.SetTargetCh(kTargetChMtx, gCurrentSendPairBus);
}

int CChEditPaneMtxSendsBG::GetSelectedBus() const { return SelectedBusOfKind(kTargetChMtx); }

// ---- sub-display drawers

void CChEditSubDispDrawBus::ReadStream(CDataStream& stream)
{
    CLCDSubDispPrmDraw::ReadStream(stream);
    // The base has read the script's name into mName; it becomes the suffix so that the bus word
    // comes before it.
    mSuffix = mName;
    mName = mBusWord;
}

void CChEditSubDispDrawBus::DrawTitle(CHMIGraphPort& port)
{
    CLCDSubDispDrawSelCh::DrawTitle(port);
    // A negative bus leaves the title without a number; bus 2 appends "3".
    if (mBus < 0) return;
    char number[8];
    std::snprintf(number, sizeof number, "%d", mBus + 1);
    port.DrawString(number);
}

void CChEditSubDispDrawMtxFrom::SetSourceTitle(const char* text)
{
    mBus = -1;
    mSuffix = text;
}

// These must be called while a row is being built, because the constructors take the bus from the
// globals at that moment.
CLCDSubDispPrmDraw* NewSubDispDrawAux() { return new CChEditSubDispDrawAux; }
CLCDSubDispPrmDraw* NewSubDispDrawMtx() { return new CChEditSubDispDrawMtx; }
CLCDSubDispPrmDraw* NewSubDispDrawMtxFrom() { return new CChEditSubDispDrawMtxFrom; }

// ---- send pans

CUICtrlPrmSelChSendPan::CUICtrlPrmSelChSendPan(CDataStream& stream, CHMICtrlHolder* holder, int linkPrm)
    : CUICtrlPrmSelChAux(stream, holder), mLinkPrm(linkPrm)
{
    if (!gSelTargetCh) return;
    const SPrmRef ref = gSelTargetCh->GetPrmRef(mLinkPrm, mBus);
    mPanLink.InitPrm(ref.mId, ref.mOffset);
}

bool CUICtrlPrmSelChSendPan::FollowsChannelPan()
{
    // Only an input channel can follow its own pan; for other kinds the link switch is ignored.
    return gSelTargetCh && gSelTargetCh->GetKind() == kTargetChCh && mPanLink.GetValue() != 0;
}

void CUICtrlPrmSelChSendPan::BindParam(PrmId prm, int /*selector*/)
{
    // Keeps the requested parameter, since the control may be bound to the channel pan instead and
    // Rebind needs it to switch back. The channel pan uses element 0, the send pan the row's bus,
    // whatever selector was passed.
    mSendPanPrm = prm;
    if (FollowsChannelPan())
        CUICtrlPrmSelChAux::BindParam(kChPrmPan, 0);
    else
        CUICtrlPrmSelChAux::BindParam(prm, mBus);
}

void CUICtrlPrmSelChSendPan::Rebind()
{
    if (mSendPanPrm == 0) return;  // not attached yet
    BindParam(mSendPanPrm, mBus);
    NotifySourceChanged();
}

void CUICtrlPrmSelChSendPan::CPanLinkWatch::OnChange() { mOwner->Rebind(); }

void CUICtrlPrmSelChSendPan::CPanLinkWatch::OnOffsetChanged()
{
    // The base handles the new offset first, so that Rebind then decides by the link switch at its
    // new place.
    CPrmListener::OnOffsetChanged();
    mOwner->Rebind();
}
