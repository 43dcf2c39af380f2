/*
 * Builds the scripts of the EQUALIZER popup on first use, keeps them for the rest of the run, and
 * holds the code behind its panes and F-keys. The window script places a block switcher whose
 * state picks the four-band layout or nothing. That layout places the band holders, and a holder
 * fetches its column script by band number. Scripts keep plain pointers to other scripts, steppers
 * and formatters, so whatever they point to is static or is allocated once and kept. FLAT runs in
 * two steps, a question and then the write, and both test the EQ lock.
 */
#include "console/kit/channel/EqPopup.h"

#include <array>
#include <memory>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPanePrmString.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChEditEQGraph.h"
#include "console/kit/channel/ChEditCompPopup.h"
#include "console/kit/channel/ChEditGatePopup.h"
#include "console/kit/channel/ChEditPanes.h"
#include "console/kit/channel/EqColumnTools.h"
#include "console/kit/library/DynLibPopups.h"
#include "console/widgets/ui/UICtrlLock.h"

namespace {

using namespace eqcolumn;

// The band holders in EqFourBandScript stand 119 pixels apart, so a width of 118 leaves one pixel
// between neighbouring columns.
constexpr int kColumnWidth = 118, kColumnHeight = 171;

// ---- the four-band background

void DrawFourBandBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(54, 11);
    port.DrawString("INPUT");
    port.MoveTo(647, 11);
    port.DrawString("OUTPUT");
    port.SetForeColor(10);
    port.SetBackColor(0);
    // The dark field behind the graph ends at y 147, exactly where the band columns begin. It has
    // to be filled before the gain and frequency figures, which are drawn on top of it.
    port.FillRect(135, 9, 610, 147);
    static const char* const kGains[] = {"20", "15", "10", "5", "0", "5", "10", "15", "20"};
    // One 5 dB step is 15 pixels: +20 is written at y 10, 0 at y 70 and -20 at y 130. The figures
    // carry no sign, so the two halves mirror each other.
    for (int i = 0; i < 9; ++i) {
        port.MoveTo(608, 10 + 15 * i);
        port.DrawStringRight(kGains[i]);
    }
    struct Label {
        const char* text;
        int x;
    };
    // The positions follow a logarithmic axis, so they cannot be computed with a fixed step: 20 to
    // 200 takes 147 pixels (136 to 283), and 20 to 50 already takes 60 of them.
    static constexpr Label kFreqs[] = {{"20", 136}, {"50", 196},  {"100", 239}, {"200", 283}, {"500", 343},
                                       {"1k", 392}, {"2k", 436}, {"5k", 496},   {"10k", 539}, {"20k", 583}};
    for (const Label& l : kFreqs) {
        port.MoveTo(l.x, 136);
        port.DrawString(l.text);
    }
}

// ---- the columns

CHMIScript PopupTypeScript(int band, const CHMIValueStepper* stepper)
{
    CHMIScriptBuilder b;
    // Called for the outer bands alone: band 0 gets the LO type names, and the other caller, band
    // 3, gets the HI names.
    b.Add<CLCDCrsValueBoxLow>(HMIPt(15, 3), BandPrm(kChPrmEqBandType, band), HMISz(99, 20),
                              band == 0 ? &EqTypeNamesLOLong : &EqTypeNamesHILong);
    b.Add<CtrlStepper>(stepper);
    AddEqLock(b);
    return b.Build();
}

void AddPopupQ(CHMIScriptBuilder& b, int band, int y)
{
    // The value box and the dial are bound to the same Q parameter and share one formatter, so the
    // column and the sub-display write the value alike.
    EqColumnTools& t = GetEqColumnTools();
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(34, y), BandPrm(kChPrmEqBandQ, band), "Q", &t.qFormat);
    AddColumnDial<CLCDCrsDialSB>(b, HMIPt(4, y), band, kChPrmEqBandQ, &t.q, "Q", &t.qFormat, nullptr, 4);
}

CHMIScript PopupQScript(int band, bool withQ)
{
    CHMIScriptBuilder b;
    // Without Q an empty box bound to no parameter takes the exact place of the Q box, (34, 5), so
    // the column keeps its shape when the band type has no Q.
    if (withQ)
        AddPopupQ(b, band, 5);
    else
        b.Add<CLCDPaneValueBoxDSH>(HMIPt(34, 5), HMICtrlCharInline(nullptr, 0, 0), nullptr, &GetEqColumnTools().blank);
    return b.Build();
}

