/*
 * Builds the MONITOR screen as one static script and supplies the delay control, delay panes and
 * linked-pair button that the script uses. MonitorScreenScript assembles the tree on its first
 * call and hands each frame to its own Add function. The controls don't call one another: a
 * button, dial and value box meet in the parameter they are bound to, mostly one of the monitor
 * block made by Mon. The script holds addresses of steppers, pair scripts and the cursor memo, so
 * these are statics or globals that outlive it. CreateMonitorScreen connects the script to the
 * MONITOR key.
 */
#include "console/screens/system/MonitorScreen.h"

#include <cstdio>
#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/ScreenOpeners.h"
#include "console/kit/panes/ToggleBlock.h"
#include "console/screens/system/TbOscScreen.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UIWindowStatus.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {

// The monitor meters (left, right).
// The DIMMER and DELAY switches' colour; the frame titles' colours.
constexpr int kMonSwitchColor = 2, kMonTitleColor = 34, kMonTitleBack = 67;

std::unique_ptr<CUIScrKeyHandler> gMonitorKey;
// The script is given this object's address once, so the memo is reset by assigning to it and must
// stay at this place.
CHMICrsMemo gMonitorMemo;

// The second argument is the channel within the block, as the pair links in AddSourceFrame show;
// monitor parameters use 0.
PrmId Mon(int prm) { return ScenePrmId::Make(kPrmBlockMon, 0, 0, prm); }
SHMICtrlFields MonitorCtrl(PrmId id) { return HMICtrl<CUICtrlPrm>(id); }
// Shared by the delay box, dial and time line, so all three change parameter together. The time id
// given here is only a base: BindParam ignores it and chooses by the delay unit.
SHMICtrlFields Delay() { return HMICtrl<CUICtrlPrmMonDlyTime>(Mon(kMonPrmDelayTime)); }

struct SMonitorTools {
    // The dimmer dial has its own stepper; the LEVEL and SOLO dials share the fader stepper of
    // ChDispTools.
    CUIValueStepperLevelTbl dimmer{GetLevelTable128(), 0, kLevelTable128ZeroDb, true};
};
SMonitorTools& MonitorTools()
{
    // Made on the first call, so the level table is not fetched during static initialisation, and
    // its address stays valid for the script that keeps it.
    static SMonitorTools tools;
    return tools;
}

void FrameTitle(CHMIGraphPort& port, int x, int y, const char* title)
{
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(kMonTitleColor);
    port.SetBackColor(kMonTitleBack);
    port.MoveTo(x, y);
    port.DrawString(title);
}
// These drawers are template arguments of HMINativeDrawScript, so they keep the port and stream
// signature although they read nothing from the stream.
void DrawMonitorTitle(CHMIGraphPort& port, CDataStream& /*stream*/) { FrameTitle(port, 57, 10, "MONITOR"); }
void DrawSoloTitle(CHMIGraphPort& port, CDataStream& /*stream*/) { FrameTitle(port, 67, 8, "SOLO"); }
void DrawMeterScale(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawMeterScaleItem(&DrawMeterMarksS, port, -3, 10);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 21, 10 | 0x8000);
}

void MonitorDrawScreenBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawTbOscBackground(port);
    port.SetForeColor(0);
    // Drawn after the shared background, which would otherwise cover it. The line fills the
    // one-pixel gap between the columns: the left frames end at 9 + 168 = 177 and the source frame
    // starts at 9 + 169 = 178. Its last row, 371, is that of the frames (9 + 363 - 1).
    port.DrawLine(177, 9, 177, 371);
}

