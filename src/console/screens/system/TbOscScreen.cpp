/*
 * Describes the talkback and oscillator screen as static scripts of panes, controls and native
 * drawing functions, each built on first use and then shared. Controls bind straight to scene
 * parameters, so a turn or press needs no code here. Two parts listen for changes instead: the
 * sine frequency block watches the oscillator type, and the PPM keys watch the system's meter
 * kind. The key handler made by CreateTbOscScreen is given the finished script, and
 * DestroyTbOscScreen drops that handler again.
 */
#include "console/screens/system/TbOscScreen.h"

#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/kit/groups/GrpAsgn.h"
#include "console/screens/system/TbMic.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIValueStepper.h"
#include "console/widgets/values/LCDPaneValueBox.h"

namespace {

// Talkback (block Tb) and oscillator (block Osc) parameters of the screen.
constexpr int kTbPrmLevel = 6, kTbPrmToMain = 7, kTbPrmToAux = 8, kTbPrmToMtx = 9;
constexpr int kOscPrmOn = 0, kOscPrmType = 1, kOscPrmLevel = 2, kOscPrmFreq = 3;
// Meter slots: the talkback/oscillator signal, the first AUX and matrix, MAIN
// L, the monitor's left side.
constexpr int kTbOscMeterSignal = 159, kTbOscMeterAux = 40, kTbOscMeterMtx = 307, kTbOscMeterMainL = 35,
              kTbOscMeterMonL = 38;
// The tag above a destination meter, relative to the meter.
constexpr int kTagLeft = -4, kTagTop = -16, kTagWidth = 19, kTagHeight = 14;
// Label colours of the screen.
constexpr int kTbOscLabelColor = 34, kTbOscLabelBack = 67;

// Held from CreateTbOscScreen to DestroyTbOscScreen; null means that the screen has no key.
std::unique_ptr<CUIScrKeyHandler> gTbOscKey;
// The static script holds this object's address, so the memo is cleared by assignment and must
// stay where it is.
CHMICrsMemo gTbOscMemo;
// The destination switches: function switch 3 of the shared user locks.
constinit CUICtrlLockShared gTbOscDestLock(SUICtrlGlobals::kLockFunction3);

// `sub` numbers the destination within its kind: 0-7 for the AUX switches, 0 for L and 1 for R
// with kTbPrmToMain. The talkback level leaves it at 0.
PrmId Tb(int prm, int sub = 0) { return ScenePrmId::Make(kPrmBlockTb, 0, sub, prm); }
PrmId Osc(int prm) { return ScenePrmId::Make(kPrmBlockOsc, 0, 0, prm); }
SHMICtrlFields TbOscCtrl(PrmId id) { return HMICtrl<CUICtrlPrm>(id); }

// The level and frequency steppers: the 128 fader positions, the coarse
// table up to 0 dB, the frequency table.
struct STbOscTools {
    // Steps the oscillator level only, and its range ends at the 0 dB entry. The talkback level
    // uses the shared fader stepper from GetChDispTools.
    CUIValueStepperLevelTbl coarse{GetLevelTable43(), 0, kLevelTable43ZeroDb, true};
};
STbOscTools& TbOscTools()
{
    // Static because the screen script is given a pointer to `coarse` and lives until the program
    // ends.
    static STbOscTools tools;
    return tools;
}

void TbOscLabelStyle(CHMIGraphPort& port)
{
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(kTbOscLabelColor);
    port.SetBackColor(kTbOscLabelBack);
}

// Coordinates are the pane's own. The pane stands at (9, 9), so marks at y 50 come out at screen y
// 59, level with those the background functions draw.
void DrawTopPane(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawMeterScaleItem(&DrawMeterMarksS, port, 73, 50);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 87, 50 | 0x8000);
    TbOscLabelStyle(port);
    port.MoveTo(20, 10);
    port.DrawString("TALKBACK / OSC");
}

