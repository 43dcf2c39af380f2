/*
 * Shows and drives an external insert in the rack: the controls that appear while it is enabled,
 * and the button that enables it. The block listens to the insert's ENABLE parameter and chooses
 * one of four scripts kept for the run, which place the port labels, level dials and meters.
 * Focusing a dial or a coloured button makes its insert the one being edited. The ENABLE button
 * does not write on its own: its press goes through RequestExtInsEnable, which writes at once or
 * leaves the write to the confirmation box, and the button then follows the parameter.
 */
#include "console/screens/fx/rack/ExtInsBlock.h"

#include <cstdio>
#include <type_traits>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/screens/fx/rack/FxSourceButtons.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/ui/UIValueStepper.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

constexpr int kExtInsInfoColour = 34;
constexpr int kExtInsInputChannels = 32;
// Patchbay source and port numbers count from 0; the screens name them from 1
// after the 79 that come before the console's own inputs and outputs.
constexpr int kExtInsPortNumberOffset = 79;
constexpr int kExtInsLevelTop = 115;  // +6 dB in the 128-position level table
// Meter slots: the returns of inserts 1-4 (what comes back into the
// console), then their sends, as the effects' outputs come before their
// inputs.  Each meter stands right of its port's box, on the scale the
// background draws there.
constexpr int kExtInsReturnMeter = 187, kExtInsSendMeter = 191;
constexpr int kExtInsSendMeterX = 297, kExtInsReturnMeterX = 493, kExtInsMeterY = 26;

// The level stepper and formatter of the insert scripts (built once, kept for the run).
struct ExtInsTools {
    CUIValueStepperLevelTbl level{GetLevelTable128(), 0, kExtInsLevelTop, true};
    CUIValueFormatterLevel levelFormat;
};
ExtInsTools& GetExtInsTools()
{
    // The scripts are given the addresses of these objects, so they have to live as long as the
    // scripts do.
    static ExtInsTools tools;
    return tools;
}

// Gives -1 without a current scene, the same value that ExtInsPortsInUse takes for an output port
// with nothing assigned.
int ExtInsScene(PrmId id) { return gCurSceneRW ? gCurSceneRW->Get(id) : -1; }

// Whether the insert's return feeds an input channel or its send port has
// an output assignment.
bool ExtInsPortsInUse(int unit)
{
    const int ret = GetExtInsReturnPort(unit);
    // An input patch is stored per channel as the source it takes, so finding who uses the return
    // means asking the channels one by one. The send needs one read, because an output patch is
    // stored under the port itself.
    for (int ch = 0; ch < kExtInsInputChannels; ++ch)
        if (ExtInsScene(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource)) == ret) return true;
    return ExtInsScene(ScenePrmId::Make(kPrmBlockOutPb, GetExtInsSendPort(unit), 0, kPbPrmSource)) != -1;
}

void WriteExtInsEnable(PrmId enable, int value)
{
    if (gCurSceneRW) gCurSceneRW->SetChecked(enable, value, kPrmWriteEdit);
}

// The box's ENABLE: closes the box and switches the insert on.
int ConfirmExtInsEnable(intptr_t enable, CHMIFKeyCmdr* command)
{
    // The parameter id comes back as the box's user data, so the write does not depend on the
    // button that asked.
    if (command) command->CloseWindow();
    WriteExtInsEnable(static_cast<PrmId>(enable), 1);
    return 1;
}

void DrawExtInsInsertBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(kExtInsInfoColour);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont14p);
    port.MoveTo(204, 17);
    port.DrawString("INSERT");
    // These positions count from the outer pane, while the meters stand in a child pane at x 149:
    // 149 + 297 = 446 and 149 + 493 = 642. A meter that moves needs its scale moved here by the
    // same amount.
    DrawMeterScaleItem(&DrawMeterMarksS, port, 446, 26);
    DrawMeterScaleItem(&DrawMeterMarksS, port, 642, 26);
}

