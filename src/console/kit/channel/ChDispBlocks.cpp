/*
 * Builds the widget scripts of the channel display's blocks (preamp, attenuator, gate, comp,
 * output dynamics, HPF) and implements the panes that choose which of them to show. A script is
 * written once into a builder, kept in a function static and handed out by reference, so the
 * pointers written into other scripts stay valid. A block pane turns the selected channel's
 * section mask into a small state number, and that state picks the child script and the background
 * drawing; 0 means nothing to show. Constructors and ReadStream take their extra fields in the
 * order the scripts append them, so both ends must be changed together. Controls that depend on
 * the output dynamics type bind to it again when the selected channel changes.
 */
#include "console/kit/channel/ChDispBlocks.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmRW.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/kit/channel/PaEditStrip.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

namespace {

// Channel parameters of the blocks.
enum : int {
    kPrmAtt = 5,
    kPrmGateThreshold = 19,
    kPrmCompThreshold = 42,
    kPrmOutDynSw = 61,
    kPrmOutDynThreshold = 64,
};
// Ids set with CtrlId so that CursorNeighbour can name a control, even across scripts: kCrsPad is
// set in the gain area but used by the phase button, and kCrsAttOut is set in the output
// attenuator but used by the output dynamics threshold.
constexpr int kCrsAttOut = 2005, kCrsGateSw = 2006, kCrsGateThre = 2007, kCrsCompSw = 2008, kCrsCompThre = 2009,
              kCrsOutDynSw = 2010, kCrsOutDynThre = 2011, kCrsPad = 2001;

SHMICtrlFields SelCh(int prm) { return HMICtrl<CUICtrlPrmSelCh>(static_cast<PrmId>(prm)); }
// For the preamp numbers (kPaEditPrm...), which belong to the input port; SelCh takes the
// channel's own parameter numbers. The two sets are not interchangeable.
SHMICtrlFields Port(int prm) { return HMICtrl<CUICtrlPrmSelChIB>(static_cast<PrmId>(prm)); }

void DrawOL(CHMIGraphPort& port, int x)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(x, 17);
    port.DrawString("OL");
}

void DrawPreampBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(40, 8);
    port.DrawString("PREAMP");
    // Comes last because DrawOL leaves its small font selected in the port.
    DrawOL(port, 112);
}
void DrawOutAttBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawOL(port, 113); }
void DrawLampBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawOL(port, 112); }
void DrawCentreLampBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawOL(port, 49); }

// The meter scales of the dynamics blocks: "IN" over the input meter (one
// column or a pair) and "GR" over the gain-reduction meter, with tick marks.
void DrawScale(CHMIGraphPort& port, int x, int top, int bottom)
{
    // A tick every 6 pixels, with the bottom included only when the step lands on it: 23 to 59
    // gives seven ticks ending at 59, while 21 to 59 also gives seven but ends at 57.
    for (int y = top; y <= bottom; y += 6) port.DrawLine(x, y, x + 2, y);
}
void DrawDynMeterBackground(CHMIGraphPort& port, bool linked)
{
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(linked ? 8 : 12, 0);
    port.DrawString("IN");
    port.MoveTo(43, 0);
    port.DrawString("GR");
    port.SetForeColor(34);
    // The left scale moves from 8 to 0 when linked, making room for the second input column;
    // DynMeters likewise places its columns at 3 and 13 instead of one at 11.
    DrawScale(port, linked ? 0 : 8, 23, 59);
    DrawScale(port, 22, 23, 59);
    DrawScale(port, 29, 21, 59);
    port.SetForeColor(213);
    DrawScale(port, 40, 23, 59);
    DrawScale(port, 55, 23, 59);
}
void DrawDynMonoBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawDynMeterBackground(port, false); }
void DrawDynLinkedBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawDynMeterBackground(port, true); }

