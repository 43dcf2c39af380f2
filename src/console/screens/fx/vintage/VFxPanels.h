// The frame of every vintage effect page: the page base, the front and lower
// panels with their tiled pictures, the six units' panel backgrounds, the
// three frame painters of the panels and the writer of the panels' draw
// scripts.
#pragma once

#include <cstdint>
#include <vector>

#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/widgets/lcd/LCDDrawScript.h"

// The page area every vintage page covers.
constexpr int kVFxPageWidth = 702;
constexpr int kVFxPageHeight = 236;

// The root pane of a vintage page: the size of its parent, painted black.
// Stream: int16 x, int16 y.
class CLCDPaneVFxBase : public CHMIPaneScript {
public:
    CLCDPaneVFxBase(CDataStream& stream, CHMIPane* parent);
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }
};

// A front panel 702 pixels wide: its top edge, the body picture repeated
// down to the bottom edge (the last repetition cut), the bottom edge, then
// its draw script.  Back colour 0.  Height and script come from the class.
class CVFxPaneFrontPanel : public CHMIPaneScript {
public:
    CVFxPaneFrontPanel(CDataStream& stream, CHMIPane* parent, int height, const uint8_t* draw);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 0; }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }
};

// The lower panel of a page: the top band, the body repeated over the rest
// (the last repetition cut), the bottom edge, then the draw script if any.
// Stream: int16 x, int16 y, draw-script reference (0 none), int16 height
// (-1: down to the parent's bottom).  Width 702, back colour 3.
class CVFxPaneUnderPanel : public CHMIPaneScript {
public:
    CVFxPaneUnderPanel(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 3; }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const uint8_t* draw, int height)
    {
        w.Point(position).Ref(draw).I16(static_cast<int16_t>(height));
    }
};

// The units whose panels the background panes draw.
enum VFxPanelKind : int {
    kVFxPanelTapella,
    kVFxPanelHalvern,
    kVFxPanelDextal,
    kVFxPanelVeltro,
    kVFxPanelDimmo,
    kVFxPanelSweepo,
    kVFxPanelKindCount
};

// The draw script of a unit's panel, from the panel's algorithm record
// (FxPageTable.h); null while none has it.
const uint8_t* VFxPanelDrawScript(int kind);

// Background panes of the units' panels; stream int16 x, int16 y.  The ones
// with an empty rectangle draw the whole panel from their script.
class CVFxTapellaPaneBg : public CHMIPaneScript {  // back colour: the parent's
public:
    CVFxTapellaPaneBg(CDataStream& stream, CHMIPane* parent);
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }
};

class CVFxHalvernPaneBg : public CVFxPaneFrontPanel {  // 702 x 70
public:
    CVFxHalvernPaneBg(CDataStream& stream, CHMIPane* parent);
};

class CVFxDextalPaneBg : public CVFxPaneFrontPanel {  // 702 x 94
public:
    CVFxDextalPaneBg(CDataStream& stream, CHMIPane* parent);
};

// An empty-rectangle panel on back colour 3 (Veltro, Dimmo, Sweepo).
class CVFxPaneBgDark : public CHMIPaneScript {
public:
    CVFxPaneBgDark(CDataStream& stream, CHMIPane* parent, int kind);
    int GetBackColor() const override { return 3; }
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }
};

class CVFxVeltroPaneBg : public CVFxPaneBgDark {
public:
    CVFxVeltroPaneBg(CDataStream& stream, CHMIPane* parent) : CVFxPaneBgDark(stream, parent, kVFxPanelVeltro) {}
};

class CVFxDimmoPaneBg : public CVFxPaneBgDark {
public:
    CVFxDimmoPaneBg(CDataStream& stream, CHMIPane* parent) : CVFxPaneBgDark(stream, parent, kVFxPanelDimmo) {}
};

class CVFxSweepoPaneBg : public CVFxPaneBgDark {
public:
    CVFxSweepoPaneBg(CDataStream& stream, CHMIPane* parent) : CVFxPaneBgDark(stream, parent, kVFxPanelSweepo) {}
};

// ---------------------------------------------------------------------------
// The panels' frame painters (built at start-up, see CreateVFxPainters).

// Sunken frame: 3 x 3 corners, edges 1 (left), 211, 2 (top), 211, black inside.
class CVFxFrmDrawFrontSink : public CLCDFrameDraw4p {
public:
    CVFxFrmDrawFrontSink();
};

// Plain frame without a corner picture: single corner pixels (37 top left,
// 3 top right and bottom left, 1 bottom right), edges 97, 72, 97, 72, fill 3.
class CVFxFrmDrawRetraPlain : public CLCDFrameDraw4p {
public:
    CVFxFrmDrawRetraPlain();
    void DrawTopLeft(CHMIGraphPort& port, const CHMIRect& rect) override;
    void DrawTopRight(CHMIGraphPort& port, const CHMIRect& rect) override;
    void DrawBottomLeft(CHMIGraphPort& port, const CHMIRect& rect) override;
    void DrawBottomRight(CHMIGraphPort& port, const CHMIRect& rect) override;
};

// Green frame of the Tapella panel: 4 x 4 corners, edges and fill 105.
class CVFxTapellaFrmDrawGrn : public CLCDFrameDraw4p {
public:
    CVFxTapellaFrmDrawGrn();
};

extern CVFxFrmDrawFrontSink* gVFxFrmDrawFrontSink;
extern CVFxFrmDrawRetraPlain* gVFxFrmDrawRetraPlain;
extern CVFxTapellaFrmDrawGrn* gVFxTapellaFrmDrawGrn;
void CreateVFxPainters();   // idempotent
void DestroyVFxPainters();  // the globals back to null

// The painters as draw-script painter references.
CLCDFrameDraw* VFxPainterFrontSink();
CLCDFrameDraw* VFxPainterRetraPlain();
CLCDFrameDraw* VFxPainterTapellaGrn();

// Writes a vintage panel's draw script with the elements the panels use.
class CVFxDrawScriptWriter : public CHMIScriptWriter {
public:
    // The picture (a VFxImage number) with its top-left corner at `at`.
    CVFxDrawScriptWriter& Picture(CHMIPoint at, int image);
    // The painter fills the rectangle's inside, then frames it.
    CVFxDrawScriptWriter& Framed(LCDFramePainterProc* painter, const CHMIRect& rect);
    CVFxDrawScriptWriter& Color(int color);
    CVFxDrawScriptWriter& Bar(const CHMIRect& rect);
    CVFxDrawScriptWriter& BarIn(int color, const CHMIRect& rect);
    // From `from` to `endX` on its row, in the drawing colour.
    CVFxDrawScriptWriter& HLine(CHMIPoint from, int endX);
    // The script, ended.
    std::vector<uint8_t> End();

private:
    CVFxDrawScriptWriter& Rect(const CHMIRect& rect);
};