// The two scripts of a source pair: two buttons, or one for the linked pair.
struct SMonPairScripts {
    CHMIScript single, linked;
};
// Both scripts write the same source parameter. For AUX 3/4, first is 2 and value is 9: the single
// buttons stand for sources 9 and 10, while the linked button carries only 9. This relies on the
// two channels of a pair having consecutive source numbers.
SMonPairScripts MonitorMakePair(int kind, int first, int value)
{
    const SHMICtrlFields source = MonitorCtrl(Mon(kMonPrmSource));
    SMonPairScripts s;
    s.single = CHMIScriptBuilder()
                   .Add<CLCDCrsRadioChNameBox>(HMIPt(0, 0), source, nullptr, value, kind, first)
                   .Add<CLCDCrsRadioChNameBox>(HMIPt(0, 20), source, nullptr, value + 1, kind, first + 1)
                   .Build();
    s.linked = CHMIScriptBuilder()
                   .Add<CMonCrsRadioOutLinkChNameBox>(HMIPt(0, 0), source, nullptr, value, kind, first)
                   .Build();
    return s;
}
// AUX 1/2 .. AUX 7/8, MATRIX 1/2, MATRIX 3/4.
constexpr int kMonPairCount = 6;
// Returns a reference into a static table because the toggle panes keep the addresses of the
// scripts. The index is not checked, so n must be 0 to 5.
const SMonPairScripts& MonitorPair(int n)
{
    static const SMonPairScripts pairs[kMonPairCount] = {
        MonitorMakePair(kTargetChAux, 0, kMonSourceAux1),     MonitorMakePair(kTargetChAux, 2, kMonSourceAux1 + 2),
        MonitorMakePair(kTargetChAux, 4, kMonSourceAux1 + 4), MonitorMakePair(kTargetChAux, 6, kMonSourceAux1 + 6),
        MonitorMakePair(kTargetChMtx, 0, kMonSourceMtx1),     MonitorMakePair(kTargetChMtx, 2, kMonSourceMtx1 + 2)};
    return pairs[n];
}

// Positions count from the frame's corner. Entries such as CtrlStepper, CtrlId and CursorNeighbour
// apply to the control added just before them, so they have to move along with it.
void AddMonitorFrame(CHMIScriptBuilder& f)
{
    ChDispTools& t = GetChDispTools();
    // The scale is drawn by the pane that holds the two meters, so its marks at x -3 and 21 lie on
    // either side of the bars at 0 and 10.
    f.Add<CHMIPaneScript>(HMIPt(75, 40), HMINativeDrawScript<&DrawMeterScale>()).Children([](CHMIScriptBuilder& m) {
        m.Add<CLCDPaneLvMeterVSF_L>(HMIPt(0, 0), kMonitorMeterNumber);
        m.Add<CLCDPaneLvMeterVSF_R>(HMIPt(10, 0), kMonitorMeterNumber + 1);
    });
    f.Add<CLCDPaneFrameVBoxDSH>(HMIPt(29, 102), HMISz(120, 42));
    f.Add<CLCDPaneValueBoxDSH>(HMIPt(64, 108), MonitorCtrl(Mon(kMonPrmLevel)), "LEVEL", &t.level);
    f.Add<CLCDCrsDialSP>(HMIPt(34, 108), MonitorCtrl(Mon(kMonPrmLevel)));
    f.Add<CtrlStepper>(&t.fader).Add<CtrlId>(kMonCtrlLevel);
    // Cursor links name their target by CtrlId. Down leads from LEVEL to DIMMER to TALKBACK
    // DIMMER; Up leads from DELAY to TALKBACK DIMMER and on to DIMMER. Changing an id means
    // changing the links to it.
    f.Add<CursorFrameMarginPreset>(4).Add<CursorNeighbour>(kCrsDirDown, kMonCtrlDimmer);

    // Bound to the same parameter as the DIMMER function key in MonitorScreenScript, so the two
    // always show and change one switch.
    f.Add<CLCDCrsColorBtnXwBF>(HMIPt(11, 157), MonitorCtrl(Mon(kMonPrmTalkbackDim)), "DIMMER", kMonSwitchColor, HMISz(55, 22));
    f.Add<CtrlId>(kMonCtrlDimmer).Add<CursorNeighbour>(kCrsDirDown, kMonCtrlTbDimmer);
    f.Add<CLCDPaneFrameVBoxDSH>(HMIPt(78, 156), HMISz(83, 25)).Children([&t](CHMIScriptBuilder& d) {
        d.Add<CLCDPaneValueBoxDSSH>(HMIPt(21, 3), MonitorCtrl(Mon(kMonPrmDimLevel)), nullptr, &t.level);
        d.Add<CLCDCrsDialSSP>(HMIPt(2, 2), MonitorCtrl(Mon(kMonPrmDimLevel)));
        d.Add<CtrlStepper>(&MonitorTools().dimmer).Add<CursorFrameMarginPreset>(5);
    });
    f.Add<CLCDPaneSelBtnBox>(HMIPt(11, 183), HMISz(150, 26), nullptr).Children([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 5), MonitorCtrl(Mon(kMonPrmTalkbackLink)), "TALKBACK DIMMER");
        b.Add<CtrlId>(kMonCtrlTbDimmer).Add<CursorNeighbour>(kCrsDirUp, kMonCtrlDimmer);
    });

    f.Add<CLCDCrsColorBtnXwBF>(HMIPt(11, 220), MonitorCtrl(Mon(kMonPrmDelayOn)), "DELAY", kMonSwitchColor, HMISz(55, 22));
    f.Add<CursorNeighbour>(kCrsDirUp, kMonCtrlTbDimmer);
    f.Add<CLCDPaneFrameVBoxDSH>(HMIPt(78, 219), HMISz(83, 25)).Children([](CHMIScriptBuilder& d) {
        d.Add<CMonPaneVBoxDlyTimeS>(HMIPt(21, 3), Delay(), nullptr, nullptr);
        d.Add<CChDispCrsDialDlyTimeS>(HMIPt(2, 2), Delay());
        d.Add<CursorFrameMarginPreset>(5);
    });
    f.Add<CMonPaneDlyTimeInfo>(HMIPt(116, 247), Delay(), HMISz(38, 10), nullptr);
}

