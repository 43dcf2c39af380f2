/*
 * Draws box frames on a graph port from small palette-index images and single-pixel lines, with
 * optional separators and an inner fill. A painter's constructor picks an image and sets colours,
 * line count and insets; Draw then places the image parts first and the edge lines after them. One
 * family stretches two side bands to the height, the other places four corners and draws four
 * edges. DrawFilled fills the inside before it calls Draw, so the frame lies on top.
 */
#include "console/graph/LCDFrameDraw.h"

#include <algorithm>

namespace {

// BlueB corners, 3 x 12
constinit const CHMIBitmapData<48> kBlueBCorners{{kHMIBitmap8 | kHMIBitmapSwap | 3, 12}, {
    64, 70, 71, 255,
    70, 70, 68, 255,
    69, 67, 255, 255,
    71, 69, 64, 255,
    67, 68, 65, 255,
    255, 67, 65, 255,
    69, 67, 255, 255,
    67, 67, 67, 255,
    0, 64, 64, 255,
    255, 67, 64, 255,
    67, 65, 64, 255,
    64, 64, 0, 255,
}};
// BlueS corners, 3 x 12
constinit const CHMIBitmapData<48> kBlueSCorners{{kHMIBitmap8 | kHMIBitmapSwap | 3, 12}, {
    67, 65, 64, 255,
    65, 64, 0, 255,
    64, 0, 255, 255,
    65, 66, 67, 255,
    0, 64, 67, 255,
    255, 0, 67, 255,
    66, 0, 255, 255,
    67, 66, 0, 255,
    67, 68, 70, 255,
    255, 0, 70, 255,
    0, 69, 70, 255,
    71, 70, 68, 255,
}};
// BlueS vertical stretch image, 3 x 5
constinit const CHMIBitmapData<20> kBlueSVStretch{{kHMIBitmap8 | kHMIBitmapSwap | 3, 5}, {
    64, 64, 65, 255,
    64, 65, 67, 255,
    64, 67, 70, 255,
    65, 71, 71, 255,
    67, 71, 71, 255,
}};
// BlueS horizontal caps, 2 x 4
constinit const CHMIBitmapData<8> kBlueSHCaps{{kHMIBitmap8 | kHMIBitmapSwap | 2, 4}, {
    64, 64,
    67, 71,
    64, 66,
    71, 71,
}};
// GrayB corners, 3 x 12
constinit const CHMIBitmapData<48> kGrayBCorners{{kHMIBitmap8 | kHMIBitmapSwap | 3, 12}, {
    33, 8, 8, 255,
    7, 208, 96, 255,
    6, 96, 255, 255,
    8, 211, 2, 255,
    96, 96, 3, 255,
    255, 96, 3, 255,
    6, 96, 255, 255,
    17, 4, 96, 255,
    72, 2, 72, 255,
    255, 4, 3, 255,
    96, 33, 2, 255,
    72, 72, 1, 255,
}};
// GrayS corners, 3 x 12
constinit const CHMIBitmapData<48> kGraySCorners{{kHMIBitmap8 | kHMIBitmapSwap | 3, 12}, {
    255, 74, 73, 255,
    74, 72, 0, 255,
    74, 0, 255, 255,
    74, 75, 255, 255,
    0, 73, 76, 255,
    255, 0, 76, 255,
    75, 0, 255, 255,
    76, 74, 0, 255,
    255, 77, 79, 255,
    255, 72, 79, 255,
    72, 78, 79, 255,
    79, 79, 255, 255,
}};
// GrayS vertical stretch image, 3 x 5
constinit const CHMIBitmapData<20> kGraySVStretch{{kHMIBitmap8 | kHMIBitmapSwap | 3, 5}, {
    2, 2, 0, 255,
    3, 2, 0, 255,
    96, 2, 0, 255,
    212, 3, 0, 255,
    214, 4, 0, 255,
}};
// DBlueB corners, 3 x 12
constinit const CHMIBitmapData<48> kDBlueBCorners{{kHMIBitmap8 | kHMIBitmapSwap | 3, 12}, {
    65, 70, 70, 255,
    69, 69, 66, 255,
    68, 66, 255, 255,
    70, 70, 64, 255,
    66, 66, 64, 255,
    255, 66, 64, 255,
    68, 66, 255, 255,
    67, 66, 66, 255,
    0, 64, 64, 255,
    255, 66, 64, 255,
    66, 65, 64, 255,
    64, 64, 0, 255,
}};
// DBlueS corners, 3 x 12
constinit const CHMIBitmapData<48> kDBlueSCorners{{kHMIBitmap8 | kHMIBitmapSwap | 3, 12}, {
    65, 64, 64, 255,
    64, 64, 0, 255,
    64, 0, 255, 255,
    64, 65, 66, 255,
    0, 64, 66, 255,
    255, 0, 66, 255,
    65, 0, 255, 255,
    66, 65, 0, 255,
    66, 67, 69, 255,
    255, 0, 70, 255,
    0, 69, 69, 255,
    70, 69, 67, 255,
}};
// BlueQB side bands, 2 x 6
constinit const CHMIBitmapData<12> kBlueQBBands{{kHMIBitmap8 | kHMIBitmapSwap | 2, 6}, {
    71, 71,
    69, 67,
    66, 64,
    71, 68,
    67, 65,
    64, 64,
}};
// DBlueQS side bands, 2 x 10
constinit const CHMIBitmapData<20> kDBlueQSBands{{kHMIBitmap8 | kHMIBitmapSwap | 2, 10}, {
    64, 64,
    64, 0,
    64, 0,
    65, 0,
    67, 68,
    64, 65,
    0, 66,
    0, 69,
    0, 70,
    70, 69,
}};
// BlueQS side bands, 2 x 10
constinit const CHMIBitmapData<20> kBlueQSBands{{kHMIBitmap8 | kHMIBitmapSwap | 2, 10}, {
    65, 64,
    64, 0,
    65, 0,
    67, 0,
    68, 69,
    65, 66,
    0, 67,
    0, 69,
    0, 70,
    71, 70,
}};
// LBlueQS side bands, 2 x 10
constinit const CHMIBitmapData<20> kLBlueQSBands{{kHMIBitmap8 | kHMIBitmapSwap | 2, 10}, {
    66, 64,
    65, 0,
    65, 0,
    67, 0,
    69, 70,
    66, 67,
    0, 68,
    0, 70,
    0, 71,
    71, 70,
}};
// BlueSB side bands, 5 x 22
constinit const CHMIBitmapData<132> kBlueSBBands{{kHMIBitmap8 | kHMIBitmapSwap | 5, 22}, {
    255, 65, 64, 64, 64, 255,
    65, 64, 0, 0, 0, 255,
    64, 0, 64, 70, 71, 255,
    65, 0, 70, 70, 68, 255,
    65, 0, 69, 67, 67, 255,
    65, 0, 69, 67, 67, 255,
    65, 0, 69, 67, 67, 255,
    65, 0, 67, 67, 67, 255,
    67, 0, 0, 64, 64, 255,
    68, 67, 0, 0, 0, 255,
    255, 69, 70, 71, 71, 255,
    64, 64, 65, 66, 255, 255,
    0, 0, 0, 64, 67, 255,
    71, 69, 64, 0, 67, 255,
    67, 68, 65, 0, 69, 255,
    67, 67, 65, 0, 69, 255,
    67, 67, 65, 0, 69, 255,
    67, 67, 64, 0, 69, 255,
    67, 65, 64, 0, 69, 255,
    64, 64, 0, 0, 70, 255,
    0, 0, 0, 69, 70, 255,
    71, 71, 71, 70, 255, 255,
}};

}  // namespace