CHMIScript PopupColumnScript(int band)
{
    EqColumnTools& t = GetEqColumnTools();
    CHMIScriptBuilder b;
    // The outer bands have a type box and a Q that comes and goes with the type. The middle bands
    // have a fixed Q at y 54, which is the same height as the switched one: its pane starts at 49
    // and the Q sits 5 below.
    if (band == 0 || band == 3) {
        const bool lo = band == 0;
        // Slots 0 to 3 belong to LO and 4 to 7 to HI, in the order first type stepper, second type
        // stepper, without Q, with Q. The column script stores these pointers, so the scripts are
        // never freed.
        static std::array<const CHMIScript*, 8> parts = {};
        const int k = lo ? 0 : 4;
        // The first slot stands for the whole group of four, which is filled in one go.
        if (!parts[k]) {
            parts[k] = new CHMIScript(
                PopupTypeScript(band, lo ? static_cast<const CHMIValueStepper*>(&EqTypeStepperLO1) : &EqTypeStepperHI1));
            parts[k + 1] = new CHMIScript(
                PopupTypeScript(band, lo ? static_cast<const CHMIValueStepper*>(&EqTypeStepperLO2) : &EqTypeStepperHI2));
            parts[k + 2] = new CHMIScript(PopupQScript(band, false));
            parts[k + 3] = new CHMIScript(PopupQScript(band, true));
        }
        b.Add<CEqEditPanePrmBlkInOut>(HMIPt(0, 20), HMISz(kColumnWidth, 28), parts[k], parts[k + 1]);
        // Bound to the band's type parameter, not to Q, because the type decides which of the two
        // Q scripts is shown.
        b.Add<CEqEditPanePrmSwitcherQ>(HMIPt(0, 49), HMISz(kColumnWidth, 40), BandPrm(kChPrmEqBandType, band),
                                       parts[k + 2], parts[k + 3]);
    } else {
        AddPopupQ(b, band, 54);
    }
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(34, 95), BandPrm(kChPrmEqBandFreq, band), "FREQ", &t.freqFormat);
    AddColumnDial<CLCDCrsDialSG>(b, HMIPt(4, 95), band, kChPrmEqBandFreq, &t.freq, "FREQ", &t.freqFormat, nullptr, 4);
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(34, 136), BandPrm(kChPrmEqBandGain, band), "GAIN", &t.level);
    // The gain dial is the one dial in the column with a converter; Q and FREQ pass null, and
    // AddColumnDial then writes no converter entry.
    AddColumnDial<CLCDCrsDialSR>(b, HMIPt(4, 136), band, kChPrmEqBandGain, &t.gain, "GAIN", &t.level, &t.pan, 4);
    // This entry belongs to the control added last, the GAIN dial, so it must stay behind it.
    // Cursor down stops there instead of looking for a control below.
    b.Add<CursorNeighbour>(kCrsDirDown, CHMICursor::kNoNeighbour);
    return b.Build();
}

// ---- the rest of the layout

CHMIScript HpfScript()
{
    EqColumnTools& t = GetEqColumnTools();
    CHMIScriptBuilder b;
    b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(120, 42));
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(35, 6), HMICtrl<CUICtrlPrmSelCh>(PrmId{kChPrmHpfFreq}), "HPF", &t.freqFormat);
    b.Add<CLCDCrsDialSP>(HMIPt(5, 6), HMICtrl<CUICtrlPrmSelCh>(PrmId{kChPrmHpfFreq}));
    b.Add<CtrlStepper>(&t.freq);
    // The pair 3 and 255 is also what the HPF ON key passes to AddEqLockTo; keep the two alike so
    // that dial and key lock together.
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>, [](CHMIScriptWriter& w) { w.U8(3).U8(255); });
    b.Add<CursorFrameMarginPreset>(4);
    return b.Build();
}

// A meter pair that follows the link state: one meter for a mono channel,
// a left and a right one for a linked pair.
void AddMeterSwitcher(CHMIScriptBuilder& b, CHMIPoint at, int first)
{
    // Slots 0 and 1 are for first meter 25, slots 2 and 3 for any other value, here 27. A further
    // meter pair would need slots of its own, as it would otherwise get the scripts already stored
    // in 2 and 3.
    static std::array<const CHMIScript*, 4> scripts = {};
    const int k = first == 25 ? 0 : 2;
    if (!scripts[k]) {
        scripts[k] = new CHMIScript(CHMIScriptBuilder().Add<CLCDPaneLvMeterVMF>(HMIPt(7, 0), first).Build());
        // The linked script uses two consecutive meters: 25 and 26 for the input, 27 and 28 for
        // the output.
        scripts[k + 1] = new CHMIScript(CHMIScriptBuilder()
                                            .Add<CLCDPaneLvMeterVMF_L>(HMIPt(3, 0), first)
                                            .Add<CLCDPaneLvMeterVMF_R>(HMIPt(13, 0), first + 1)
                                            .Build());
    }
    b.Add<CChEditPaneLinkSwitcher>(at, HMISz(36, 135), scripts[k], nullptr, scripts[k + 1], nullptr);
}