// Drawn in the pane at (9, 115): OSCILLATOR at y 165 comes out at screen y 280, just below the
// rule that the screen background draws at y 270.
void DrawTalkbackPane(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    TbOscLabelStyle(port);
    port.MoveTo(128, 9);
    port.DrawStringCentered("TALKBACK MIC");
    port.MoveTo(25, 165);
    port.DrawString("OSCILLATOR");
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackTransparent();
    port.MoveTo(64, 97);
    port.DrawStringCentered("MIC SELECT");
}

// The shared background has to come first, as its fill would cover the rules and the MONITOR
// group. The two rules divide talkback, oscillator and destinations; the upright one at x 265 is
// the left edge of the destinations pane.
void TbOscDrawScreenBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawTbOscBackground(port);
    port.SetForeColor(0);
    port.DrawLine(9, 270, 265, 270);
    port.DrawLine(265, 115, 265, 371);
    // The monitor group beside the destinations.
    TbOscLabelStyle(port);
    port.SetBackTransparent();
    port.MoveTo(634, 19);
    port.DrawString("MONITOR");
    DrawMeterScaleItem(&DrawMeterMarksS, port, 648, 59);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 672, 59 | 0x8000);
}

}  // namespace

void DrawTbOscBackground(CHMIGraphPort& port)
{
    // The frame is skipped when its drawer is not there, but the fill is still made. The fill
    // starts two pixels inside the frame on every side, so the frame's edge stays visible.
    if (gLCDFrameDrawBlueSB) gLCDFrameDrawBlueSB->Draw(port, CHMIRect(7, 7, 713, 374));
    port.SetBackColor(kTbOscLabelBack);
    port.FillRect(9, 9, 711, 372);
    port.SetForeColor(0);
    port.DrawLine(9, 114, 710, 114);
    // These are screen positions and must move together with AddTbOscMeterRow. Its groups start at
    // x 206, 414 and 534 in a pane at x 9, which gives 215, 423 and 543: 8 to the right of each
    // `left` here.
    static constexpr struct {
        int left, right;
        const char* label;
    } kGroups[] = {{207, 407, "AUX"}, {415, 511, "MATRIX"}, {535, 583, "MAIN"}};
    for (const auto& g : kGroups) {
        // Set again for each group, because the rule under the previous label changed the fore
        // colour to 0.
        TbOscLabelStyle(port);
        port.SetBackTransparent();
        port.MoveTo((g.left + g.right) / 2, 19);
        port.DrawStringCentered(g.label);
        port.SetForeColor(0);
        port.DrawLine(g.left, 34, g.right, 34);
        // The dB marks left of the group.
        DrawMeterScaleItem(&DrawMeterMarksS, port, g.left - 6, 59);
    }
}

// Slots and channel indexes run on together from the first of each kind, 24 pixels apart: AUX 8 (i
// = 7) stands at x 206 + 168 = 374 and shows slot 47, and MAIN R shows slot 36.
void AddTbOscMeterRow(CHMIScriptBuilder& b)
{
    constexpr int y = 40;
    for (int i = 0; i < kAuxBusCount; ++i)
        b.Add<CLCDPaneTbOscLvMeter>(HMIPt(206 + 24 * i, y), kTbOscMeterAux + i, kTargetChAux, i);
    for (int i = 0; i < kMtxBusCount; ++i)
        b.Add<CLCDPaneTbOscLvMeter>(HMIPt(414 + 24 * i, y), kTbOscMeterMtx + i, kTargetChMtx, i);
    for (int i = 0; i < 2; ++i)
        b.Add<CLCDPaneTbOscLvMeter>(HMIPt(534 + 24 * i, y), kTbOscMeterMainL + i, kTargetChMain, i);
}

// ---- destination meters

CLCDPaneTbOscLvMeter::CLCDPaneTbOscLvMeter(CDataStream& stream, CHMIPane* parent) : CLCDPaneLvMeterVSF(stream, parent)
{
    // The base constructor has already read the position and the slot, so the next two bytes are
    // the kind and the index, in the order WriteScript puts them. The kind goes back through
    // int8_t so that a negative one survives the trip: -1 is written as 255 and read as -1.
    const int kind = static_cast<int8_t>(HMIReadU8(stream));
    const int index = HMIReadU8(stream);
    mTarget = CTargetCh(kind, index);
}

