/*
 * Runs one preamp strip: its controls, header, meter and locks. SetPort is the way in: it moves
 * the port offset that the controls are bound through, picks the block state again from the port's
 * unit kind, and refreshes the channel name and the meter. The controls are made from scripts
 * shared by all strips, which cannot name a strip, so BuildChildren publishes itself in
 * gBuildingStrip and the constructors of controls, locks and SENS box pick it up from there. A
 * change of the unit arrives through UnitListener, and the name of the fed channel is found in
 * RefreshCache.
 */
#include "console/kit/channel/PaEditStrip.h"

#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterScale.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/PrmRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {

// Colours: the switches, a strip without unit, the header and its number,
// the name field and its text.
constexpr int kButtonColor = 3, kNoUnitColor = 8, kHeaderColor = 63, kHeaderTextColor = 15;
constexpr int kNameBackColor = 0, kNameTextColor = 34;
// The header, the name field below it and the body.
constexpr int kHeaderBottom = 17, kNameTop = 19, kNameFieldHeight = 18, kBodyTop = 39;
// Tops of the two-pixel black bands. The first fills the gap from the header's bottom at 17 to the
// name field at 19, the second the gap from the name field's end at 37 to the body at 39; moving
// those constants means moving these too.
constexpr int kBands[] = {17, 37, 98, 154};
// Meter number of the first channel of each bank; the banks start 40 apart.
constexpr int kMeterBankA = 203, kMeterBankB = 243, kMeterConsole = 283;

// Set only while a strip builds its children and null otherwise. It refers to the strip without
// owning it.
CPBPanePreampChStrip* gBuildingStrip = nullptr;

// The steppers and formatters the strips' scripts refer to.
struct PaEditTools {
    CUIValueStepperNormal plain{0};
};
PaEditTools& Tools()
{
    // Static because the scripts keep the stepper's address.
    static PaEditTools tools;
    return tools;
}

SHMICtrlFields Ctrl(int prm) { return HMICtrl<CPaEditCtrlPrm>(static_cast<PrmId>(prm)); }
SHMICtrlFields Phantom(int prm) { return HMICtrl<CPaEditCtrlPrmPhantom>(static_cast<PrmId>(prm)); }

void AddLock(CHMIScriptBuilder& b) { b.Add<CtrlCreateLock>(&UICtrlLockFactory<CPaEditCtrlLock>); }

void AddMeter(CHMIScriptBuilder& b)
{
    // The script is shared by all strips, so it starts without a meter (-1); BindMeter finds the
    // pane by its id and gives it the strip's meter.
    b.Add<CLCDPaneLvMeterVSF>(HMIPt(25, 43), -1);
    b.Add<PaneId>(CPBPanePreampChStrip::kMeterPaneId);
}

void AddGainDial(CHMIScriptBuilder& b, int prm)
{
    b.Add<CLCDCrsDialSP>(HMIPt(16, 174), Ctrl(prm));
    b.Add<CursorFrameMarginPreset>(0);
    b.Add<CtrlStepper>(&Tools().plain);
    // The gain has a lock of its own, which also holds while talkback uses the port; the switches
    // take the plain strip lock.
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CPaEditCtrlLockPaGain>);
}

// +48V (with PAD for kind 1), the gain dial and the SENS box of kinds 1 and 3.
void AddPreamp(CHMIScriptBuilder& b, int phantom, int pad, int gain, const CUIValueFormatter* format, bool padSwitch)
{
    b.Add<CLCDCrsColorBtnSwBF>(HMIPt(10, 104), Phantom(phantom), "+48V", kButtonColor);
    AddLock(b);
    if (padSwitch) {
        b.Add<CLCDCrsColorBtnSwBF>(HMIPt(10, 128), Ctrl(pad), "PAD", kButtonColor);
        AddLock(b);
    }
    AddGainDial(b, gain);
    // The pad parameter is passed even when the strip has no PAD switch, because the box's
    // constructor reads it from the stream in any case.
    b.Add<CPaEditPaneVBoxGain>(HMIPt(2, 204), Ctrl(gain), "SENS", format, pad);
}

