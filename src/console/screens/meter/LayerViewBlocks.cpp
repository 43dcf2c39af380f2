/*
 * Builds the panes above a strip's fader as static scripts and defines the blocks that change
 * content with the strip's channel. A strip script places the blocks; a block's GetBlockState
 * reduces the server's port kind, section mask or channel kind to a small state, and
 * GetChildScript maps the stored state to a script or to null. What ties a control to its strip is
 * the strip context, read in the constructors, so it must name the right strip whenever children
 * are built. The scripts are built once on first use and shared between strips, so they must not
 * hold anything that belongs to one strip.
 */
#include "console/screens/meter/LayerViewBlocks.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmRW.h"
#include "console/kit/channel/PaEditStrip.h"
#include "console/screens/meter/LayerView.h"
#include "console/screens/meter/LayerViewControls.h"
#include "console/screens/meter/LayerViewImages.h"
#include "console/screens/meter/LayerViewPanes.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UIValueStepper.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

// Access bytes: the input-section item of the preamp and of the phase, the
// items of the pan (255: none).
constexpr int kAccessPreamp = 0, kAccessPhase = 1, kAccessPanIn = 8, kAccessPanOut = 3, kNoAccess = 255;
// Section bits of the pan block.
constexpr int kSectionPan = 0x800, kSectionBalance = 0x1000;
// Input-board port kinds with a preamp script.
constexpr int kPortKindMic = 1, kPortKindMic3 = 3, kPortKindStIn = 5;
// The band of the preamp block that a rebuild leaves (the phase switch).
constexpr int kKeepTop = 24, kKeepBottom = 41;
// The EQ thumbnails: the curve and its frame.
constexpr int kEqCurveW = 17, kEqCurveH = 13, kEqFrameColor = 0;

// The pictures, formatters, stepper and converter the scripts name; they
// live as long as the scripts.
struct SMeterLVTools {
    CUIValueFormatterGainIB gainIB;
    CUIValueFormatterGainStIn gainStIn;
    CUIValueFormatterPan pan;
    CUIValueStepperNormal normal{0};
    CUIDialValueCnvPan panConverter;
};
// The scripts take addresses of this object's members, so there must be one instance that stays in
// place; a local or per-call object would leave them with dangling pointers.
SMeterLVTools& LVBlockTools()
{
    static SMeterLVTools tools;
    return tools;
}

// Both thumbnail classes pass this address to their base, so the table has to outlive the panes;
// it is made when the first thumbnail is built.
CEQGraphRatioTable& SharedRatioTable()
{
    static CEQGraphRatioTable table(0);
    return table;
}

// The preamp item goes into the input-section byte and 255 into the output-section byte, so the
// lock of a port control looks at an input-section item alone.
SHMICtrlFields LVBlockPort(int prm) { return HMICtrl<CUICtrlPrmMeterLVIB>(prm, kAccessPreamp, kNoAccess); }

// A factory is passed instead of a finished drawer because a drawer binds to the context's strip
// server in its constructor; one drawer shared through the script would print the same strip's
// name on every dial.
void AddDrawer(CHMIScriptBuilder& b, const char* name, const CUIValueFormatter* formatter)
{
    b.Add<CursorFramePrmDraw>(&NewMeterLVSubDispDraw, name, formatter);
}

// Preamp scripts A and B: +48V, PAD and the gain of a port of kind 1 or 3.
CHMIScript MicScript(int phantom, int pad, int gain)
{
    CHMIScriptBuilder b;
    // Button faces are 11 pixels high, so the two switches cover y 0-10 and 13-23, and the dial
    // starts at 41. That leaves free the band in which the phase switch sits.
    b.Add<CLCDCrsVImgBtn2S>(HMIPt(0, 0), HMICtrl<CUICtrlPrmMeterLVIBPhantom>(phantom, kAccessPreamp, kNoAccess),
                            GetMeterLVImage(kMeterLVImgPhantom));
    b.Add<CLCDCrsVImgBtn2S>(HMIPt(0, 13), LVBlockPort(pad), GetMeterLVImage(kMeterLVImgPad));
    // The dial is also given the pad's parameter, because its read-out depends on the pad of the
    // same port.
    b.Add<CMeterLVCrsPreampGain>(HMIPt(0, 41), LVBlockPort(gain), pad);
    return b.Build();
}