// ---------------------------------------------------------------------------

CLCDFrameDraw::CLCDFrameDraw(const CHMIBitmap* image)
    : mImage(image), mCornerW(static_cast<uint16_t>(image ? image->Width() : 0))
{
}

// Clips x1 and x2, both inclusive, to the columns of r; y is used as given. The edge methods rely
// on this, since with a corner width of 0 their inner lines ask for r.left - 1 to r.right.
void CLCDFrameDraw::HLine(CHMIGraphPort& port, const CHMIRect& r, int color, int x1, int y, int x2)
{
    x1 = std::max<int>(x1, r.left);
    x2 = std::min<int>(x2, r.right - 1);
    if (x2 < x1) return;
    port.SetForeColor(color);
    port.DrawHLine(x1, y, x2);
}

// Clips only the rows. A frame too low for its corners gives y2 below y1 and draws no line.
void CLCDFrameDraw::VLine(CHMIGraphPort& port, const CHMIRect& r, int color, int x, int y1, int y2)
{
    y1 = std::max<int>(y1, r.top);
    y2 = std::min<int>(y2, r.bottom - 1);
    if (y2 < y1) return;
    port.SetForeColor(color);
    port.DrawVLine(x, y1, y2);
}

void CLCDFrameDraw::DrawVStretch(CHMIGraphPort& port, int x, int y, int y2)
{
    if (!mVImage) return;
    port.MoveTo(x, y);
    port.DrawImageStretchV(mVImage, y2 - y + 1, 0, 0);
}