// The tag has negative coordinates, as it lies above the meter's own origin: x -4 to 15 and y -16
// to -2, with the number centred on x 5. The saver keeps the tag's colours and font from reaching
// whatever is drawn next.
void CLCDPaneTbOscLvMeter::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneLvMeterVSF::DrawSelf(port);
    CHMIGraphPortStateSaver saved(port);
    const CHMIRect tag(kTagLeft, kTagTop, kTagLeft + kTagWidth, kTagTop + kTagHeight);
    port.SetForeColor(kTbOscLabelColor);
    port.SetBackColor(mTarget.GetColorGlyph());
    port.FillRect(tag);
    char number[12];
    mTarget.GetNumberText(number);
    port.SetFont(&gLCDTextFont14pl);
    port.SetBackTransparent();
    port.MoveTo((tag.left + tag.right) / 2, tag.top + 1);
    port.DrawStringCentered(number);
}

// ---- sine frequency

CLCDPanePrmBlkOscFreq::CLCDPanePrmBlkOscFreq(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), CPrmListener(static_cast<CPrmDrawTarget*>(this))
{
    // Listens to the oscillator type: a change runs OnChange, where UpdateBlock works from
    // GetBlockState.
    InitPrm(Osc(kOscPrmType));
}

// Without a current scene the state is 0, the same as for both noises, so no frequency control is
// built.
int CLCDPanePrmBlkOscFreq::GetBlockState() const
{
    return gCurSceneRW && gCurSceneRW->Get(Osc(kOscPrmType)) == kOscTypeSine ? 1 : 0;
}

// ---- PPM test keys

CLCDFKeyOscBBCPPMCmdr::CLCDFKeyOscBBCPPMCmdr(CDataStream& stream) : CLCDFKeyCmdr(stream)
{
    // The meter kind is a system parameter, not part of the scene, hence the system listener. A
    // change of it makes the key's face refresh through OnChange.
    InitPrm(SysPrmId(kSysPrmMeterKind));
}

// GetLabel is const while the listener's GetValue is reached through a non-const pointer, hence
// the cast. The mode is asked for on each call and not kept here.
int CLCDFKeyOscBBCPPMCmdr::MeterMode() const
{
    return const_cast<CLCDFKeyOscBBCPPMCmdr*>(this)->CPrmListenerSys::GetValue();
}

// `level` is in 0.1 dB. False means only that there is no current scene; what SetChecked makes of
// the value is not reported.
bool CLCDFKeyOscBBCPPMCmdr::SetOscLevel(int level)
{
    if (!gCurSceneRW) return false;
    gCurSceneRW->SetChecked(Osc(kOscPrmLevel), level, kPrmWriteEdit);
    return true;
}

const char* CLCDFKeyOscBBCPPMCmdr::GetLabel() const
{
    return MeterMode() == kTbOscMeterBbc ? CLCDFKeyCmdr::GetLabel() : "";
}

// The range test guards the eight-entry table. The table is in whole dB and the parameter in
// tenths: mark 6 is -10 dBFS and writes -100, mark 4 is -18 dBFS and writes -180.
bool CLCDFKeyOscBBCPPMCmdr::Execute()
{
    const int mark = GetUserValue();
    if (MeterMode() != kTbOscMeterBbc || mark < 0 || mark > 7) return false;
    return SetOscLevel(kOscPpmMarkDbfs[mark] * 10);
}

const char* CLCDFKeyOscBBCPPMCmdr1::GetLabel() const
{
    return MeterMode() == kTbOscMeterNordic ? "TEST\r(-18dBFS)" : CLCDFKeyOscBBCPPMCmdr::GetLabel();
}

