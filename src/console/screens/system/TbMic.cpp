/*
 * Shows the preamp controls of the talkback microphone's input and the popup that selects its
 * port. The scene parameter kTalkbackPortId holds the port, negative for none. The preamp block
 * turns it into a board kind, which picks the child script, and sets the shared offset through
 * which the controls reach that port's parameters. In the popup a free port is selected at once,
 * while one that already feeds input channels is confirmed first.
 */
#include "console/screens/system/TbMic.h"

#include <cstdio>
#include <cstring>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/channel/PaEditStrip.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/widgets/ui/UIValueStepper.h"

// Shared by the preamp controls and the pad listener, which hold its address; moving it to another
// port redirects them together.
constinit CPrmOffset sTbMicBoardOffset;

namespace {

// The switches' colour; the preamp states by board kind.
constexpr int kTbMicButtonColor = 3;
enum : int { kTbPreampNone = 0, kTbPreampKind1 = 1, kTbPreampKind3 = 2, kTbPreampKind5 = 3 };
// The ports' rows in the popup: NONE, then two columns of eight.
constexpr int kTbMicRows = 8;

// Answers 0 without a scene, which GetBlockState takes as no preamp when it reads the board's
// unit.
int TbMicReadScene(PrmId id) { return gCurSceneRW ? gCurSceneRW->Get(id) : 0; }

struct STbMicTools {
    CUIValueStepperNormal plain{0};
};
STbMicTools& TbMicTools()
{
    // Scripts keep the stepper's address, so it has to live as long as they do.
    static STbMicTools tools;
    return tools;
}

SHMICtrlFields Board(int prm) { return HMICtrl<CTbMicCtrlPrm>(static_cast<PrmId>(prm)); }
SHMICtrlFields TbMicPhantom(int prm) { return HMICtrl<CTbMicCtrlPrmPhantom>(static_cast<PrmId>(prm)); }
SHMICtrlFields TalkbackPort() { return HMICtrl<CUICtrlPrm>(kTalkbackPortId); }

void DrawOverloadLabel(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(34);
    port.SetBackTransparent();
    port.MoveTo(0, 0);
    port.DrawString("OL");
}

void AddDial(CHMIScriptBuilder& b, int prm)
{
    // The stepper and margin entries belong to the dial just added, so they must follow it
    // directly.
    b.Add<CLCDCrsDialSP>(HMIPt(80, 15), Board(prm));
    b.Add<CtrlStepper>(&TbMicTools().plain);
    b.Add<CursorFrameMarginPreset>(0);
}

void AddOverload(CHMIScriptBuilder& b)
{
    // The indicator starts without a meter (-1) and takes its index from the port held by the
    // control.
    b.Add<CTbPaneClipIndiMic>(HMIPt(130, 0), -1, TalkbackPort());
    b.Add<CHMIPaneScript>(HMIPt(130, 12), HMINativeDrawScript<&DrawOverloadLabel>());
}

CHMIScript PreampScript(int state)
{
    ChDispTools& t = GetChDispTools();
    CHMIScriptBuilder b;
    // Kind 1 has phantom, pad and gain, kind 3 has no pad, and kind 5, which falls to the default,
    // has only the sensitivity. The dial and the overload indicator are common to the three.
    switch (state) {
    case kTbPreampKind1:
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(11, 7), TbMicPhantom(kPaEditPrmPhantom1), "+48V", kTbMicButtonColor);
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(11, 31), Board(kPaEditPrmPad1), "PAD", kTbMicButtonColor);
        AddDial(b, kPaEditPrmGain1);
        // The trailing pad parameter is written into the script and read back by the
        // CTbPaneVBoxMicSensPad constructor.
        b.Add<CTbPaneVBoxMicSensPad>(HMIPt(66, 45), Board(kPaEditPrmGain1), "SENS", &t.gainIB, kPaEditPrmPad1);
        break;
    case kTbPreampKind3:
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(11, 7), TbMicPhantom(kPaEditPrmPhantom3), "+48V", kTbMicButtonColor);
        AddDial(b, kPaEditPrmGain3);
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(66, 45), Board(kPaEditPrmGain3), "SENS", &t.gainStIn);
        break;
    default:
        AddDial(b, kPaEditPrmSens5);
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(66, 45), Board(kPaEditPrmSens5), "SENS", &t.gainStIn);
        break;
    }
    AddOverload(b);
    return b.Build();
}

}  // namespace