// The meters of a dynamics block: input `in` (with in + 1 when linked) and
// gain reduction `gr`.
CHMIScript DynMeters(int in, int gr, bool linked)
{
    // A linked pair shows two input columns, from meter points in and in + 1, but still one
    // gain-reduction meter.
    CHMIScriptBuilder b;
    if (linked) {
        b.Add<CLCDPaneLvMeterVSF_L>(HMIPt(3, 13), in);
        b.Add<CLCDPaneLvMeterVSF_R>(HMIPt(13, 13), in + 1);
    } else {
        b.Add<CLCDPaneLvMeterVSF>(HMIPt(11, 13), in);
    }
    b.Add<CLCDPaneLvMeterGrVSF>(HMIPt(43, 21), gr);
    return b.Build();
}
const CHMIScript* DynMetersOnce(int in, int gr, bool linked)
{
    // One script per (in, linked): 5, 11 and 19 are the input points used.
    static const CHMIScript* scripts[3][2] = {};
    // gr is not part of the key, so the first gr given for an input point stays. This holds
    // because each point has one partner here: 5 with 7, 11 with 13, 19 with 21. A new input point
    // needs its own slot, as anything other than 5 or 11 lands in slot 2.
    const int k = in == 5 ? 0 : (in == 11 ? 1 : 2);
    // Built on first use and kept for the run, since the scripts that embed the pointer are never
    // rebuilt either.
    if (!scripts[k][linked]) scripts[k][linked] = new CHMIScript(DynMeters(in, gr, linked));
    return scripts[k][linked];
}
void AddDynMeters(CHMIScriptBuilder& b, int in, int gr)
{
    // Both layouts go into the script, and the switcher pane chooses between them at run time, so
    // the script need not know whether the channel is linked.
    b.Add<CChEditPaneLinkSwitcher>(HMIPt(5, 40), HMISz(25, 62), DynMetersOnce(in, gr, false),
                                   HMINativeDrawScript<&DrawDynMonoBackground>(), DynMetersOnce(in, gr, true),
                                   HMINativeDrawScript<&DrawDynLinkedBackground>());
}

CLCDSubDispPrmDraw* NewSelCh2S() { return new CLCDSubDispDrawSelCh2S; }
CLCDSubDispPrmDraw* NewPreampDrawer() { return new CChDispSubDispDrawPreamp; }

// The sub-display of a dial: "<channel> <title> <suffix>" and the value.
void AddDrawer2S(CHMIScriptBuilder& b, const char* title, const CUIValueFormatter* formatter, const char* suffix)
{
    b.Add<CursorFramePrmDraw>(&NewSelCh2S, title, formatter, suffix);
}

// A threshold dial with its box, lock and sub-display.
void AddThreshold(CHMIScriptBuilder& b, int prm, const char* title, int lockIn, int lockOut, int id)
{
    ChDispTools& t = GetChDispTools();
    // The value box goes before the dial, so that the dial is the latest control when the stepper,
    // lock and id follow. Callers rely on this too when they add a cursor neighbour right after
    // the call.
    b.Add<CLCDPaneValueBoxDSV>(HMIPt(66, 82), SelCh(prm), "THRE", &t.level);
    b.Add<CLCDCrsDialSP>(HMIPt(80, 52), SelCh(prm));
    b.Add<CtrlStepper>(&t.gain);
    b.Add<CursorFrameMarginPreset>(0);
    AddDrawer2S(b, title, &t.level, "THRE");
    AddChDispLock(b, lockIn, lockOut);
    b.Add<CtrlId>(id);
}

// A section switch of a dynamics block.
void AddSwitch(CHMIScriptBuilder& b, CHMIPoint at, int prm, const char* caption, int lockIn, int lockOut, int id)
{
    b.Add<CLCDCrsColorBtnSwBF>(at, SelCh(prm), caption, 2);
    AddChDispLock(b, lockIn, lockOut);
    b.Add<CtrlId>(id);
}

