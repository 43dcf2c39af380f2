/*
 * Draws the effect and graphic EQ rows of the rack and builds the strips that show the currently
 * selected unit. Panes in a rack row find their unit in the parameter id of their control, and
 * select that unit when focused. Panes of a strip ask a target server instead, and bind, index or
 * draw themselves again when it reports a change. The row backgrounds are painted at fixed
 * coordinates that have to agree with the control positions in the scripts, as nothing in the code
 * links the two.
 */
#include "console/screens/fx/rack/FxRackPanes.h"

#include <cstdio>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/library/FxLibPopup.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/rack/FxSourceButtons.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/meters/LevelMeterScale.h"

namespace {

constexpr int kInfoText = 10;
constexpr int kInfoBack = 0;
constexpr int kLabelColour = 34;
constexpr int kLabelPanel = 66;
constexpr int kBodyPanel = 67;
constexpr int kBandLabelColour = 13;
constexpr int kNameChars = 12;
constexpr int kNameStep = 0x100;

PrmId ControlPrmId(const CHMICtrlHolder& holder)
{
    // The cast gives null for a missing control as well as for one that is no parameter listener,
    // so both end in kNoPrmId.
    auto* listener = dynamic_cast<CPrmListener*>(holder.GetControl());
    return listener ? listener->GetPrmId() : kNoPrmId;
}

// The id a selected-effect control was asked for, else its parameter.
PrmId RequestedPrmId(const CHMICtrlHolder& holder)
{
    // Tried first, because the general way below returns the id the listener is bound to and not
    // the one it was asked for.
    if (auto* control = dynamic_cast<CUICtrlPrmSelFx*>(holder.GetControl())) return control->GetRequestedId();
    return ControlPrmId(holder);
}

const SPrmRef* ControlRef(const CHMICtrlHolder& holder)
{
    auto* listener = dynamic_cast<CPrmListener*>(holder.GetControl());
    return listener ? &listener->GetRef() : nullptr;
}

void HLine(CHMIGraphPort& port, int x1, int x2, int y) { port.DrawLine(x1, y, x2, y); }
void VLine(CHMIGraphPort& port, int x, int y1, int y2) { port.DrawLine(x, y1, x, y2); }
// A framed rectangle from (l, t) to (r, b), both corners included.
void Box(CHMIGraphPort& port, int l, int t, int r, int b) { port.FrameRect(l, t, r + 1, b + 1); }

// A 5 x 5 arrow pointing right, its top left corner at (x, y).
void Arrow(CHMIGraphPort& port, int x, int y)
{
    // Each column is shorter by one at both ends. At y 25 the columns run from 25 to 29, from 26
    // to 28, and at 27 alone, so the tip lies on row y + 2; callers therefore pass the y of their
    // line minus 2.
    for (int i = 0; i < 3; ++i) VLine(port, x + i, y + i, y + 4 - i);
}

void CentredText(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawStringCentered(text);
}

}  // namespace

// ---- effect info

CLCDPaneRackFxInfo::CLCDPaneRackFxInfo(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent), mName(kNameChars, kNameStep, this)
{
    SetSize(kWidth, kHeight);
    BindName();
}

// The unit is not stored but taken from the control's id on each call, so it follows a control
// that moves to another unit.
int CLCDPaneRackFxInfo::GetUnit() const { return ScenePrmId::Index(ControlPrmId(*this)); }

void CLCDPaneRackFxInfo::BindName()
{
    // Binding comes first, since the refresh reads the text of whichever name parameter is bound.
    mName.InitPrm(GetFxPrmId(GetUnit(), kUnitPrmName, 0));
    mName.RefreshText();
}