const CHMIScript* TbMicPreampScript(int state)
{
    // The order must follow the enum, since the index is state - 1: kTbPreampKind5 is 3 and picks
    // scripts[2]. State 0 gives null, so the block has no children.
    static const CHMIScript scripts[3] = {PreampScript(kTbPreampKind1), PreampScript(kTbPreampKind3),
                                          PreampScript(kTbPreampKind5)};
    return state >= kTbPreampKind1 && state <= kTbPreampKind5 ? &scripts[state - 1] : nullptr;
}

bool TbMicPortLabel(int port, char* text, int size)
{
    // With no room, not even a terminator may be written. Past this point the text is a valid
    // string even when the answer is false.
    if (size <= 0) return false;
    text[0] = '\0';
    SPBPortLabel label;
    if (port < 0 || !GetPBInputPortLabel(port, &label)) return false;
    FormatPBPortLabel(label, text, static_cast<size_t>(size), true, true);
    return text[0] != '\0';
}

// ---- the preamp block

CTbPanePreampSwitch::CTbPanePreampSwitch(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), CPrmListener(static_cast<CPrmDrawTarget*>(this))
{
    // Listening to the port parameter lets the block follow when another port is selected.
    InitPrm(kTalkbackPortId);
}

int CTbPanePreampSwitch::GetBlockState() const
{
    const int port = TbMicReadScene(kTalkbackPortId);
    if (port < 0) {
        // Without a port the offset must not go on pointing at the board used before.
        sTbMicBoardOffset.Invalidate();
        return kTbPreampNone;
    }
    // Besides answering, this method moves the shared offset, so the controls follow a change
    // between two ports of the same kind too, where the state stays equal. A port whose unit reads
    // 3 answers kTbPreampKind3.
    sTbMicBoardOffset.SetOffset(PaEditPortOffset(port));
    switch (TbMicReadScene(ScenePrmId::Make(kPrmBlockInBrd, port & 0xFF, 0, kPaEditPrmUnit))) {
    case 1: return kTbPreampKind1;
    case 3: return kTbPreampKind3;
    case 5: return kTbPreampKind5;
    default: return kTbPreampNone;
    }
}

const CHMIScript* CTbPanePreampSwitch::GetChildScript() const { return TbMicPreampScript(mState); }

// ---- controls

void CTbMicCtrlPrm::BindParam(PrmId baseId, int /*selector*/) { SetPrm(baseId & 0xFF, &sTbMicBoardOffset); }