// The gain area of each unit kind.
CHMIScript GainScript(int kind)
{
    // Kind 1 gets phantom, PAD button and gain; kind 3 the same without a PAD button; kind 5 only
    // a gain dial and a plain value box. Another kind yields an empty script.
    ChDispTools& t = GetChDispTools();
    CHMIScriptBuilder b;
    if (kind == 1 || kind == 3) {
        const bool one = kind == 1;
        const int gain = one ? kPaEditPrmGain1 : kPaEditPrmGain3, pad = one ? kPaEditPrmPad1 : kPaEditPrmPad3;
        // The cast gives both branches of the conditional a common pointer type.
        const CUIValueFormatter* format = one ? static_cast<const CUIValueFormatter*>(&t.gainIB) : &t.gainStIn;
        b.Add<CLCDCrsColorBtnSwBF>(
            HMIPt(11, 2),
            HMICtrl<CChEditCtrlPrmSelChPhantom>(static_cast<PrmId>(one ? kPaEditPrmPhantom1 : kPaEditPrmPhantom3)),
            "+48V", 3);
        AddChDispLock(b, 0, 255);
        b.Add<CursorNeighbour>(kCrsDirUp, CHMICursor::kNoNeighbour);
        if (one) {
            b.Add<CLCDCrsColorBtnSwBF>(HMIPt(11, 26), Port(kPaEditPrmPad1), "PAD", 3);
            AddChDispLock(b, 0, 255);
            b.Add<CtrlId>(kCrsPad);
        }
        b.Add<CChDispCrsDialGain>(HMIPt(80, 22), Port(gain));
        b.Add<CursorFrameMarginPreset>(0);
        AddChDispLock(b, 0, 255);
        b.Add<CursorNeighbour>(kCrsDirUp, CHMICursor::kNoNeighbour);
        // The pad number is appended after the drawer's usual fields, because
        // CChDispSubDispDrawPreamp::ReadStream reads it after its base has read those. Kind 3
        // passes its pad too, so the shown gain follows it although there is no button.
        b.Add<CursorFramePrmDraw>(&NewPreampDrawer, "PREAMP", format,
                                  [&](CHMIScriptWriter& w) { w.U8(static_cast<uint8_t>(pad)); });
        b.Add<CChDispPaneVBoxGainIB>(HMIPt(66, 52), Port(gain), "SENS", format, pad);
    } else if (kind == 5) {
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(66, 52), Port(kPaEditPrmSens5), "SENS", &t.gainStIn);
        b.Add<CChDispCrsDialGain>(HMIPt(80, 22), Port(kPaEditPrmSens5));
        AddChDispLock(b, 0, 255);
        b.Add<CursorNeighbour>(kCrsDirUp, CHMICursor::kNoNeighbour);
        AddDrawer2S(b, "PREAMP", &t.gainStIn, "SENS");
    }
    return b.Build();
}

const CHMIScript* GainScriptOf(int state)
{
    // All three are built on the first call. The states are those of StateOfUnit, not the unit
    // kinds: state 2 is kind 3 and state 3 is kind 5.
    static const CHMIScript kind1 = GainScript(1), kind3 = GainScript(3), kind5 = GainScript(5);
    switch (state) {
    case 1: return &kind1;
    case 2: return &kind3;
    case 3: return &kind5;
    default: return nullptr;
    }
}

}  // namespace

// ---- tools and images

ChDispTools::ChDispTools()
    : hpf(GetFreqTable(), FindFreqTableLower(20), FindFreqTableUpper(20000), true, 1000),
      fader(GetLevelTable128(), 0, 127, true)
{
}

// Shared by all scripts, which store the addresses of its formatters and steppers; it must
// therefore outlive them and must not be copied per block.
ChDispTools& GetChDispTools()
{
    static ChDispTools tools;
    return tools;
}

const CHMIBitmap* ChDispPhaseImage()
{
    static const uint16_t rows[10] = {0x1EC0, 0x3FC0, 0x7380, 0x6780, 0x6F80,
                                      0x7D80, 0x7980, 0x7380, 0xFF00, 0xDE00};
    static const ChDispRowImage<10, 10> image(rows);
    return image.get();
}

