/*
 * Supplies the pieces from which the dynamics popups and channel overviews are assembled: script
 * fragments for meters, key-in source and filter, the panes behind them, and the drawing of their
 * labels. The Add functions append widgets to a builder, and those widgets hold pointers to
 * sub-scripts kept in static maps, so a cached script has to stay in place once it is handed out.
 * Popup parts work on gSelTargetCh. Each overview strip has its own channel server and puts it
 * into gUIScriptTargetCh while its children are created.
 */
#include "console/kit/channel/DynPopupParts.h"

#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/kit/channel/ChEditKeyIn.h"
#include "console/kit/channel/EqColumnTools.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UISelectedEqBand.h"

SHMICtrlFields DynPrm(const SDynPopupKind& kind, int prm)
{
    return HMICtrl<CChEditCtrlPrmSelCh>(PrmId{static_cast<PrmId>(prm)}, kind.inputMask, kind.outputMask);
}

// Each mask is written as one byte, so only its low eight bits reach the lock.
void AddDynLock(CHMIScriptBuilder& b, const SDynPopupKind& kind)
{
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>, [&](CHMIScriptWriter& w) {
        w.U8(static_cast<uint8_t>(kind.inputMask)).U8(static_cast<uint8_t>(kind.outputMask));
    });
}

CLCDSubDispPrmDraw* NewDynSelChDrawer()
{
    return new CLCDSubDispDrawSelCh2S(gSelTargetCh);
}

CChEditPaneDynParamHeader::CChEditPaneDynParamHeader(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneEqBandHeader(stream, parent)
{
    // The base constructor has already run, so mBand holds its value here; only the handler is
    // replaced, by the two-band one. Without gUISelectedEqBand the header keeps what the base set
    // up.
    if (gUISelectedEqBand) SetBand(&gUISelectedEqBand->TwoBandHandler(), mBand);
}

// Gives a band only while `mine` is the handler currently selected. A band outside the two that
// exist here, such as 2, also gives -1, so callers need to test just for that.
int DynBandOfEncoder(CUIEqBandHandler* mine)
{
    if (!mine || !gUISelectedEqBand || gUISelectedEqBand->GetHandler() != mine) return -1;
    const int band = mine->GetBand();
    return band == 0 || band == 1 ? band : -1;
}

void CDynPaneValueBox::DrawValueText(CHMIGraphPort& port, const char* text)
{
    const auto* prm = dynamic_cast<const CPrmListener*>(GetControl());
    // A control bound to no parameter shows an empty box. A control that is not a CPrmListener at
    // all passes this test and its text is drawn.
    if (prm && !prm->GetRef().IsValid()) return;
    CLCDPaneValueBoxDSH::DrawValueText(port, text);
}

// ---- background and labels

void DrawDynBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    // The rule at y 219 closes the upper area, and the two verticals below it at x 155 and 324
    // split the rest into three columns.
    port.DrawHLine(0, 219, 701);
    port.DrawVLine(155, 220, 325);
    port.DrawVLine(324, 220, 325);
    DrawMeterScaleItem(&DrawMeterTicks10Plain, port, 121, 63);
    DrawMeterScaleItem(&DrawMeterTicks10Plain, port, 136, 63);
    DrawMeterScaleItem(&DrawScaleDbfs10, port, 140, 60);
}

namespace {

void DrawMeterLabels(CHMIGraphPort& port, bool keyIn)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    struct Label {
        const char* text;
        int x;
    };
    for (const Label& l : {Label{"KEY-IN", 18}, Label{"INPUT", 69}, Label{"GR", 124}, Label{"OUTPUT", 365}}) {
        // The x position doubles as the label's identity: moving "KEY-IN" away from 18 means
        // changing this test too, or the variant without key-in would show it.
        if (!keyIn && l.x == 18) continue;
        port.MoveTo(l.x, 39);
        port.DrawString(l.text);
    }
}

}  // namespace

void DrawDynMeterLabels(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawMeterLabels(port, true);
}
void DrawDynMeterLabelsNoKeyIn(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawMeterLabels(port, false);
}

void DrawDynFilterLabels(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(141, 11);
    port.DrawString("KEY-IN");
    port.MoveTo(191, 11);
    port.DrawString("FILTER");
}

// ---- meters