// The caps image holds the left cap in its upper half and the right cap in its lower half. Here x2
// is exclusive: with the 2 x 4 caps, x 10 and x2 50, the caps cover columns 10-11 and 48-49 and
// the lines run from 12 to 47. A painter without a caps image draws nothing.
void CLCDFrameDraw::DrawHStretch(CHMIGraphPort& port, int x, int y, int x2)
{
    if (!mHImage) return;
    const int w = mHImage->Width(), f = mHImage->Height() / 2;
    port.MoveTo(x, y);
    port.DrawImageRows(mHImage, 0, f);
    port.MoveTo(x2 - w, y);
    port.DrawImageRows(mHImage, f, f);
    if (x + w < x2 - w - 1) {
        port.SetForeColor(mTopColor);
        port.DrawHLine(x + w, y, x2 - w - 1);
        // With two rows the top and bottom lines already cover the height; a taller image needs
        // the rows between filled.
        if (f > 2) {
            port.SetForeColor(mInnerColor);
            port.PaintRect(CHMIRect(x + w, y + 1, x2 - w, y + f));
        }
        // The rectangle above reaches down to y + f, past this row, so this line must be drawn
        // after it.
        port.SetForeColor(mBottomColor);
        port.DrawHLine(x + w, y + f - 1, x2 - w - 1);
    }
}

void CLCDFrameDraw::FillInside(CHMIGraphPort& port, const CHMIRect& rect)
{
    CHMIRect r = rect;
    r.Inset(mFillInsetX, mFillInsetY);
    port.SetBackColor(mInnerColor);
    port.FillRect(r);
}

// ---------------------------------------------------------------------------

CLCDFrameDraw3p::CLCDFrameDraw3p(const CHMIBitmap* image)
    : CLCDFrameDraw(image), mSideH(image ? image->Height() / 2 : 0)
{
    // By default the fill starts where the side bands end; painters that call SetColors replace
    // this value.
    mFillInsetX = static_cast<int16_t>(mCornerW);
}

// The bands go first because the inner lines of the edges reach one column into each band and must
// overwrite it.
void CLCDFrameDraw3p::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawSides(port, rect);
    DrawTopEdge(port, rect);
    DrawBottomEdge(port, rect);
}

