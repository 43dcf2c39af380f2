/*
 * Puts the source strips in panel order. For a panel strip it takes the assigned channel, searches
 * the 40 output values of the selected unit's port for it, and builds the cells of the source
 * found. A strip block's state, the source plus one, picks the script of its cells. Names, numbers
 * and the focus keeper use the same listener base, with a set of outputs of their own. The outputs
 * depend on the port alone: a change of unit has to bind them anew before a lookup, while a layer
 * change needs just a new lookup. Focusing a pan or level cell selects its source.
 */
#include "console/screens/pmm/QuilloSourceLayout.h"

#include <cstdio>
#include <map>

#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmId.h"
#include "console/screens/pmm/QuilloControls.h"
#include "console/screens/pmm/QuilloSteppers.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIDialValueConverter.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {

// 211 + 15: the group band closes a strip in QuilloSourceRowTable, so this height has to move with
// that table.
constexpr int kSourceLayoutStripHeight = 226;
constexpr int kCellWidth = 37;
constexpr int kBlockBack = 68, kNumberBack = 176;

CUIValueStepperNormal gPanStepper(0);
const CUIDialValueCnvPan gPanConverter;

int SourceLayoutSelectedPort() { return gTargetQuilloServer ? gTargetQuilloServer->GetPort() : 0; }

// Port and unit stay 0 in this id; the CUICtrlPrmSelQuillo controls built on it put in the
// selected unit.
PrmId SourceBase(int source, int prm) { return QuilloPrmId::Make(QuilloPrmId::kMixCh, 0, 0, source, 0, prm); }

// The strip's cells for a source, or the number alone (source -1).
const CHMIScript& StripScript(int source)
{
    static std::map<int, CHMIScript> scripts;
    auto it = scripts.find(source);
    if (it != scripts.end()) return it->second;
    CHMIScriptBuilder b;
    b.Add<CLCDPaneQuilloChLayerNumber>(HMIPt(0, 0));
    if (source >= 0) {
        const SQuilloSourceRow* row = QuilloSourceRowTable;
        // A cell sits at its band's top plus its insets: the aux switch lands at (9, 29 + 2) = (9,
        // 31).
        auto at = [row](int band) { return HMIPt(row[band].xInset, row[band].top + row[band].yInset); };
        b.Add<CLCDCrsQuilloChStripVImgBtn2S>(at(kQuilloBandAux), HMICtrl<CUICtrlPrmSelQuillo>(SourceBase(source, 16)));
        b.Add<CLCDCrsQuilloChStripDialSSN>(at(kQuilloBandPan), HMICtrl<CUICtrlPrmSelQuillo>(SourceBase(source, 15)));
        b.Add<CtrlStepper>(&gPanStepper).Add<CtrlDefault>(kQuilloPanCentre);
        b.Add<CLCDCrsQuilloChStripFaderVS>(at(kQuilloBandLevel), HMICtrl<CUICtrlPrmSelQuillo>(SourceBase(source, 14)));
        b.Add<CtrlStepper>(&QuilloLevelStepper).Add<CtrlDefault>(kQuilloLevelZeroDb);
        b.Add<CLCDPaneQuilloChLayerGrpAsgn>(
            HMIPt(0, row[kQuilloBandGroup].top),
            HMICtrl<CUICtrlPrmSelQuillo>(QuilloPrmId::Make(QuilloPrmId::kMixAsgn, 0, 0, source, 0, 0)));
        b.Add<CHMIPaneScript>(HMIPt(0, 0), QuilloStripMeterScaleScript());
        b.Add<CLCDPaneQuilloLvMeterVSF>(at(kQuilloBandMeter), QuilloSourceMeterSlot(SourceLayoutSelectedPort(), source));
    }
    return scripts[source] = b.Build();
}

// The source is read back from the parameter id of the cell's control, so the cell needs no source
// number of its own. Without a parameter control or a target server the selection stays as it is.
void SelectSourceOf(CHMICtrlHolder& holder)
{
    auto* control = dynamic_cast<CHMICtrlPrm*>(holder.GetControl());
    if (control && gTargetQuilloServer) gTargetQuilloServer->SetSource(QuilloPrmId::Index(control->GetPrmId()));
}

}  // namespace

