/*
 * Builds the compressor popup, runs its encoders and connects it to the panel key. The script lays
 * out the panes, which refer to the formatters and steppers in CompTools; the popup's encoder
 * handlers use the same tools, so dial and encoder step a parameter alike. An encoder turn is
 * routed through the current band to one of six handlers. The two key handlers are shared state:
 * the popup uses the limiter's one to hand over when an output channel is selected, so
 * CreateCompKeyHandlers must have run for that to work.
 */
#include "console/kit/channel/ChEditCompPopup.h"

#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/graphs/LCDPaneEQGraph.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/kit/channel/ChEditCompOverview.h"
#include "console/kit/channel/ChEditLmtPopup.h"
#include "console/kit/channel/EqPopup.h"
#include "console/kit/library/DynLibPopups.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

// Input channels need access right 5; the popup has no output channels.
const SDynPopupKind kCompKind{5, 255, "COMP"};

// Fills in the arguments common to the six rows; only the GAIN row passes its own box type and a
// converter.
template <class Dial, class Box = CLCDPaneValueBoxDSH>
void AddRow(CHMIScriptBuilder& b, int y, int prm, const char* label, CUIValueFormatter* formatter,
            const CHMIValueStepper* stepper, const CUIDialValueConverter* converter = nullptr)
{
    AddDynRow<Dial, Box>(b, kCompKind, y, prm, label, formatter, stepper, nullptr, converter);
}

void AddBody(CHMIScriptBuilder& b)
{
    // The script keeps the addresses of these tools, so they must outlive it; GetCompTools returns
    // a static object for that reason.
    CompTools& t = GetCompTools();
    b.Add<CHMIPaneScript>(HMIPt(0, 0), HMINativeDrawScript<&DrawDynBackground>());
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, 219), HMINativeDrawScript<&DrawDynMeterLabels>());
    AddDynMeters(b, HMIPt(21, 52), 17);
    AddDynMeters(b, HMIPt(69, 52), 11);
    b.Add<CLCDPaneLvMeterGrVMF>(HMIPt(124, 60), 13);
    b.Add<CChEditPaneCompGraphFrm>(HMIPt(189, 22), HMISz(163, 163), nullptr).Children([](CHMIScriptBuilder& c) {
        c.Add<CChEditPaneGraphCompSelCh>(HMIPt(2, 2), HMISz(159, 159));
    });
    AddDynMeters(b, HMIPt(369, 52), 15);
    b.Add<CChEditPaneDynParamHeader>(HMIPt(454, 40), HMISz(120, 20), "PARAM 1", nullptr, 0)
        .Children([&](CHMIScriptBuilder& c) {
            // The rows sit 41 pixels apart, and their order from top to bottom is the order of
            // encoders 1 to 3. Moving a row means changing kPrms in the popup's constructor and
            // the Handler enum as well.
            AddRow<CLCDCrsDialSB>(c, 19, kCompPrmThreshold, "THRESH", &t.level, &t.gain);
            AddRow<CLCDCrsDialSG>(c, 60, kCompPrmAttack, "ATTACK", &t.ms01, &t.time);
            AddRow<CLCDCrsDialSR>(c, 101, kCompPrmRelease, "RELEASE", &t.msec, &t.time);
        });
    b.Add<CChEditPaneDynParamHeader>(HMIPt(573, 40), HMISz(120, 20), "PARAM 2", nullptr, 1)
        .Children([&](CHMIScriptBuilder& c) {
            AddRow<CLCDCrsDialSB>(c, 19, kCompPrmRatio, "RATIO", &gUIValueFrmtChEditRatio, &t.encoder);
            AddRow<CLCDCrsDialSG>(c, 60, kCompPrmKnee, "KNEE", &gUIValueFrmtChEditKnee, &t.encoder);
            // The special box is needed here because the colour of the value also depends on auto
            // gain.
            AddRow<CLCDCrsDialSR, CChDetailPaneVBoxCompGain>(c, 101, kCompPrmGain, "GAIN", &t.level, &t.gain, &t.pan);
        });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 220), HMISz(155, -1), nullptr);
    b.Add<CLCDPaneFrameBlueB>(HMIPt(156, 220), HMISz(168, -1), nullptr).Children([](CHMIScriptBuilder& c) {
        AddDynKeyInSource(c, kCompKind, kCompPrmKeyIn);
    });
    b.Add<CLCDPaneFrameBlueB>(HMIPt(325, 220), HMISz(-1, -1), HMINativeDrawScript<&DrawDynFilterLabels>())
        .Children([](CHMIScriptBuilder& c) {
            AddDynKeyInFilter<CCompPaneKeyInFltGraph>(c, kCompKind, kCompPrmKeyInFltSw, 2);
            // The frequency marks under the filter graph.
            c.Add<CHMIPaneScript>(HMIPt(8, 92), EQGraphSmallFreqLabels());
        });
}