void CLCDFrameDraw3p::DrawSides(CHMIGraphPort& port, const CHMIRect& rect)
{
    if (!mImage) return;
    // GetFirstRow lets a subclass pick another pair of bands from the same image; the right band's
    // rows follow the left band's.
    const int first = GetFirstRow();
    port.MoveTo(rect.left, rect.top);
    port.DrawImageStretchV(mImage, rect.Height(), first, mSideH);
    port.MoveTo(rect.right - mCornerW, rect.top);
    port.DrawImageStretchV(mImage, rect.Height(), first + mSideH, mSideH);
}

void CLCDFrameDraw3p::DrawTopEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int w = mCornerW;
    HLine(port, r, mTopColor, r.left + w, r.top, r.right - w - 1);
    for (int i = 0; i < mInnerLines; ++i) HLine(port, r, mInnerColor, r.left + w - 1, r.top + 1 + i, r.right - w);
}

void CLCDFrameDraw3p::DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int w = mCornerW;
    HLine(port, r, mBottomColor, r.left + w, r.bottom - 1, r.right - w - 1);
    for (int i = 0; i < mInnerLines; ++i)
        HLine(port, r, mInnerColor, r.left + w - 1, r.bottom - 2 - i, r.right - w);
}

// Three fixed rows replace the edge line and inner lines, so mInnerLines has no effect here. They
// stop at the bands and don't reach into them.
void CLCDFrameDraw3p3d::DrawTopEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int x1 = r.left + mCornerW, x2 = r.right - mCornerW - 1;
    HLine(port, r, mTopColor, x1, r.top, x2);
    HLine(port, r, 0, x1, r.top + 1, x2);
    HLine(port, r, mTop3Color, x1, r.top + 2, x2);
}

void CLCDFrameDraw3p3d::DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int x1 = r.left + mCornerW, x2 = r.right - mCornerW - 1;
    HLine(port, r, mBottom1Color, x1, r.bottom - 3, x2);
    HLine(port, r, 0, x1, r.bottom - 2, x2);
    HLine(port, r, mBottomColor, x1, r.bottom - 1, x2);
}

CLCDIndexFrmDraw3p::CLCDIndexFrmDraw3p(const CHMIBitmap* image, const uint8_t* colorTable, int variants)
    : CLCDFrameDraw3p(image), mColorTable(colorTable)
{
    // The base constructor halved the image height for two bands; dividing by the variants leaves
    // the height of one band. A 24-row image with 2 variants gives 12, then 6. This has to precede
    // SetIndex, which multiplies by mSideH.
    if (variants > 0) mSideH /= variants;
    SetIndex(0);
}

// Loads the variant's three colours and moves GetFirstRow to its pair of bands. With mSideH 6,
// index 1 reads table entries 3 to 5 and starts at row 12. The caller must keep index from 0 to
// variants - 1, as it goes straight into the table.
void CLCDIndexFrmDraw3p::SetIndex(int index)
{
    mIndex = index;
    if (!mColorTable) return;
    mTopColor = mColorTable[3 * index];
    mInnerColor = mColorTable[3 * index + 1];
    mBottomColor = mColorTable[3 * index + 2];
    mRowOffset = 2 * mSideH * index;
}

// ---------------------------------------------------------------------------

CLCDFrameDraw4p::CLCDFrameDraw4p(const CHMIBitmap* image)
    : CLCDFrameDraw(image), mCornerH(image ? image->Height() / 4 : 0)
{
}

// Corners go first: the inner lines of the top and bottom edges then overwrite the innermost
// column of each corner.
void CLCDFrameDraw4p::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawCorners(port, rect);
    DrawLeftEdge(port, rect);
    DrawRightEdge(port, rect);
    DrawTopEdge(port, rect);
    DrawBottomEdge(port, rect);
}