// The strip's children by block state 1 (unit kind 1) .. 4 (another kind).
CHMIScript StateScript(int state)
{
    ChDispTools& t = GetChDispTools();
    CHMIScriptBuilder b;
    AddMeter(b);
    // States are not unit kinds: GetBlockState maps kinds 1, 3 and 5 to states 1, 2 and 3, and any
    // other connected kind to 4.
    switch (state) {
    case 1: AddPreamp(b, kPaEditPrmPhantom1, kPaEditPrmPad1, kPaEditPrmGain1, &t.gainIB, true); break;
    case 2: AddPreamp(b, kPaEditPrmPhantom3, kPaEditPrmPad3, kPaEditPrmGain3, &t.gainStIn, false); break;
    case 3:
        b.Add<CLCDPaneValueBoxDSV>(HMIPt(2, 204), Ctrl(kPaEditPrmSens5), "SENS", &t.gainStIn);
        AddGainDial(b, kPaEditPrmSens5);
        break;
    default:
        // Nothing to set, but the strip can still take the focus.
        b.Add<CLCDCrsEnterAction>(HMIPt(2, 174));
        b.Add<PaneSize>(58, 50);
        break;
    }
    return b.Build();
}

const CHMIScript* ScriptOfState(int state)
{
    // All four scripts are built on the first call. State 0, a strip without a unit, gets null and
    // so has no children.
    static const CHMIScript scripts[4] = {StateScript(1), StateScript(2), StateScript(3), StateScript(4)};
    return state >= 1 && state <= 4 ? &scripts[state - 1] : nullptr;
}

// The strip's own fields: its rectangle, no child or draw script.
struct StripFields {
    // The script must be declared before the stream, which is constructed with its address.
    CHMIScript script;
    CHMIPaneStream stream;
    explicit StripFields(CHMIPoint origin)
        : script([origin] {
              CHMIScriptWriter w;
              CLCDPanePrmBlk::WriteScript(w, origin,
                                          HMISz(CPBPanePreampChStrip::kWidth, CPBPanePreampChStrip::kHeight),
                                          nullptr, nullptr);
              return CHMIScript(w.TakeBytes());
          }()),
          stream(&script)
    {
    }
};
// The reference points into a temporary. It holds in the delegating constructor because the
// temporary lives until the delegated constructor has returned; do not store it.
CDataStream& StreamOf(StripFields&& fields) { return fields.stream; }

int ReadScene(PrmId id) { return gCurPrmRW ? gCurPrmRW->Get(id) : 0; }

// The meter-scale marks on both sides of the strip's meter and the dB
// figures beside them.
void DrawMeterScale(CHMIGraphPort& port)
{
    DrawMeterScaleItem(&DrawMeterMarksS, port, 22, 53);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, 36, 53 | 0x8000);
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(kNameTextColor);
    static constexpr struct {
        int db;
        const char* text;
    } kFigures[] = {{0, "0"}, {-18, "18"}, {-48, "48"}};
    for (const auto& f : kFigures) {
        // 1024 level units make 3 dB, with 0 dB at 32769: -18 dB gives 32769 - 6144 = 26625 and
        // -48 dB gives 16385. Multiplying before dividing keeps the integer result exact.
        const int level = 32769 + f.db * 1024 / 3;
        const int row = 37 - LevelMeterPixels(LvMeterScale::VS, level);
        // The row is held at 0 or more so that no figure climbs above the meter; the 4 lifts the
        // text so that it centres on its mark.
        port.MoveTo(41, 51 + (row < 0 ? 0 : row) - 4);
        port.DrawString(f.text);
    }
}

}  // namespace

int PaEditMeterOfPort(int port)
{
    // Bank 1 with channel 3 gives meter 246. A port in none of the three banks gives -1, no meter.
    int channel = -1;
    switch (GetPBInputPortBank(port, &channel)) {
    case 0: return kMeterBankA + channel;
    case 1: return kMeterBankB + channel;
    case kPBBankConsole: return channel >= 0 ? kMeterConsole + channel : -1;
    default: return -1;
    }
}

// ---- strip

CPBPanePreampChStrip::CPBPanePreampChStrip(int column, CHMIPoint origin, CHMIPane* holder)
    : CPBPanePreampChStrip(StreamOf(StripFields(origin)), column, holder)
{
}

CPBPanePreampChStrip::CPBPanePreampChStrip(CDataStream& stream, int column, CHMIPane* holder)
    : CLCDPanePrmBlk(stream, holder), CPrmListener(static_cast<CPrmDrawTarget*>(this)), mColumn(column),
      mChName(this)
{
    SetId(kStripPaneId);
    // Names the source of channel 0, although RefreshCache looks through the sources of all input
    // channels.
    InitPrm(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource));
    // Tied to the strip's port offset, so the unit listener moves to the new port when SetPort
    // moves the offset.
    mUnit.InitPrm(ScenePrmId::Make(0, 0, 0, kPaEditPrmUnit), &mPortOffset);
}