void AddDynMeters(CHMIScriptBuilder& b, CHMIPoint at, int first)
{
    // Built once per meter index and kept for the run (scripts refer to them).
    struct Pair {
        CHMIScript mono;
        CHMIScript linked;
    };
    // The key is the meter index alone, so nothing else that varies between callers may go into
    // these scripts; the first caller's version would serve them all.
    static std::map<int, std::unique_ptr<Pair>> scripts;
    std::unique_ptr<Pair>& pair = scripts[first];
    if (!pair)
        pair.reset(new Pair{CHMIScriptBuilder().Add<CLCDPaneLvMeterVMF>(HMIPt(7, 0), first).Build(),
                            CHMIScriptBuilder()
                                .Add<CLCDPaneLvMeterVMF_L>(HMIPt(3, 0), first)
                                .Add<CLCDPaneLvMeterVMF_R>(HMIPt(13, 0), first + 1)
                                .Build()});
    // The switcher's script takes the addresses of both members, which is why the entry is neither
    // erased nor rebuilt later.
    b.Add<CChEditPaneLinkSwitcher>(at, HMISz(36, 135), &pair->mono, nullptr, &pair->linked, nullptr);
}

// ---- key-in source

namespace {

// Side 0 binds to the selected channel itself, 1 to the left and any other value to the right
// channel of the pair. The side is also passed to the button, so the control and the button agree
// on it.
void AddKeyInButton(CHMIScriptBuilder& b, const SDynPopupKind& kind, int keyInPrm, CHMIPoint at, int side)
{
    const PrmId prm{static_cast<PrmId>(keyInPrm)};
    SHMICtrlFields control = side == 0   ? HMICtrl<CUICtrlPrmSelCh>(prm)
                             : side == 1 ? HMICtrl<CUICtrlPrmSelChL>(prm)
                                         : HMICtrl<CUICtrlPrmSelChR>(prm);
    b.Add<CChEditCrsBtnKeyIn>(at, control, side, kind.inputMask, kind.outputMask);
}

void DrawKeyInLabels(CHMIGraphPort& port, bool linked)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(12, 0);
    port.DrawString("KEY-IN");
    port.MoveTo(62, 0);
    port.DrawString("SOURCE");
    if (!linked) return;
    port.MoveTo(2, 35);
    port.DrawString("L");
    port.MoveTo(2, 71);
    port.DrawString("R");
}
void DrawKeyInMono(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawKeyInLabels(port, false);
}
void DrawKeyInPair(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawKeyInLabels(port, true);
}

}  // namespace

void AddDynKeyInSource(CHMIScriptBuilder& b, const SDynPopupKind& kind, int keyInPrm)
{
    struct Pair {
        CHMIScript mono;
        CHMIScript linked;
    };
    // The parameter and both masks are built into the buttons, so all three form the key. Anything
    // further that gets built in has to join it, or two popups would share the wrong buttons.
    static std::map<std::tuple<int, int, int>, std::unique_ptr<Pair>> scripts;
    std::unique_ptr<Pair>& pair = scripts[{keyInPrm, kind.inputMask, kind.outputMask}];
    if (!pair) {
        CHMIScriptBuilder mono, linked;
        AddKeyInButton(mono, kind, keyInPrm, HMIPt(12, 23), 0);
        AddKeyInButton(linked, kind, keyInPrm, HMIPt(12, 23), 1);
        // The buttons at y 23 and 60 match the "L" and "R" that DrawKeyInLabels puts at 35 and 71;
        // move them together.
        AddKeyInButton(linked, kind, keyInPrm, HMIPt(12, 60), 2);
        pair.reset(new Pair{mono.Build(), linked.Build()});
    }
    // Each link state comes with its own label drawing, so "L" and "R" appear only beside the pair
    // of buttons.
    b.Add<CChEditPaneLinkSwitcher>(HMIPt(21, 8), HMISz(114, 95), &pair->mono, HMINativeDrawScript<&DrawKeyInMono>(),
                                   &pair->linked, HMINativeDrawScript<&DrawKeyInPair>());
}

// ---- key-in filter