void AddSoloFrame(CHMIScriptBuilder& f)
{
    ChDispTools& t = GetChDispTools();
    f.Add<CLCDPaneSelBtnBox>(HMIPt(12, 33), HMISz(80, 65), "MODE").Children([](CHMIScriptBuilder& b) {
        // The two mode buttons share one parameter: 0 is ADD ON, 1 is LAST.
        b.Add<CLCDCrsRadioBlue>(HMIPt(5, 24), MonitorCtrl(Mon(kMonPrmSoloExclusive)), "ADD ON", 0);
        b.Add<CursorNeighbour>(kCrsDirLeft, CHMICursor::kNoNeighbour);
        b.Add<CLCDCrsRadioBlue>(HMIPt(5, 44), MonitorCtrl(Mon(kMonPrmSoloExclusive)), "LAST", 1);
        b.Add<CursorNeighbour>(kCrsDirLeft, CHMICursor::kNoNeighbour);
    });
    f.Add<CLCDPaneValueBoxDSV>(HMIPt(99, 75), MonitorCtrl(Mon(kMonPrmSoloLevel)), "LEVEL", &t.level);
    f.Add<CLCDCrsDialSP>(HMIPt(113, 45), MonitorCtrl(Mon(kMonPrmSoloLevel)));
    f.Add<CtrlStepper>(&t.fader).Add<CursorFrameMarginPreset>(0);
}