CPBPanePreampChStrip::~CPBPanePreampChStrip()
{
    // The controls follow the port offset: they go first.
    DestroyChildren();
    // Keeps a later control from picking up a strip that no longer exists.
    if (gBuildingStrip == this) gBuildingStrip = nullptr;
}

CPBPanePreampChStrip* CPBPanePreampChStrip::GetBuilding() { return gBuildingStrip; }

CPBPanePreampChStrip* CPBPanePreampChStrip::Containing(CHMIPane* pane)
{
    // The search starts with the pane itself, so a strip is found from its own pane too; null
    // gives null.
    for (CHMIPane* p = pane; p; p = p->GetParent())
        if (auto* strip = dynamic_cast<CPBPanePreampChStrip*>(p)) return strip;
    return nullptr;
}

void CPBPanePreampChStrip::SetPort(int port)
{
    // All negative ports become -1, the one value for a strip without a port.
    mPort = port < 0 ? -1 : port;
    if (mPort >= 0)
        mPortOffset.SetOffset(PaEditPortOffset(mPort));
    else
        mPortOffset.Invalidate();
    UpdateBlock();
    Update();
    // Needed even after UpdateBlock: when the new port has the same state the children may stay,
    // and the meter would still show the old port.
    BindMeter();
    CHMIPane::Invalidate();
}

int CPBPanePreampChStrip::GetBlockState() const
{
    if (mPort < 0) return 0;
    const int kind = ReadScene(ScenePrmId::Make(kPrmBlockInBrd, mPort, 0, kPaEditPrmUnit));
    // Tested before the kinds, so that the default case below stands for connected units alone.
    if (!PaEditUnitConnected(kind)) return 0;
    switch (kind) {
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    default: return 4;
    }
}

const CHMIScript* CPBPanePreampChStrip::GetChildScript() const { return ScriptOfState(mState); }

void CPBPanePreampChStrip::BuildChildren()
{
    // The previous value is saved and restored, so a build that starts inside another one hands
    // the outer strip back.
    CPBPanePreampChStrip* const outer = gBuildingStrip;
    gBuildingStrip = this;
    CLCDPanePrmBlk::BuildChildren();
    gBuildingStrip = outer;
    // A freshly built meter pane has no meter yet.
    BindMeter();
}

CHMIPane* CPBPanePreampChStrip::GetMeterPane() { return FindDescendant(kMeterPaneId); }

void CPBPanePreampChStrip::BindMeter()
{
    // A strip without a unit has no meter pane; the cast then gives null and nothing is bound.
    if (auto* meter = dynamic_cast<CLCDPaneLvMeter*>(GetMeterPane())) meter->SetMeterIndex(PaEditMeterOfPort(mPort));
}

void CPBPanePreampChStrip::AttachTo(CPrmNotifier* notifier) { AttachToAnchor(notifier); }

bool CPBPanePreampChStrip::RefreshCache()
{
    // Looks for the input channel whose patch source is this port. The scan stops at the first
    // hit, so a port that feeds channels 4 and 9 shows the name of 4.
    int fed = -1;
    for (int i = 0; mPort >= 0 && i < kInputChannelCount && fed < 0; ++i)
        if (ReadScene(ScenePrmId::Make(kPrmBlockInPb, i, 0, kPbPrmSource)) == mPort) fed = i;
    if (fed >= 0) return mChName.SetTargetCh(kTargetChCh, fed);
    // When no channel is fed and the name was already empty, nothing changed, and false says so.
    if (!mChName.ClearQuiet()) return false;
    mChName.ClearPrm();
    return true;
}

void CPBPanePreampChStrip::UnitListener::OnChange()
{
    // The state is taken before the update so the two can be compared. Going from kind 1 to kind 3
    // changes state 1 to 2 and leaves the header alone; a redraw is asked for only when state 0 is
    // entered or left.
    const int before = mStrip->GetState();
    mStrip->UpdateBlock();
    // The header shows whether a unit is connected.
    if ((before == 0) != (mStrip->GetState() == 0)) mStrip->CHMIPane::Invalidate();
}

void CPBPanePreampChStrip::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortStateSaver saved(port);
    port.SetBackColor(kBackColor);
    port.FillRect(0, kBodyTop, kWidth, kHeight);
    DrawHeader(port);
    port.SetBackColor(0);
    for (int y : kBands) port.FillRect(0, y, kWidth, y + 2);
}