// Runs the normal edge methods with the corner size set to 0, so that they cover the full length.
// The size is put back before the corners, which need it for their position and rows. The
// painter's own fields change meanwhile, so two draws must not overlap in time.
void CLCDFrameDraw4p::DrawParts(CHMIGraphPort& port, const CHMIRect& rect, int flags)
{
    const uint16_t w = mCornerW;
    const int h = mCornerH;
    mCornerW = 0;
    mCornerH = 0;
    if (flags & 1) DrawLeftEdge(port, rect);
    if (flags & 4) DrawRightEdge(port, rect);
    if (flags & 2) DrawTopEdge(port, rect);
    if (flags & 8) DrawBottomEdge(port, rect);
    mCornerW = w;
    mCornerH = h;
    // A corner needs both of its edges: flags 7 (left, top, right) draw the two top corners, while
    // 5 (left, right) draws none.
    if ((flags & 3) == 3) DrawTopLeft(port, rect);
    if ((flags & 6) == 6) DrawTopRight(port, rect);
    if ((flags & 9) == 9) DrawBottomLeft(port, rect);
    if ((flags & 12) == 12) DrawBottomRight(port, rect);
}

// Each corner takes mCornerH rows, a quarter of the image: in a 3 x 12 image index 2 starts at row
// 6. Without an image the corners are skipped and the edges are still drawn.
void CLCDFrameDraw4p::Corner(CHMIGraphPort& port, int x, int y, int index)
{
    if (!mImage) return;
    port.MoveTo(x, y);
    port.DrawImageRows(mImage, index * mCornerH, mCornerH);
}

void CLCDFrameDraw4p::DrawCorners(CHMIGraphPort& port, const CHMIRect& rect)
{
    DrawTopLeft(port, rect);
    DrawTopRight(port, rect);
    DrawBottomLeft(port, rect);
    DrawBottomRight(port, rect);
}

void CLCDFrameDraw4p::DrawTopLeft(CHMIGraphPort& port, const CHMIRect& r)
{
    Corner(port, r.left, r.top, 0);
}

void CLCDFrameDraw4p::DrawTopRight(CHMIGraphPort& port, const CHMIRect& r)
{
    Corner(port, r.right - mCornerW, r.top, 1);
}

void CLCDFrameDraw4p::DrawBottomLeft(CHMIGraphPort& port, const CHMIRect& r)
{
    Corner(port, r.left, r.bottom - mCornerH, 2);
}

void CLCDFrameDraw4p::DrawBottomRight(CHMIGraphPort& port, const CHMIRect& r)
{
    Corner(port, r.right - mCornerW, r.bottom - mCornerH, 3);
}

void CLCDFrameDraw4p::DrawLeftEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    // Both ends are inclusive: with top 0, bottom 20 and corner height 3 the line covers rows 3 to
    // 16.
    const int y1 = r.top + mCornerH, y2 = r.bottom - mCornerH - 1;
    VLine(port, r, mLeftColor, r.left, y1, y2);
    for (int i = 0; i < mInnerLines; ++i) VLine(port, r, mInnerColor, r.left + 1 + i, y1, y2);
}

void CLCDFrameDraw4p::DrawRightEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int y1 = r.top + mCornerH, y2 = r.bottom - mCornerH - 1;
    VLine(port, r, mRightColor, r.right - 1, y1, y2);
    for (int i = 0; i < mInnerLines; ++i) VLine(port, r, mInnerColor, r.right - 2 - i, y1, y2);
}

void CLCDFrameDraw4p::DrawTopEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int w = mCornerW;
    HLine(port, r, mTopColor, r.left + w, r.top, r.right - w - 1);
    // Starting at w - 1 covers the corner's innermost column; in DrawParts w is 0 and HLine cuts
    // the span back to the frame.
    for (int i = 0; i < mInnerLines; ++i) HLine(port, r, mInnerColor, r.left + w - 1, r.top + 1 + i, r.right - w);
}

void CLCDFrameDraw4p::DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int w = mCornerW;
    HLine(port, r, mBottomColor, r.left + w, r.bottom - 1, r.right - w - 1);
    for (int i = 0; i < mInnerLines; ++i)
        HLine(port, r, mInnerColor, r.left + w - 1, r.bottom - 2 - i, r.right - w);
}

// ---------------------------------------------------------------------------
// The painters

