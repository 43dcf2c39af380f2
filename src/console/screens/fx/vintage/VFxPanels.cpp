/*
 * Paints the panels of the vintage pages and writes the byte scripts that decorate them. A pane
 * receives its draw script at construction; the front and lower panels first paint their tiled
 * pictures and then run the script over them. Scripts name frame painters through accessor
 * functions, which return shared global objects, so CreateVFxPainters has to run before a framed
 * element is drawn. The writer appends an operation byte and its operands for each element, and
 * End closes the script.
 */
#include "console/screens/fx/vintage/VFxPanels.h"

#include <algorithm>

#include "console/graph/HMIDrawScript.h"
#include "console/screens/fx/vintage/VFxImages.h"

namespace {

constexpr int kVFxFrontHalvernHeight = 70;
constexpr int kVFxFrontDextalHeight = 94;

// Draw-script operations of the panels' elements.
enum : uint8_t {
    // The operands after each number are fixed by the writer's methods at the end: a colour byte
    // for 5, a point and an end x for 16, two corners for 26, a colour byte and two corners for
    // 27, a point and an image reference for 38.
    kVFxOpColor = 5,
    kVFxOpHLine = 16,
    kVFxOpBar = 26,
    kVFxOpBarIn = 27,
    kVFxOpPicture = 38,
};

const uint8_t* VFxBaseDrawScript()
{
    // Static, so the bytes outlive the panes that are handed the bare pointer.
    static const std::vector<uint8_t> script =
        CVFxDrawScriptWriter().BarIn(0, CHMIRect(0, 0, kVFxPageWidth, kVFxPageHeight)).End();
    return script.data();
}

// A panel of `height` rows: the top picture, the body picture repeated over
// the rows down to the bottom edge (the last repetition cut to the rows that
// remain), the bottom-edge picture on the last row.
void VFxDrawPanelPictures(CHMIGraphPort& port, int height, int topImage, int bodyImage, int bottomImage)
{
    const CHMIBitmap* top = GetVFxImage(topImage);
    const CHMIBitmap* body = GetVFxImage(bodyImage);
    port.MoveTo(0, 0);
    port.DrawImage(top);
    // One row is held back for the bottom edge. With a height of 70, a top of 4 rows and a body of
    // 20, 65 rows remain: three full copies and a last one cut to 5. A missing top lets the body
    // start at row 0, and the height test keeps the loop from standing still on an empty body.
    const int first = top ? top->Height() : 0, rows = height - first - 1;
    if (body && body->Height() > 0)
        for (int y = 0; y < rows; y += body->Height()) {
            port.MoveTo(0, first + y);
            port.DrawImageRows(body, 0, std::min(body->Height(), rows - y));
        }
    port.MoveTo(0, height - 1);
    port.DrawImage(GetVFxImage(bottomImage));
}

}  // namespace

// ---------------------------------------------------------------------------