void AddEqLockTo(CHMIScriptBuilder& b, int input, int output)
{
    // The two numbers are written as single bytes, so they must lie in 0 to 255.
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>,
                          [=](CHMIScriptWriter& w) { w.U8(static_cast<uint8_t>(input)).U8(static_cast<uint8_t>(output)); });
}

}  // namespace

const CHMIScript& EqPopupColumnScript(int band)
{
    static std::array<const CHMIScript*, kChEqBands> scripts = {};
    // An index out of range is pulled to the nearest band, so -1 gives the LO column and the array
    // is never left. The reference returned stays valid for the whole run.
    band = band < 0 ? 0 : (band >= kChEqBands ? kChEqBands - 1 : band);
    if (!scripts[band]) scripts[band] = new CHMIScript(PopupColumnScript(band));
    return *scripts[band];
}

const CHMIScript& EqFourBandScript()
{
    // The layout below stores the address of this script, so it has to be static as well.
    static const CHMIScript hpf = HpfScript();
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDPaneWinTitleChanger>(HMIPt(0, 0), "4-BAND EQ");
        b.Add<CLCDPanePrmBlkSelCh>(HMIPt(7, 277), HMISz(120, 42), &hpf, nullptr, kChSectionHpf);
        b.Add<CLCDPaneFrameScript>(HMIPt(133, 7), HMISz(479, 313), nullptr);
        b.Add<CChEditPaneEQGraph>(HMIPt(140, 13), HMISz(451, 121));
        b.Add<CChEditPaneEqBandHolderLO>(HMIPt(135, 147));
        b.Add<CChEditPaneEqBandHolderLM>(HMIPt(254, 147));
        b.Add<CChEditPaneEqBandHolderHM>(HMIPt(373, 147));
        b.Add<CChEditPaneEqBandHolderHI>(HMIPt(492, 147));
        AddMeterSwitcher(b, HMIPt(53, 24), 25);
        AddMeterSwitcher(b, HMIPt(649, 24), 27);
        return b.Build();
    }();
    return script;
}

const CHMIScript& EqPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupEQ>(HMIPt(-1, -1), HMISz(-1, 382), "EQUALIZER", nullptr, kChSectionEq, kLedChEditEq)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CChEditPaneEqBlkSwitcher>(HMIPt(0, 0), HMISz(-1, -1), nullptr, nullptr, kChSectionEq);
                b.Add<CChDetailFKeyCmdrFlt>(0, HMICtrl<CUICtrlPrmSelCh>(PrmId{kChPrmHpfSw}), "HPF ON");
                AddEqLockTo(b, 3, 255);
                b.Add<CLCDFKeyCmdrCtrl>(1, HMICtrl<CUICtrlPrmSelCh>(PrmId{kChPrmEqSw}), "EQ ON");
                // EqLockRefuses tests the same pair, 6 and 1, for the FLAT key.
                AddEqLockTo(b, 6, 1);
                b.Add<CLCDFKeyCmdr>(3, "LIBRARY", &OpenEqLibraryAction, 0);
                b.Add<CLCDFKeyCmdr>(4, "PEAK\rCLEAR", &PeakClearAction, 0);
                b.Add<CLCDFKeyCmdr>(5, "FLAT", &FlatEqConfirm, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}

// ---- block switcher

int CChEditPaneEqBlkSwitcher::GetBlockState() const
{
    // With no channel server, or a kind outside this list, the state is 0, and the switcher then
    // has neither controls nor background.
    const CTargetChServer* server = GetServer();
    if (!server) return 0;
    switch (server->GetKind()) {
    case kTargetChCh:
    case kTargetChAux:
    case kTargetChMain:
    case kTargetChMtx:
    case kTargetChMainC: return 1;
    default: return 0;
    }
}

const CHMIScript* CChEditPaneEqBlkSwitcher::GetChildScript() const
{
    // Reads the stored state, as GetBlockDrawScript does, so that controls and background are
    // chosen from the same value even if the target has changed since.
    return mState == 1 ? &EqFourBandScript() : nullptr;
}

const uint8_t* CChEditPaneEqBlkSwitcher::GetBlockDrawScript() const
{
    return mState == 1 ? HMINativeDrawScript<&DrawFourBandBackground>() : nullptr;
}

// ---- HPF key