namespace {
// A template lets the three-part and the four-part painters share it. The insets count from the
// frame's outer edge, so they include the edge line and the inner lines.
template <class P>
void SetColors(P& p, int top, int inner, int bottom, int innerLines, int insetX, int insetY)
{
    p.mTopColor = static_cast<uint8_t>(top);
    p.mInnerColor = static_cast<uint8_t>(inner);
    p.mBottomColor = static_cast<uint8_t>(bottom);
    p.mInnerLines = innerLines;
    p.mFillInsetX = static_cast<int16_t>(insetX);
    p.mFillInsetY = static_cast<int16_t>(insetY);
}
void SetSides(CLCDFrameDraw4p& p, int left, int right)
{
    p.mLeftColor = static_cast<uint8_t>(left);
    p.mRightColor = static_cast<uint8_t>(right);
}
}  // namespace

CLCDFrameDrawBlueB::CLCDFrameDrawBlueB() : CLCDFrameDraw4p(kBlueBCorners.get())
{
    SetColors(*this, 71, 67, 64, 0, 1, 1);
    SetSides(*this, 69, 65);
}

// The edge colours mirror those of CLCDFrameDrawBlueB: top 64 and bottom 71 instead of 71 and 64.
// The inset grows with the lines, so 3 inner lines give 4. Both stretch images are set, so both
// separators draw.
CLCDFrameDrawBlueS::CLCDFrameDrawBlueS(int innerLines) : CLCDFrameDraw4p(kBlueSCorners.get())
{
    SetColors(*this, 64, 0, 71, innerLines, innerLines + 1, innerLines + 1);
    SetSides(*this, 65, 69);
    mVImage = kBlueSVStretch.get();
    mHImage = kBlueSHCaps.get();
}

CLCDFrameDrawGrayB::CLCDFrameDrawGrayB() : CLCDFrameDraw4p(kGrayBCorners.get())
{
    SetColors(*this, 8, 96, 72, 0, 1, 1);
    SetSides(*this, 6, 3);
}

// One edge line plus one inner line makes the inset 2. There is no caps image, so DrawHStretch
// draws nothing for this painter.
CLCDFrameDrawGrayS::CLCDFrameDrawGrayS() : CLCDFrameDraw4p(kGraySCorners.get())
{
    SetColors(*this, 73, 0, 79, 1, 2, 2);
    SetSides(*this, 74, 78);
    mVImage = kGraySVStretch.get();
}

CLCDFrameDrawDBlueB::CLCDFrameDrawDBlueB() : CLCDFrameDraw4p(kDBlueBCorners.get())
{
    SetColors(*this, 70, 66, 64, 0, 1, 1);
    SetSides(*this, 68, 64);
}

// Neither stretch image is set, so both separator methods return at once.
CLCDFrameDrawDBlueS::CLCDFrameDrawDBlueS() : CLCDFrameDraw4p(kDBlueSCorners.get())
{
    SetColors(*this, 64, 0, 70, 1, 2, 2);
    SetSides(*this, 64, 69);
}

// The 2 x 6 image gives two bands of 3 rows. The x inset equals the band width, the y inset the
// single edge line.
CLCDFrameDrawBlueQB::CLCDFrameDrawBlueQB() : CLCDFrameDraw3p(kBlueQBBands.get())
{
    SetColors(*this, 71, 67, 64, 0, 2, 1);
}

CLCDFrameDrawDBlueQS::CLCDFrameDrawDBlueQS() : CLCDFrameDraw3p(kDBlueQSBands.get())
{
    SetColors(*this, 64, 0, 70, 1, 2, 2);
}

CLCDFrameDrawBlueQS::CLCDFrameDrawBlueQS() : CLCDFrameDraw3p(kBlueQSBands.get())
{
    SetColors(*this, 64, 0, 71, 1, 2, 2);
}

