/*
 * Builds the gate popup from scripts and routes encoder turns to the gate parameters its columns
 * show. The popup listens to the gate type, because the type decides which PARAM 2 rows exist and
 * which handler an encoder reaches. RowScript and HandlerFor encode the same layout separately and
 * have to be changed together. The scripts, formatters and steppers live for the whole run, while
 * the encoder handlers belong to one popup object. The key handler that refers to the popup script
 * is created and destroyed by explicit calls.
 */
#include "console/kit/channel/ChEditGatePopup.h"

#include <array>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/kit/channel/ChEditGateOverview.h"
#include "console/kit/channel/ChEditKeyIn.h"
#include "console/kit/channel/EqColumnTools.h"
#include "console/kit/channel/EqPopup.h"
#include "console/kit/library/DynLibPopups.h"
#include "console/widgets/ui/UISelectedEqBand.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {

// Used for both the popup's parameter kind and its key handler, so the two cover the same
// channels.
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
// Built on first use and shared by the dial rows and the encoder handlers, so a parameter has the
// same format and step size either way.
GateTools& GatePopupTools()
{
    static GateTools tools;
    return tools;
}

const SDynPopupKind kGateKind{kGateInputMask, kGateOutputMask, "GATE"};

SHMICtrlFields GatePrm(int prm) { return DynPrm(kGateKind, prm); }

// A parameter row: the frame, the value box and the dial over it.
template <class Dial>
void GateAddRow(CHMIScriptBuilder& b, int y, int prm, const char* label, CUIValueFormatter* formatter,
            const CHMIValueStepper* stepper)
{
    AddDynRow<Dial, CGatePaneValueBox>(b, kGateKind, y, prm, label, formatter, stepper);
}

// Script of one PARAM 2 row (0..2) for the expander or for the other types. Row 0 is RATIO for the
// expander, otherwise RANGE; row 1 is KNEE or empty; row 2 is empty or HOLD. Each is built on
// first request and then reused.
const CHMIScript* RowScript(int row, bool expander)
{
    static std::array<const CHMIScript*, 6> scripts = {};
    // Two slots per row: row 1 for the expander is slot 3. A row above 2 would run past the six
    // slots.
    const int k = row * 2 + (expander ? 1 : 0);
    if (scripts[k]) return scripts[k];
    GateTools& t = GatePopupTools();
    CHMIScriptBuilder b;
    if (row == 0 && !expander)
        GateAddRow<CLCDCrsDialSB>(b, 0, kGatePrmRange, "RANGE", &t.level, &t.gain);
    else if (row == 0)
        GateAddRow<CLCDCrsDialSB>(b, 0, kGatePrmRatio, "RATIO", &gUIValueFrmtChEditRatio, nullptr);
    else if (row == 1 && expander)
        GateAddRow<CLCDCrsDialSG>(b, 0, kGatePrmKnee, "KNEE", &gUIValueFrmtChEditKnee, nullptr);
    else if (row == 2 && !expander)
        GateAddRow<CLCDCrsDialSR>(b, 0, kGatePrmHold, "HOLD", &t.msec, &t.time);
    else
        b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(120, 42));
    // Never freed: the popup script built from these rows stays for the whole run.
    scripts[k] = new CHMIScript(b.Build());
    return scripts[k];
}

