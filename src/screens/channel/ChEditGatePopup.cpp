/*
 * Builds the GATE / EXPANDER popup for the selected channel and routes the encoders to its
 * parameters. GatePopupScript lays out meters, curve, parameter columns, key-in source, key-in
 * filter and function keys from scripts that are built once and kept. The gate type decides in two
 * places, which have to agree: RowScript chooses what a PARAM 2 row shows, and HandlerFor chooses
 * what the encoder beside it changes. The popup's key handler exists only between
 * CreateGateKeyHandler and DestroyGateKeyHandler.
 */
#include "screens/channel/ChEditGatePopup.h"

#include <array>

#include "hmi/graph/HMIDrawScript.h"
#include "hmi/graph/HMIGraphPort.h"
#include "hmi/graph/LCDGraph.h"
#include "hmi/graph/LCDTextFont.h"
#include "hmi/window/HMIWindow.h"
#include "lcd/meters/LCDPaneLvMeter.h"
#include "lcd/meters/LevelMeterScale.h"
#include "lcd/values/LCDPaneValueBox.h"
#include "lcd/values/UIValueFormatters.h"
#include "lcd/widgets/LCDCursorFrame.h"
#include "lcd/widgets/LCDFKeyCmdr.h"
#include "lcd/widgets/LCDPaneDial.h"
#include "lcd/widgets/LCDPaneFrame.h"
#include "lcd/widgets/LCDPaneVImg.h"
#include "lcd/widgets/LCDSelBtnGroup.h"
#include "screens/channel/ChEditGateLibrary.h"
#include "screens/channel/ChEditGateOverview.h"
#include "screens/channel/ChEditKeyIn.h"
#include "screens/channel/EqColumnTools.h"
#include "screens/channel/EqPopup.h"
#include "surface/ui/UISelectedEqBand.h"
#include "surface/ui/UIValueStepper.h"

namespace {

constexpr int kGateInputMask = 4, kGateOutputMask = 255;

// Formatters and steppers of the popup's scripts, kept for the run (the
// scripts are built once and refer to them).
struct GateTools {
    CUIValueFormatterLevel level;
    CUIValueFormatter01ms ms01;
    CUIValueFormatterMsec msec;
    CUIValueStepperGain gain{true};
    CUIValueStepperAccele time{10};
};
GateTools& Tools()
{
    // Made on the first call, so it exists before any script or encoder handler takes a pointer
    // into it.
    static GateTools tools;
    return tools;
}

SHMICtrlFields GatePrm(int prm)
{
    return HMICtrl<CChEditCtrlPrmSelCh>(PrmId{static_cast<PrmId>(prm)}, kGateInputMask, kGateOutputMask);
}

CLCDSubDispPrmDraw* NewGateDrawer() { return new CLCDSubDispDrawSelCh2S(gSelTargetCh); }

// A parameter row: the frame, the value box and the dial over it.
template <class Dial>
void AddRow(CHMIScriptBuilder& b, int y, int prm, const char* label, CUIValueFormatter* formatter,
            const CHMIValueStepper* stepper)
{
    // The frame goes in first, as box and dial lie on top of it. The entries for stepper, margin
    // and cursor drawing come straight after the dial, and a null stepper simply adds no entry.
    b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, y), HMISz(120, 42));
    b.Add<CGatePaneValueBox>(HMIPt(35, y + 6), GatePrm(prm), label, formatter);
    b.Add<Dial>(HMIPt(5, y + 6), GatePrm(prm));
    if (stepper) b.Add<CtrlStepper>(stepper);
    b.Add<CursorFrameMarginPreset>(4);
    b.Add<CursorFramePrmDraw>(&NewGateDrawer, [&](CHMIScriptWriter& w) { w.Ref("GATE").Ref(formatter).Ref(label); });
}