CLCDFrameDrawLBlueQS::CLCDFrameDrawLBlueQS() : CLCDFrameDraw3p(kLBlueQSBands.get())
{
    SetColors(*this, 64, 0, 71, 1, 2, 2);
}

// The insets match the 5-column bands and the three-line edges. Top and bottom edges both read 64,
// 0, 71 going down; 67 serves the fill alone.
CLCDFrameDrawBlueSB::CLCDFrameDrawBlueSB() : CLCDFrameDraw3p3d(kBlueSBBands.get())
{
    SetColors(*this, 64, 67, 71, 0, 5, 3);
    mTop3Color = 71;
    mBottom1Color = 64;
}

CLCDFrameDrawBlueB* gLCDFrameDrawBlueB = nullptr;
CLCDFrameDrawBlueS* gLCDFrameDrawBlueS[4] = {};
CLCDFrameDrawGrayB* gLCDFrameDrawGrayB = nullptr;
CLCDFrameDrawGrayS* gLCDFrameDrawGrayS = nullptr;
CLCDFrameDrawDBlueB* gLCDFrameDrawDBlueB = nullptr;
CLCDFrameDrawDBlueS* gLCDFrameDrawDBlueS = nullptr;
CLCDFrameDrawBlueQB* gLCDFrameDrawBlueQB = nullptr;
CLCDFrameDrawDBlueQS* gLCDFrameDrawDBlueQS = nullptr;
CLCDFrameDrawBlueQS* gLCDFrameDrawBlueQS = nullptr;
CLCDFrameDrawLBlueQS* gLCDFrameDrawLBlueQS = nullptr;
CLCDFrameDrawBlueSB* gLCDFrameDrawBlueSB = nullptr;

// gLCDFrameDrawBlueB doubles as the built flag: a second call returns at once and keeps the
// existing painters. DestroyLCDFramePainters clears it, so the set can be built again.
void CreateLCDFramePainters()
{
    if (gLCDFrameDrawBlueB) return;
    gLCDFrameDrawBlueB = new CLCDFrameDrawBlueB;
    for (int n = 1; n <= 4; ++n) gLCDFrameDrawBlueS[n - 1] = new CLCDFrameDrawBlueS(n);
    gLCDFrameDrawGrayB = new CLCDFrameDrawGrayB;
    gLCDFrameDrawGrayS = new CLCDFrameDrawGrayS;
    gLCDFrameDrawDBlueB = new CLCDFrameDrawDBlueB;
    gLCDFrameDrawDBlueS = new CLCDFrameDrawDBlueS;
    gLCDFrameDrawBlueQB = new CLCDFrameDrawBlueQB;
    gLCDFrameDrawDBlueQS = new CLCDFrameDrawDBlueQS;
    gLCDFrameDrawBlueQS = new CLCDFrameDrawBlueQS;
    gLCDFrameDrawLBlueQS = new CLCDFrameDrawLBlueQS;
    gLCDFrameDrawBlueSB = new CLCDFrameDrawBlueSB;
}

namespace {
// Takes the pointer by reference so that the global itself becomes null.
template <class T>
void Drop(T*& p)
{
    delete p;
    p = nullptr;
}
}  // namespace

// Deletes in the reverse order of creation. With no painters built it does nothing, as deleting
// null has no effect. Pointers copied from the globals dangle afterwards.
void DestroyLCDFramePainters()
{
    Drop(gLCDFrameDrawBlueSB);
    Drop(gLCDFrameDrawLBlueQS);
    Drop(gLCDFrameDrawBlueQS);
    Drop(gLCDFrameDrawDBlueQS);
    Drop(gLCDFrameDrawBlueQB);
    Drop(gLCDFrameDrawDBlueS);
    Drop(gLCDFrameDrawDBlueB);
    Drop(gLCDFrameDrawGrayS);
    Drop(gLCDFrameDrawGrayB);
    for (int n = 3; n >= 0; --n) Drop(gLCDFrameDrawBlueS[n]);
    Drop(gLCDFrameDrawBlueB);
}