// Both are null before CreateCompKeyHandlers and after DestroyCompKeyHandlers, so users have to
// test them.
CUIPUWKeyChEditWithSW* gCompKey = nullptr;
CUIPUWKeyChLmtEditWithSW* gLmtKey = nullptr;

}  // namespace

CompTools& GetCompTools()
{
    // Built at the first call, so other code can ask for the tools without depending on the order
    // in which globals are constructed.
    static CompTools tools;
    return tools;
}

CompTools::CompTools() : time(GetFreqTable(), 0, 124, true) {}

const CHMIScript& CompPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupCOMP>(HMIPt(-1, -1), HMISz(-1, 381), "COMPRESSOR", nullptr, kChSectionComp, kLedChEditComp)
            .Children([](CHMIScriptBuilder& b) {
                AddBody(b);
                b.Add<CLCDFKeyCmdr>(0, "OVERVIEW", &OpenCompOverviewAction, 0);
                b.Add<CLCDFKeyCmdrCtrl>(1, HMICtrl<CUICtrlPrmSelCh>(PrmId{kCompPrmSw}), "COMP\rON");
                AddDynLock(b, kCompKind);
                b.Add<CLCDFKeyCmdrCtrl>(2, HMICtrl<CUICtrlPrmSelCh>(PrmId{kCompPrmAutoGain}), "AUTO\rGAIN");
                AddDynLock(b, kCompKind);
                // The last argument, 0, reaches OpenCompLibraryAction as user and selects the
                // compressor library.
                b.Add<CLCDFKeyCmdr>(3, "LIBRARY", &OpenCompLibraryAction, 0);
                b.Add<CLCDFKeyCmdr>(4, "PEAK\rCLEAR", &PeakClearAction, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

// ---- the popup

SCompEncoderRole GetCompEncoderRole(int prm)
{
    // A direct compressor parameter and its dynamics reference share one role, which lets both
    // popups use MakeCompEncoders. Ratio and gain have only the direct id.
    CompTools& t = GetCompTools();
    switch (prm) {
    case kCompPrmThreshold:
    case kLmtRefThreshold: return {"THRE", &t.level, &t.gain};
    case kCompPrmAttack:
    case kLmtRefAttack: return {"ATTACK", &t.ms01, &t.time};
    case kCompPrmRelease:
    case kLmtRefRelease: return {"RELEASE", &t.msec, &t.time};
    case kCompPrmRatio: return {"RATIO", &gUIValueFrmtChEditRatio, &t.encoder};
    case kCompPrmKnee:
    case kLmtRefKnee: return {"KNEE", &gUIValueFrmtChEditKnee, &t.encoder};
    case kCompPrmGain: return {"GAIN", &t.level, &t.gain};
    // An unlisted parameter gets null pointers, so a parameter given to MakeCompEncoders needs a
    // case here first.
    default: return {"", nullptr, nullptr};
    }
}

CLCDWinPopupCOMP::CLCDWinPopupCOMP(CDataStream& stream, CHMIPane* parent) : CLCDWinPopupChEdit(stream, parent)
{
    // The order must match the Handler enum: OnEncoder and GetHandler find a handler by its
    // position, three per column.
    static constexpr int kPrms[kHandlers] = {kCompPrmThreshold, kCompPrmAttack, kCompPrmRelease,
                                             kCompPrmRatio,     kCompPrmKnee,   kCompPrmGain};
    MakeCompEncoders(mHandlers, kPrms);
}

CLCDWinPopupCOMP::~CLCDWinPopupCOMP()
{
    DeleteCompEncoders(mHandlers);
}

CUIEqBandHandler* CLCDWinPopupCOMP::GetEqBandHandler()
{
    // Null while there is no selected band object; OnEncoder passes the result on to
    // DynBandOfEncoder.
    return gUISelectedEqBand ? &gUISelectedEqBand->TwoBandHandler() : nullptr;
}

void CLCDWinPopupCOMP::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    // Without a server the mask is 0, so the popup closes and nothing opens in its place.
    const uint32_t mask = server ? static_cast<uint32_t>(server->GetSectionMask()) : 0;
    if (mask & kChSectionComp) return;
    RequestClose();
    // The close is requested before the other popup opens. A channel with neither section only
    // closes this one.
    if ((mask & kChSectionOutDyn) && gLmtKey) gLmtKey->Open(nullptr, 0);
}

bool CLCDWinPopupCOMP::OnEncoder(int encoder, int detents)
{
    const int band = DynBandOfEncoder(GetEqBandHandler());
    // A negative band means the encoders are not this popup's at the moment; returning false
    // reports the turn as not handled.
    if (band < 0 || encoder < 1 || encoder > 3) return false;
    // Band 1 with encoder 2 gives 1 * 3 + 2 - 1 = 4, which is kKnee.
    mHandlers[band * 3 + encoder - 1]->OnEncoder(detents);
    return true;
}

// ---- the GAIN box

CChDetailPaneVBoxCompGain::CChDetailPaneVBoxCompGain(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxDSH(stream, parent)
{
    // The box's own listener follows auto gain, while the displayed gain comes from its control.
    // With no selected-channel server the listener stays unbound.
    if (gSelTargetCh) {
        const SPrmRef ref = gSelTargetCh->GetPrmRef(kCompPrmAutoGain);
        InitPrm(ref.mId, ref.mOffset);
    }
}

void CChDetailPaneVBoxCompGain::SetValueColors(CHMIGraphPort& port)
{
    CLCDPaneValueBoxDSH::SetValueColors(port);
    // The base class sets its colours first, so this one wins. The gain is in 0.1 dB: 60 (+6.0 dB)
    // keeps the normal colour and 61 is the first to change. GetValue() here is the auto gain
    // switch.
    if (mControl && mControl->GetValue() > 60 && GetValue() != 0) port.SetForeColor(kHighColor);
}

// ---- F-keys and the keys

bool OpenCompOverviewAction(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    // One window object serves every call, which keeps the overview single; without a command or
    // an owner pane it opens with a null parent.
    static CHMIUniWindow overview(&CompOverviewScript());
    CHMIPane* owner = command ? command->GetOwnerPane() : nullptr;
    return overview.Open(owner ? owner->GetRootWindow() : nullptr, 0);
}

bool OpenCompLibraryAction(int32_t user, CHMIFKeyCmdr* command)
{
    // Only user 1 leads to the limiter library; other values open the compressor's.
    return user == 1 ? OpenLmtLibrary(user, command) : OpenCompLibrary(user, command);
}

CUIPUWKeyChEditWithSW* GetCompKeyHandler()
{
    return gCompKey;
}
CUIPUWKeyChLmtEditWithSW* GetLmtKeyHandler()
{
    return gLmtKey;
}

void CreateCompKeyHandlers()
{
    // The compressor's handler first: it takes the key for input channels,
    // the output channels' handler gets the key for the rest.
    if (!gCompKey)
        gCompKey = new CUIPUWKeyChEditWithSW(kKeyChEditComp, &CompPopupScript(), kChSectionComp, kCompPrmSw, "COMP",
                                             kCompKind.inputMask, kCompKind.outputMask);
    // Registered for the same key, with the two masks swapped against the compressor's: 255 for
    // inputs and 5 for outputs. A handler that already exists is kept, so a repeated call makes no
    // second one.
    if (!gLmtKey)
        gLmtKey = new CUIPUWKeyChLmtEditWithSW(kKeyChEditComp, &LmtPopupScript(), kChSectionOutDyn, kLmtPrmSw, 255, 5);
}

void DestroyCompKeyHandlers()
{
    // Deleted in reverse order of creation. The pointers are cleared so that the test in
    // OnTargetChChanged holds and the handlers can be created again.
    delete gLmtKey;
    gLmtKey = nullptr;
    delete gCompKey;
    gCompKey = nullptr;
}