CChDetailFKeyCmdrFlt::CChDetailFKeyCmdrFlt(CDataStream& stream)
    : CLCDFKeyCmdrCtrl(stream), CTargetChListener(gSelTargetCh)
{
}

bool CChDetailFKeyCmdrFlt::IsAvailable() const
{
    // The section mask belongs to the selected channel, so the answer can change with the
    // selection; OnTargetChChanged tells the key's listeners to ask again.
    const CTargetChServer* server = GetServer();
    return server && (static_cast<uint32_t>(server->GetSectionMask()) & kChSectionHpf) != 0 &&
           CLCDFKeyCmdrCtrl::IsAvailable();
}

// ---- band columns

CChEditPaneEqBandHolder::CChEditPaneEqBandHolder(CDataStream& stream, CHMIPane* parent, int band)
    : CChDispPaneEqBandHolder(stream, parent, band, EqBandName(band))
{
    // The layout script gives the holders a position but no size, so the size is set here.
    SetSize(kColumnWidth, kColumnHeight);
}

const CHMIScript* CChEditPaneEqBandHolder::GetBandScript() const { return &EqPopupColumnScript(mBand); }

void CChEditPaneEqBandHolder::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(32);
    port.FillRect(0, 0, kColumnWidth, 18);
    port.SetForeColor(35);
    port.SetFont(&gLCDTextFont14pl);
    port.MoveTo(59, 4);
    port.DrawStringCentered(mLabel);
    port.SetBackColor(GetBackColor());
    port.FillRect(0, 19, kColumnWidth, kColumnHeight);
    port.SetForeColor(0);
    // The lines fall between the control rows of the column script: the type block spans 20 to 48,
    // the Q pane 49 to 89, and FREQ and GAIN start at 95 and 136.
    for (const int y : {18, 48, 89, 130}) port.DrawLine(0, y, kColumnWidth - 1, y);
    port.DrawLine(mSepX, 0, mSepX, kColumnHeight - 1);
    DrawEqBandMarker(port, CHMIPoint(12, 3), mBand);
}

// ---- F-key actions

namespace {
bool EqLockRefuses()
{
    CUICtrlLockTargetCh lock(gSelTargetCh, 6, 1);
    return CUICtrlLock::CheckLocked(lock) != 0;
}
}  // namespace

bool FlatEqConfirm(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    if (EqLockRefuses()) return false;
    CUIMsgWinReqConfirmSelCh request;
    request.mText = "Are you sure you want to make EQ flat?";
    request.mBtnLabel = "FLAT";
    request.mOnOK = &FlatEqExecute;
    // The write is left to FlatEqExecute, which runs on OK. The key may be null, and the request
    // then opens without an owner pane.
    return request.Open(command ? command->GetOwnerPane() : nullptr);
}

int FlatEqExecute(intptr_t /*argument*/, CHMIFKeyCmdr* command)
{
    // The question closes first, so it goes away even when the write is refused. The lock is
    // tested again because it may have been set while the question was open.
    MsgBoxCloseWindow(0, command);
    if (EqLockRefuses() || !gSelTargetCh || !gCurSceneRW) return 0;
    // Writes the gains alone; type, frequency and Q of the bands keep their values.
    for (int band = 0; band < kChEqBands; ++band)
        gCurSceneRW->SetChecked(gSelTargetCh->GetPrmRef(kChPrmEqBandGain, band).GetId(), 0, kPrmWriteEdit);
    return 1;
}

bool OpenEqLibraryAction(int32_t user, CHMIFKeyCmdr* command)
{
    return OpenEqLibrary(user, command);
}

bool PeakClearAction(int32_t /*user*/, CHMIFKeyCmdr* /*command*/)
{
    return ClearPeaksAction(gLevelMeterManager, 0) != 0;
}

// ---- the key

namespace {
// Empty before CreateChEditKeyHandlers and after DestroyChEditKeyHandlers, so GetEqKeyHandler can
// return null.
std::unique_ptr<CUIPUWKeyChEdit> gEqKey;
}  // namespace

CUIPUWKeyChEdit* GetEqKeyHandler() { return gEqKey.get(); }

void CreateChEditKeyHandlers()
{
    // A second call keeps the existing handler. Making it builds the window script at once, while
    // the layout and the columns wait until they are asked for.
    if (!gEqKey) gEqKey = std::make_unique<CUIPUWKeyChEdit>(kKeyChEditEq, &EqPopupScript(), kChSectionEq);
    CreateGateKeyHandler();
    CreateCompKeyHandlers();
}

void DestroyChEditKeyHandlers()
{
    gEqKey.reset();
    DestroyGateKeyHandler();
    DestroyCompKeyHandlers();
}