void DrawFxAlgoSketch(CHMIGraphPort& port, int kind)
{
    // Kind 0 joins its two inputs: the lines at y 27 and 46 meet at x 25, where a small ring
    // stands around (25, 36), and one line leads on to the box. The other kinds lead two separate
    // lines to x 32, just short of the boxes that start at 33.
    if (kind == 0) {
        HLine(port, 14, 24, 27);
        HLine(port, 14, 24, 46);
        VLine(port, 25, 27, 46);
        HLine(port, 23, 32, 36);
        HLine(port, 23, 27, 33);
        HLine(port, 23, 27, 39);
        VLine(port, 22, 34, 38);
        VLine(port, 28, 34, 38);
        Arrow(port, 9, 25);
        Arrow(port, 9, 44);
    } else {
        HLine(port, 14, 32, 29);
        HLine(port, 14, 32, 45);
        Arrow(port, 9, 27);
        Arrow(port, 9, 43);
    }
    // Kind 2 gets one box per channel. Kind 3 gets a box on the upper channel only, with a line
    // through the lower one. The default covers kinds 0 and 1 and any value not known here, with
    // one box over both channels.
    switch (kind) {
    case 2:
        Box(port, 33, 23, 74, 36);
        Box(port, 33, 39, 74, 52);
        break;
    case 3:
        Box(port, 33, 23, 74, 36);
        HLine(port, 33, 74, 45);
        break;
    default:
        Box(port, 33, 23, 74, 52);
        break;
    }
    // The two outputs are common to all kinds; their rows, 29 and 45, fall inside both of the
    // split boxes.
    HLine(port, 74, 93, 29);
    HLine(port, 74, 93, 45);
    Arrow(port, 93, 27);
    Arrow(port, 93, 43);
}

void CLCDPaneRackFxInfo::DrawSelf(CHMIGraphPort& port)
{
    port.SetForeColor(kInfoText);
    port.SetBackColor(kInfoBack);
    // Erased before the sketch and the texts, which are drawn with a transparent background and
    // would otherwise pile up on the old ones.
    mField.Erase(port, CHMIRect(0, 0, kWidth, kHeight), GetBackColor());
    // A pane without a control is treated like the value -1: no sketch, and "NONE" for the name.
    const int algorithm = GetControl() ? GetControl()->GetValue() : -1;
    if (algorithm >= 0) DrawFxAlgoSketch(port, GetFxAlgoKind(algorithm));
    char name[kNameChars + 1];
    const char* text = "NONE";
    if (algorithm != -1) {
        // When the name cannot be had, drawing ends with the sketch alone; the algorithm line is
        // left out too.
        if (!GetFxName(name, GetUnit())) return;
        text = name;
    }
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont14p);
    port.MoveTo(kWidth / 2, 6);
    mField.DrawStringCentered(port, text);
    // An algorithm outside the table (from a file or the console) has no name: an empty line.
    if (const char* algoName = GetFxAlgoName(algorithm)) {
        port.MoveTo(kWidth / 2, 58);
        mField.DrawStringCentered(port, algoName);
    }
}

CLCDCrsRackFxInfo::CLCDCrsRackFxInfo(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneRackFxInfo(stream, parent), CLCDCursorFrame(this, this), CLCDMouseCommander(this)
{
    // Sets the cursor frame 4 pixels outside the pane on every side.
    SetMargin(CHMIRect(-4, -4, 4, 4));
    SetLinkedCursor(this);
}

bool CLCDCrsRackFxInfo::OnKeyEvent(int code)
{
    // Only Enter is taken here; every other key goes on to the cursor's own handling.
    if (code != kHMIKeyEnter) return CHMICursor::OnKeyEvent(code);
    OpenFxLibPopup(0, this);
    return true;
}

bool CLCDCrsRackFxInfo::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    // Focus is taken before the popup opens, because gaining it is what selects this unit through
    // OnStateChanged. The Enter path needs no such step.
    FocusCursor();
    OpenFxLibPopup(0, this);
    return true;
}

void CLCDCrsRackFxInfo::OnStateChanged()
{
    CLCDCursorFrame::OnStateChanged();
    if (GetState() == kFocused) SelectUnit();
}

void CLCDCrsRackFxInfo::SelectUnit()
{
    // The parameter reference names the unit, so a rack pane selects itself whichever unit was
    // selected before.
    if (const SPrmRef* ref = ControlRef(*this)) SelectFxByPrmRef(&GetTargetFxServer(), *ref, false);
}

void CLCDCrsRackSelFxInfo::SelectUnit()
{
    CTargetFxServer& server = *GetServer();
    // The pane already shows the selected unit, so the unit is passed back unchanged and only the
    // channel is taken from the requested parameter.
    server.Select(server.GetUnit(), GetFxPrmChannel(RequestedPrmId(*this)), true);
}