const CHMIScript* RowScript(int row, bool expander)
{
    static std::array<const CHMIScript*, 6> scripts = {};
    // Two slots per row, the even one for gate and ducking, the odd one for the expander: HOLD in
    // row 2 is slot 4, KNEE in row 1 is slot 3.
    const int k = row * 2 + (expander ? 1 : 0);
    if (scripts[k]) return scripts[k];
    GateTools& t = Tools();
    CHMIScriptBuilder b;
    if (row == 0 && !expander)
        AddRow<CLCDCrsDialSB>(b, 0, kGatePrmRange, "RANGE", &t.level, &t.gain);
    else if (row == 0)
        AddRow<CLCDCrsDialSB>(b, 0, kGatePrmRatio, "RATIO", &gUIValueFrmtChEditRatio, nullptr);
    else if (row == 1 && expander)
        AddRow<CLCDCrsDialSG>(b, 0, kGatePrmKnee, "KNEE", &gUIValueFrmtChEditKnee, nullptr);
    else if (row == 2 && !expander)
        AddRow<CLCDCrsDialSR>(b, 0, kGatePrmHold, "HOLD", &t.msec, &t.time);
    else
        b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(120, 42));
    // Kept on the heap for the run, because the PARAM 2 panes are given the bare pointer.
    scripts[k] = new CHMIScript(b.Build());
    return scripts[k];
}

// A meter pair that follows the link state.
void AddMeters(CHMIScriptBuilder& b, CHMIPoint at, int first)
{
    // Two slots per first meter number, one for a single meter and one for the pair. With 24
    // slots, first may be 11 at most (slots 22 and 23), which the output meters already use.
    static std::array<const CHMIScript*, 24> scripts = {};
    if (!scripts[first * 2]) {
        // Unlinked, one meter stands near the middle. Linked, meter first stands on the left and
        // first + 1 on the right, so both numbers must belong to the same pair.
        scripts[first * 2] = new CHMIScript(CHMIScriptBuilder().Add<CLCDPaneLvMeterVMF>(HMIPt(7, 0), first).Build());
        scripts[first * 2 + 1] = new CHMIScript(CHMIScriptBuilder()
                                                    .Add<CLCDPaneLvMeterVMF_L>(HMIPt(3, 0), first)
                                                    .Add<CLCDPaneLvMeterVMF_R>(HMIPt(13, 0), first + 1)
                                                    .Build());
    }
    b.Add<CChEditPaneLinkSwitcher>(at, HMISz(36, 135), scripts[first * 2], nullptr, scripts[first * 2 + 1], nullptr);
}

void AddKeyInButton(CHMIScriptBuilder& b, CHMIPoint at, int side)
{
    // Side 0 is the selected channel itself, 1 the left and 2 the right channel of a linked pair.
    SHMICtrlFields control = side == 0   ? HMICtrl<CUICtrlPrmSelCh>(PrmId{kGatePrmKeyIn})
                             : side == 1 ? HMICtrl<CUICtrlPrmSelChL>(PrmId{kGatePrmKeyIn})
                                         : HMICtrl<CUICtrlPrmSelChR>(PrmId{kGatePrmKeyIn});
    b.Add<CChEditCrsBtnKeyIn>(at, control, side, kGateInputMask, kGateOutputMask);
}

const CHMIScript& KeyInSourceScript(bool linked)
{
    // Both scripts are static because AddBody hands the addresses of both to the link switcher,
    // which picks between them later.
    static const CHMIScript mono = [] {
        CHMIScriptBuilder b;
        AddKeyInButton(b, HMIPt(12, 23), 0);
        return b.Build();
    }();
    static const CHMIScript pair = [] {
        CHMIScriptBuilder b;
        AddKeyInButton(b, HMIPt(12, 23), 1);
        AddKeyInButton(b, HMIPt(12, 60), 2);
        return b.Build();
    }();
    return linked ? pair : mono;
}