const CTargetCh* QuilloPanelStrip(int strip)
{
    // No handler, a strip without an assignment and an assigned "none" all come out as null, so
    // callers have one case to test.
    const CTargetCh* ch = gPanelLayerStripHandler ? gPanelLayerStripHandler->GetAssignedStrip(strip) : nullptr;
    return ch && !ch->IsNone() ? ch : nullptr;
}

// --- the layer listener ------------------------------------------------------------------------------

CUIQuilloLayerListener::CUIQuilloLayerListener(CPrmListener* owner) : CUIPanelLayerListener(gUIPanelLayer)
{
    // The listeners have to exist before Rebind goes through them. They report to the owner, not
    // to this object.
    for (auto& output : mOutputs) output = std::make_unique<CPrmListener>(owner);
    Rebind(true);
}

int CUIQuilloLayerListener::CurrentLayer() { return gModelLayerState ? gModelLayerState->GetCurrentLayer() : 0; }

// Binds the outputs of the selected unit's port: 40..79 for port 1, otherwise 0..39. The early
// return compares the layer alone and would miss a new port, which is why a unit change forces the
// binding. The result tells whether a binding took place.
bool CUIQuilloLayerListener::Rebind(bool force)
{
    const int layer = CurrentLayer();
    if (!force && layer == mLayer) return false;
    mLayer = layer;
    const int port = SourceLayoutSelectedPort();
    for (int s = 0; s < kQuilloSourceCount; ++s)
        mOutputs[s]->InitPrm(ScenePrmId::Make(kPrmBlockOutPb, QuilloSourceOutput(port, s), 0, 0), nullptr);
    return true;
}

// Works from the output back to the channel: a source's output value is a signal, and the signal's
// table entry is compared with the strip's channel by kind and index. Outputs at -1 carry nothing,
// and entries with a label are no channels, so both are passed over. A channel that feeds sources
// 4 and 9 gives 4. Nothing is cached, so the answer follows the panel and the patch at the time of
// the call.
int CUIQuilloLayerListener::FindSource(int strip) const
{
    const CTargetCh* ch = QuilloPanelStrip(strip);
    if (!ch) return -1;
    for (int s = 0; s < kQuilloSourceCount; ++s) {
        const int v = mOutputs[s]->GetValue();
        if (v == -1) continue;
        const SPBOutputSource* entry = GetPBOutputEntry(FindPBOutputIndex(v));
        if (entry && !entry->label && entry->kind == ch->GetKind() && entry->index == ch->GetIndex()) return s;
    }
    return -1;
}

// --- strip blocks ------------------------------------------------------------------------------------

CLCDPaneQuilloChStripPrmBlk::CLCDPaneQuilloChStripPrmBlk(CDataStream& stream, CHMIPane* parent)
    : CLCDPanePrmBlk(stream, parent), CUIQuilloLayerListener(static_cast<CPrmListener*>(this))
{
    // The strip byte follows the block's fields in the stream, in the order WriteScript puts them
    // out, so the base has to read first.
    mStrip = HMIReadU8(stream);
}

// Takes back the plus one of GetBlockState: source 12 is state 13 and gives StripScript(12); state
// 0 gives StripScript(-1), the number alone.
const CHMIScript* CLCDPaneQuilloChStripPrmBlk::GetChildScript() const { return &StripScript(mState - 1); }

void CLCDPaneQuilloChStripPrmBlk::OnUnitChanged()
{
    // The strips, the names and the numbers all look at the new unit's port.
    Rebind(true);
    // Has to follow Rebind, as the block state is worked out from the output values.
    UpdateBlock();
}