void GateAddBody(CHMIScriptBuilder& b)
{
    GateTools& t = GatePopupTools();
    b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawDynBackground>());
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 219), HMINativeDrawScript<&DrawDynMeterLabels>());
    AddDynMeters(b, HMIPt(21, 52), 9);
    AddDynMeters(b, HMIPt(69, 52), 5);
    b.Add<CLCDPaneLvMeterGrVMF>(HMIPt(124, 60), 7);
    // The curve sits 2 pixels inside its frame on each side: 2 + 159 + 2 = 163.
    b.Add<CChEditPaneGateGraphFrm>(HMIPt(189, 22), HMISz(163, 163), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CChEditPaneGraphGateSelCh>(HMIPt(2, 2), HMISz(159, 159));
    });
    AddDynMeters(b, HMIPt(369, 52), 11);
    // Rows are 42 pixels high but placed 41 apart (19, 60, 101), so neighbouring frames share a
    // border line. PARAM 2 uses the same spacing.
    b.Add<CGatePaneParamHeader>(HMIPt(454, 40), HMISz(120, 20), "PARAM 1", nullptr, 0)
        .Children([&](CHMIScriptBuilder& c) {
            GateAddRow<CLCDCrsDialSB>(c, 19, kGatePrmThreshold, "THRESH", &t.level, &t.gain);
            GateAddRow<CLCDCrsDialSG>(c, 60, kGatePrmAttack, "ATTACK", &t.ms01, &t.time);
            GateAddRow<CLCDCrsDialSR>(c, 101, kGatePrmRelease, "RELEASE", &t.msec, &t.time);
        });
    b.Add<CGatePaneParamHeader>(HMIPt(573, 40), HMISz(120, 20), "PARAM 2", nullptr, 1)
        .Children([](CHMIScriptBuilder& c) {
            // Both variants of each row are handed over at once, so a change of type picks between
            // finished scripts.
            for (int row = 0; row < 3; ++row)
                c.Add<CLCDPanePrmBlkGatePrm>(HMIPt(0, 19 + 41 * row), HMISz(120, 42), RowScript(row, false),
                                             RowScript(row, true));
        });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 220), HMISz(155, -1), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CLCDPaneSelBtnBox>(HMIPt(30, 14), HMISz(95, 85), "TYPE").Children([](CHMIScriptBuilder& r) {
            // The three buttons are bound to the same type parameter, each with the value it
            // stands for. The order on screen differs from the numeric order, so the constants
            // matter here.
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 24), GatePrm(kGatePrmType), "GATE", kGateTypeGate);
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 44), GatePrm(kGatePrmType), "EXPANDER", kGateTypeExpander);
            r.Add<CLCDCrsRadioBlue>(HMIPt(5, 64), GatePrm(kGatePrmType), "DUCKING", kGateTypeDucking);
        });
    });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(156, 220), HMISz(168, -1), nullptr).Children([](CHMIScriptBuilder& c) {
        AddDynKeyInSource(c, kGateKind, kGatePrmKeyIn);
    });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(325, 220), HMISz(-1, -1), HMINativeDrawScript<&DrawDynFilterLabels>())
        .Children([](CHMIScriptBuilder& c) {
            AddDynKeyInFilter<CGatePaneKeyInFltGraph>(c, kGateKind, kGatePrmKeyInFltSw, 4);
        });
}


// Owned by the create and destroy functions below; null before the first and after the second.
CUIPUWKeyChEditWithSW* gGateKey = nullptr;

}  // namespace