void DrawKeyInLabels(CHMIGraphPort& port, bool linked)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(12, 0);
    port.DrawString("KEY-IN");
    port.MoveTo(62, 0);
    port.DrawString("SOURCE");
    // A single channel has one button and needs no side letters.
    if (!linked) return;
    port.MoveTo(2, 35);
    port.DrawString("L");
    port.MoveTo(2, 71);
    port.DrawString("R");
}
void DrawKeyInMono(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawKeyInLabels(port, false); }
void DrawKeyInPair(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawKeyInLabels(port, true); }

void DrawBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    // The lines fill the one-pixel gaps that AddBody leaves between its frames. The upper frame
    // ends at row 218, and the lower ones cover columns 0 to 154, 156 to 323 and 325 onwards,
    // which leaves row 219 and columns 155 and 324.
    port.DrawHLine(0, 219, 701);
    port.DrawVLine(155, 220, 325);
    port.DrawVLine(324, 220, 325);
    // One set of ticks on each side of the gain-reduction meter, which AddBody places at x 124.
    DrawMeterScaleItem(&DrawMeterTicks10Plain, port, 121, 63);
    DrawMeterScaleItem(&DrawMeterTicks10Plain, port, 136, 63);
    DrawMeterScaleItem(&DrawScaleDbfs10, port, 140, 60);
}

void DrawMeterLabels(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    struct Label {
        const char* text;
        int x;
    };
    for (const Label& l : {Label{"KEY-IN", 18}, Label{"INPUT", 69}, Label{"GR", 124}, Label{"OUTPUT", 365}}) {
        port.MoveTo(l.x, 39);
        port.DrawString(l.text);
    }
}

void DrawFilterLabels(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(141, 11);
    port.DrawString("KEY-IN");
    port.MoveTo(191, 11);
    port.DrawString("FILTER");
}

// A draw script that runs one native routine.
template <void (*Fn)(CHMIGraphPort&, CDataStream&)>
const uint8_t* NativeDraw()
{
    // The reference is stored low byte first, after the leading 40 and before the closing 0:
    // 0x12345678 becomes 40, 0x78, 0x56, 0x34, 0x12, 0. Each Fn has its own static array, so the
    // returned pointer stays valid and distinct for each routine.
    static const std::array<uint8_t, 6> script = [] {
        const uint32_t ref = HMIScriptRefNative(Fn);
        return std::array<uint8_t, 6>{40, static_cast<uint8_t>(ref), static_cast<uint8_t>(ref >> 8),
                                      static_cast<uint8_t>(ref >> 16), static_cast<uint8_t>(ref >> 24), 0};
    }();
    return script.data();
}

CHMIScript FilterQScript()
{
    EqColumnTools& t = GetEqColumnTools();
    CHMIScriptBuilder b;
    // Frame, box and dial are all part of this script, so that the whole Q row comes and goes as
    // one.
    b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(120, 42));
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(35, 6), GatePrm(kGatePrmKeyInFltQ), "Q", &t.qFormat);
    b.Add<CLCDCrsDialSP>(HMIPt(5, 6), GatePrm(kGatePrmKeyInFltQ));
    b.Add<CtrlStepper>(&t.q);
    b.Add<CursorFrameMarginPreset>(4);
    return b.Build();
}