CHMIScript BuildExtInsInsertScript(int unit)
{
    ExtInsTools& t = GetExtInsTools();
    const auto prm = [unit](int p) { return HMICtrl<CUICtrlPrm>(GetExtInsPrmId(unit, p)); };
    const auto lock = [unit](CHMIScriptBuilder& b) {
        b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockUser>,
                              [unit](CHMIScriptWriter& w) { w.I32(UserPrmId(kUserPrmExtInsAccess, unit)); });
    };
    // One port: its info, the level box with its dial.
    const auto port = [&](auto info, int x, int portPrm, int levelPrm, CHMIScriptBuilder& c) {
        // The info argument carries only the pane type to create. The positions follow from x and
        // the top at 33: for x 155 the frame starts at 155, the dial at (160, 39) and the value
        // box at (190, 39).
        c.Add<typename decltype(info)::type>(HMIPt(x, 33), prm(portPrm));
        c.Add<CLCDPaneFrameVBoxDSH>(HMIPt(x, 33), HMISz(120, 42));
        c.Add<CLCDPaneValueBoxDSH>(HMIPt(x + 35, 39), prm(levelPrm), "LEVEL", &t.levelFormat);
        c.Add<CLCDCrsDialSPRackExtIns>(HMIPt(x + 5, 39), prm(levelPrm));
        c.Add<CursorFrameMarginPreset>(4);
        c.Add<CtrlStepper>(&t.level);
        lock(c);
    };
    CHMIScriptBuilder b;
    b.Add<CHMIPaneScript>(HMIPt(-146, 3), HMINativeDrawScript<&DrawExtInsInsertBackground>()).Children([&](CHMIScriptBuilder& s) {
        s.Add<CHMIPane>(HMIPt(149, 0)).Children([&](CHMIScriptBuilder& c) {
            c.Add<CLCDCrsBtnSelSrcRackExtIns>(HMIPt(26, 35), prm(kExtInsPrmPosition));
            // Each port's controls are followed by the other port's meter.
            port(std::type_identity<CLCDPaneRackExtInsSendInfo>{}, 155, kExtInsPrmSend, kExtInsPrmSendLevel, c);
            // Units 0 to 3 take slots 187 to 190 here and 191 to 194 for the send, so the two
            // groups meet without overlapping.
            c.Add<CLCDPaneLvMeterVSF>(HMIPt(kExtInsReturnMeterX, kExtInsMeterY), kExtInsReturnMeter + unit);
            port(std::type_identity<CLCDPaneRackExtInsRtnInfo>{}, 355, kExtInsPrmReturn, kExtInsPrmReturnLevel, c);
            c.Add<CLCDPaneLvMeterVSF>(HMIPt(kExtInsSendMeterX, kExtInsMeterY), kExtInsSendMeter + unit);
        });
    });
    return b.Build();
}

}  // namespace

// ---- the block

CLCDPanePrmBlkRackExtIns::CLCDPanePrmBlkRackExtIns(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), mUnit(HMIReadU8(stream))
{
    // The base has read its own fields and the initialiser the unit byte, in the order WriteScript
    // puts them. The unit must be known before InitPrm, which needs it for the id.
    CHMIRect rect = GetRect();
    rect.Inset(kInset, kInset);
    SetRect(rect);
    InitPrm(GetExtInsPrmId(mUnit, kExtInsPrmOn));
}

int CLCDPanePrmBlkRackExtIns::GetBlockState() const
{
    // Any value other than 0 becomes state 1, the one state for which GetChildScript returns a
    // script.
    return const_cast<CLCDPanePrmBlkRackExtIns&>(*this).CPrmListener::GetValue() != 0 ? 1 : 0;
}

const CHMIScript* CLCDPanePrmBlkRackExtIns::GetChildScript() const
{
    return mState == 1 ? &ExtInsInsertScript(mUnit) : nullptr;
}

const CHMIScript& ExtInsInsertScript(int unit)
{
    // All four scripts are built together on the first call, and the references handed out stay
    // good for the rest of the run.
    static const CHMIScript scripts[kExtInsUnitCount] = {BuildExtInsInsertScript(0), BuildExtInsInsertScript(1),
                                                         BuildExtInsInsertScript(2), BuildExtInsInsertScript(3)};
    // The unsigned remainder keeps the index within the array for any argument: 4 gives script 0
    // and -1 gives script 3.
    return scripts[static_cast<unsigned>(unit) % kExtInsUnitCount];
}

// ---- port info

CLCDPaneRackExtInsInfo::CLCDPaneRackExtInsInfo(CDataStream& stream, CHMIPane* parent, const char* title)
    : CHMIPaneCtrlHolder(stream, parent), mTitle(title)
{
}

void CLCDPaneRackExtInsInfo::DrawSelf(CHMIGraphPort& port)
{
    SetLCDTextStyle(port);
    port.SetForeColor(kExtInsInfoColour);
    port.SetBackTransparent();
    // The negative offsets put both lines above the pane's own origin. With the pane at y 33, the
    // pen is at y 1 for the title and at y 17 for the port label, level with "INSERT" in the
    // background.
    port.MoveTo(60, -32);
    port.DrawStringCentered(mTitle);
    port.MoveTo(60, -16);
    DrawPortLabel(port);
}

namespace {

// The label that `lookup` gives the control's port, centred at the pen.
void DrawExtInsPortLabel(CHMIGraphPort& port, CHMIControl* control, bool (*lookup)(int, SPBPortLabel*))
{
    SPBPortLabel label;
    // The label is filled by the lookup, so it may be used only after the lookup has returned
    // true.
    if (!control || !lookup(control->GetValue(), &label)) return;
    char text[40];
    FormatPBPortLabel(label, text, sizeof text, true, true);
    port.DrawStringCentered(text);
}

}  // namespace