// Paints the strip's empty ground before new cells go in. It draws outside the pane's normal
// drawing, so it sets the origin to the pane itself and the two savers put the port back as it
// was.
void CLCDPaneQuilloChStripPrmBlk::EraseForRebuild()
{
    CHMIGraphPort* port = GetGraphPort();
    if (!port) return;
    CHMIGraphPortOriginSaver origin(*port);
    CHMIGraphPortStateSaver state(*port);
    port->SetOrigin(GetOrigin());
    const CHMIRect r = GetLocalBounds();
    port->SetBackColor(kBlockBack);
    // Starts at 29, the top of the aux band, so the number above it is left alone.
    port->FillRect(CHMIRect(0, 29, kCellWidth, r.bottom));
    port->SetBackColor(0);
    // A 2-pixel black line lies above a band: 44..46 over the meter, 97..99 over the pan. The
    // header band starts at 0 and has no room for one, so the test leaves it out.
    for (const SQuilloSourceRow& row : QuilloSourceRowTable)
        if (row.top >= 2) port->FillRect(CHMIRect(0, row.top - 2, kCellWidth, row.top));
}

// The state is the strip count itself, so a model with another count asks for another script.
int CLCDPaneQuilloChLayerPrmBlk::GetBlockState() const { return ModelConfig().GetChannelStripCount(); }

const CHMIScript* CLCDPaneQuilloChLayerPrmBlk::GetChildScript() const
{
    // A std::map leaves its elements in place when others are added, so the pointer returned for
    // one count stays good after a script for another count is built.
    static std::map<int, CHMIScript> scripts;
    const int count = mState;
    auto it = scripts.find(count);
    if (it != scripts.end()) return &it->second;
    CHMIScriptBuilder b;
    for (int i = 0; i < count; ++i)
        b.Add<CLCDPaneQuilloChStripPrmBlk>(HMIPt(kQuilloStripWidth * i, 0), HMISz(kQuilloStripWidth, kSourceLayoutStripHeight), i);
    return &(scripts[count] = b.Build());
}

// --- cursor cells ------------------------------------------------------------------------------------

int QuilloStripBandFrame(const CHMIPane& cell, int band, CHMIRect& rect)
{
    constexpr int kLines = 2;
    const SQuilloSourceRow& row = QuilloSourceRowTable[band];
    const CHMIPane* strip = cell.GetParent();
    // The frame is given in the cell's own coordinates, so the cell's place in the strip is taken
    // off each edge below.
    const CHMIPoint at = strip ? cell.GetOrigin().Sub(strip->GetOrigin()) : CHMIPoint();
    // The last strip ends on the strip frame's dark inner edge, 2 pixels wide.
    int right = kQuilloStripWidth;
    if (const CHMIPane* area = strip ? strip->GetParent() : nullptr) {
        const int areaRight = area->GetOrigin().x + area->GetLocalBounds().right - strip->GetOrigin().x;
        if (areaRight + kLines < right) right = areaRight + kLines;
    }
    // For the aux cell at (9, 31) the left is -2 - 9 = -11, the top 27 - 31 = -4 and the bottom 46
    // - 31 = 15, which takes in the separators at 27..29 and 44..46.
    rect = CHMIRect(-kLines - at.x, row.top - kLines - at.y, right - at.x, row.top + row.height - at.y);
    return kLines;
}

