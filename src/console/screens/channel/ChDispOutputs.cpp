/*
 * Builds the centre of the channel display for output channels and keeps the matrix source rows
 * tied to the right parameters. Each layout is a script made once and reused. In a matrix source
 * row two channels are in play: the fixed source channel, whose send is shown, and the selected
 * channel, which picks the matrix. The holder reads its source from the script, builds its
 * children and then hands that source to the level control. When the selection changes, the level
 * control and the holder each rebind their own part.
 */
#include "console/screens/channel/ChDispOutputs.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {

constexpr int kPrmMainLcrOn = 75, kPrmMainLcrOff = 95, kPrmToMainPan = 78, kPrmDelaySw = 99;
// One pixel less than the 79 by 42 pitch of the rows, which leaves room for the grid lines. With
// the client offset of 3, 17 the first row covers x 3 to 80 and y 17 to 57, and the lines run at x
// 81 and y 58.
constexpr int kFromRowW = 78, kFromRowH = 41;

SHMICtrlFields OutputsSelCh(int prm) { return HMICtrl<CUICtrlPrmSelCh>(PrmId{prm}); }

struct OutputTools {
    CUIValueStepperNormal plain{0};
};
// A function static, because the scripts keep the stepper's address and are themselves kept after
// the first build.
OutputTools& OutputsTools()
{
    static OutputTools tools;
    return tools;
}

// ---- the delay pane

void AddDelayPane(CHMIScriptBuilder& b)
{
    b.Add<CHMIPane>(HMIPt(302, 280)).Children([](CHMIScriptBuilder& c) {
        c.Add<CLCDCrsColorBtnXwBF>(HMIPt(0, 0), OutputsSelCh(kPrmDelaySw), "DELAY", 2, HMISz(55, 22));
        AddChDispLock(c, 255, 6);
        c.Add<CursorNeighbour>(kCrsDirRight, kChDispCrsFader);
        // The info pane, the value box and the dial are all bound to the same delay time
        // parameter, so they show one value.
        c.Add<CChDispPaneDlyTimeInfo>(HMIPt(57, 3), HMICtrl<CUICtrlPrmSelChDlyTime>(PrmId{kBusPrmDelayTime}),
                                      HMISz(64, 16), nullptr);
        c.Add<CLCDPaneFrameVBoxDSH>(HMIPt(1, 31), HMISz(120, 42));
        c.Add<CChDispPaneVBoxDlyTime>(HMIPt(36, 37), HMICtrl<CUICtrlPrmSelChDlyTime>(PrmId{kBusPrmDelayTime}),
                                      "TIME", nullptr);
        c.Add<CChDispCrsDialDlyTime>(HMIPt(6, 37), HMICtrl<CUICtrlPrmSelChDlyTime>(PrmId{kBusPrmDelayTime}));
        c.Add<CursorFrameMarginPreset>(4);
        AddChDispLock(c, 255, 6);
        c.Add<CursorNeighbour>(kCrsDirRight, kChDispCrsFader);
    });
}

// ---- matrix sources

template <class BG>
CHMIScript FromRow(const char* title)
{
    ChDispTools& t = GetChDispTools();
    CHMIScriptBuilder b;
    b.Add<BG>(HMIPt(0, 0), HMISz(kFromRowW, kFromRowH));
    b.Add<CLCDCrsVBarSendHS>(HMIPt(6, 23), HMICtrl<CChDispCtrlPrmMtxFrom>(PrmId{kChPrmMtxSendLevel}));
    b.Add<CtrlStepper>(&t.fader);
    // The first two margins cancel the bar's position of 6, 23, so the cursor frame starts at the
    // row's own corner and encloses the whole source, not just the bar.
    b.Add<CursorFrameMargin>(-6, -23, 4, 6);
    b.Add<CursorFramePrmDraw>(&NewSubDispDrawMtxFrom, title, &t.level);
    b.Add<CtrlDefault>(kLevelTable128ZeroDb);
    return b.Build();
}

// ---- backgrounds