void AddSourceFrame(CHMIScriptBuilder& f)
{
    f.Add<CLCDPaneSelBtnBox>(HMIPt(5, 15), HMISz(524, 204), "Select MONITOR SOURCE")
        .Add<SelBtnBoxLabelPos>(183, 5)
        .Children([](CHMIScriptBuilder& s) {
            // Row n must describe the same pair as entry n of MonitorPair, because the loop joins
            // them by index alone. AUX fills the left column and MATRIX the top of the right one,
            // with the single sources below from y 142.
            static constexpr struct {
                int x, y, block, first;
            } kPairs[kMonPairCount] = {{98, 42, kPrmBlockAux, 0},  {98, 82, kPrmBlockAux, 2},
                                       {98, 122, kPrmBlockAux, 4}, {98, 162, kPrmBlockAux, 6},
                                       {298, 42, kPrmBlockMtx, 0}, {298, 82, kPrmBlockMtx, 2}};
            for (int n = 0; n < kMonPairCount; ++n) {
                const auto& p = kPairs[n];
                // The link parameter of the pair's first channel picks the script: two buttons
                // when unlinked, one when linked. For AUX 3/4 that is channel 2 of the AUX block.
                s.Add<CLCDPaneToggleCtrlPrmBlk>(HMIPt(p.x, p.y), HMISz(65, 36), &MonitorPair(n).single, &MonitorPair(n).linked,
                                                MonitorCtrl(ScenePrmId::Make(p.block, p.first, 0, kChPrmLink)));
            }
            const SHMICtrlFields source = MonitorCtrl(Mon(kMonPrmSource));
            // These buttons and those of the pairs all sit on kMonPrmSource with different values,
            // so choosing one puts out the others.
            s.Add<CLCDCrsRadioBlue>(HMIPt(298, 142), source, "MAIN LR", kMonSourceMainLR);
            s.Add<CLCDCrsRadioBlue>(HMIPt(298, 162), source, "MAIN MONO", kMonSourceMainMono);
            s.Add<CLCDCrsRadioBlue>(HMIPt(298, 182), source, "REC OUT LR", kMonSourceRecOut);
        });
    f.Add<CLCDPaneSelBtnBox>(HMIPt(5, 222), HMISz(524, 26), nullptr).Children([](CHMIScriptBuilder& s) {
        s.Add<CLCDCrsSelBtnBlue>(HMIPt(25, 5), MonitorCtrl(Mon(kMonPrmSoloOnFader)), "AUX/MTX SOLO follows SENDS ON FADER");
    });
}

}  // namespace

// ---- the delay control