void AddDynKeyInFilterRest(CHMIScriptBuilder& b, const SDynPopupKind& kind, int firstPrm)
{
    EqColumnTools& t = GetEqColumnTools();
    const int typePrm = firstPrm + 1, freqPrm = firstPrm + 3, qPrm = firstPrm + 4;
    static std::map<std::tuple<int, int, int>, std::unique_ptr<CHMIScript>> qScripts;
    std::unique_ptr<CHMIScript>& q = qScripts[{qPrm, kind.inputMask, kind.outputMask}];
    if (!q) {
        CHMIScriptBuilder qb;
        // Positions are relative to the switching pane at x 248, so the value box at 35 lands on
        // 283 and the dial at 5 on 253, in line with the FREQ box and dial below.
        qb.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(120, 42));
        qb.Add<CLCDPaneValueBoxDSH>(HMIPt(35, 6), DynPrm(kind, qPrm), "Q", &t.qFormat);
        qb.Add<CLCDCrsDialSP>(HMIPt(5, 6), DynPrm(kind, qPrm));
        qb.Add<CtrlStepper>(&t.q);
        qb.Add<CursorFrameMarginPreset>(4);
        q.reset(new CHMIScript(qb.Build()));
    }
    // Static because the switching pane's script keeps its address beyond this call.
    static const CHMIScript none;
    b.Add<CLCDPaneSelBtnBox>(HMIPt(153, 33), HMISz(79, 66), nullptr).Children([&](CHMIScriptBuilder& c) {
        // The last argument is the type value each button stands for. The buttons are not in
        // numeric order: BPF is 2, HPF 0 and LPF 3.
        c.Add<CLCDCrsRadioBlue>(HMIPt(5, 5), DynPrm(kind, typePrm), "BPF", 2);
        c.Add<CLCDCrsRadioBlue>(HMIPt(5, 25), DynPrm(kind, typePrm), "HPF", 0);
        c.Add<CLCDCrsRadioBlue>(HMIPt(5, 45), DynPrm(kind, typePrm), "LPF", 3);
    });
    b.Add<CChEditPaneSwKeyInFilterQ>(HMIPt(248, 19), HMISz(120, 41), DynPrm(kind, typePrm), &none, q.get());
    b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(248, 60), HMISz(120, 42));
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(283, 66), DynPrm(kind, freqPrm), "FREQ", &t.freqFormat);
    b.Add<CLCDCrsDialSP>(HMIPt(253, 66), DynPrm(kind, freqPrm));
    b.Add<CtrlStepper>(&t.freq);
    b.Add<CursorFrameMarginPreset>(4);
}

namespace {
CEQGraphRatioTable& KeyInFltRatioTable()
{
    // Built on first use and then shared by the graphs, since the table is needed as early as the
    // base class constructor's arguments.
    static CEQGraphRatioTable table(0);
    return table;
}
}  // namespace

CDynPaneKeyInFltGraph::CDynPaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent, int firstPrm)
    : CLCDPaneKeyInFltGraph(stream, parent, &KeyInFltRatioTable()), CTargetChListener(gSelTargetCh), mFirstPrm(firstPrm)
{
    mScale.SetWidth(GetSize().x);
    Bind();
}

void CDynPaneKeyInFltGraph::Bind()
{
    // Without a selected channel server the four listeners are unbound instead. Unlike BindDynPrm,
    // this calls InitPrm even when the reference is unchanged.
    auto bind = [](CPrmListener& l, int prm) {
        if (!gSelTargetCh) return l.ClearPrm();
        const SPrmRef ref = gSelTargetCh->GetPrmRef(prm);
        l.InitPrm(ref.mId, ref.mOffset);
    };
    bind(GetSwitchListener(), mFirstPrm);
    bind(GetTypeListener(), mFirstPrm + 1);
    bind(GetFreqListener(), mFirstPrm + 3);
    bind(GetQListener(), mFirstPrm + 4);
    // Comes after all four bindings, so the band is not worked out from a mix of the old and new
    // channel's parameters.
    UpdateBand();
}

void CDynPaneKeyInFltGraph::DrawGrid(CHMIGraphPort& port)
{
    mScale.DrawScale(port, GetSize(), 5);
}

// ---- type block

CLCDPanePrmBlkDynType::CLCDPanePrmBlkDynType(CDataStream& stream, CHMIPane* parent, int typePrm)
    : CLCDPanePrmBlk(stream, parent)
{
    // The base constructor reads its part of the stream first, so the script must carry the second
    // child script's reference directly after the base fields.
    mSecond = HMIReadRef<const CHMIScript>(stream);
    if (gSelTargetCh) {
        const SPrmRef ref = gSelTargetCh->GetPrmRef(typePrm);
        InitPrm(ref.mId, ref.mOffset);
    }
}

int CLCDPanePrmBlkDynType::GetBlockState() const
{
    // An unbound block, as when no channel server existed at construction, counts as state 0 and
    // so has no child script.
    if (GetRef().GetId() == kNoPrmId) return 0;
    return StateOfType(const_cast<CLCDPanePrmBlkDynType*>(this)->GetValue());
}

const CHMIScript* CLCDPanePrmBlkDynType::GetChildScript() const
{
    // State 1 shows the base's script, 2 the second one, and any other state none. This reads the
    // stored mState, not GetBlockState, so mState has to be up to date before the call.
    return mState == 1 ? mChildScript : mState == 2 ? mSecond : nullptr;
}

// ---- overviews