// NORDIC has to be tested first, since the base class refuses every mode but BBC. The entry's user
// value plays no part in this branch.
bool CLCDFKeyOscBBCPPMCmdr1::Execute()
{
    if (MeterMode() == kTbOscMeterNordic) return SetOscLevel(kOscNordicTestLevel);
    return CLCDFKeyOscBBCPPMCmdr::Execute();
}

// ---- the screen

namespace {

// Adds a framed level control with its top left corner at `frame`. Box and dial are bound to the
// same parameter, so the box shows what the dial sets. The stepper is passed by pointer into a
// static script and must live as long.
void AddLevel(CHMIScriptBuilder& b, CHMIPoint frame, PrmId id, const CHMIValueStepper* stepper)
{
    ChDispTools& t = GetChDispTools();
    b.Add<CLCDPaneFrameVBoxDSH>(frame, HMISz(120, 42));
    b.Add<CLCDPaneValueBoxDSH>(HMIPt(frame.x + 35, frame.y + 6), TbOscCtrl(id), "LEVEL", &t.level);
    b.Add<CLCDCrsDialSP>(HMIPt(frame.x + 5, frame.y + 6), TbOscCtrl(id));
    b.Add<CtrlStepper>(stepper);
    b.Add<CursorFrameMarginPreset>(4);
}

// Laid out like AddLevel, but from (0, 0) because it fills a block of its own. The value is shown
// by the frequency formatter and stepped by the shared `hpf` stepper.
const CHMIScript& OscFreqScript()
{
    static const CHMIScript script = [] {
        ChDispTools& t = GetChDispTools();
        CHMIScriptBuilder b;
        b.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 0), HMISz(120, 42));
        b.Add<CLCDPaneValueBoxDSH>(HMIPt(35, 6), TbOscCtrl(Osc(kOscPrmFreq)), "SINE FREQ", &t.freq);
        b.Add<CLCDCrsDialSP>(HMIPt(5, 6), TbOscCtrl(Osc(kOscPrmFreq)));
        b.Add<CtrlStepper>(&t.hpf);
        b.Add<CursorFrameMarginPreset>(4);
        return b.Build();
    }();
    return script;
}

void AddTalkbackAndOscillator(CHMIScriptBuilder& s)
{
    ChDispTools& t = GetChDispTools();
    s.Add<CTbCrsBtnMicSel>(HMIPt(13, 107), TbOscCtrl(kTalkbackPortId));
    // Both scripts are null because the block picks its child script itself, by board kind, in
    // GetChildScript.
    s.Add<CTbPanePreampSwitch>(HMIPt(52, 26), HMISz(142, 65), nullptr, nullptr);
    AddLevel(s, HMIPt(127, 103), Tb(kTbPrmLevel), &t.fader);
    // The three radios share one parameter and differ only in the value they stand for, so
    // choosing one releases the others. Their order on the screen is not that of the values.
    s.Add<CLCDPaneSelBtnBox>(HMIPt(8, 182), HMISz(114, 66), nullptr).Children([](CHMIScriptBuilder& r) {
        r.Add<CLCDCrsRadioBlue>(HMIPt(5, 5), TbOscCtrl(Osc(kOscPrmType)), "PINK NOISE", kOscTypePinkNoise);
        r.Add<CLCDCrsRadioBlue>(HMIPt(5, 25), TbOscCtrl(Osc(kOscPrmType)), "WHITE NOISE", kOscTypeWhiteNoise);
        r.Add<CLCDCrsRadioBlue>(HMIPt(5, 45), TbOscCtrl(Osc(kOscPrmType)), "SINE WAVE", kOscTypeSine);
    });
    // The block ends at y 206, where the level frame begins. The level has a fixed place, so it
    // does not move up when the block is empty.
    s.Add<CLCDPanePrmBlkOscFreq>(HMIPt(127, 165), HMISz(120, 41), &OscFreqScript(), nullptr);
    AddLevel(s, HMIPt(127, 206), Osc(kOscPrmLevel), &TbOscTools().coarse);
}