const CHMIScript& GatePopupScript()
{
    // Built on the first call; the popup, its F-keys and its body all come from this one script.
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupGATE>(HMIPt(-1, -1), HMISz(-1, 381), "GATE / EXPANDER", nullptr, kChSectionGate,
                                   kLedChEditGate)
            .Children([](CHMIScriptBuilder& b) {
                GateAddBody(b);
                b.Add<CLCDFKeyCmdr>(0, "OVERVIEW", &OpenGateOverviewAction, 0);
                b.Add<CLCDFKeyCmdrCtrl>(1, HMICtrl<CUICtrlPrmSelCh>(PrmId{kGatePrmSw}), "GATE\rON");
                AddDynLock(b, kGateKind);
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
    // One handler per parameter, including those the current type does not use, so a type change
    // needs no rebuilding. Formatters and steppers match those of the dial rows.
    GateTools& t = GatePopupTools();
    mHandlers[kThreshold] = new CUIEncoderHndlrSelChGate(kGatePrmThreshold, "THRE", &t.level, &t.gain);
    mHandlers[kAttack] = new CUIEncoderHndlrSelChGate(kGatePrmAttack, "ATTACK", &t.ms01, &t.time);
    mHandlers[kRelease] = new CUIEncoderHndlrSelChGate(kGatePrmRelease, "RELEASE", &t.msec, &t.time);
    mHandlers[kRange] = new CUIEncoderHndlrSelChGate(kGatePrmRange, "RANGE", &t.level, &t.gain);
    mHandlers[kRatio] = new CUIEncoderHndlrSelChGate(kGatePrmRatio, "RATIO", &gUIValueFrmtChEditRatio, nullptr);
    mHandlers[kKnee] = new CUIEncoderHndlrSelChGate(kGatePrmKnee, "KNEE", &gUIValueFrmtChEditKnee, nullptr);
    mHandlers[kHold] = new CUIEncoderHndlrSelChGate(kGatePrmHold, "HOLD", &t.msec, &t.time);
    if (gSelTargetCh) {
        const SPrmRef ref = gSelTargetCh->GetPrmRef(kGatePrmType);
        // Makes the popup a listener of the selected channel's gate type, which HandlerFor reads
        // through GetValue.
        InitPrm(ref.mId, ref.mOffset);
    }
}

CLCDWinPopupGATE::~CLCDWinPopupGATE()
{
    // The popup owns its handlers; the formatters and steppers they were given are shared and
    // stay.
    for (CUIEncoderHndlrSelChGate*& h : mHandlers) {
        delete h;
        h = nullptr;
    }
}

CUIEqBandHandler* CLCDWinPopupGATE::GetEqBandHandler()
{
    // The two-band handler stands for the two columns: band 0 is PARAM 1, band 1 is PARAM 2.
    return gUISelectedEqBand ? &gUISelectedEqBand->TwoBandHandler() : nullptr;
}

// Finds the handler for an encoder in the selected column. A null result has two meanings, told
// apart by swallowed: true for an empty row, whose turn is to be used up without effect, and false
// when the turn is not the popup's.
CUIEncoderHndlrSelChGate* CLCDWinPopupGATE::HandlerFor(int encoder, bool& swallowed)
{
    swallowed = false;
    CUIEqBandHandler* mine = GetEqBandHandler();
    // Another handler may hold the selection, and then the encoders are not this popup's. The null
    // test comes first because it also covers a missing gUISelectedEqBand.
    if (!mine || gUISelectedEqBand->GetHandler() != mine) return nullptr;
    const bool expander = GetValue() == kGateTypeExpander;
    // Band and encoder form one number: band 1 with encoder 2 is 12, the KNEE row.
    switch (mine->GetBand() * 10 + encoder) {
    case 1: return mHandlers[kThreshold];
    case 2: return mHandlers[kAttack];
    case 3: return mHandlers[kRelease];
    case 11: return mHandlers[expander ? kRatio : kRange];
    case 12:
        swallowed = !expander;
        return expander ? mHandlers[kKnee] : nullptr;
    case 13:
        swallowed = expander;
        return expander ? nullptr : mHandlers[kHold];
    default: return nullptr;
    }
}

bool CLCDWinPopupGATE::OnEncoder(int encoder, int detents)
{
    bool swallowed = false;
    CUIEncoderHndlrSelChGate* handler = HandlerFor(encoder, swallowed);
    // Tested before the null check, since an empty row also comes back without a handler but must
    // count as taken.
    if (swallowed) return true;
    if (!handler) return false;
    // A reference without a parameter (a gate type outside the table):
    // taken, nothing written or shown.
    if (handler->GetRef().IsValid()) handler->OnEncoder(detents);
    return true;
}

// ---- PARAM 2 rows

CLCDPanePrmBlkGatePrm::CLCDPanePrmBlkGatePrm(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlkDynType(stream, parent, kGatePrmType)
{
}

int CLCDPanePrmBlkGatePrm::StateOfType(int type) const
{
    // Gate and ducking share a state because their PARAM 2 rows are the same, RANGE and HOLD. A
    // type outside the table gets state 0.
    switch (type) {
    case kGateTypeExpander: return 2;
    case kGateTypeGate:
    case kGateTypeDucking: return 1;
    default: return 0;
    }
}

// ---- key-in filter graph

CGatePaneKeyInFltGraph::CGatePaneKeyInFltGraph(CDataStream& stream, CHMIPane* parent)
    : CDynPaneKeyInFltGraph(stream, parent, kGatePrmKeyInFltSw)
{
}

// ---- F-keys and the key

bool OpenGateOverviewAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    // A single window object, made on the first press and reused by later ones.
    static CHMIUniWindow overview(&GateOverviewScript());
    // The key's pane gives the root window to open in; without a command or a pane, Open gets
    // null.
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    return overview.Open(owner ? owner->GetRootWindow() : nullptr, 0);
}

bool OpenGateLibraryAction(int32_t user, CHMIFKeyCmdr* command)
{
    return OpenGateLibrary(user, command);
}

CUIPUWKeyChEditWithSW* GetGateKeyHandler() { return gGateKey; }

void CreateGateKeyHandler()
{
    // A second call keeps the existing handler, so pointers already handed out stay valid.
    if (!gGateKey)
        gGateKey = new CUIPUWKeyChEditWithSW(kKeyChEditGate, &GatePopupScript(), kChSectionGate, kGatePrmSw, "GATE",
                                             kGateInputMask, kGateOutputMask);
}

void DestroyGateKeyHandler()
{
    delete gGateKey;
    // Cleared so that the getter returns null and a later create call makes a new handler.
    gGateKey = nullptr;
}