// Only the clip lamp uses the position; the two level panes are given (0, 0), and all three get
// the same point number.
void AddChDispLamp(CHMIScriptBuilder& b, CHMIPoint at, int point)
{
    b.Add<CLCDPaneClipIndi1>(at, point);
    b.Add<CLCDPaneLvMeter>(HMIPt(0, 0), point);
    b.Add<CLCDPaneLvMeter>(HMIPt(0, 0), point);
}

// Takes one lock number for input channels and one for output channels, each written as a single
// byte. Blocks that exist on one side only pass 255 for the other: the gate uses 4, 255 and the
// output dynamics 255, 5.
void AddChDispLock(CHMIScriptBuilder& b, int input, int output)
{
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockSelCh>, [=](CHMIScriptWriter& w) {
        w.U8(static_cast<uint8_t>(input)).U8(static_cast<uint8_t>(output));
    });
}

const uint8_t* ChDispPreampDraw() { return HMINativeDrawScript<&DrawPreampBackground>(); }
const uint8_t* ChDispOutAttDraw() { return HMINativeDrawScript<&DrawOutAttBackground>(); }
const uint8_t* ChDispLampDraw() { return HMINativeDrawScript<&DrawLampBackground>(); }
const uint8_t* ChDispCentreLampDraw() { return HMINativeDrawScript<&DrawCentreLampBackground>(); }

// ---- scripts

const CHMIScript& ChDispPreampScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(11, 77), SelCh(kChPrmPhase), ChDispPhaseImage(), 1);
        AddChDispLock(b, 1, 255);
        b.Add<CursorNeighbour>(kCrsDirUp, kCrsPad);
        // The gain area is a nested block, so a change of unit rebuilds it without touching the
        // phase button and lamp. Its script and drawing are null because CChDispPanePrmBlkIB
        // chooses its own script from the unit kind.
        b.Add<CChDispPanePrmBlkIB>(HMIPt(0, 27), HMISz(127, 78), nullptr, nullptr, kChSectionPreamp);
        AddChDispLamp(b, HMIPt(112, 5), 1);
        return b.Build();
    }();
    return script;
}

const CHMIScript& ChDispOutAttScript()
{
    static const CHMIScript script = [] {
        ChDispTools& t = GetChDispTools();
        CHMIScriptBuilder b;
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(34, 79), SelCh(kPrmAtt), "ATT", &t.level);
        b.Add<CLCDCrsDialSR>(HMIPt(48, 49), SelCh(kPrmAtt));
        b.Add<CtrlStepper>(&t.gain);
        b.Add<CursorFrameMarginPreset>(0);
        AddChDispLock(b, 2, 0);
        // The id lets the threshold dial of the output dynamics block move the cursor up to this
        // dial.
        b.Add<CtrlId>(kCrsAttOut);
        b.Add<CursorNeighbour>(kCrsDirUp, CHMICursor::kNoNeighbour);
        b.Add<CursorNeighbour>(kCrsDirLeft, CHMICursor::kNoNeighbour);
        AddChDispLamp(b, HMIPt(112, 5), 3);
        return b.Build();
    }();
    return script;
}

namespace {
// A dynamics block of an input channel: switch, meters, threshold, lamp.
struct InputDyn {
    int switchPrm;
    const char* caption;
    // lock is the input-side number; InputDynScript passes 255 for the output side.
    int lock, switchId;
    // First input meter point and the gain-reduction point. A linked pair also reads in + 1, so
    // the gate with in 5 uses 5 and 6, and 7 for gr.
    int in, gr;
    int thresholdPrm, thresholdId;
    int lamp;
};
CHMIScript InputDynScript(const InputDyn& d)
{
    CHMIScriptBuilder b;
    AddSwitch(b, HMIPt(11, 6), d.switchPrm, d.caption, d.lock, 255, d.switchId);
    // Must directly follow AddSwitch, so that it applies to the switch. With the matching left
    // neighbour after AddThreshold, the cursor moves back and forth between switch and threshold,
    // skipping the meters.
    b.Add<CursorNeighbour>(kCrsDirRight, d.thresholdId);
    AddDynMeters(b, d.in, d.gr);
    AddThreshold(b, d.thresholdPrm, d.caption, d.lock, 255, d.thresholdId);
    b.Add<CursorNeighbour>(kCrsDirLeft, d.switchId);
    AddChDispLamp(b, HMIPt(112, 5), d.lamp);
    return b.Build();
}
}  // namespace