CLCDPaneDynOvChStrip::CLCDPaneDynOvChStrip(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mName(this), mColor(this)
{
    // The remainder keeps the channel within 0 to kCells - 1, so a script byte equal to kCells
    // wraps to channel 0.
    mChannel = HMIReadU8(stream) % CLCDWinPopupGCOvView::kCells;
    // Has to precede GetPrmRef below, which resolves parameter 1 for the channel the server has
    // selected.
    mServer.Select(kTargetChCh, mChannel);
    mName.SetTargetCh(kTargetChCh, mChannel);
    mColor.InitPrm(mServer.GetPrmRef(1).GetId());
    SetSize(kWidth, kHeight);
    // In a CLCDWinPopupGCOvView the cell decides the place and overrides the position from the
    // script; under another root window the script's position stays.
    if (auto* view = dynamic_cast<CLCDWinPopupGCOvView*>(GetRootWindow())) MoveTo(view->GetCellPos(mChannel));
}

void CLCDPaneDynOvChStrip::ReadRest(CDataStream& stream)
{
    CHMIPane::ReadRest(stream);
    CTargetChServer* before = gUIScriptTargetCh;
    // Children that look up gUIScriptTargetCh while being created find this strip's channel. The
    // previous server is put back straight afterwards, so the next strip or popup does not bind to
    // this one.
    gUIScriptTargetCh = &mServer;
    CHMIPane* first = AddChildrenFromScript(&GetStripScript());
    gUIScriptTargetCh = before;
    // The strip script is the same for each channel, so the meter index is filled in here: a base
    // of 32 and mChannel 3 give 35. Only direct children are visited; a meter nested deeper would
    // keep the index from its script.
    for (CHMIPane* p = first; p; p = p->GetNextSibling())
        if (auto* meter = dynamic_cast<CLCDPaneLvMeterGrVSSF*>(p)) meter->SetMeterIndex(GetMeterBase() + mChannel);
}

void CLCDPaneDynOvChStrip::DrawSelf(CHMIGraphPort& port)
{
    // The strip is painted in three bands from top to bottom, number, name and body. In each, the
    // fill comes before the text, as it would otherwise cover it.
    port.SetBackColor(mServer.GetColorGlyph());
    port.FillRect(0, 0, kWidth, 15);
    // Twelve bytes hold any 32-bit int with its sign and terminator. The number shown is
    // one-based: mChannel 0 prints "1".
    char number[12];
    std::snprintf(number, sizeof number, "%d", mChannel + 1);
    port.SetForeColor(15);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo(kWidth / 2, 2);
    port.DrawStringCentered(number);

    port.SetBackColor(18);
    port.FillRect(0, 16, kWidth, 28);
    char name[8] = {};
    // When no name is returned the band stays blank, but its background has still been painted
    // over the old name.
    if (GetTargetChName(kTargetChCh, mChannel, name)) {
        port.SetForeColor(19);
        port.SetBackColor(255);
        port.SetFont(&gLCDTextFont5x9pl);
        port.MoveTo(kWidth / 2, 17);
        port.DrawStringCentered(name);
    }

    port.SetBackColor(kBackColor);
    port.FillRect(0, 29, kWidth, kHeight);
    SetLCDTextStyle(port);
    port.SetBackColor(255);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(12, 88);
    port.DrawString("GR");
    port.MoveTo(9, 121);
    port.DrawString("THR");
    port.SetForeColor(0);
    port.FrameRect(8, 62, 27, 81);
}

// Takes the same arguments as DynPrm, but makes a CUICtrlPrmTargetChVwL control instead of one for
// the selected channel.
SHMICtrlFields DynStripPrm(const SDynPopupKind& kind, int prm)
{
    return HMICtrl<CUICtrlPrmTargetChVwL>(PrmId{static_cast<PrmId>(prm)}, kind.inputMask, kind.outputMask);
}

// Reads gUIScriptTargetCh at the moment of the call, so it gives a strip's own channel only while
// that strip's ReadRest is creating its children.
CLCDSubDispPrmDraw* NewDynStripDrawer()
{
    return new CLCDSubDispDrawSelCh2S(gUIScriptTargetCh);
}

CDynOvPaneSw::CDynOvPaneSw(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsVImgBtn2S(stream, parent, GetLCDWidgetImage(kImgRadioBlue))
{
}

namespace {

void PaintOverviewBody(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    // With both colours equal the area comes out evenly in 63, whichever pattern the port has at
    // that moment.
    port.SetForeColor(63);
    port.SetBackColor(63);
    port.FillRect(4, 4, 699, 324);
}

}  // namespace

// Calls addStrip once per cell, with channels counted from 0. A CLCDPaneDynOvChStrip takes its
// channel from a script byte, so addStrip has to write `ch` there. The CLOSE key is added beside
// the frame, not as its child.
void AddDynOverviewBody(CHMIScriptBuilder& b, void (*addStrip)(CHMIScriptBuilder&, int))
{
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), HMINativeDrawScript<&PaintOverviewBody>())
        .Children([&](CHMIScriptBuilder& c) {
            for (int ch = 0; ch < CLCDWinPopupGCOvView::kCells; ++ch) addStrip(c, ch);
        });
    b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
}