void DrawOutputCentre(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    chdisp::DrawCentreCommon(port);
    if (CLCDFrameDraw* frame = gLCDFrameDrawBlueS[0]) {
        frame->Draw(port, CHMIRect(0, 0, 64, 105));
        frame->Draw(port, CHMIRect(65, 0, 129, 105));
        frame->Draw(port, CHMIRect(278, 0, 445, 273));
        frame->Draw(port, CHMIRect(278, 274, 445, 363));
    }
    // The divider lines come after the frames so that they end up on top, and they are drawn even
    // when there is no frame drawer.
    port.SetForeColor(0);
    port.DrawLine(277, 0, 277, 362);
    port.DrawLine(278, 273, 444, 273);
}

const CHMIScript& AuxScript()
{
    static const CHMIScript script = [] {
        ChDispTools& t = GetChDispTools();
        CHMIScriptBuilder b;
        chdisp::AddEqBlock(b);
        b.Add<CHMIPane>(HMIPt(278, 0)).Children([&](CHMIScriptBuilder& c) {
            c.Add<CChDispPaneSendsFrm>(HMIPt(2, 12), HMISz(163, 143), "TO MAIN").Children([&](CHMIScriptBuilder& m) {
                m.Add<CChDispPanePrmBlkOutLCR>(HMIPt(59, 30), HMISz(42, 25), nullptr, nullptr, 0);
                m.Add<CLCDPaneValueBoxDSV>(HMIPt(52, 110), OutputsSelCh(kPrmToMainPan), "PAN", &t.panFormat);
                m.Add<CLCDCrsDialSP>(HMIPt(66, 80), OutputsSelCh(kPrmToMainPan));
                m.Add<CtrlStepper>(&OutputsTools().plain);
                m.Add<DialConverter>(&t.pan);
                m.Add<CursorFrameMarginPreset>(0);
                AddChDispLock(m, 255, 9);
            });
            c.Add<CChDispPaneMtxSendsFrm>(HMIPt(2, 160), HMISz(163, 103), "MTX SENDS");
        });
        AddDelayPane(b);
        return b.Build();
    }();
    return script;
}

const CHMIScript& MainScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        chdisp::AddEqBlock(b);
        b.Add<CHMIPane>(HMIPt(278, 0)).Children([](CHMIScriptBuilder& c) {
            c.Add<CChDispPaneMtxSendsFrm>(HMIPt(2, 160), HMISz(163, 103), "MTX SENDS");
        });
        AddDelayPane(b);
        return b.Build();
    }();
    return script;
}

const CHMIScript& MtxScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        chdisp::AddEqBlock(b);
        b.Add<CChDispPaneMtxFromFrm>(HMIPt(280, 12), HMISz(163, 187), "FROM AUX").Children([](CHMIScriptBuilder& c) {
            // Fills the left column first: i = 5 goes to column 1, row 1, at 79, 42. The loop
            // index is also the aux index.
            for (int i = 0; i < 8; ++i)
                c.Add<CChDispPaneFromAuxHolder>(HMIPt((i / 4) * 79, (i % 4) * 42), kTargetChAux, i);
        });
        b.Add<CChDispPaneMtxFromFrm>(HMIPt(280, 202), HMISz(163, 61), "FROM MAIN").Children([](CHMIScriptBuilder& c) {
            c.Add<CChDispPaneFromMainHolder>(HMIPt(0, 0), kTargetChMain, 0);
        });
        AddDelayPane(b);
        return b.Build();
    }();
    return script;
}

}  // namespace

// Gives null for a state that has no output layout, so the caller must check.
const CHMIScript* ChDispOutputCentreScript(int state)
{
    switch (state) {
    case 2: return &AuxScript();
    case 3: return &MainScript();
    case 4: return &MtxScript();
    default: return nullptr;
    }
}

const uint8_t* ChDispOutputCentreDraw() { return HMINativeDrawScript<&DrawOutputCentre>(); }

// ---- matrix source frames and holders

void CChDispPaneMtxFromFrm::DrawSelf(CHMIGraphPort& port)
{
    // The order matters: the fill would wipe out the base class's frame and title if it came
    // later, and the grid goes on top of both.
    const CHMIRect r = GetLocalRect();
    port.SetBackColor(GetBackColor());
    port.FillRect(r);
    CChDispPaneSendsFrm::DrawSelf(port);
    port.SetForeColor(0);
    port.FrameRect(r.left + 2, 16, r.right - 2, r.bottom - 2);
    port.DrawLine((r.left + r.right) / 2, 16, (r.left + r.right) / 2, r.bottom - 3);
    for (int y = 58; y < r.bottom - 2; y += 42) port.DrawLine(r.left + 2, y, r.right - 3, y);
}