// The initialiser follows the field order of InputDyn: switch parameter 16, caption, lock 4,
// switch id, meters 5 and 7, threshold parameter and id, lamp point 11.
const CHMIScript& ChDispGateScript()
{
    static const CHMIScript script =
        InputDynScript({16, "GATE", 4, kCrsGateSw, 5, 7, kPrmGateThreshold, kCrsGateThre, 11});
    return script;
}

const CHMIScript& ChDispCompScript()
{
    static const CHMIScript script =
        InputDynScript({39, "COMP", 5, kCrsCompSw, 11, 13, kPrmCompThreshold, kCrsCompThre, 15});
    return script;
}

const CHMIScript& ChDispOutDynScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        // "LIM" is read by the base class as the button text and "COMP" by CChDispCrsLmtBtn as its
        // second caption, so their order decides which is shown for type 1.
        b.Add<CChDispCrsLmtBtn>(HMIPt(11, 6), SelCh(kPrmOutDynSw), "LIM", 2, "COMP");
        AddChDispLock(b, 255, 5);
        b.Add<CtrlId>(kCrsOutDynSw);
        b.Add<CursorNeighbour>(kCrsDirRight, kCrsOutDynThre);
        // Four pairs of script and drawing, in the order of the pane's states 1 to 4: limiter
        // single, limiter linked, compressor single, compressor linked. The base class reads the
        // first two pairs, the derived constructor the rest.
        b.Add<CChDispPaneLmtMeterSwitcher>(
            HMIPt(5, 40), HMISz(25, 62), DynMetersOnce(19, 21, false), HMINativeDrawScript<&DrawDynMonoBackground>(),
            DynMetersOnce(19, 21, true), HMINativeDrawScript<&DrawDynLinkedBackground>(), DynMetersOnce(11, 13, false),
            HMINativeDrawScript<&DrawDynMonoBackground>(), DynMetersOnce(11, 13, true),
            HMINativeDrawScript<&DrawDynLinkedBackground>());
        AddThreshold(b, kPrmOutDynThreshold, "LIMITER", 255, 5, kCrsOutDynThre);
        b.Add<CursorNeighbour>(kCrsDirLeft, kCrsOutDynSw);
        b.Add<CursorNeighbour>(kCrsDirUp, kCrsAttOut);
        AddChDispLamp(b, HMIPt(112, 5), 23);
        return b.Build();
    }();
    return script;
}

const CHMIScript& ChDispInAttScript()
{
    static const CHMIScript script = [] {
        ChDispTools& t = GetChDispTools();
        CHMIScriptBuilder b;
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(3, 79), SelCh(kPrmAtt), "ATT", &t.level);
        b.Add<CChDispCrsDialATT>(HMIPt(17, 49), SelCh(kPrmAtt));
        b.Add<CtrlStepper>(&t.gain);
        b.Add<CursorFrameMarginPreset>(0);
        AddChDispLock(b, 2, 0);
        b.Add<CursorNeighbour>(kCrsDirUp, CHMICursor::kNoNeighbour);
        // The lamp sits at x 49 in this narrow block, which matches the "OL" position of
        // ChDispCentreLampDraw rather than that of ChDispLampDraw.
        AddChDispLamp(b, HMIPt(49, 5), 3);
        return b.Build();
    }();
    return script;
}