CUICtrlPrmMonDlyTime::CUICtrlPrmMonDlyTime(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmS(stream, holder), mUnit(this, SysPrmId(kSysPrmDelayUnit)), mRate(this, SysPrmId(kSysPrmSamplingRate))
{
}

// Both arguments are ignored, since the parameter depends on the delay unit at the time of the
// call. Going from milliseconds to samples moves the control from kMonPrmDelayTime to
// kMonPrmDelaySamples. The notice comes after SetPrm so that whoever reacts to it finds the new
// parameter.
void CUICtrlPrmMonDlyTime::BindParam(PrmId /*baseId*/, int /*selector*/)
{
    SetPrm(Mon(DelayShownInSamples() ? kMonPrmDelaySamples : kMonPrmDelayTime));
    NotifySourceChanged();
}

CHMIRange CUICtrlPrmMonDlyTime::GetRange()
{
    CHMIRange range = CUICtrlPrmS::GetRange();
    // Only the upper limit is replaced; the lower one stays the parameter's own. It depends on the
    // sampling frequency: 400 ms are 19200 samples at 48 kHz.
    if (DelayShownInSamples()) range.max = DelayMaxSamples();
    return range;
}

void CUIValueFormatterDlyTimeS::Format(int value, char* text, int size)
{
    const int unit = GetDelayUnit();
    // Other units go to the base formatter before the size check below, so an unusable size is
    // left to it in that case.
    if (unit != kDelayUnitMs && unit != kDelayUnitNote) return CUIValueFormatterDlyTime::Format(value, text, size);
    // Without this check a negative size would become a huge one in the cast to size_t.
    if (size <= 0) return;
    const int t = DlyTimeToMs(value);  // tenths of a millisecond
    // The text is cut, not rounded: 123 gives "12.3ms", 999 gives "99.9ms", 1000 gives "100ms" and
    // 1239 gives "123ms".
    if (t < 1000)
        std::snprintf(text, static_cast<size_t>(size), "%d.%1dms", t / 10, t % 10);
    else
        std::snprintf(text, static_cast<size_t>(size), "%dms", t / 10);
}

CMonPaneVBoxDlyTimeS::CMonPaneVBoxDlyTimeS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxDSSH(stream, parent), mFormat(this)
{
    // The script names no formatter, so the box installs its own member here.
    SetFormatter(&mFormat);
}

void CMonPaneVBoxDlyTimeS::DrawSelf(CHMIGraphPort& port)
{
    // Cleared before each draw, so a title set in the meantime does not appear.
    SetTitle(nullptr);
    CLCDPaneValueBoxDSSH::DrawSelf(port);
}

void CMonPaneDlyTimeInfo::SetValueColors(CHMIGraphPort& port)
{
    CChDispPaneDlyTimeInfo::SetValueColors(port);
    // Set after the base call so that this font wins over one chosen there.
    port.SetFont(&gLCDTextFont5x9pl);
}

int CMonCrsRadioOutLinkChNameBox::GetImageIndex()
{
    // For linked AUX 3/4 the radio value is 9, so source 10 leaves the button dark. A button
    // without a control also draws unlit.
    return GetControl() && GetControl()->GetValue() == GetRadioValue() ? 1 : 0;
}

bool OpenMonitorQuilloManager(int32_t /*user*/, CHMIFKeyCmdr* /*key*/)
{
    // The launcher may be unset; the key then opens nothing and answers false.
    return gQuilloManagerWindow && gQuilloManagerWindow().Open(nullptr, 0);
}

// ---- the screen

const CHMIScript& MonitorScreenScript()
{
    // Built once and then shared, so whatever has to follow the console's state must do so through
    // parameters, not through the building code.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScreen>(kMonitorTitle, HMINativeDrawScript<&MonitorDrawScreenBackground>());
        b.Add<ScreenKey>(kKeyMonitor).Add<WindowLED>(kMonitorLed).Add<CrsMemo>(&gMonitorMemo);
        b.Children([](CHMIScriptBuilder& s) {
            // Moves the frames by 9, 9 together; the frame positions below count from here.
            s.Add<CHMIPane>(HMIPt(9, 9)).Children([](CHMIScriptBuilder& c) {
                c.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(168, 259), HMINativeDrawScript<&DrawMonitorTitle>())
                    .Children(&AddMonitorFrame);
                c.Add<CLCDPaneFrameBlueB>(HMIPt(0, 260), HMISz(168, 103), HMINativeDrawScript<&DrawSoloTitle>())
                    .Children(&AddSoloFrame);
                // The meter row comes from the talkback and oscillator screen's code and uses the
                // space above the source frame, which begins at y 106.
                c.Add<CHMIPane>(HMIPt(0, 0)).Children(&AddTbOscMeterRow);
                c.Add<CLCDPaneFrameBlueB>(HMIPt(169, 106), HMISz(533, 257), nullptr).Children(&AddSourceFrame);
            });
            s.Add<CLCDFKeyCmdrCtrl>(0, MonitorCtrl(Mon(kMonPrmInputAfl)), "INPUT\rAFL");
            s.Add<CLCDFKeyCmdrCtrl>(1, MonitorCtrl(Mon(kMonPrmOutputAfl)), "OUTPUT\rAFL");
            s.Add<CLCDFKeyCmdrCtrl>(3, MonitorCtrl(Mon(kMonPrmTalkbackDim)), "DIMMER");
            s.Add<CLCDFKeyCmdr>(7, "Pimbo\rMANAGER", &OpenMonitorQuilloManager, 0);
        });
        return b.Build();
    }();
    return script;
}

void CreateMonitorScreen()
{
    // A second call keeps the existing key handler but still forgets the remembered cursor.
    if (!gMonitorKey) gMonitorKey = std::make_unique<CUIScrKeyHandler>(kKeyMonitor, &MonitorScreenScript());
    gMonitorMemo = CHMICrsMemo();
}

// Only the handler goes; the script and the memo stay, so the screen can be created again.
void DestroyMonitorScreen() { gMonitorKey.reset(); }