void TbOscAddDestinations(CHMIScriptBuilder& d)
{
    d.Add<CLCDPaneSelBtnBox>(HMIPt(5, 16), HMISz(436, 204), "Select DESTINATION for TALKBACK / OSC")
        .Add<SelBtnBoxLabelPos>(54, 5)
        .Children([](CHMIScriptBuilder& box) {
            // Adds a button and its lock as a pair; the lock entry has to follow each button, or
            // that destination would escape the shared user lock.
            const auto add = [&](CHMIPoint at, PrmId id, int kind, int index) {
                box.Add<CLCDCrsSelBtnChNameBox>(at, TbOscCtrl(id), nullptr, kind, index);
                box.Add<CtrlLock>(&gTbOscDestLock);
            };
            for (int i = 0; i < kAuxBusCount; ++i) add(HMIPt(55, 42 + 20 * i), Tb(kTbPrmToAux, i), kTargetChAux, i);
            for (int i = 0; i < kMtxBusCount; ++i) add(HMIPt(255, 42 + 20 * i), Tb(kTbPrmToMtx, i), kTargetChMtx, i);
            add(HMIPt(255, 142), Tb(kTbPrmToMain, 0), kTargetChMain, 0);
            add(HMIPt(255, 162), Tb(kTbPrmToMain, 1), kTargetChMain, 1);
            box.Add<CLCDCrsSelBtnALL>(HMIPt(342, 3));
            box.Add<CLCDCrsSelBtnCLR>(HMIPt(392, 3));
        });
}

}  // namespace

const CHMIScript& TbOscScreenScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreen>(kTbOscTitle, HMINativeDrawScript<&TbOscDrawScreenBackground>());
        b.Add<ScreenKey>(kKeyTbOsc).Add<WindowLED>(kTbOscLed).Add<CrsMemo>(&gTbOscMemo);
        b.Children([](CHMIScriptBuilder& s) {
            s.Add<CHMIPaneScript>(HMIPt(9, 9), HMINativeDrawScript<&DrawTopPane>()).Children([](CHMIScriptBuilder& m) {
                m.Add<CLCDPaneLvMeterVSF>(HMIPt(76, 40), kTbOscMeterSignal);
                AddTbOscMeterRow(m);
                m.Add<CLCDPaneLvMeterVSF_L>(HMIPt(642, 40), kTbOscMeterMonL);
                m.Add<CLCDPaneLvMeterVSF_R>(HMIPt(652, 40), kTbOscMeterMonL + 1);
            });
            s.Add<CHMIPaneScript>(HMIPt(9, 115), HMINativeDrawScript<&DrawTalkbackPane>())
                .Children(&AddTalkbackAndOscillator);
            s.Add<CHMIPane>(HMIPt(265, 115)).Children(&TbOscAddDestinations);
            s.Add<CLCDFKeyCmdrCtrl>(0, TbOscCtrl(Osc(kOscPrmOn)), "OSC ON");
            // The last number, not the caption, decides the level, so the two must be changed
            // together. Only this first key turns into the NORDIC test key; the one for PPM 6 goes
            // blank in that mode.
            s.Add<CLCDFKeyOscBBCPPMCmdr1>(3, "PPM 4", nullptr, 4);
            s.Add<CLCDFKeyOscBBCPPMCmdr>(4, "PPM 6", nullptr, 6);
        });
        return b.Build();
    }();
    return script;
}

// A repeated call keeps the existing handler but still forgets the remembered cursor.
void CreateTbOscScreen()
{
    if (!gTbOscKey) gTbOscKey = std::make_unique<CUIScrKeyHandler>(kKeyTbOsc, &TbOscScreenScript());
    gTbOscMemo = CHMICrsMemo();
}

// The offset outlives the screen's objects, so it is made invalid here; otherwise it would still
// point at the last port's input board.
void DestroyTbOscScreen()
{
    gTbOscKey.reset();
    sTbMicBoardOffset.Invalidate();
}