void CPBPanePreampChStrip::DrawHeader(CHMIGraphPort& port)
{
    const CHMIRect header(0, 0, kWidth, kHeaderBottom);
    const CHMIRect name(0, kNameTop, kWidth, kNameTop + kNameFieldHeight);
    int channel = -1;
    const bool inBank = GetPBInputPortBank(mPort, &channel) >= 0 && channel >= 0;
    // Without a unit, or with a port outside the banks, both fields are filled blank and the
    // number, name and meter scale are left out. The colour tells the two cases apart.
    if (mState == 0 || !inBank) {
        port.SetBackColor(mState == 0 ? kNoUnitColor : kBackColor);
        port.FillRect(header);
        port.FillRect(name);
        return;
    }
    port.SetBackColor(kHeaderColor);
    port.FillRect(header);
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(kHeaderTextColor);
    port.SetBackTransparent();
    port.MoveTo(kWidth / 2, 4);
    // Twelve characters hold any 32-bit int with its sign and the end mark. Channels count from 0
    // and are shown from 1.
    char number[12];
    std::snprintf(number, sizeof number, "%d", channel + 1);
    port.DrawStringCentered(number);
    // The port has a unit but feeds no input channel, so there is no name to write.
    if (mChName.IsNone()) {
        port.SetBackColor(kNoUnitColor);
        port.FillRect(name);
    } else {
        port.SetBackColor(kNameBackColor);
        port.FillRect(name);
        port.SetForeColor(kNameTextColor);
        port.SetBackTransparent();
        mChName.DrawChNameCentred(port, name);
    }
    DrawMeterScale(port);
}

// ---- controls

CPaEditCtrlPrm::CPaEditCtrlPrm(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmS(stream, holder),
      mOffset(CPBPanePreampChStrip::GetBuilding() ? CPBPanePreampChStrip::GetBuilding()->GetPortOffset() : nullptr)
{
}

void CPaEditCtrlPrm::BindParam(PrmId baseId, int /*selector*/)
{
    // A control made outside a strip's build has no offset and is bound to no parameter.
    if (!mOffset) return SetPrm(kNoPrmId);
    // Keeps just the low byte, the parameter number; the port comes from the strip's offset, so
    // the control follows SetPort without being bound again.
    SetPrm(baseId & 0xFF, mOffset);
}

// ---- locks

CPaEditCtrlLock::CPaEditCtrlLock() : CUICtrlLockTargetCh(nullptr, 0, 255), mStrip(CPBPanePreampChStrip::GetBuilding())
{
    // The lock asks about the channel fed by the port, not about the selected channel.
    if (mStrip) SetTarget(&mStrip->GetFedCh());
}

bool CPaEditCtrlLock::IsLocked() const
{
    // Outside a strip there is no channel to ask, so the local user's input section setting
    // decides, and 0 means locked.
    if (!mStrip) return gLocalUsrPrmRW->Get(UserPrmId(kUserPrmInputSections)) == 0;
    return IsChannelLocked();
}

bool CPaEditCtrlLockPaGain::IsTalkbackPort() const
{
    // The port test comes first so that a strip without a port cannot match the talkback setting.
    return mStrip && mStrip->GetPort() >= 0 && ReadScene(kTalkbackPortId) == mStrip->GetPort();
}

bool CPaEditCtrlLockPaGain::IsLocked() const { return IsTalkbackPort() || CPaEditCtrlLock::IsLocked(); }

void CPaEditCtrlLockPaGain::ShowLocked()
{
    // When talkback and the channel lock both hold, the talkback alert is the one shown, in the
    // same order as IsLocked tests them.
    if (IsTalkbackPort())
        GetSubDispDrawTbAlert().Show(0);
    else
        CPaEditCtrlLock::ShowLocked();
}

// ---- SENS box

CPaEditPaneVBoxGain::CPaEditPaneVBoxGain(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxDSV(stream, parent), CPrmListener(static_cast<CPrmDrawTarget*>(this))
{
    // Read after the base class has taken its own fields, so pad must stay the last argument in
    // AddPreamp.
    const PrmId pad = HMIReadI32(stream);
    CPBPanePreampChStrip* strip = CPBPanePreampChStrip::GetBuilding();
    if (strip)
        InitPrm(pad & 0xFF, strip->GetPortOffset());
    else
        InitPrm(kNoPrmId);
}

int CPaEditPaneVBoxGain::GetDisplayValue()
{
    const int value = CLCDPaneValueBoxDSV::GetDisplayValue();
    // With the pad on, the figure shown drops by the pad's steps; the stored gain does not change.
    // The listener's value is the pad, while the box's own value is the gain.
    return CPrmListener::GetValue() != 0 ? value - kPaEditPadSteps : value;
}