// Preamp script C: the sensitivity of a stereo input.
CHMIScript StInScript()
{
    CHMIScriptBuilder b;
    b.Add<CLCDCrsDialSSR>(HMIPt(0, 41), LVBlockPort(kPaEditPrmSens5));
    AddDrawer(b, "PREAMP SENS", &LVBlockTools().gainStIn);
    return b.Build();
}

// PAN and BALANCE differ in the title only: both turn the same parameter with the same access
// bytes, stepper and converter.
CHMIScript PanScript(const char* name)
{
    CHMIScriptBuilder b;
    b.Add<CLCDCrsDialSSN>(HMIPt(0, 0), HMICtrl<CUICtrlPrmMeterLV>(kChPrmPan, kAccessPanIn, kAccessPanOut));
    b.Add<CtrlStepper>(&LVBlockTools().normal);
    b.Add<DialConverter>(&LVBlockTools().panConverter);
    AddDrawer(b, name, &LVBlockTools().pan);
    return b.Build();
}

}  // namespace

// ---- the dial's sub-display

CMeterLVSubDispDraw::CMeterLVSubDispDraw() : CTargetChListener(MeterLVStripServer()) {}

CMeterLVSubDispDraw::CMeterLVSubDispDraw(const char* name, CUIValueFormatter* formatter)
    : CLCDSubDispPrmDraw(name, nullptr, formatter), CTargetChListener(MeterLVStripServer())
{
}

// Puts the strip's long channel name and a space before the parameter name. A strip with no
// channel gets the bare parameter name, without a leading space.
void CMeterLVSubDispDraw::DrawTitle(CHMIGraphPort& port)
{
    if (const CTargetChServer* strip = GetStrip(); strip && !strip->IsNone()) {
        strip->DrawLongName(port);
        port.DrawString(" ");
    }
    CLCDSubDispPrmDraw::DrawTitle(port);
}

CLCDSubDispPrmDraw* NewMeterLVSubDispDraw() { return new CMeterLVSubDispDraw; }

// ---- blocks

CMeterLVPanePrmBlk::CMeterLVPanePrmBlk(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlkChPrm(stream, parent, MeterLVStripServer()), mStripIndex(MeterLVStripIndex())
{
}

void CMeterLVPanePrmBlk::BuildChildren()
{
    // Has to come before the base call, since the children read the context in their constructors.
    // If strip 15 was built last, a state change in strip 3 would otherwise bind its new controls
    // to strip 15. The context stays on this strip afterwards.
    SetMeterLVStrip(this, mStripIndex);
    CLCDPanePrmBlkChPrm::BuildChildren();
}

int CMeterLVPanePrmBlkIB::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    // Without a server the port kind counts as 0, which falls to the default like any unlisted
    // kind; state 0 has no child script, so the block is empty.
    switch (server ? server->GetInputPortPrm() : 0) {
    case kPortKindMic: return 1;
    case kPortKindMic3: return 2;
    case kPortKindStIn: return 3;
    default: return 0;
    }
}

const CHMIScript* CMeterLVPanePrmBlkIB::GetChildScript() const
{
    // The first call builds all three scripts whatever the state is, and the returned pointers
    // stay valid because the scripts are static.
    static const CHMIScript a = MicScript(kPaEditPrmPhantom1, kPaEditPrmPad1, kPaEditPrmGain1),
                            b = MicScript(kPaEditPrmPhantom3, kPaEditPrmPad3, kPaEditPrmGain3), c = StInScript();
    switch (mState) {
    case 1: return &a;
    case 2: return &b;
    case 3: return &c;
    default: return nullptr;
    }
}

// Clears above y 24 and from y 41 down. The phase switch is a sibling of this block, not a child,
// so building the children again would not bring it back once painted over.
void CMeterLVPanePrmBlkIB::EraseForRebuild()
{
    CHMIGraphPort& port = PreparePort();
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(GetBackColor());
    const CHMIPoint size = GetSize();
    port.PaintRect(CHMIRect(0, 0, size.x, kKeepTop));
    port.PaintRect(CHMIRect(0, kKeepBottom, size.x, size.y));
}

int CMeterLVPanePrmBlkPan::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    const int mask = server ? server->GetSectionMask() : 0;
    // Pan is tested first and wins when both bits are set: mask 0x1800 gives state 1, 0x1000 gives
    // 2, and neither bit, or no server, gives 0.
    if (mask & kSectionPan) return 1;
    if (mask & kSectionBalance) return 2;
    return 0;
}

const CHMIScript* CMeterLVPanePrmBlkPan::GetChildScript() const
{
    static const CHMIScript pan = PanScript("PAN"), balance = PanScript("BALANCE");
    return mState == 1 ? &pan : mState == 2 ? &balance : nullptr;
}