void CLCDCrsRackSelFxInfo::OnTargetFxChanged()
{
    // The name has to be bound to the new unit before drawing, or the old unit's name would be
    // shown.
    BindName();
    Draw();
}

// ---- unit labels

namespace {

void LabelStyle(CHMIGraphPort& port)
{
    port.SetForeColor(kLabelColour);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont20p);
}

// "FX1", "GEQ1": the kind right-aligned in three places, then the unit's number.
void DrawUnitLabel(CHMIGraphPort& port, const char* kind, int unit)
{
    char text[16];
    snprintf(text, sizeof text, "%3s%1d", kind, unit + 1);
    LabelStyle(port);
    CentredText(port, 34, 36, text);
}

}  // namespace

void DrawFxUnitLabel(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t unit)
{
    // A negative unit stands for the selected one, which lets the same function serve the rack
    // rows and the strip; CLCDPaneSelFxNumber passes -1.
    DrawUnitLabel(port, "FX", unit < 0 ? GetTargetFxServer().GetUnit() : static_cast<int>(unit));
}

void DrawGeqUnitLabel(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t unit)
{
    DrawUnitLabel(port, "GEQ", unit < 0 ? GetTargetGeqServer().GetUnit() : static_cast<int>(unit));
}

void DrawExtFxUnitLabel(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t unit)
{
    // Resolved before the number is formatted, which adds 1: unit 0 reads "FX1" below "EXT".
    if (unit < 0) unit = GetTargetExtInsServer().GetUnit();
    char text[16];
    snprintf(text, sizeof text, "%2s%1d", "FX", static_cast<int>(unit) + 1);
    LabelStyle(port);
    CentredText(port, 34, 27, "EXT");
    CentredText(port, 34, 51, text);
}

CLCDPaneSelFxNumber::CLCDPaneSelFxNumber(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetSize(69, 90);
}

void CLCDPaneSelFxNumber::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(kLabelPanel);
    // The label has a transparent background, so the old number must be painted over first. Only
    // the patch behind the text is filled, which spares the panel's frame.
    port.FillRect(14, 36, 55, 57);
    DrawFxUnitLabel(this, port, -1);
}

CLCDPaneSelGeqNumber::CLCDPaneSelGeqNumber(CDataStream& stream, CHMIPane* parent) : CHMIPane(stream, parent)
{
    SetSize(69, 90);
}

void CLCDPaneSelGeqNumber::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(kLabelPanel);
    // Wider than the effect patch, 10 to 59 against 14 to 55, because "GEQ" has one letter more;
    // both are centred on the same place.
    port.FillRect(10, 36, 59, 57);
    DrawGeqUnitLabel(this, port, -1);
}

// ---- meters