void AddKeyInFilter(CHMIScriptBuilder& b)
{
    EqColumnTools& t = GetEqColumnTools();
    // Static because the switching pane below gets their addresses. none is an empty script and
    // leaves the place of the Q row blank.
    static const CHMIScript q = FilterQScript();
    static const CHMIScript none;
    b.Add<CLCDCrsColorBtnSwBF>(HMIPt(5, 6), GatePrm(kGatePrmKeyInFltSw), "ON", 4);
    b.Add<CLCDPaneFrameBlueSi4>(HMIPt(7, 43), HMISz(131, 47), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CGatePaneKeyInFltGraph>(HMIPt(5, 3), HMISz(121, 41));
    });
    b.Add<CLCDPaneSelBtnBox>(HMIPt(153, 33), HMISz(79, 66), nullptr).Children([](CHMIScriptBuilder& c) {
        // The last argument is the type value that the button stands for. The values 2, 0 and 3 do
        // not follow the order on screen, so moving a button must not renumber it.
        c.Add<CLCDCrsRadioBlue>(HMIPt(5, 5), GatePrm(kGatePrmKeyInFltType), "BPF", 2);
        c.Add<CLCDCrsRadioBlue>(HMIPt(5, 25), GatePrm(kGatePrmKeyInFltType), "HPF", 0);
        c.Add<CLCDCrsRadioBlue>(HMIPt(5, 45), GatePrm(kGatePrmKeyInFltType), "LPF", 3);
    });
    b.Add<CChEditPaneSwKeyInFilterQ>(HMIPt(248, 19), HMISz(120, 41), GatePrm(kGatePrmKeyInFltType), &none, &q);
    // The Q row above starts at 19 and is 42 high, so its last line falls on this frame's first
    // line at 60 and the two share a border.
    b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(248, 60), HMISz(120, 42));
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(283, 66), GatePrm(kGatePrmKeyInFltFreq), "FREQ", &t.freqFormat);
    b.Add<CLCDCrsDialSP>(HMIPt(253, 66), GatePrm(kGatePrmKeyInFltFreq));
    b.Add<CtrlStepper>(&t.freq);
    b.Add<CursorFrameMarginPreset>(4);
}

void AddBody(CHMIScriptBuilder& b)
{
    GateTools& t = Tools();
    b.Add<CHMIPaneScript>(HMIPt(0, 0), NativeDraw<&DrawBackground>());
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 219), NativeDraw<&DrawMeterLabels>());
    AddMeters(b, HMIPt(21, 52), 9);
    AddMeters(b, HMIPt(69, 52), 5);
    b.Add<CLCDPaneLvMeterGrVMF>(HMIPt(124, 60), 7);
    b.Add<CChEditPaneGateGraphFrm>(HMIPt(189, 22), HMISz(163, 163), nullptr).Children([](CHMIScriptBuilder& c) {
        // A graph of 159 set in by 2 leaves a 2-pixel border on each side of the 163-pixel frame.
        // The level labels that the frame draws count on the 159.
        c.Add<CChEditPaneGraphGateSelCh>(HMIPt(2, 2), HMISz(159, 159));
    });
    AddMeters(b, HMIPt(369, 52), 11);
    // The last argument is the column's band, 0 here and 1 for PARAM 2. It has to match the tens
    // digit that HandlerFor switches on.
    b.Add<CGatePaneParamHeader>(HMIPt(454, 40), HMISz(120, 20), "PARAM 1", nullptr, 0)
        .Children([&](CHMIScriptBuilder& c) {
            // Rows are 42 high but only 41 apart, at 19, 60 and 101, so neighbours share one
            // border line. PARAM 2 uses the same positions to stay level with this column.
            AddRow<CLCDCrsDialSB>(c, 19, kGatePrmThreshold, "THRESH", &t.level, &t.gain);
            AddRow<CLCDCrsDialSG>(c, 60, kGatePrmAttack, "ATTACK", &t.ms01, &t.time);
            AddRow<CLCDCrsDialSR>(c, 101, kGatePrmRelease, "RELEASE", &t.msec, &t.time);
        });
    b.Add<CGatePaneParamHeader>(HMIPt(573, 40), HMISz(120, 20), "PARAM 2", nullptr, 1)
        .Children([](CHMIScriptBuilder& c) {
            for (int row = 0; row < 3; ++row)
                c.Add<CLCDPanePrmBlkGatePrm>(HMIPt(0, 19 + 41 * row), HMISz(120, 42), RowScript(row, false),
                                             RowScript(row, true));
        });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 220), HMISz(155, -1), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CLCDPaneSelBtnBox>(HMIPt(30, 14), HMISz(95, 85), "TYPE").Children([](CHMIScriptBuilder& r) {
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 24), GatePrm(kGatePrmType), "GATE", kGateTypeGate);
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 44), GatePrm(kGatePrmType), "EXPANDER", kGateTypeExpander);
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 64), GatePrm(kGatePrmType), "DUCKING", kGateTypeDucking);
        });
    });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(156, 220), HMISz(168, -1), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CChEditPaneLinkSwitcher>(HMIPt(21, 8), HMISz(114, 95), &KeyInSourceScript(false),
                                       NativeDraw<&DrawKeyInMono>(), &KeyInSourceScript(true),
                                       NativeDraw<&DrawKeyInPair>());
    });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(325, 220), HMISz(-1, -1), NativeDraw<&DrawFilterLabels>())
        .Children([](CHMIScriptBuilder& c) { AddKeyInFilter(c); });
}