// Only the low byte, the parameter number, is kept; block and channel come from the shared offset
// at the time of use.
CTbPaneVBoxMicSensPad::CTbPaneVBoxMicSensPad(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxDSV(stream, parent), CPrmListener(static_cast<CPrmDrawTarget*>(this))
{
    // The base constructor has already read its own fields, so the next value in the stream is the
    // pad parameter.
    InitPrm(HMIReadI32(stream) & 0xFF, &sTbMicBoardOffset);
}

int CTbPaneVBoxMicSensPad::GetDisplayValue()
{
    const int value = CLCDPaneValueBoxDSV::GetDisplayValue();
    // The listener holds the pad and the value box the gain, hence the qualified call. With the
    // pad on, the figure shown drops by kPaEditPadSteps; the stored gain is not touched.
    return CPrmListener::GetValue() != 0 ? value - kPaEditPadSteps : value;
}

CTbPaneClipIndiMic::CTbPaneClipIndiMic(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneClipIndi1(stream, parent), CHMICtrlHolder(stream)
{
    // Called once by hand so that the meter is right from the start and not only after the first
    // change.
    OnControlPrmChanged();
}

void CTbPaneClipIndiMic::OnControlPrmChanged()
{
    const int port = GetControl() ? GetControl()->GetValue() : -1;
    SetMeterIndex(PaEditMeterOfPort(port));
}

// ---- MIC SELECT

void CTbCrsBtnMicSel::DrawTitle(CHMIGraphPort& port)
{
    port.MoveTo(4, 5);
    port.SetForeColor(15);
    const int value = GetControl() ? GetControl()->GetValue() : -1;
    if (value < 0) {
        port.DrawString("NONE");
        return;
    }
    char label[24];
    // A port without a label leaves the title blank, unlike a negative value, which reads NONE.
    if (TbMicPortLabel(value, label, sizeof label)) port.DrawString(label);
}

const CHMIScript* CTbCrsBtnMicSel::GetPopupScript() { return &TbMicSelectPopupScript(); }

void CTbCrsRadioMicSel::DrawTitle(CHMIGraphPort& port)
{
    // Names the port this radio stands for, not the one currently selected.
    if (GetRadioValue() < 0) {
        port.DrawString("NONE");
        return;
    }
    char label[24];
    if (TbMicPortLabel(GetRadioValue(), label, sizeof label)) port.DrawString(label);
}

bool CTbCrsRadioMicSel::Push()
{
    const int port = GetRadioValue();
    // The channels the port feeds: the first three named, more as "...".
    constexpr int kNamed = 3;
    char channels[48] = "";
    int feeds = 0;
    // The NONE radio has a negative value, so the loop never runs for it and it is selected
    // without a question.
    for (int c = 0; port >= 0 && c < kInputChannelCount; ++c) {
        if (TbMicReadScene(ScenePrmId::Make(kPrmBlockInPb, c, 0, kPbPrmSource)) != port) continue;
        const size_t used = std::strlen(channels);
        const char* gap = feeds == 0 ? "" : ", ";
        // For channels 1, 2, 5 and 9 the text grows to "CH1, CH2, CH5, ...". A fifth channel is
        // counted but adds no text, which keeps the list within its buffer.
        if (feeds < kNamed)
            std::snprintf(channels + used, sizeof channels - used, "%sCH%d", gap, c + 1);
        else if (feeds == kNamed)
            std::snprintf(channels + used, sizeof channels - used, "%s...", gap);
        ++feeds;
    }
    // No channel uses the port, so the ordinary radio push selects it.
    if (feeds == 0) return CLCDCrsRadioBlue::Push();

    char label[24];
    char first[sizeof label + sizeof channels + 32];
    if (TbMicPortLabel(port, label, sizeof label))
        std::snprintf(first, sizeof first, "%s is already assigned to %s.", label, channels);
    else
        std::snprintf(first, sizeof first, "Already assigned to %s.", channels);
    CUIMsgConfirmCreator question("select", nullptr, false);
    CUIMsgWinReqConfirm request;
    request.mText = first;
    request.mText2 = question.Create();
    request.mBtnLabel = "SELECT";
    // Passes the address of the radio's value, not the value itself, so this radio must still
    // exist when the question is answered.
    request.mUserData = reinterpret_cast<intptr_t>(&mRadioValue);
    request.mOnOK = &SelectTbMicPort;
    return request.Open(GetRoot());
}

int SelectTbMicPort(intptr_t value, CHMIFKeyCmdr* key)
{
    const auto* port = reinterpret_cast<const int8_t*>(value);
    // Reads through the pointer before the box is closed. Without a scene nothing is written, but
    // the box is still asked to close, and that result is the answer.
    if (port && gCurSceneRW) gCurSceneRW->SetChecked(kTalkbackPortId, *port, kPrmWriteEdit);
    return MsgBoxCloseWindow(value, key);
}

// ---- the popup

namespace {

bool SelectNoTbMic(int32_t /*user*/, CHMIFKeyCmdr* /*key*/)
{
    // Stores -1, the same value as the NONE radio; no question is needed, since no port is being
    // taken.
    if (gCurSceneRW) gCurSceneRW->SetChecked(kTalkbackPortId, -1, kPrmWriteEdit);
    return true;
}

}  // namespace

const CHMIScript& TbMicSelectPopupScript()
{
    static const CHMIScript script =
        CHMIScriptBuilder()
            .Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 284), "TALKBACK MIC SELECT", nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneSelBtnBox>(HMIPt(43, 8), HMISz(616, 214), "Select INPUT for TALKBACK MIC")
                        .Add<SelBtnBoxLabelPos>(203, 5)
                        .Children([](CHMIScriptBuilder& s) {
                            s.Add<CTbCrsRadioMicSel>(HMIPt(170, 32), TalkbackPort(), nullptr, -1);
                            // Ports fill the left column from top to bottom, then the right: i = 0
                            // lands at (170, 52), i = 7 at (170, 192) and i = 9 at (370, 72). NONE
                            // keeps the row above the left column.
                            for (int i = 0; i < kTbMicPortCount; ++i)
                                s.Add<CTbCrsRadioMicSel>(HMIPt(i < kTbMicRows ? 170 : 370, 52 + 20 * (i % kTbMicRows)),
                                                         TalkbackPort(), nullptr, kTbMicFirstPort + i);
                        });
                });
                b.Add<CLCDFKeyCmdr>(5, "SELECT\rNONE", &SelectNoTbMic, 0);
                b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            })
            .Build();
    return script;
}