CLCDPaneLvMeterVSFSelFx::CLCDPaneLvMeterVSFSelFx(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneLvMeterVSF(stream, parent), mBase(HMIReadI16(stream))
{
    // Each effect unit has two neighbouring slots, left and right. With base 179, unit 3 gives 179
    // + 6 = 185, and the right meter with base 180 gives 186.
    SetMeterIndex(mBase + 2 * GetServer()->GetUnit());
}

void CLCDPaneLvMeterVSFSelFx::OnTargetFxChanged()
{
    // The index is changed before drawing so that the meter is drawn from the new unit's slot.
    SetMeterIndex(mBase + 2 * GetServer()->GetUnit());
    Draw();
}

CLCDPaneLvMeterVSFSelFx_L::CLCDPaneLvMeterVSFSelFx_L(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneLvMeterVSFSelFx(stream, parent)
{
    Setup(10, 2);
    SetFrame(10, true);
}

CLCDPaneLvMeterVSFSelFx_R::CLCDPaneLvMeterVSFSelFx_R(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneLvMeterVSFSelFx(stream, parent)
{
    Setup(9, 0);
    SetFrame(9, false);
}

CLCDPaneLvMeterVSFSelGeq::CLCDPaneLvMeterVSFSelGeq(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneLvMeterVSF(stream, parent), mBase(HMIReadI16(stream))
{
    // A graphic EQ has one slot per unit, so the unit is not doubled here: base 163 and unit 2
    // give 165.
    SetMeterIndex(mBase + GetServer()->GetUnit());
}

void CLCDPaneLvMeterVSFSelGeq::OnTargetGeqChanged()
{
    SetMeterIndex(mBase + GetServer()->GetUnit());
    Draw();
}

// ---- coloured buttons

void CLCDCrsColorBtnXwBFRackFx::OnStateChanged()
{
    CLCDCrsColorBtnXwBF::OnStateChanged();
    // Virtual, so the strip's buttons share this focus handling but select in their own way.
    if (GetState() == kFocused) SelectTargetUnit();
}

void CLCDCrsColorBtnXwBFRackFx::SelectTargetUnit()
{
    if (const SPrmRef* ref = ControlRef(*this)) SelectFxByPrmRef(&GetTargetFxServer(), *ref, false);
}

void CLCDCrsColorBtnXwBFEditFx::SelectTargetUnit()
{
    CTargetFxServer& server = GetTargetFxServer();
    // Keeps the selected unit and changes only the channel; the buttons of a rack row select by
    // their parameter reference instead.
    server.Select(server.GetUnit(), GetFxPrmChannel(RequestedPrmId(*this)), true);
}

void CLCDCrsColorBtnXwBFRackGeq::OnStateChanged()
{
    CLCDCrsColorBtnXwBF::OnStateChanged();
    if (GetState() == kFocused) SelectTargetUnit();
}

void CLCDCrsColorBtnXwBFRackGeq::SelectTargetUnit()
{
    if (const SPrmRef* ref = ControlRef(*this)) SelectGeqByPrmRef(&GetTargetGeqServer(), *ref, false);
}

// ---- row backgrounds

namespace {

// A panel from (l, t) to (r, b), both included: filled and framed.
void Panel(CHMIGraphPort& port, CLCDFrameDraw* painter, int colour, int l, int t, int r, int b)
{
    port.SetBackColor(colour);
    // The corners are included but the rectangle calls exclude right and bottom, hence the + 1.
    // The fill comes before the frame, which it would otherwise cover; without a painter the panel
    // stays unframed.
    port.FillRect(l, t, r + 1, b + 1);
    if (painter) painter->Draw(port, CHMIRect(l, t, r + 1, b + 1));
}

// The label panel, the line right of it and the body panel.
void RowPanels(CHMIGraphPort& port, int labelRight, int bodyRight)
{
    // With labelRight 67 the label panel ends at 67, the line stands at 68 and the body panel
    // begins at 70.
    Panel(port, gLCDFrameDrawDBlueB, kLabelPanel, 1, 1, labelRight, 89);
    port.SetForeColor(kLabelColour);
    VLine(port, labelRight + 1, 1, 89);
    Panel(port, gLCDFrameDrawBlueB, kBodyPanel, labelRight + 3, 1, bodyRight, 89);
}

// The scale marks on both sides of a pair of small meters at (x, y).
void MeterPairScale(CHMIGraphPort& port, int x, int y)
{
    // x and y are the corner of the left meter. A pair at (228, 22) gets its marks at x 225 and x
    // 249, both at y 32.
    DrawMeterScaleItem(&DrawMeterMarksS, port, x - 3, y + 10);
    DrawMeterScaleItem(&DrawMeterMarksS2, port, x + 21, (y + 10) | 0x8000);
}

void DrawFxRow(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    RowPanels(port, 67, 701);
    // The strips put their inner pane at x 69 too, so the offsets added to dx can be compared
    // directly with the control positions there: the scales at 159 and 343 belong to the meters at
    // 159 and 343.
    constexpr int dx = 69;
    port.SetForeColor(kLabelColour);
    port.SetBackTransparent();
    port.SetFont(&gLCDTextFont14p);
    port.MoveTo(dx + 18, 26);
    port.DrawString("L");
    port.MoveTo(dx + 18, 63);
    port.DrawString("R");
    CentredText(port, dx + 421, 7, "LR");
    CentredText(port, dx + 473, 7, "BYPASS");
    port.SetFont(&gLCDTextFont5x9pl);
    CentredText(port, dx + 81, 3, "INSERT/SOURCE");
    MeterPairScale(port, dx + 159, 22);
    MeterPairScale(port, dx + 343, 22);
    // Set again so that the box does not depend on the colour the scales leave in the port.
    port.SetForeColor(kLabelColour);
    Box(port, dx + 209, 8, dx + 320, 81);
}

void DrawGeqRowBody(CHMIGraphPort& port)
{
    RowPanels(port, 67, 612);
    constexpr int dx = 69;
    // The offsets 121 and 445 and the top at 18 are those of the meters in AddSelGeqStrip and have
    // to change with them.
    MeterPairScale(port, dx + 121, 18);
    MeterPairScale(port, dx + 445, 18);
    static constexpr struct {
        const char* text;
        int x;
    } kBands[] = {{"20", 150},  {"50", 186}, {"100", 211}, {"200", 237}, {"500", 273},
                  {"1k", 304},  {"2k", 330}, {"5k", 366},  {"10k", 392}, {"20k", 418}};
    port.SetForeColor(kBandLabelColour);
    port.SetBackColor(kBodyPanel);
    port.SetFont(&gLCDTextFont5x9pl);
    for (const auto& band : kBands) CentredText(port, dx + band.x, 71, band.text);
}

void DrawGeqRow(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawGeqRowBody(port); }

// The label panel is wider here, so the body panel does not begin until x 150.
void DrawExtFxRow(CHMIGraphPort& port, CDataStream& /*stream*/) { RowPanels(port, 147, 701); }

void DrawSelGeqStrip(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    DrawGeqRowBody(port);
    port.SetForeColor(kLabelColour);
    HLine(port, 0, 701, 90);
    // A separate panel for the "LINK" button, which stands at x 626 and is 62 wide, so it ends at
    // 688, inside 615 to 701. The row's body ends at 612 and leaves a narrow gap.
    Panel(port, gLCDFrameDrawBlueB, kBodyPanel, 615, 1, 701, 89);
}

}  // namespace

const uint8_t* FxRowBackground() { return HMINativeDrawScript<&DrawFxRow>(); }
const uint8_t* GeqRowBackground() { return HMINativeDrawScript<&DrawGeqRow>(); }
const uint8_t* ExtFxRowBackground() { return HMINativeDrawScript<&DrawExtFxRow>(); }
const uint8_t* SelGeqStripBackground() { return HMINativeDrawScript<&DrawSelGeqStrip>(); }

// ---- strips

namespace {

template <class Control>
SHMICtrlFields PrmCtrl(int prm)
{
    // The number is a parameter within a unit, without the unit that GetFxPrmId would add; the
    // control types used with it stand for the selected unit.
    return HMICtrl<Control>(static_cast<PrmId>(prm));
}

}  // namespace

void AddSelFxStrip(CHMIScriptBuilder& b)
{
    // Read while the strip is being built: if the set of locks does not exist yet, the controls
    // are given a null lock.
    const CHMICtrlLock* lock = gFxCtrlLocks ? &gFxCtrlLocks->selFx : nullptr;
    b.Add<CLCDPaneSelFxNumber>(HMIPt(0, 0)).Children([lock](CHMIScriptBuilder& n) {
        n.Add<CLCDPaneFrameBlueB>(HMIPt(69, 0), HMISz(633, 90), nullptr).Children([lock](CHMIScriptBuilder& f) {
            f.Add<CLCDCrsBtnSelSrcEditFx>(HMIPt(30, 13), PrmCtrl<CUICtrlPrmSelFx>(kUnitPrmInsertPosition));
            f.Add<CLCDCrsBtnSelSrcEditFx>(HMIPt(30, 50), PrmCtrl<CUICtrlPrmSelFx>(kUnitPrmInsertPosition));
            // Both source buttons name the same parameter; selector 1 after the second one tells
            // them apart. "L" and "R" below work the same way.
            f.Add<CtrlPrmSelector>(1);
            // These are base slots to which the meter class adds twice the unit. Units 0 to 3
            // reach from 171 to 178 in one group and from 179 to 186 in the other.
            f.Add<CLCDPaneLvMeterVSFSelFx_L>(HMIPt(159, 22), 179);
            f.Add<CLCDPaneLvMeterVSFSelFx_R>(HMIPt(169, 22), 180);
            f.Add<CLCDCrsRackSelFxInfo>(HMIPt(210, 9), PrmCtrl<CUICtrlPrmSelFxDummy>(kUnitPrmAlgorithm));
            f.Add<CtrlLock>(lock);
            f.Add<CLCDPaneLvMeterVSFSelFx_L>(HMIPt(343, 22), 171);
            f.Add<CLCDPaneLvMeterVSFSelFx_R>(HMIPt(353, 22), 172);
            f.Add<CLCDCrsColorBtnXwBFEditFx>(HMIPt(400, 39), PrmCtrl<CUICtrlPrmSelFx>(kFxPrmDualLink), "LINK", 1,
                                             HMISz(42, 22));
            f.Add<CtrlLock>(lock);
            f.Add<CLCDCrsColorBtnXwBFEditFx>(HMIPt(452, 27), PrmCtrl<CUICtrlPrmSelFx>(kFxPrmHalfSw), "L", 2,
                                             HMISz(42, 22));
            f.Add<CtrlLock>(lock);
            f.Add<CLCDCrsColorBtnXwBFEditFx>(HMIPt(452, 51), PrmCtrl<CUICtrlPrmSelFx>(kFxPrmHalfSw), "R", 2,
                                             HMISz(42, 22));
            f.Add<CtrlPrmSelector>(1);
            f.Add<CtrlLock>(lock);
            f.Add<CLCDPanePrmBlkRackFxDst>(HMIPt(508, 1), HMISz(122, 88), -1);
        });
    });
}

void AddSelGeqStrip(CHMIScriptBuilder& b)
{
    const CHMICtrlLock* lock = gFxCtrlLocks ? &gFxCtrlLocks->selGeq : nullptr;
    const CHMICtrlLock* linkLock = gFxCtrlLocks ? &gFxCtrlLocks->selGeqLink : nullptr;
    b.Add<CLCDPaneSelGeqNumber>(HMIPt(0, 0)).Children([lock, linkLock](CHMIScriptBuilder& n) {
        n.Add<CHMIPane>(HMIPt(69, 0)).Children([lock](CHMIScriptBuilder& s) {
            s.Add<CLCDCrsBtnSelSrcEditGeq>(HMIPt(7, 7), PrmCtrl<CUICtrlPrmSelGeq>(kUnitPrmInsertPosition));
            s.Add<CLCDPaneLvMeterVSFSelGeq>(HMIPt(121, 18), 163);
            s.Add<CHMIPane>(HMIPt(152, 27)).Children([lock](CHMIScriptBuilder& bands) {
                for (int k = 0; k < 31; ++k) {
                    bands.Add<CLCDPaneFaderGEqVS>(HMIPt(9 * k, 0), PrmCtrl<CUICtrlPrmSelGeq>(kUnitPrmValues));
                    // All faders share one parameter and differ by the selector. The bands start
                    // at value 2, so fader 0 uses 2 and fader 30 uses 32. At 9 pixels apart the
                    // last one stands at x 270.
                    bands.Add<CtrlPrmSelector>(k + 2);
                    bands.Add<CtrlDefault>(0);
                    bands.Add<CtrlLock>(lock);
                }
            });
            s.Add<CLCDPaneLvMeterVSFSelGeq>(HMIPt(445, 18), 167);
            s.Add<CLCDCrsColorBtnXwBFEditGeq>(HMIPt(474, 27), PrmCtrl<CUICtrlPrmSelGeq>(kGeqPrmSw), "BYPASS", 2,
                                              HMISz(62, 35));
            s.Add<CtrlLock>(lock);
        });
        // A child of the number pane and not of the pane at x 69, so 626 counts from the strip's
        // left edge, as the background's panel does. It has a lock of its own.
        n.Add<CLCDCrsColorBtnXwBFEditSelGeqLink>(HMIPt(626, 27), PrmCtrl<CUICtrlPrmSelGeq>(kUnitPrmPairLink),
                                                 "LINK", 1, HMISz(62, 35));
        n.Add<CtrlLock>(linkLock);
    });
}