void AddGateLock(CHMIScriptBuilder& b)
{
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>,
                          [](CHMIScriptWriter& w) { w.U8(kGateInputMask).U8(kGateOutputMask); });
}

// Owned here: null until CreateGateKeyHandler and again after DestroyGateKeyHandler.
CUIPUWKeyChEditWithSW* gGateKey = nullptr;

}  // namespace

const CHMIScript& GatePopupScript()
{
    // Built on the first call and shared by every opening of the popup, so nothing in it may
    // depend on the state at that moment.
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupGATE>(HMIPt(-1, -1), HMISz(-1, 381), "GATE / EXPANDER", nullptr, kChSectionGate,
                                   kLedChEditGate)
            .Children([](CHMIScriptBuilder& b) {
                AddBody(b);
                b.Add<CLCDFKeyCmdr>(0, "OVERVIEW", &OpenGateOverviewAction, 0);
                b.Add<CLCDFKeyCmdrCtrl>(1, HMICtrl<CUICtrlPrmSelCh>(PrmId{kGatePrmSw}), "GATE\rON");
                AddGateLock(b);
                b.Add<CLCDFKeyCmdr>(3, "LIBRARY", &OpenGateLibraryAction, 0);
                b.Add<CLCDFKeyCmdr>(4, "PEAK\rCLEAR", &PeakClearAction, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

// ---- the popup

CLCDWinPopupGATE::CLCDWinPopupGATE(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupChEdit(stream, parent)
{
    // The handlers take the same formatters and steppers as the rows on screen, so turning an
    // encoder and turning a dial step and read alike. Ratio and knee have no stepper in either
    // place.
    GateTools& t = Tools();
    mHandlers[kThreshold] = new CUIEncoderHndlrSelChGate(kGatePrmThreshold, "THRE", &t.level, &t.gain);
    mHandlers[kAttack] = new CUIEncoderHndlrSelChGate(kGatePrmAttack, "ATTACK", &t.ms01, &t.time);
    mHandlers[kRelease] = new CUIEncoderHndlrSelChGate(kGatePrmRelease, "RELEASE", &t.msec, &t.time);
    mHandlers[kRange] = new CUIEncoderHndlrSelChGate(kGatePrmRange, "RANGE", &t.level, &t.gain);
    mHandlers[kRatio] = new CUIEncoderHndlrSelChGate(kGatePrmRatio, "RATIO", &gUIValueFrmtChEditRatio, nullptr);
    mHandlers[kKnee] = new CUIEncoderHndlrSelChGate(kGatePrmKnee, "KNEE", &gUIValueFrmtChEditKnee, nullptr);
    mHandlers[kHold] = new CUIEncoderHndlrSelChGate(kGatePrmHold, "HOLD", &t.msec, &t.time);
    if (gSelTargetCh) {
        // The window itself listens to the gate type, and that is the value HandlerFor gets from
        // GetValue. Without a selected-channel server it stays unbound.
        const SPrmRef ref = gSelTargetCh->GetPrmRef(kGatePrmType);
        InitPrm(ref.mId, ref.mOffset);
    }
}

CLCDWinPopupGATE::~CLCDWinPopupGATE()
{
    // The window owns the seven handlers made in its constructor.
    for (CUIEncoderHndlrSelChGate*& h : mHandlers) {
        delete h;
        h = nullptr;
    }
}

CUIEqBandHandler* CLCDWinPopupGATE::GetEqBandHandler()
{
    // Null while there is no band selection object. HandlerFor checks this result before it uses
    // gUISelectedEqBand.
    return gUISelectedEqBand ? &gUISelectedEqBand->TwoBandHandler() : nullptr;
}

// Finds the handler for an encoder from the selected column and the gate type. There are three
// outcomes: a handler; null with swallowed set, for an encoder beside an empty row; and null
// without it, when the encoder is not this popup's to take.
CUIEncoderHndlrSelChGate* CLCDWinPopupGATE::HandlerFor(int encoder, bool& swallowed)
{
    swallowed = false;
    CUIEqBandHandler* mine = GetEqBandHandler();
    // A non-null mine also proves that gUISelectedEqBand exists, so the second test may use it.
    // When some other handler holds the band selection, the encoders are left to it.
    if (!mine || gUISelectedEqBand->GetHandler() != mine) return nullptr;
    const bool expander = GetValue() == kGateTypeExpander;
    // The tens digit is the column and the ones digit the encoder: encoder 2 with PARAM 2 selected
    // gives 12. This holds while encoder numbers stay below 10.
    switch (mine->GetBand() * 10 + encoder) {
    case 1: return mHandlers[kThreshold];
    case 2: return mHandlers[kAttack];
    case 3: return mHandlers[kRelease];
    // The expander has a ratio where gate and ducking have a range, so this encoder always finds a
    // parameter.
    case 11: return mHandlers[expander ? kRatio : kRange];
    case 12:
        // Row 1 of PARAM 2 is empty for gate and ducking. The turn is still taken, so that it does
        // not pass on to something the user cannot see in this column.
        swallowed = !expander;
        return expander ? mHandlers[kKnee] : nullptr;
    case 13:
        // The reverse of case 12: hold exists for gate and ducking but not for the expander.
        swallowed = expander;
        return expander ? nullptr : mHandlers[kHold];
    default: return nullptr;
    }
}

bool CLCDWinPopupGATE::OnEncoder(int encoder, int detents)
{
    bool swallowed = false;
    CUIEncoderHndlrSelChGate* handler = HandlerFor(encoder, swallowed);
    // Tested before the handler, which is null in this case as well but would report the turn as
    // not taken.
    if (swallowed) return true;
    if (!handler) return false;
    // A reference without a parameter (a gate type outside the table):
    // taken, nothing written or shown.
    if (handler->GetRef().IsValid()) handler->OnEncoder(detents);
    return true;
}

// ---- value boxes

void CGatePaneValueBox::DrawValueText(CHMIGraphPort& port, const char* text)
{
    // A parameter that the present gate type lacks has no valid reference, and its box then stays
    // without a number. Controls that are not parameter listeners skip the test and draw as usual.
    const auto* prm = dynamic_cast<const CPrmListener*>(GetControl());
    if (prm && !prm->GetRef().IsValid()) return;
    CLCDPaneValueBoxDSH::DrawValueText(port, text);
}

// ---- PARAM 2 rows

CLCDPanePrmBlkGatePrm::CLCDPanePrmBlkGatePrm(CDataStream& stream, CHMIPane* parent) : CLCDPanePrmBlk(stream, parent)
{
    // The base constructor has already read its part of the stream, so the next entry is the
    // second script, the expander's. This order must match the arguments in AddBody.
    mSecond = HMIReadRef<const CHMIScript>(stream);
    if (gSelTargetCh) {
        // Bound to the gate type and not to the row's own parameter, because the type decides
        // which script is shown.
        const SPrmRef ref = gSelTargetCh->GetPrmRef(kGatePrmType);
        InitPrm(ref.mId, ref.mOffset);
    }
}

// Maps the gate type to a block state: 1 for the first script, 2 for the expander's, 0 for no
// content when the type is unbound or unknown.
int CLCDPanePrmBlkGatePrm::GetBlockState() const
{
    if (GetRef().GetId() == kNoPrmId) return 0;
    switch (const_cast<CLCDPanePrmBlkGatePrm*>(this)->GetValue()) {
    case kGateTypeExpander: return 2;
    case kGateTypeGate:
    case kGateTypeDucking: return 1;
    default: return 0;
    }
}

const CHMIScript* CLCDPanePrmBlkGatePrm::GetChildScript() const
{
    // Goes by the stored mState and not by the present type. State 0 gives null, so the row has no
    // children.
    return mState == 1 ? mChildScript : mState == 2 ? mSecond : nullptr;
}

// ---- column headers

CGatePaneParamHeader::CGatePaneParamHeader(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneEqBandHeader(stream, parent)
{
    // Joins the header to the same two-band handler that the popup's GetEqBandHandler returns, so
    // that the column marked here is the one the encoders act on.
    if (gUISelectedEqBand) SetBand(&gUISelectedEqBand->TwoBandHandler(), mBand);
}

// ---- key-in filter graph

namespace {
CEQGraphRatioTable& KeyInFltRatioTable()
{
    // One table serves all graphs of this kind. Being static, it outlives each graph that was
    // given its address.
    static CEQGraphRatioTable table(0);
    return table;
}
}  // namespace

CGatePaneKeyInFltGraph::CGatePaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneKeyInFltGraph(stream, parent, &KeyInFltRatioTable()), CTargetChListener(gSelTargetCh)
{
    // The scale needs the pane's width before DrawGrid uses it.
    mScale.SetWidth(GetSize().x);
    Bind();
}

void CGatePaneKeyInFltGraph::Bind()
{
    auto bind = [](CPrmListener& l, int prm) {
        // With no selected-channel server each of the four listeners is cleared, so none stays on
        // an earlier channel's parameter.
        if (!gSelTargetCh) return l.ClearPrm();
        const SPrmRef ref = gSelTargetCh->GetPrmRef(prm);
        l.InitPrm(ref.mId, ref.mOffset);
    };
    bind(GetSwitchListener(), kGatePrmKeyInFltSw);
    bind(GetTypeListener(), kGatePrmKeyInFltType);
    bind(GetFreqListener(), kGatePrmKeyInFltFreq);
    bind(GetQListener(), kGatePrmKeyInFltQ);
    // Comes last, so that the curve is worked out from all four new bindings and not from a mix of
    // two channels.
    UpdateBand();
}

void CGatePaneKeyInFltGraph::DrawGrid(CHMIGraphPort& port)
{
    mScale.DrawScale(port, GetSize(), 5);
}

// ---- F-keys and the key

bool OpenGateOverviewAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    // A single window object, made on the first press and opened again on later ones.
    static CHMIUniWindow overview(&GateOverviewScript());
    // Without a command or an owner pane, the window is opened with a null parent.
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    return overview.Open(owner ? owner->GetRootWindow() : nullptr, 0);
}

bool OpenGateLibraryAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    // The library goes through its script on each press instead of a kept window object, and the
    // result is true only if a window came back.
    return OpenWindowScriptWithArg(&GateLibraryPopupScript(), owner ? owner->GetRootWindow() : nullptr) != nullptr;
}

CUIPUWKeyChEditWithSW* GetGateKeyHandler() { return gGateKey; }

void CreateGateKeyHandler()
{
    // A second call keeps the existing handler, so pointers that GetGateKeyHandler gave out stay
    // valid.
    if (!gGateKey)
        gGateKey = new CUIPUWKeyChEditWithSW(kKeyChEditGate, &GatePopupScript(), kChSectionGate, kGatePrmSw, "GATE",
                                             kGateInputMask, kGateOutputMask);
}

void DestroyGateKeyHandler()
{
    delete gGateKey;
    // Cleared after the delete, so that GetGateKeyHandler returns null, a repeated call does
    // nothing and the handler can be created anew.
    gGateKey = nullptr;
}
