/*
 * Adds the larger parts of the reverb pages to a page script: a switch, EQ cells and a whole EQ
 * region, an attack-time knob, a region of chosen height and a labelled radio box. The EQ region
 * is composed from the switch and cell helpers, with parameter numbers counted from its ON switch.
 * The sized region works in two steps: the builder registers the description's address, and the
 * draw routine looks it up again when the pane is painted. As in the general page elements, ids,
 * selectors, locks and links follow the control they belong to.
 */
#include "console/screens/fx/pages/FxPageReverbParts.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/control/HMIControl.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/kit/panes/PrmBox.h"
#include "console/kit/fx/FxControls.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "host/core/RefRegistry.h"

namespace {

constexpr int kFxSwitchOnColor = 2;
constexpr int kFxEqCellShape = 4;
constexpr int kFxLfoColor = 10;
constexpr int kFxRegionRight = 682;
constexpr int kFxRegionTitleX = 341;
constexpr int kFxRegionTitleY = 5;
constexpr int kFxLfoY = 41;
// The parts of an EQ band cell and of a knob, relative to the cell or dial.
constexpr CHMIPoint kFxEqCellSize = HMISz(120, 42);
constexpr CHMIPoint kFxEqCellBox = HMIPt(35, 6);
constexpr CHMIPoint kFxEqCellDial = HMIPt(5, 6);
constexpr CHMIPoint kFxAtkKnobBox = HMIPt(-14, 30);
// The bands of an EQ page: four parameters each, a column of cells each.
constexpr int kFxEqBands = 4;
constexpr int kFxEqBandPrms = 4;
// One less than the cell height, so stacked cells overlap by one pixel row and share a border. The
// rows lie at region y 48, 89, 130 and 171.
constexpr int kFxEqCellRow = 41;
constexpr CHMIPoint kFxEqColumn = HMIPt(149, 48);
// Also one less than the cell width; the columns start at x 149, 268, 387 and 506.
constexpr int kFxEqColumnStep = 119;

CHMIPoint FxPartAt(CHMIPoint at, CHMIPoint offset) { return HMIPt(at.x + offset.x, at.y + offset.y); }

SHMICtrlFields FxPartCtrl() { return HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)); }

// The lock of every cursor, then the links that are not automatic.
void FxPartCursorTail(CHMIScriptBuilder& b, const SFxCrsLinks& links)
{
    b.Add<CtrlLock>(gFxCtrlLocks ? &gFxCtrlLocks->selFx : nullptr);
    if (!links.IsAutomatic()) b.Add<CursorNeighbours>(links.up, links.down, links.left, links.right);
}

void DrawFxSizedRegion(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t user)
{
    // The user value is a registry index, not a pointer; if it resolves to nothing the pane stays
    // unpainted.
    const SFxRegion* region = RefRegistry::Resolve<const SFxRegion>(static_cast<RefIndex>(user));
    if (!region) return;
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(kFxEditLabelFore);
    port.SetBackColor(kFxEditRegionColor);
    port.SetFont(&gLCDTextFont14p);
    port.FillRect(0, 0, kFxRegionRight, region->height);
    port.MoveTo(kFxRegionTitleX, kFxRegionTitleY);
    if (region->title) port.DrawStringCentered(region->title);
    // An lfoX of 0 means the region has no LFO heading.
    if (!region->lfoX) return;
    port.SetForeColor(kFxLfoColor);
    port.MoveTo(region->lfoX, kFxLfoY);
    port.DrawStringCentered("LFO");
}

}  // namespace

void FxPageSwitch(CHMIScriptBuilder& b, const SFxSwitch& sw)
{
    b.Add<CLCDCrsColorBtnSwBF>(sw.at, FxPartCtrl(), sw.caption, kFxSwitchOnColor).Add<CtrlPrmSelector>(sw.n);
    if (sw.id) b.Add<CtrlId>(sw.id);
    // Comes after the id because both describe the switch added above.
    FxPartCursorTail(b, sw.links);
}

void FxPageEqCell(CHMIScriptBuilder& b, const SFxEqCell& cell)
{
    // The frame, value box and dial are siblings, each placed from the cell's corner: a cell at
    // (20, 171) has its box at (55, 177) and its dial at (25, 177).
    b.Add<CLCDPaneFrameVBoxDSH>(cell.at, kFxEqCellSize);
    b.Add<CLCDPaneVBoxEditFxWideWS>(FxPartAt(cell.at, kFxEqCellBox), FxPartCtrl(), cell.n);
    b.Add<CtrlPrmSelector>(cell.n);
    b.Add<CLCDCrsDialSP>(FxPartAt(cell.at, kFxEqCellDial), FxPageDialCtrl()).Add<CtrlPrmSelector>(cell.n);
    b.Add<CursorFrameMarginPreset>(kFxEqCellShape);
    // Cells take no links of their own; the cursor finds its neighbours by position.
    FxPartCursorTail(b, SFxCrsLinks{});
}