const CHMIScript& ChDispHpfScript()
{
    static const CHMIScript script = [] {
        ChDispTools& t = GetChDispTools();
        CHMIScriptBuilder b;
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(5, 6), SelCh(kChPrmHpfSw), "HPF", 2);
        AddChDispLock(b, 3, 255);
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(3, 79), SelCh(kChPrmHpfFreq), "FREQ", &t.freq);
        b.Add<CLCDCrsDialSP>(HMIPt(17, 49), SelCh(kChPrmHpfFreq));
        // The stepper keeps the frequency within the table indexes found for 20 and 20000; the
        // parameter is such an index, and t.freq turns it into text.
        b.Add<CtrlStepper>(&t.hpf);
        b.Add<CursorFrameMarginPreset>(0);
        AddDrawer2S(b, "HPF", &t.freq, "FREQ");
        AddChDispLock(b, 3, 255);
        AddChDispLamp(b, HMIPt(49, 5), 5);
        return b.Build();
    }();
    return script;
}

// ---- blocks

CChDispPanePrmBlkInOut::CChDispPanePrmBlkInOut(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlkSelChF(stream, parent)
{
    // Read after the base class has taken its own script, drawing and section mask; the writer
    // must append the output pair in this order.
    mOutputScript = HMIReadRef<const CHMIScript>(stream);
    mOutputDraw = HMIReadRef<const uint8_t>(stream);
}

// Without a server there are no sections, so a block tested against this mask gets state 0.
uint32_t CChDispPanePrmBlkInOut::SelectedSections() const
{
    const CTargetChServer* server = GetServer();
    return server ? static_cast<uint32_t>(server->GetSectionMask()) : 0;
}

int CChDispPanePrmBlkInOut::GetBlockState() const
{
    if (!(SelectedSections() & mSectionMask)) return 0;
    // GetServer cannot be null here, as a missing server gives no sections and has already
    // returned 0.
    return GetServer()->IsOutputCh() ? 2 : 1;
}

const CHMIScript* CChDispPanePrmBlkInOut::GetChildScript() const
{
    return mState == 1 ? mChildScript : (mState == 2 ? mOutputScript : nullptr);
}

const uint8_t* CChDispPanePrmBlkInOut::GetBlockDrawScript() const
{
    return mState == 1 ? mDrawScript : (mState == 2 ? mOutputDraw : nullptr);
}

int CChDispPanePrmBlkPREAMP::GetBlockState() const
{
    const uint32_t sections = SelectedSections();
    const CTargetChServer* server = GetServer();
    // An output channel is tested for the attenuator section instead of the block's own mask, so
    // the output attenuator takes the place of the preamp.
    if (server && server->IsOutputCh()) return (sections & kChSectionAtt) ? 2 : 0;
    return (sections & mSectionMask) ? 1 : 0;
}

// Maps unit kinds 1, 3 and 5 to states 1, 2 and 3, the numbers GainScriptOf expects; an unlisted
// kind gets 0 and leaves the gain area empty.
int CChDispPanePrmBlkIB::StateOfUnit(int kind)
{
    switch (kind) {
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    default: return 0;
    }
}

int CChDispPanePrmBlkIB::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    if (!server || !(static_cast<uint32_t>(server->GetSectionMask()) & mSectionMask)) return 0;
    return StateOfUnit(server->GetInputPortPrm());
}

const CHMIScript* CChDispPanePrmBlkIB::GetChildScript() const { return GainScriptOf(mState); }

void CChDispPanePrmBlkIB::EraseForRebuild()
{
    CHMIGraphPort& port = *GetGraphPort();
    CHMIGraphPortOriginSaver origin(port);
    CHMIGraphPortColorSaver colors(port);
    port.SetOrigin(GetOrigin());
    port.SetBackColor(GetBackColor());
    const CHMIPoint size = GetSize();
    // Erases an L shape, not the whole pane, because the parent's phase button lies inside its
    // rectangle. The pane starts at y 27 in the preamp block, so the left part ends at 27 + 48 =
    // 75, just above the button at 77. The right part, from x 57, goes almost to the bottom.
    port.FillRect(1, 0, 57, 48);
    port.FillRect(57, 0, size.x - 1, size.y - 2);
}