CLCDPaneVFxBase::CLCDPaneVFxBase(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneScript(stream, parent, VFxBaseDrawScript())
{
    // -1 takes the parent's extent; the black bar in the script stays 702 x 236 whatever that is.
    SetSize(-1, -1);
}

CVFxPaneFrontPanel::CVFxPaneFrontPanel(CDataStream& stream, CHMIPane* parent, int height, const uint8_t* draw)
    : CHMIPaneScript(stream, parent, draw)
{
    SetSize(kVFxPageWidth, height);
}

void CVFxPaneFrontPanel::DrawSelf(CHMIGraphPort& port)
{
    // The pictures have to come first, since they would cover the legends and marks of the script.
    VFxDrawPanelPictures(port, GetSize().y, kVFxImgFrontTop, kVFxImgFrontBody, kVFxImgFrontBottom);
    CHMIPaneScript::DrawSelf(port);
}

CVFxPaneUnderPanel::CVFxPaneUnderPanel(CDataStream& stream, CHMIPane* parent) : CHMIPaneScript(stream, parent)
{
    // The base constructor has already consumed the position and the draw reference, so the height
    // is next in the stream, as WriteScript puts it.
    SetSize(kVFxPageWidth, HMIReadI16(stream));
}

void CVFxPaneUnderPanel::DrawSelf(CHMIGraphPort& port)
{
    VFxDrawPanelPictures(port, GetSize().y, kVFxImgUnderTop, kVFxImgUnderBody, kVFxImgUnderBottom);
    CHMIPaneScript::DrawSelf(port);
}

CVFxTapellaPaneBg::CVFxTapellaPaneBg(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneScript(stream, parent, VFxPanelDrawScript(kVFxPanelTapella))
{
}

CVFxHalvernPaneBg::CVFxHalvernPaneBg(CDataStream& stream, CHMIPane* parent)
    : CVFxPaneFrontPanel(stream, parent, kVFxFrontHalvernHeight, VFxPanelDrawScript(kVFxPanelHalvern))
{
}

CVFxDextalPaneBg::CVFxDextalPaneBg(CDataStream& stream, CHMIPane* parent)
    : CVFxPaneFrontPanel(stream, parent, kVFxFrontDextalHeight, VFxPanelDrawScript(kVFxPanelDextal))
{
}

CVFxPaneBgDark::CVFxPaneBgDark(CDataStream& stream, CHMIPane* parent, int kind)
    : CHMIPaneScript(stream, parent, VFxPanelDrawScript(kind))
{
}

// ---------------------------------------------------------------------------
// Painters

namespace {
// Edge colours are passed left, right, top, bottom, and each is cut to a byte. The fill inset of 1
// is common to all three painters.
void VFxSetPainter(CLCDFrameDraw4p& p, int left, int right, int top, int bottom, int fill)
{
    p.mLeftColor = static_cast<uint8_t>(left);
    p.mRightColor = static_cast<uint8_t>(right);
    p.mTopColor = static_cast<uint8_t>(top);
    p.mBottomColor = static_cast<uint8_t>(bottom);
    p.mInnerColor = static_cast<uint8_t>(fill);
    p.mFillInsetX = 1;
    p.mFillInsetY = 1;
}

void VFxPlot(CHMIGraphPort& port, int color, int x, int y)
{
    // The saver puts the port's colour back on return, so a corner pixel does not change what is
    // drawn after it.
    CHMIGraphPortColorSaver saver(port);
    port.SetForeColor(color);
    port.DrawPoint(x, y);
}
}  // namespace

CVFxFrmDrawFrontSink::CVFxFrmDrawFrontSink() : CLCDFrameDraw4p(GetVFxImage(kVFxImgFrontSinkCorners))
{
    VFxSetPainter(*this, 1, 211, 2, 211, 0);
}

CVFxFrmDrawRetraPlain::CVFxFrmDrawRetraPlain() : CLCDFrameDraw4p(nullptr)
{
    // There is no corner picture to take a size from, so it is set by hand to the single pixel
    // that the four overrides plot.
    mCornerW = 1;
    mCornerH = 1;
    VFxSetPainter(*this, 97, 72, 97, 72, 3);
}

void CVFxFrmDrawRetraPlain::DrawTopLeft(CHMIGraphPort& port, const CHMIRect& r)
{
    VFxPlot(port, 37, r.left, r.top);
}

void CVFxFrmDrawRetraPlain::DrawTopRight(CHMIGraphPort& port, const CHMIRect& r)
{
    // right and bottom lie just outside the rectangle: for a right of 697 the last column is 696.
    VFxPlot(port, 3, r.right - 1, r.top);
}

void CVFxFrmDrawRetraPlain::DrawBottomLeft(CHMIGraphPort& port, const CHMIRect& r)
{
    VFxPlot(port, 3, r.left, r.bottom - 1);
}

void CVFxFrmDrawRetraPlain::DrawBottomRight(CHMIGraphPort& port, const CHMIRect& r)
{
    VFxPlot(port, 1, r.right - 1, r.bottom - 1);
}

CVFxTapellaFrmDrawGrn::CVFxTapellaFrmDrawGrn() : CLCDFrameDraw4p(GetVFxImage(kVFxImgTapellaGrnCorners))
{
    VFxSetPainter(*this, 105, 105, 105, 105, 105);
}

CVFxFrmDrawFrontSink* gVFxFrmDrawFrontSink = nullptr;
CVFxFrmDrawRetraPlain* gVFxFrmDrawRetraPlain = nullptr;
CVFxTapellaFrmDrawGrn* gVFxTapellaFrmDrawGrn = nullptr;

void CreateVFxPainters()
{
    // Each painter is tested by itself, so a repeated call makes only those still missing.
    if (!gVFxFrmDrawFrontSink) gVFxFrmDrawFrontSink = new CVFxFrmDrawFrontSink;
    if (!gVFxFrmDrawRetraPlain) gVFxFrmDrawRetraPlain = new CVFxFrmDrawRetraPlain;
    if (!gVFxTapellaFrmDrawGrn) gVFxTapellaFrmDrawGrn = new CVFxTapellaFrmDrawGrn;
}

void DestroyVFxPainters()
{
    delete gVFxTapellaFrmDrawGrn;
    // Back to null, or a later CreateVFxPainters would keep the deleted object.
    gVFxTapellaFrmDrawGrn = nullptr;
    delete gVFxFrmDrawRetraPlain;
    gVFxFrmDrawRetraPlain = nullptr;
    delete gVFxFrmDrawFrontSink;
    gVFxFrmDrawFrontSink = nullptr;
}

// Null before CreateVFxPainters and after DestroyVFxPainters.
CLCDFrameDraw* VFxPainterFrontSink() { return gVFxFrmDrawFrontSink; }
CLCDFrameDraw* VFxPainterRetraPlain() { return gVFxFrmDrawRetraPlain; }
CLCDFrameDraw* VFxPainterTapellaGrn() { return gVFxTapellaFrmDrawGrn; }

// ---------------------------------------------------------------------------

CVFxDrawScriptWriter& CVFxDrawScriptWriter::Rect(const CHMIRect& rect)
{
    Point(CHMIPoint(rect.left, rect.top)).Point(CHMIPoint(rect.right, rect.bottom));
    return *this;
}

CVFxDrawScriptWriter& CVFxDrawScriptWriter::Picture(CHMIPoint at, int image)
{
    // The image is looked up while the script is written, not when it is drawn, so the images must
    // be available by then.
    U8(kVFxOpPicture).Point(at).Word(HMIScriptRefImage(GetVFxImage(image)));
    return *this;
}

CVFxDrawScriptWriter& CVFxDrawScriptWriter::Framed(LCDFramePainterProc* painter, const CHMIRect& rect)
{
    U8(kLCDOpFrameFilled).Word(LCDScriptRefPainter(painter));
    return Rect(rect);
}

CVFxDrawScriptWriter& CVFxDrawScriptWriter::Color(int color)
{
    U8(kVFxOpColor).U8(static_cast<uint8_t>(color));
    return *this;
}

CVFxDrawScriptWriter& CVFxDrawScriptWriter::Bar(const CHMIRect& rect)
{
    U8(kVFxOpBar);
    return Rect(rect);
}

CVFxDrawScriptWriter& CVFxDrawScriptWriter::BarIn(int color, const CHMIRect& rect)
{
    U8(kVFxOpBarIn).U8(static_cast<uint8_t>(color));
    return Rect(rect);
}

CVFxDrawScriptWriter& CVFxDrawScriptWriter::HLine(CHMIPoint from, int endX)
{
    // Only the end x is stored, since the row is that of the starting point.
    U8(kVFxOpHLine).Point(from).I16(static_cast<int16_t>(endX));
    return *this;
}

std::vector<uint8_t> CVFxDrawScriptWriter::End()
{
    // The zero byte ends the script, so End comes after the last element.
    U8(0);
    return TakeBytes();
}