// The id has to be set before ReadRest builds the children, because the level control looks for it
// while climbing the parents in its constructor.
CChDispPaneMtxFromHolder::CChDispPaneMtxFromHolder(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CTargetChListener(gSelTargetCh)
{
    SetId(kPaneId);
    SetSize(kFromRowW, kFromRowH);
}

void CChDispPaneMtxFromHolder::ReadRest(CDataStream& stream)
{
    // The script stores the kind as an unsigned byte; the cast brings negative kinds back, so 255
    // reads as -1.
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = HMIReadU8(stream);
    // Select the source before building the children: the FROM MAIN background and the level
    // control look it up while they are being constructed.
    mSource.Select(kind, index);
    // Every holder overwrites these two globals, so they stand for this row only until the next
    // holder is read.
    gCurrentSendBus = gCurrentSendPairBus = static_cast<uint8_t>(index);
    {
        CHMIBuildKeeper keep;
        BuildChildren();
    }
    for (CHMIPane* p = GetFirstChild(); p && !mSendBar; p = p->GetNextSibling())
        mSendBar = dynamic_cast<CLCDCrsVBarSendH*>(p);
    // Sets the source again in case the control could not find its holder while it was being made.
    // Without a send bar this and the binding below do nothing.
    if (auto* level = mSendBar ? dynamic_cast<CChDispCtrlPrmMtxFrom*>(mSendBar->GetControl()) : nullptr)
        level->SetSource(&mSource);
    BindSendBar();
}

// Points the bar's on and send point indicators at the source's parameters for the selected
// matrix. The matrix is chosen by the same rule as in GetDefaultSelector, 0 when no matrix is
// selected; keep the two alike, or the indicators and the level would belong to different
// matrices.
void CChDispPaneMtxFromHolder::BindSendBar()
{
    if (!mSendBar) return;
    const CTargetChServer* selected = GetServer();
    const int matrix = selected && selected->GetKind() == kTargetChMtx ? selected->GetIndex() : 0;
    const SPrmRef on = mSource.GetPrmRef(kChPrmMtxSendOn, matrix);
    const SPrmRef point = mSource.GetPrmRef(kChPrmMtxSendPoint, matrix);
    mSendBar->GetSwitchListener().SetPrm(on.mId, on.mOffset);
    mSendBar->GetPointListener().SetPrm(point.mId, point.mOffset);
}

// Only the indicators are moved here, since the level control listens to the selected channel
// itself and rebinds on its own.
void CChDispPaneMtxFromHolder::OnTargetChChanged()
{
    if (!mSendBar) return;
    BindSendBar();
    mSendBar->Invalidate();
}

const CHMIScript* CChDispPaneFromAuxHolder::GetChildScript() const
{
    // One script serves all the aux rows. It holds no aux index; what sets the rows apart is each
    // holder's mSource.
    static const CHMIScript script = FromRow<CChDispPaneAuxSendsBG>("AUX");
    return &script;
}

void CChDispPaneFromMainHolder::ReadRest(CDataStream& stream)
{
    // The base class must run first, as it finds mSendBar. For any other source kind the script's
    // "MAIN" title stays.
    CChDispPaneMtxFromHolder::ReadRest(stream);
    auto* holder = mSendBar ? dynamic_cast<CLCDCursorFrame*>(mSendBar) : nullptr;
    auto* drawer = holder ? dynamic_cast<CChEditSubDispDrawMtxFrom*>(holder->GetDrawer()) : nullptr;
    if (!drawer) return;
    if (mSource.GetKind() == kTargetChMain)
        drawer->SetSourceTitle("MAIN L/R");
    else if (mSource.GetKind() == kTargetChMainC)
        drawer->SetSourceTitle("MAIN C");
}

const CHMIScript* CChDispPaneFromMainHolder::GetChildScript() const
{
    static const CHMIScript script = FromRow<CChDispPaneFromMainBG>("MAIN");
    return &script;
}

// ---- the source's level control

CTargetChServer* CChDispCtrlPrmMtxFrom::FindSource(CHMICtrlHolder* holder)
{
    // Climbs from the control's pane to the nearest matrix source holder. The result is null if
    // the control's holder is no pane or no such parent exists yet.
    auto* pane = dynamic_cast<CHMIPane*>(holder);
    for (CHMIPane* p = pane; p; p = p->GetParent())
        if (p->GetId() == CChDispPaneMtxFromHolder::kPaneId)
            if (auto* from = dynamic_cast<CChDispPaneMtxFromHolder*>(p)) return &from->GetSource();
    return nullptr;
}

// Both bases have a server: CUICtrlPrmTargetCh's is the source channel, CTargetChListener's the
// selected one, hence the qualified calls. The base gets null at first because mOwnSource is a
// member and is not constructed until the bases are. The body then sets the source found or
// mOwnSource, and the lock follows the same channel.
CChDispCtrlPrmMtxFrom::CChDispCtrlPrmMtxFrom(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmTargetCh(stream, holder, nullptr), CTargetChListener(gSelTargetCh), mLock(nullptr, 10, 8)
{
    CTargetChServer* source = FindSource(holder);
    CUICtrlPrmTargetCh::SetServer(source ? source : &mOwnSource);
    mLock.SetTarget(CUICtrlPrmTargetCh::GetServer());
    SetLock(&mLock);
}

int CChDispCtrlPrmMtxFrom::GetDefaultSelector() const
{
    const CTargetChServer* selected = CTargetChListener::GetServer();
    return selected && selected->GetKind() == kTargetChMtx ? selected->GetIndex() : 0;
}

// Remembers the parameter so that RebindPrm can bind it again with another matrix as the selector.
void CChDispCtrlPrmMtxFrom::BindParam(PrmId prm, int selector)
{
    mBasePrm = prm;
    CUICtrlPrmTargetCh::BindParam(prm, selector);
}

void CChDispCtrlPrmMtxFrom::SetSource(CTargetChServer* source)
{
    CUICtrlPrmTargetCh::SetServer(source ? source : &mOwnSource);
    mLock.SetTarget(CUICtrlPrmTargetCh::GetServer());
    RebindPrm();
}

void CChDispCtrlPrmMtxFrom::RebindPrm()
{
    if (mBasePrm == 0) return;  // not attached yet
    // The selector is worked out afresh: with matrix index 2 selected the control moves to element
    // 2 of the same parameter.
    BindParam(mBasePrm, GetDefaultSelector());
    NotifySourceChanged();
}

// ---- FROM MAIN background

CChDispPaneFromMainBG::CChDispPaneFromMainBG(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneMtxSendsBG(stream, parent)
{
    // The holder has already selected its source by the time its children are made, so kind and
    // name can be taken here. Without a holder the kind stays at kTargetChMain.
    for (CHMIPane* p = parent; p; p = p->GetParent())
        if (auto* holder = dynamic_cast<CChDispPaneMtxFromHolder*>(p)) {
            mSourceKind = holder->GetSource().GetKind();
            mName.SetTargetCh(mSourceKind, holder->GetSource().GetIndex());
            break;
        }
    UpdateColors();
}

void CChDispPaneFromMainBG::DrawSelf(CHMIGraphPort& port)
{
    // The base class paints first, so that the label and the source's name land on top of its
    // background.
    CChEditPaneMtxSendsBG::DrawSelf(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(9, 5);
    port.DrawStringCentered(mSourceKind == kTargetChMainC ? "C" : "L/R");
    mName.DrawChName(port, CHMIRect(19, 2, 76, 18), mBackColor);
}

// ---- MAIN switch of an AUX

const CHMIScript* CChDispPanePrmBlkOutLCR::GetChildScript() const
{
    static const auto make = [](int prm) {
        CHMIScriptBuilder b;
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(0, 0), OutputsSelCh(prm), "MAIN", 2);
        AddChDispLock(b, 13, 9);
        return b.Build();
    };
    // The parameter is fixed inside a script, so each LCR mode needs its own. Both are built on
    // the first call, whatever the state. State 1 uses prm 75 and state 2 prm 95; in any other
    // state the pane has no switch.
    static const CHMIScript lcrOn = make(kPrmMainLcrOn), lcrOff = make(kPrmMainLcrOff);
    switch (mState) {
    case 1: return &lcrOn;
    case 2: return &lcrOff;
    default: return nullptr;
    }
}
