/*
 * Draws the fixed artwork of the effect edit pages and builds the general parameter grid. Drawing
 * functions that take a stream are wrapped as draw scripts for use in page scripts, while the
 * region titles are drawn from a 32-bit value that stands for the text. BuildFxEditGridScript
 * writes one page of cells, and each cell reads its parameter id from the script and passes it to
 * its value box once its children exist. The small helpers fill with the port's back colour and
 * write in its fore colour, so their callers set both beforehand.
 */
#include "console/screens/fx/FxEditPageParts.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/control/HMIControl.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/FxTarget.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/kit/fx/FxControls.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"

namespace {

constexpr int kFxEditCellColor = 63;

// Texts in the 14-pixel font, in the port's colours.
void FxEditText(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.SetFont(&gLCDTextFont14p);
    port.MoveTo(x, y);
    port.DrawString(text);
}
// x is the middle of the text. Unlike FxEditText this leaves the font alone, so the caller must
// have chosen it.
void FxEditCentred(CHMIGraphPort& port, int x, int y, const char* text)
{
    port.MoveTo(x, y);
    port.DrawStringCentered(text);
}
void FxEditFill(CHMIGraphPort& port, int l, int t, int r, int b) { port.FillRect(l, t, r, b); }

// The port's origin moved by (dx, dy) while a piece draws.
template <class F>
void FxEditAt(CHMIGraphPort& port, int dx, int dy, F draw)
{
    // The saver restores the origin when the scope ends, so offsets of successive pieces don't add
    // up. At (196, 19) a piece's own (0, 0) lands on that point.
    CHMIGraphPortOriginSaver origin(port);
    origin.Offset(dx, dy);
    draw();
}

void FxEditLabelColours(CHMIGraphPort& port)
{
    port.SetForeColor(kFxEditLabelFore);
    port.SetBackColor(kFxEditLabelBack);
    port.SetFont(&gLCDTextFont14p);
}

void DrawFxEditBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(kFxEditBackColor);
    port.FillRect(1, 1, 701, 235);
    // Drawn after the fill, which stops one pixel inside the 702 x 236 frame.
    if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, CHMIRect(0, 0, 702, 236));
}

// A hollow box of 128 x 92: a title bar 18 high, a bottom edge and two sides 2 thick. The inside,
// (2, 18) to (126, 90), is not painted, so what lies beneath stays visible.
void FxEditBox(CHMIGraphPort& port)
{
    FxEditFill(port, 0, 0, 128, 18);
    FxEditFill(port, 0, 90, 128, 92);
    FxEditFill(port, 0, 18, 2, 90);
    FxEditFill(port, 126, 18, 128, 90);
}
void FxEditDelayUnit(CHMIGraphPort& port)
{
    FxEditFill(port, 0, 0, 62, 92);
    FxEditText(port, 10, 5, "DELAY");
    FxEditText(port, 17, 19, "UNIT");
}
// x is the left edge of the title, not its middle, so a title of another width needs its own x.
void FxEditTitledBox(CHMIGraphPort& port, int x, const char* title)
{
    FxEditBox(port);
    FxEditText(port, x, 4, title);
}

// These single labels set no colours and use those the port has when the script runs; the section
// titles below set their own.
void DrawFxEditLabelBox(CHMIGraphPort& port, CDataStream&) { FxEditBox(port); }
void DrawFxEditDelayUnitLabel(CHMIGraphPort& port, CDataStream&) { FxEditDelayUnit(port); }
void DrawFxEditLoFreqDampLabel(CHMIGraphPort& port, CDataStream&) { FxEditTitledBox(port, 15, "LO FREQ DAMP"); }
void DrawFxEditHiFreqDampLabel(CHMIGraphPort& port, CDataStream&) { FxEditTitledBox(port, 17, "HI FREQ DAMP"); }
void DrawFxEditMixLabel(CHMIGraphPort& port, CDataStream&) { FxEditTitledBox(port, 51, "MIX"); }
void DrawFxEditFeedbackLabel(CHMIGraphPort& port, CDataStream&) { FxEditTitledBox(port, 9, "FEEDBACK"); }