CLCDCrsQuilloChStripVImgBtn2S::CLCDCrsQuilloChStripVImgBtn2S(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsVImgBtn2S(stream, parent, nullptr)
{
    SetSize(22, 13);
}

void CLCDCrsQuilloChStripVImgBtn2S::DrawImage(CHMIGraphPort& port)
{
    // The button is drawn from lines and text; the image index serves just as its on or off state.
    DrawQuilloAuxButton(port, GetLocalBounds(), GetImageIndex() != 0);
}

CLCDCrsQuilloChStripDialSSN::CLCDCrsQuilloChStripDialSSN(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsDialSSN(stream, parent),
      CQuilloStripSubDisp(this, "PAN", gUIFormatters ? &gUIFormatters->pan : nullptr)
{
    SetConverter(&gPanConverter);
}

void CLCDCrsQuilloChStripDialSSN::OnStateChanged()
{
    CLCDCrsDialSSN::OnStateChanged();
    // Losing the focus doesn't take the selection back.
    if (GetState() == kFocused) SelectSourceOf(*this);
}

bool CLCDCrsQuilloChStripDialSSN::OnValueStep(int step, int flag)
{
    const bool stepped = CLCDCrsDialSSN::OnValueStep(step, flag);
    if (stepped) ShowValue();
    return stepped;
}

CLCDCrsQuilloChStripFaderVS::CLCDCrsQuilloChStripFaderVS(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsFaderVS(stream, parent),
      CQuilloStripSubDisp(this, "LEVEL", gUIFormatters ? &gUIFormatters->level : nullptr)
{
    // The timer runs from construction on; its ticks do nothing until a focus sets mMarked.
    SetPeriod(100);
    Start();
}

void CLCDCrsQuilloChStripFaderVS::OnStateChanged()
{
    CLCDCrsFaderVS::OnStateChanged();
    if (GetState() != kFocused) return;
    SelectSourceOf(*this);
    mMarked = true;
}

// One shot: the first tick after a focus draws the cursor frame once more and clears the mark, so
// the following ticks return at once.
void CLCDCrsQuilloChStripFaderVS::OnPeriodical()
{
    if (!mMarked) return;
    mMarked = false;
    CLCDCursorFrame::Draw();
}

bool CLCDCrsQuilloChStripFaderVS::OnValueStep(int step, int flag)
{
    const bool stepped = CLCDCrsFaderVS::OnValueStep(step, flag);
    if (stepped) ShowValue();
    return stepped;
}

bool CLCDCrsQuilloChStripFaderVS::OnTrackMove(CHMIPoint point)
{
    // The step value is compared instead of taking the base's answer, so a drag that stays within
    // one step doesn't write the sub-display again.
    const int before = GetStepValue();
    const bool moved = CLCDCrsFaderVS::OnTrackMove(point);
    if (GetStepValue() != before) ShowValue();
    return moved;
}

CLCDPaneQuilloChLayerGrpAsgn::CLCDPaneQuilloChLayerGrpAsgn(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloChStripGrpAsgnBase(stream, parent)
{
    SetSize(kCellWidth, QuilloSourceRowTable[kQuilloBandGroup].height);
}

// --- names, label, numbers, cursor keeper ----------------------------------------------------------

CLCDPaneQuilloChLayerNames::CLCDPaneQuilloChLayerNames(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneQuilloChNames(stream, parent),
      CUIQuilloLayerListener(static_cast<CPrmListener*>(this)),
      CUICenterBusListener(true)
{
    Bind(true);
}

void CLCDPaneQuilloChLayerNames::ReadRest(CDataStream& stream)
{
    CLCDPaneQuilloChNames::ReadRest(stream);
    Bind(true);
}

// Points the 16 name listeners at the channels now on the panel. Rebind stands first in the test
// so that it runs, and records the layer, in the forced case too. A strip without a channel has
// its listener cleared, or it would go on following the name of the channel that was there before.
void CLCDPaneQuilloChLayerNames::Bind(bool force)
{
    if (!Rebind(force) && !force) return;
    for (int i = 0; i < kCells; ++i) {
        const CTargetCh* ch = QuilloPanelStrip(i);
        if (ch)
            NameListener(i)->InitPrm(ch->GetPrmId(ch->GetIndex(), 0, 0));  // drawn together below
        else
            NameListener(i)->ClearPrm();
    }
    CHMIPane::Invalidate();
}

void CLCDPaneQuilloChLayerNames::GetName(int i, char* out, int size, int* colour)
{
    out[0] = 0;
    *colour = -1;
    const CTargetCh* ch = QuilloPanelStrip(i);
    if (!ch) return;
    char name[8] = "";
    GetTargetChName(ch->GetKind(), ch->GetIndex(), name);
    std::snprintf(out, static_cast<size_t>(size), "%s", name);
    // A channel that feeds no source keeps colour -1, and the base's DrawSelf then lays it on
    // background 37.
    if (HasSignal(i)) *colour = ch->GetColorGlyph();
}

CLCDPaneQuilloChLayerLabel::CLCDPaneQuilloChLayerLabel(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), CUIPanelLayerListener(gUIPanelLayer)
{
}

const char* CLCDPaneQuilloChLayerLabel::GetText(int layer)
{
    static constexpr const char* kTexts[] = {"CH1-16", "CH17-32", "AUX/MTX/DCA", "USER", "USER"};
    if (layer >= 0 && layer <= 4) mText = kTexts[layer];
    return mText;
}

void CLCDPaneQuilloChLayerLabel::DrawSelf(CHMIGraphPort& port)
{
    port.SetForeColor(34);
    port.SetBackColor(kNumberBack);
    port.FillRect(GetLocalBounds());
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackTransparent();
    port.MoveTo(GetLocalBounds().Width() / 2, 3);
    port.DrawStringCentered(GetText(CUIQuilloLayerListener::CurrentLayer()));
}

CLCDPaneQuilloChLayerNumber::CLCDPaneQuilloChLayerNumber(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent),
      CUIQuilloLayerListener(static_cast<CPrmListenerVarChar*>(this)),
      CUICenterBusListener(true)
{
    SetSize(kCellWidth, 15);
}

// The strip is asked from the parent block and not written into the script, so one StripScript
// serves whichever strip shows that source. Outside a strip block the answer is -1.
int CLCDPaneQuilloChLayerNumber::Strip() const
{
    auto* block = dynamic_cast<CLCDPaneQuilloChStripPrmBlk*>(GetParent());
    return block ? block->GetStrip() : -1;
}

void CLCDPaneQuilloChLayerNumber::GetText(int strip, char* out, int size)
{
    out[0] = 0;
    const CTargetCh* ch = QuilloPanelStrip(strip);
    if (!ch || ModelConfig().IsUserLayer(CUIQuilloLayerListener::CurrentLayer())) return;
    // The centre main has no number of its own; other channels count from 1, so index 16 reads
    // "17".
    if (ch->GetKind() == kTargetChMainC)
        std::snprintf(out, static_cast<size_t>(size), "C");
    else
        std::snprintf(out, static_cast<size_t>(size), "%d", ch->GetIndex() + 1);
}

void CLCDPaneQuilloChLayerNumber::DrawSelf(CHMIGraphPort& port)
{
    const CHMIRect r = GetLocalBounds();
    port.SetForeColor(34);
    // 68 is the ground of an empty strip, so the number stands out on 176 just where the channel
    // feeds a source.
    port.SetBackColor(FindSource(Strip()) < 0 ? kBlockBack : kNumberBack);
    port.FillRect(r);
    char text[8];
    GetText(Strip(), text, sizeof text);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetBackTransparent();
    port.MoveTo(r.Width() / 2 - 1, 3);
    port.DrawStringCentered(text);
    port.SetBackColor(0);
    // The black left edge is cut off at the pane's height: with the 15 pixels set above it ends at
    // 15, not 29.
    port.FillRect(CHMIRect(0, 0, 2, 29 < r.bottom ? 29 : r.bottom));
    port.FillRect(CHMIRect(0, r.bottom - 1, r.right, r.bottom));
}

CLCDPaneQuilloChStripCrsChecker::CLCDPaneQuilloChStripCrsChecker(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CUIQuilloLayerListener(static_cast<CPrmListener*>(this))
{
    // The pane has nothing to draw; it is in the window for its layer and unit notices.
    SetVisible(false);
}

// Strips that are rebuilt take their cells with them, perhaps the focused one too, and the group
// is then left without a current cursor. A cursor that is still there is not touched.
void CLCDPaneQuilloChStripCrsChecker::Restore()
{
    CHMIWindow* window = GetRootWindow();
    CHMICrsGroup* group = window ? window->GetCrsGroup() : nullptr;
    if (group && !group->GetCurrent()) group->RestoreFocus();
}