int CChDispPanePrmBlkCompLmt::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    const uint32_t sections = server ? static_cast<uint32_t>(server->GetSectionMask()) : 0;
    // Tested first, so a channel with both sections would show the input compressor.
    if (sections & kChSectionComp) return 1;
    return (sections & kChSectionOutDyn) ? 2 : 0;
}

const CHMIScript* CChDispPanePrmBlkCompLmt::GetChildScript() const
{
    // The output script is fixed here rather than read from the stream, unlike in
    // CChDispPanePrmBlkInOut.
    return mState == 1 ? mChildScript : (mState == 2 ? &ChDispOutDynScript() : nullptr);
}

// ---- dials

CChDispCrsDialGainATT::CChDispCrsDialGainATT(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsDialSR(stream, parent), mEncoderSetting(static_cast<CPrmDrawTarget*>(this))
{
    // Binds to a system parameter, not a channel one, so the binding need not follow the selected
    // channel. The dial is the draw target of the listener.
    mEncoderSetting.InitPrm(SysPrmId(kSysPrmPreampEncoder));
}

int CChDispCrsDialGainATT::EncoderSetting()
{
    // Reads as 0 while there is no local system parameter store.
    return gLocalSysPrmRW ? gLocalSysPrmRW->Get(SysPrmId(kSysPrmPreampEncoder)) : 0;
}

const CHMIBitmap* CChDispCrsDialGainATT::GetKnobImage()
{
    if (IsEncoderTarget()) return CLCDCrsDialSR::GetKnobImage();
    // The kDialN knob image marks a dial the encoder does not currently control.
    return GetLCDWidgetImage(kImgDialSKnob + kDialN);
}

// ---- gain box and sub-display

CChDispPaneVBoxGainIB::CChDispPaneVBoxGainIB(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxDSV(stream, parent), mPad(static_cast<CPrmDrawTarget*>(this))
{
    const int pad = HMIReadU8(stream);
    // The pad belongs to the input port, so its source is taken from the selected channel's input
    // port and not from the channel itself.
    mPad.InitPrm(static_cast<PrmId>(pad),
                 gSelTargetCh ? gSelTargetCh->GetSource(CTargetChServer::kSrcInputPort) : nullptr);
}

int CChDispPaneVBoxGainIB::GetDisplayValue()
{
    const int value = CLCDPaneValueBoxDSV::GetDisplayValue();
    // The pad changes only the number shown: the stored gain stays as it is, and kPaEditPadSteps
    // is taken off while the pad is on. DrawValue of the preamp sub-display applies the same rule,
    // so box and sub-display agree; change them together.
    return mPad.GetValue() != 0 ? value - kPaEditPadSteps : value;
}

void CChDispSubDispDrawPreamp::ReadStream(CDataStream& stream)
{
    CLCDSubDispDrawSelCh::ReadStream(stream);
    mPadPrm = HMIReadU8(stream);
    // Set here because the script of the preamp drawer gives no suffix.
    mSuffix = "SENS";
}

void CChDispSubDispDrawPreamp::DrawValue(CHMIGraphPort& port, int value)
{
    // Falls back to the selected channel when the drawer has no server of its own.
    CTargetChServer* server = mServer ? mServer : gSelTargetCh;
    const SPrmRef pad(static_cast<PrmId>(mPadPrm), server ? server->GetSource(CTargetChServer::kSrcInputPort) : nullptr);
    // The tests run left to right, so the pad is read only with a server, a store and a valid
    // reference. If one is missing, the pad counts as off and the value is shown unreduced.
    const bool padOn = server && gCurPrmRW && pad.IsValid() && pad.Get(gCurPrmRW) != 0;
    CLCDSubDispDrawSelCh::DrawValue(port, padOn ? value - kPaEditPadSteps : value);
}

// ---- output dynamics switch and meters

CChDispCrsLmtBtn::CChDispCrsLmtBtn(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsColorBtnSwBF(stream, parent), CTargetChListener(gSelTargetCh), mType(this)
{
    // The text set by the base class is the first caption. Both captions must be in place before
    // FollowType, which chooses between them.
    mFirst = GetText();
    mSecond = HMIReadRef<const char>(stream);
    FollowType();
}

void CChDispCrsLmtBtn::OnTargetChChanged()
{
    if (FollowType()) Draw();
}

bool CChDispCrsLmtBtn::FollowType()
{
    if (CTargetChServer* server = GetServer()) {
        // The reference holds an id and an offset for the current channel, so it has to be fetched
        // again for each new channel. The cache is refreshed afterwards, since SetCaption would
        // otherwise judge by the previous channel's type. Without a server the old binding stays.
        const SPrmRef ref = server->GetPrmRef(kChPrmOutDynType);
        mType.InitPrm(ref.mId, ref.mOffset);
        mType.RefreshCache();
    }
    return SetCaption();
}

bool CChDispCrsLmtBtn::SetCaption()
{
    const char* caption = mType.GetValue() == 1 ? mSecond : mFirst;
    // Compares pointers, not characters, which works because the text is one of the two stored
    // pointers. The result tells the callers whether a redraw is needed.
    if (caption == GetText()) return false;
    SetText(caption);
    return true;
}

// Does not bind the type again, so it suits a change of value on the same channel; a change of
// channel goes through FollowType.
void CChDispCrsLmtBtn::ShowCaption()
{
    if (SetCaption()) Draw();
}

CChDispPaneLmtMeterSwitcher::CChDispPaneLmtMeterSwitcher(CDataStream& stream, CHMIPane* parent)
    : CChEditPaneLinkSwitcher(stream, parent), mType(this)
{
    // The pairs already read by the base class are copied into slots 0 and 1, so that all four
    // states can be looked up in the same way.
    mScripts[0] = mChildScript;
    mDraws[0] = mDrawScript;
    mScripts[1] = GetLinkedScript();
    mDraws[1] = GetLinkedDraw();
    for (int i = 2; i < 4; ++i) {
        mScripts[i] = HMIReadRef<const CHMIScript>(stream);
        mDraws[i] = HMIReadRef<const uint8_t>(stream);
    }
    if (CTargetChServer* server = GetServer()) {
        const SPrmRef ref = server->GetPrmRef(kChPrmOutDynType);
        mType.InitPrm(ref.mId, ref.mOffset);
    }
}

int CChDispPaneLmtMeterSwitcher::GetBlockState() const
{
    const int linked = CChEditPaneLinkSwitcher::GetBlockState();
    if (linked == 0) return 0;
    const bool comp = const_cast<TypeListener&>(mType).GetValue() == 1;
    // The base state is 1 for single and 2 for linked; a compressor adds 2. A linked compressor
    // thus gives 2 + 2 = 4 and uses slot 3, while a single limiter gives 1 and uses slot 0. The
    // const_cast above is needed because GetValue is not const.
    return linked + (comp ? 2 : 0);
}

const CHMIScript* CChDispPaneLmtMeterSwitcher::GetChildScript() const
{
    // States start at 1 and slots at 0; state 0 or one out of range gives no meters.
    return mState >= 1 && mState <= 4 ? mScripts[mState - 1] : nullptr;
}

const uint8_t* CChDispPaneLmtMeterSwitcher::GetBlockDrawScript() const
{
    return mState >= 1 && mState <= 4 ? mDraws[mState - 1] : nullptr;
}

void CChDispPaneLmtMeterSwitcher::OnTargetChChanged()
{
    if (CTargetChServer* server = GetServer()) {
        const SPrmRef ref = server->GetPrmRef(kChPrmOutDynType);
        mType.InitPrm(ref.mId, ref.mOffset);
        mType.RefreshCache();
    }
    // Comes after the new binding, because GetBlockState depends on the type as well as on the
    // link.
    UpdateBlock();
}