void DrawFxEditDelaySectionTitles(CHMIGraphPort& port, CDataStream&)
{
    CHMIGraphPortColorSaver colors(port);
    FxEditLabelColours(port);
    FxEditAt(port, 2, 19, [&] { FxEditDelayUnit(port); });
    FxEditAt(port, 196, 19, [&] { FxEditTitledBox(port, 15, "LO FREQ DAMP"); });
    FxEditAt(port, 326, 19, [&] { FxEditTitledBox(port, 17, "HI FREQ DAMP"); });
    FxEditAt(port, 563, 19, [&] { FxEditTitledBox(port, 51, "MIX"); });
    // Box and title are drawn separately here, but the title lands where FxEditTitledBox would put
    // it for x 9: 66 + 9 = 75 and 19 + 4 = 23.
    FxEditAt(port, 66, 19, [&] { FxEditBox(port); });
    FxEditText(port, 75, 23, "DELAY");
}

void FxEditEqTitles(CHMIGraphPort& port, const char* lo, const char* hi)
{
    CHMIGraphPortColorSaver colors(port);
    FxEditLabelColours(port);
    // Must come after FxEditLabelColours, which sets the back colour for labels; the fill below
    // needs the region's.
    port.SetBackColor(kFxEditRegionColor);
    FxEditFill(port, 0, 0, 693, 227);
    FxEditText(port, 71, 16, "EQ");
    constexpr int y = 31 - 7;  // centred on y 31
    // The four band titles are centred on columns 119 apart, from 208 to 565.
    FxEditCentred(port, 208, y, lo);
    FxEditCentred(port, 327, y, "LO-MID");
    FxEditCentred(port, 446, y, "HI-MID");
    FxEditCentred(port, 565, y, hi);
}
void DrawFxEditChStripEqTitles(CHMIGraphPort& port, CDataStream&) { FxEditEqTitles(port, "LO", "HI"); }
void DrawFxEditEqPageTitles(CHMIGraphPort& port, CDataStream&) { FxEditEqTitles(port, "LO Shelf", "HI Shelf"); }

// Changes the port's colours without restoring them, so each caller holds a colour saver. The font
// set here is also the one FxEditCentred relies on.
void FxEditRegion(CHMIGraphPort& port, int right, int bottom)
{
    port.SetForeColor(kFxEditLabelFore);
    port.SetBackColor(kFxEditRegionColor);
    port.SetFont(&gLCDTextFont14p);
    port.FillRect(0, 0, right, bottom);
}
const char* FxEditTitleOf(int32_t title)
{
    // 0 means no title, and the callers then draw the region alone.
    return title ? RefRegistry::Resolve<const char>(static_cast<RefIndex>(title)) : nullptr;
}

}  // namespace

// The drawing function is a template argument and gets no title or position from here, so each
// label needs a function of its own above.
const uint8_t* FxEditPageBackground() { return HMINativeDrawScript<&DrawFxEditBackground>(); }
const uint8_t* FxEditLabelBox() { return HMINativeDrawScript<&DrawFxEditLabelBox>(); }
const uint8_t* FxEditDelayUnitLabel() { return HMINativeDrawScript<&DrawFxEditDelayUnitLabel>(); }
const uint8_t* FxEditLoFreqDampLabel() { return HMINativeDrawScript<&DrawFxEditLoFreqDampLabel>(); }
const uint8_t* FxEditHiFreqDampLabel() { return HMINativeDrawScript<&DrawFxEditHiFreqDampLabel>(); }
const uint8_t* FxEditMixLabel() { return HMINativeDrawScript<&DrawFxEditMixLabel>(); }
const uint8_t* FxEditFeedbackLabel() { return HMINativeDrawScript<&DrawFxEditFeedbackLabel>(); }
const uint8_t* FxEditDelaySectionTitles() { return HMINativeDrawScript<&DrawFxEditDelaySectionTitles>(); }
const uint8_t* FxEditChStripEqTitles() { return HMINativeDrawScript<&DrawFxEditChStripEqTitles>(); }
const uint8_t* FxEditEqPageTitles() { return HMINativeDrawScript<&DrawFxEditEqPageTitles>(); }

// A 32-bit value can't hold a pointer on a 64-bit host, so the text travels as a registry index
// that FxEditTitleOf turns back into a pointer.
int32_t HMIFxEditTitleValue(const char* title) { return static_cast<int32_t>(RefRegistry::Register(title)); }

void DrawFxEditRegionTitle(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t title)
{
    CHMIGraphPortColorSaver colors(port);
    FxEditRegion(port, 693, 111);
    if (const char* text = FxEditTitleOf(title)) FxEditCentred(port, 346, 5, text);
}