CMeterLVPaneEqBlkBelvo::CMeterLVPaneEqBlkBelvo(CDataStream& stream, CHMIPane* parent)
    : CMeterLVPanePrmBlk(stream, parent), mOutputScript(HMIReadRef<const CHMIScript>(stream))
{
}

int CMeterLVPaneEqBlkBelvo::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    // The section test comes before the kind test, so a channel without the EQ section shows
    // neither script. The mask is made unsigned to match the block's own mask type.
    if (!server || !(static_cast<uint32_t>(server->GetSectionMask()) & GetSectionMask())) return 0;
    return server->GetKind() == kTargetChCh ? 1 : 2;
}

const CHMIScript* CMeterLVPaneEqBlkBelvo::GetChildScript() const
{
    return mState == 1 ? mChildScript : mState == 2 ? mOutputScript : nullptr;
}

// ---- the preamp gain

CMeterLVCrsPreampGain::CMeterLVCrsPreampGain(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsDialSSR(stream, parent),
      CMeterLVSubDispDraw("PREAMP SENS", &LVBlockTools().gainIB),
      mPadPrm(HMIReadI32(stream))
{
    // The dial hands itself over as drawer, so its own DrawTitle and DrawValue overrides supply
    // the sub-display.
    AttachDrawer(this, false);
}

// Shifts the printed value only; the gain parameter is not written. The pad is looked up at every
// draw through the strip's input-port source, so the read-out uses the port patched at that
// moment.
void CMeterLVCrsPreampGain::DrawValue(CHMIGraphPort& port, int value)
{
    CTargetChServer* strip = GetStrip();
    const SPrmRef pad(static_cast<PrmId>(mPadPrm), strip ? strip->GetSource(CTargetChServer::kSrcInputPort) : nullptr);
    // Each condition guards the read that follows it; with no strip, no parameter store or an
    // invalid reference, the pad counts as off and the plain value is printed.
    const bool padOn = strip && gCurPrmRW && pad.IsValid() && pad.Get(gCurPrmRW) != 0;
    CMeterLVSubDispDraw::DrawValue(port, padOn ? value - kPaEditPadSteps : value);
}

// ---- EQ thumbnails

namespace {
// The pane one pixel larger on each side than its curve.
void Frame(CHMIPane& pane)
{
    // A 17 x 13 curve becomes a 19 x 15 pane, exactly the size StripScript gives the EQ block;
    // change one and the other must follow.
    const CHMIPoint size = pane.GetSize();
    pane.SetSize(size.x + 2, size.y + 2);
}
void DrawFrame(CHMIPane& pane, CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(kEqFrameColor);
    port.FrameRect(pane.GetLocalBounds());
}
}  // namespace

CMeterLVPaneEQGraph::CMeterLVPaneEQGraph(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneEQGraphTargetCh(stream, parent, &SharedRatioTable(), MeterLVStripServer())
{
    Frame(*this);
}

void CMeterLVPaneEQGraph::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneEQGraphTargetCh::DrawSelf(port);
    // Drawn after the curve, so the curve cannot cover the border.
    DrawFrame(*this, port);
}

CMeterLVPaneEQGraph8::CMeterLVPaneEQGraph8(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneEQGraph8TargetCh(stream, parent, &SharedRatioTable(), MeterLVStripServer())
{
    Frame(*this);
}

void CMeterLVPaneEQGraph8::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneEQGraph8TargetCh::DrawSelf(port);
    DrawFrame(*this, port);
}

// ---- sub-scripts

const CHMIScript& MeterLVPreampPhaseScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        // No scripts and a zero mask are passed because this class chooses its content in its own
        // GetBlockState and GetChildScript.
        b.Add<CMeterLVPanePrmBlkIB>(HMIPt(0, 0), HMISz(-1, -1), nullptr, nullptr, 0u);
        // At y 26 the switch lies inside the band that EraseForRebuild spares; if it moves,
        // kKeepTop and kKeepBottom have to move with it.
        b.Add<CLCDCrsVImgBtn2S>(HMIPt(0, 26), HMICtrl<CUICtrlPrmMeterLV>(kChPrmPhase, kAccessPhase, kNoAccess),
                                GetMeterLVImage(kMeterLVImgPhase));
        return b.Build();
    }();
    return script;
}