CLCDPaneRackExtInsSendInfo::CLCDPaneRackExtInsSendInfo(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneRackExtInsInfo(stream, parent, "SEND")
{
}

void CLCDPaneRackExtInsSendInfo::DrawPortLabel(CHMIGraphPort& port)
{
    // The send's value is a console output and the return's a console input, hence the different
    // lookups.
    DrawExtInsPortLabel(port, GetControl(), &GetPBOutputPortLabel);
}

CLCDPaneRackExtInsRtnInfo::CLCDPaneRackExtInsRtnInfo(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneRackExtInsInfo(stream, parent, "RETURN")
{
}

void CLCDPaneRackExtInsRtnInfo::DrawPortLabel(CHMIGraphPort& port)
{
    DrawExtInsPortLabel(port, GetControl(), &GetPBInputPortLabel);
}

// ---- focus selection

namespace {

void SelectExtInsOf(const SPrmRef* ref)
{
    if (ref) SelectExtInsByPrmRef(&GetTargetExtInsServer(), *ref);
}

const SPrmRef* ExtInsControlRef(const CHMICtrlHolder& holder)
{
    // The cast gives null both for a holder without a control and for a control that does not
    // listen to a parameter; SelectExtInsOf then leaves the selection alone.
    auto* listener = dynamic_cast<CPrmListener*>(holder.GetControl());
    return listener ? &listener->GetRef() : nullptr;
}

}  // namespace

void CLCDCrsDialSPRackExtIns::OnStateChanged()
{
    CLCDCrsDialSP::OnStateChanged();
    // Only gaining the focus selects; losing it keeps the insert selected.
    if (GetState() == kFocused) SelectExtInsOf(ExtInsControlRef(*this));
}

void CLCDCrsColorBtnXwBFRackExtIns::OnStateChanged()
{
    CLCDCrsColorBtnXwBF::OnStateChanged();
    // Asked through the virtual method because the ENABLE button's own control is a plain byte;
    // that button answers with the parameter its listener part hears.
    if (GetState() == kFocused) SelectExtInsOf(GetSelectRef());
}

const SPrmRef* CLCDCrsColorBtnXwBFRackExtIns::GetSelectRef() { return ExtInsControlRef(*this); }

// ---- ENABLE

CLCDCrsColorBtnXwBFRackExtInsDummy::CLCDCrsColorBtnXwBFRackExtInsDummy(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsColorBtnXwBFRackExtIns(stream, parent)
{
    InitPrm(static_cast<PrmId>(HMIReadI32(stream)));
    // The byte control starts without a link to the parameter, so the present value is copied in
    // here; later changes arrive through OnChange.
    if (GetControl()) GetControl()->PutValue(GetCachedValue());
}

void CLCDCrsColorBtnXwBFRackExtInsDummy::OnChange()
{
    if (GetControl()) GetControl()->PutValue(GetCachedValue());
    CHMIPane::Draw();
}

bool CLCDCrsColorBtnXwBFRackExtInsDummy::Push()
{
    CHMIControl* control = GetControl();
    if (!control) return false;
    const CHMIRange range = control->GetStepRange();
    // Asks for the other end of the range: with 0..1, a value of 0 requests 1 and a value of 1
    // requests 0. The control itself is not changed here, so the button keeps its state if the
    // confirmation is declined.
    const int requested = control->GetStepValue() == range.min ? range.max : range.min;
    return RequestExtInsEnable(this, *control, ScenePrmId::Index(GetPrmId()), requested);
}

bool RequestExtInsEnable(CHMIPane* asker, CHMIControl& control, int unit, int requested)
{
    if (CUICtrlLock::CheckLocked(*control.GetLock())) return false;
    const PrmId enable = GetExtInsPrmId(unit, kExtInsPrmOn);
    const int current = ExtInsScene(enable);
    const CHMIRange range = control.GetStepRange();
    // Limits the request to the control's range, so with 0..1 a request for 5 counts as 1, and is
    // then dropped if the insert is already on.
    requested = requested < range.min ? range.min : requested > range.max ? range.max : requested;
    if (requested == current) return false;
    // A question is needed only when going from off to on with a port in use. For an insert that
    // is on, the first test decides and the patches are not searched.
    if (current != 0 || !ExtInsPortsInUse(unit)) {
        WriteExtInsEnable(enable, requested);
        return true;
    }
    char text[64];
    // Taking off the offset turns a port into the number on the screen: port 80 is shown as 1 and
    // port 111 as 32.
    std::snprintf(text, sizeof text, "All assignment to INPUT %d/ASSIGNABLE OUT %d",
                  GetExtInsReturnPort(unit) - kExtInsPortNumberOffset, GetExtInsSendPort(unit) - kExtInsPortNumberOffset);
    CUIMsgWinReqConfirm request;
    request.mText = text;
    request.mText2 = "will be cleared. Do you want to enable it?";
    request.mBtnLabel = "ENABLE";
    request.mUserData = static_cast<intptr_t>(enable);
    // Nothing has been written when this function returns from here; ConfirmExtInsEnable does it
    // once the user agrees.
    request.mOnOK = &ConfirmExtInsEnable;
    return request.Open(asker ? asker->GetRootWindow() : nullptr);
}