void FxPageEqRegion(CHMIScriptBuilder& b, const SFxEqRegion& eq)
{
    b.Add<CLCDPaneBGC>(eq.at, kFxEditRegionColor).Children([&](CHMIScriptBuilder& r) {
        r.Add<CHMIPaneScript>(HMIPt(0, 0), eq.titles);
        FxPageSwitch(r, {.at = HMIPt(20, 10), .caption = "ON", .n = eq.sw});
        // Placed at y 171 to line up with the bottom row of the band columns, 48 + 3 * 41.
        FxPageEqCell(r, {.at = HMIPt(20, 171), .n = eq.sw + 1});  // ATT
        for (int band = 0; band < kFxEqBands; ++band) {
            // The switch and ATT come first, then four numbers a band. With the switch at 15, band
            // 0 starts at 17 and band 3 at 29, ending at 32.
            const int first = eq.sw + 2 + kFxEqBandPrms * band;
            // Without shelfTypeAndQ the first and last bands lose two cells. Their numbers stay
            // reserved, so the numbering of the later bands does not shift.
            const bool full = eq.shelfTypeAndQ || (band != 0 && band != kFxEqBands - 1);
            const CHMIPoint column = HMIPt(kFxEqColumn.x + kFxEqColumnStep * band, kFxEqColumn.y);
            FxPageHolder(r, column, [first, full](CHMIScriptBuilder& c) {
                if (full) {
                    FxPageEqCell(c, {.at = HMIPt(0, 0), .n = first});                // TYPE
                    // The order on screen is not the order of the parameters: Q is the band's
                    // fourth number but sits in the second row.
                    FxPageEqCell(c, {.at = HMIPt(0, kFxEqCellRow), .n = first + 3});  // Q
                }
                // The two lower cells keep their rows when TYPE and Q are left out, so the shelf
                // columns are empty at the top.
                FxPageEqCell(c, {.at = HMIPt(0, 2 * kFxEqCellRow), .n = first + 2});  // FREQ
                FxPageEqCell(c, {.at = HMIPt(0, 3 * kFxEqCellRow), .n = first + 1});
            });
        }
    });
}

void FxPageAtkKnob(CHMIScriptBuilder& b, const SFxKnob& knob)
{
    // As FxPageKnob, with the attack-time box in place of the plain one.
    b.Add<CLCDPaneVBoxEditFxAtkTime>(FxPartAt(knob.at, kFxAtkKnobBox), FxPartCtrl(), knob.n);
    // Binds the attack-time box; the dial below needs a selector of its own with the same number.
    b.Add<CtrlPrmSelector>(knob.n);
    b.Add<CLCDCrsDialSP>(knob.at, FxPageDialCtrl()).Add<CtrlPrmSelector>(knob.n);
    // The same cursor shape as the plain knobs, and the box offset matches theirs too; a change to
    // either should be made in both places.
    b.Add<CursorFrameMarginPreset>(0);
    if (knob.id) b.Add<CtrlId>(knob.id);
    FxPartCursorTail(b, knob.links);
}

void FxPageSizedRegion(CHMIScriptBuilder& b, const SFxRegion& region, const FxPageList& children)
{
    b.Add<CLCDPaneBGC>(region.at, kFxEditRegionColor).Children([&](CHMIScriptBuilder& r) {
        // What is registered is the caller's own object, not a copy, so it must live as long as
        // the script can be drawn. The title pane comes first, ahead of the children.
        r.Add<CHMIPaneGen>(HMIPt(0, 0), &DrawFxSizedRegion, static_cast<int32_t>(RefRegistry::Register(&region)));
        children(r);
    });
}

void FxPageLabelledSelBox(CHMIScriptBuilder& b, const SFxSelBox& box, std::initializer_list<SFxRadio> radios)
{
    // Leaves the label where the box itself puts it, while FxPageSelBox moves it to (4, 5); the
    // radios are bound in the same way.
    b.Add<CLCDPaneSelBtnBox>(box.at, box.size, box.label).Children([&](CHMIScriptBuilder& c) {
        for (const SFxRadio& radio : radios) {
            c.Add<CLCDCrsRadioBlue>(radio.at, FxPartCtrl(), radio.title, radio.value).Add<CtrlPrmSelector>(box.n);
            if (radio.id) c.Add<CtrlId>(radio.id);
            FxPartCursorTail(c, radio.links);
        }
    });
}