const CHMIScript& MeterLVEq4Script()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        // This is the size of the curve; the pane's constructor adds the frame.
        b.Add<CMeterLVPaneEQGraph>(HMIPt(0, 0), HMISz(kEqCurveW, kEqCurveH));
        return b.Build();
    }();
    return script;
}

const CHMIScript& MeterLVEq8Script()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CMeterLVPaneEQGraph8>(HMIPt(0, 0), HMISz(kEqCurveW, kEqCurveH));
        return b.Build();
    }();
    return script;
}

// ---- the strip scripts

namespace {

// Sections of the strip's blocks.
constexpr uint32_t kSectionPreamp = 4, kSectionLevel = 2, kSectionEq = 0x100;
// The solo and mute (DCA: the group's) and their access bytes.
constexpr int kDcaSolo = 4, kDcaMute = 3;
constexpr int kMuteAccessIn = 12, kMuteAccessOut = 7;
// The level meter's scale beside the meter: ticks every 6 pixels.
constexpr int kScaleColor = 34, kScaleTop = 10, kScaleBottom = 46, kScaleStep = 6, kScaleLeftX = 1, kScaleRightX = 15;
constexpr int kScaleTick = 3;

void DrawLevelScale(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(kScaleColor);
    // Gives seven pairs of ticks, at y 10, 16, 22 and so on to 46, three pixels wide: x 1-3 and x
    // 15-17. The left ones end just before the meter pane, which starts at x 4.
    for (int y = kScaleTop; y <= kScaleBottom; y += kScaleStep) {
        port.DrawLine(kScaleLeftX, y, kScaleLeftX + kScaleTick - 1, y);
        port.DrawLine(kScaleRightX, y, kScaleRightX + kScaleTick - 1, y);
    }
}

const CHMIScript& LevelMeterScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CMeterLVPaneMeterVSF>(HMIPt(4, 0), -1);
        return b.Build();
    }();
    return script;
}

// Both layouts use the same y positions. The items cover y 4-63, 69-94, 103-117, 125-135, 138-148,
// 153-201 and 207-225, and the fader begins at 231, so a taller item needs the ones below it
// moved.
CHMIScript StripScript(bool belvo)
{
    const int x = belvo ? 8 : 3;
    CHMIScriptBuilder b;
    b.Add<CMeterLVPanePrmBlk>(HMIPt(x, 4), HMISz(20, 60), &MeterLVPreampPhaseScript(), nullptr, kSectionPreamp);
    b.Add<CMeterLVPaneMeterGCL>(HMIPt(x, 69), HMISz(20, 26));
    // Only the wide layout switches graphs by channel kind; the other shows the 4-band thumbnail
    // for any channel that has the EQ section.
    if (belvo)
        b.Add<CMeterLVPaneEqBlkBelvo>(HMIPt(x, 103), HMISz(19, 15), &MeterLVEq4Script(), kSectionEq, &MeterLVEq8Script());
    else
        b.Add<CMeterLVPanePrmBlk>(HMIPt(x, 103), HMISz(19, 15), &MeterLVEq4Script(), nullptr, kSectionEq);
    // On a DCA strip the control uses kDcaSolo in place of kChPrmSolo; the mute below swaps its
    // parameter in the same way.
    b.Add<CLCDCrsVImgBtn2S>(HMIPt(x, 125), HMICtrl<CUICtrlPrmMeterLVXnL>(kChPrmSolo, kNoAccess, kNoAccess, kDcaSolo),
                            GetMeterLVImage(kMeterLVImgSolo));
    b.Add<CLCDCrsVImgBtn2S>(HMIPt(x, 138),
                            HMICtrl<CUICtrlPrmMeterLVXMute>(kChPrmMute, kMuteAccessIn, kMuteAccessOut, kDcaMute),
                            GetMeterLVImage(kMeterLVImgMute));
    b.Add<CMeterLVPanePrmBlk>(HMIPt(belvo ? 9 : x, 153), HMISz(20, 49), &LevelMeterScript(),
                              HMINativeDrawScript<&DrawLevelScale>(), kSectionLevel);
    // The zero mask is not consulted by this block's GetBlockState, which tests the pan and
    // balance bits itself.
    b.Add<CMeterLVPanePrmBlkPan>(HMIPt(x, 207), HMISz(19, 19), nullptr, nullptr, 0u);
    return b.Build();
}

}  // namespace

const CHMIScript& MeterLVStripScript()
{
    static const CHMIScript script = StripScript(false);
    return script;
}

const CHMIScript& MeterLVStripScriptBelvo()
{
    static const CHMIScript script = StripScript(true);
    return script;
}