void DrawFxEditRegionTitleLeft(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t title)
{
    CHMIGraphPortColorSaver colors(port);
    FxEditRegion(port, 693, 111);
    if (const char* text = FxEditTitleOf(title)) FxEditText(port, 283, 5, text);
}

void DrawFxEditLargeRegionTitle(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t title)
{
    CHMIGraphPortColorSaver colors(port);
    FxEditRegion(port, 682, 210);
    // The centre, 341, is half of the region's width of 682, so the two change together.
    if (const char* text = FxEditTitleOf(title)) FxEditCentred(port, 341, 5, text);
}

// ---- grid

CLCDPaneRackEditFx::CLCDPaneRackEditFx(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), mId(static_cast<PrmId>(HMIReadI32(stream)))
{
    SetSize(kWidth, kHeight);
}

void CLCDPaneRackEditFx::OnBuilt()
{
    // Waits for OnBuilt because the children don't exist yet in the constructor. The box gets the
    // unit targeted at this moment together with the cell's parameter number.
    for (CHMIPane* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* box = dynamic_cast<CLCDPaneVBoxEditFxWide*>(child))
            box->BindFxPrmInfo(GetTargetFxServer().GetUnit(), GetParamNumber());
}

void CLCDPaneRackEditFx::DrawSelf(CHMIGraphPort& port)
{
    // Paints from the inside outward: the filled cell and its frame 2 pixels in, a line in colour
    // 0 one pixel in, and the outer frame on the full bounds.
    CHMIRect inner = GetLocalBounds();
    inner.Inset(2, 2);
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(kFxEditCellColor);
    port.FillRect(inner);
    if (gLCDFrameDrawBlueS[0]) gLCDFrameDrawBlueS[0]->Draw(port, inner);
    CHMIRect outline = inner;
    outline.Inset(-1, -1);
    port.SetForeColor(0);
    port.FrameRect(outline);
    outline.Inset(-1, -1);
    if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, outline);
}

// Four cells to a row, filled from left to right. Cell 5 is column 1 of row 1: x 50 + 155 = 205, y
// 27 + 70 = 97.
CHMIPoint FxEditGridCellPosition(int i) { return CHMIPoint(50 + 155 * (i % 4), 27 + 70 * (i / 4)); }

CHMIScript BuildFxEditGridScript(int algorithm, int page)
{
    const int count = GetFxAlgoPrmCount(algorithm);
    const int unit = GetTargetFxServer().GetUnit();
    // The stepper and lock are optional: while their global object is missing the pointer is null
    // and the script gets no entry for it. The script keeps these pointers, so the objects must
    // outlive it.
    const CHMIValueStepper* stepper = gUICtrl ? &gUICtrl->normal[1] : nullptr;
    const CHMICtrlLock* lock = gFxCtrlLocks ? &gFxCtrlLocks->selFx : nullptr;
    CHMIScriptBuilder b;
    b.Add<CHMIPaneScript>(HMIPt(0, 0), FxEditPageBackground());
    for (int i = 0; i < kFxEditGridCells; ++i) {
        // n is the parameter's index in the whole algorithm, counted on across pages. The last
        // page ends early at the parameter count, and a page past the end has the background only.
        const int n = kFxEditGridCells * page + i;
        if (n >= count) break;
        const PrmId id = GetFxPrmId(unit, kUnitPrmValues, n);
        // The id follows the position because the cell's constructor reads it after the base class
        // has read its part.
        b.Add<CLCDPaneRackEditFx>(FxEditGridCellPosition(i), id).Children([&](CHMIScriptBuilder& c) {
            c.Add<CLCDCrsDialSP>(HMIPt(5, 6), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)));
            c.Add<CtrlPrmSelector>(n);
            if (stepper) c.Add<CtrlStepper>(stepper);
            if (lock) c.Add<CtrlLock>(lock);
            c.Add<CtrlId>(n);
            c.Add<CursorFrameMarginPreset>(4);
            // Control entries belong to the widget added before them, so the selector and lock are
            // repeated for the value box. Both widgets thus work on parameter n, but only the dial
            // gets the stepper, id and cursor margin.
            c.Add<CLCDPaneVBoxEditFxWide>(HMIPt(35, 6), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)));
            c.Add<CtrlPrmSelector>(n);
            if (lock) c.Add<CtrlLock>(lock);
        });
    }
    return b.Build();
}
