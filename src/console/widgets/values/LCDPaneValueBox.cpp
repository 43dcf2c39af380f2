/*
 * Draws a control's value as text in small boxes and lets some of them change it by mouse drag. A
 * constructor reads the script fields, ReadRest and OnBuilt run ArrangeBox to fix the title point
 * and value rectangle, and DrawSelf then paints the parts; a change of the value repaints the
 * value rectangle alone. Subclasses override single steps of this path. The frame painters share
 * bitmaps held by gImages, so CreateValueBoxPainters has to run before boxes draw with them.
 * Cursor boxes turn drag pixels into steps counted from the value at the press.
 */
#include "console/widgets/values/LCDPaneValueBox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "console/graph/HMITextUtil.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMIMouse.h"
#include "console/widgets/lcd/LCDDrawnImage.h"

CLCDFrameDrawVBoxDSH* gLCDFrameDrawVBoxDSH = nullptr;
CLCDFrameDrawVBoxDSHD* gLCDFrameDrawVBoxDSHD = nullptr;
CLCDFrameDrawVBoxDSSH* gLCDFrameDrawVBoxDSSH = nullptr;
CLCDFrameDrawVBoxDSSHD* gLCDFrameDrawVBoxDSSHD = nullptr;

namespace {

// The colours of one look of the boxes: plain (blue) and in a context of 1
// (dark grey).
struct SBoxColors {
    int top, bottom, left, right, fill;      // DSH frame edges and fill
    int markerLight, marker, markerDark;     // the DSH marker
    int ssLight, ssDark, ssFill;             // DSSH sides and fill
    int vLight, vDark, vFill, vStrip;        // DSV box
};
// The values fill SBoxColors by position, so reordering its members without reordering both tables
// would mix up the colours.
constexpr SBoxColors kPlain{176, 71, 67, 69, 67, 132, 131, 128, 69, 64, 66, 69, 64, 66, 67};
constexpr SBoxColors kContext1{2, 102, 5, 97, 5, 103, 101, 98, 102, 2, 5, 102, 2, 5, 4};

// Four 4 x 4 corners stacked: top-left, top-right, bottom-left, bottom-right,
// rounded by two pixels, with one inner line.
CLCDDrawnImage DrawDSHCorners(const SBoxColors& c)
{
    const int t = c.top, b = c.bottom, l = c.left, r = c.right, i = c.fill;
    constexpr int T = kLCDDrawnTransparent;
    const int rows[16][4] = {
        {T, T, t, t}, {T, t, i, i}, {l, i, i, i}, {l, i, i, i},  // top-left
        {t, t, T, T}, {i, i, r, T}, {i, i, i, r}, {i, i, i, r},  // top-right
        {l, i, i, i}, {l, i, i, i}, {T, b, i, i}, {T, T, b, b},  // bottom-left
        {i, i, i, r}, {i, i, i, r}, {i, i, b, T}, {b, b, T, T},  // bottom-right
    };
    CLCDDrawnImage image(4, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4; ++x) image.Set(x, y, rows[y][x]);
    return image;
}

// A 6 x 22 bar on the left edge: the edge colour, then a bevelled strip.
CLCDDrawnImage DrawDSHMarker(const SBoxColors& c)
{
    CLCDDrawnImage image(6, 22);
    // Column 0 repeats the frame's left edge colour, because the marker is painted over that edge.
    image.VLine(0, 0, 21, c.left);
    image.Fill(CHMIRect(1, 1, 5, 21), c.marker);
    image.Bevel(CHMIRect(1, 1, 5, 21), c.markerLight, c.markerDark);
    return image;
}

// 2 x 34: the left side (upper 17 rows) and the right side (lower 17 rows).
CLCDDrawnImage DrawDSSHSides(const SBoxColors& c)
{
    CLCDDrawnImage image(2, 34);
    // The outer column runs from row 1 to 15 of rows 0 to 16, leaving the two corner pixels as the
    // new image had them; the right side below does the same with rows 18 to 32.
    image.VLine(0, 1, 15, c.ssLight);
    image.VLine(1, 0, 16, c.ssFill);
    image.VLine(0, 17, 33, c.ssFill);
    image.VLine(1, 18, 32, c.ssDark);
    return image;
}

// 58 x 20: a raised box with a sunken field round the value (3, 6)-(54, 18).
CLCDDrawnImage DrawDSVBox(const SBoxColors& c)
{
    CLCDDrawnImage image(58, 20, c.vFill);
    const CHMIRect outer(0, 0, 58, 20);
    image.Bevel(outer, c.vLight, c.vDark);
    image.Fill(CHMIRect(2, 2, 56, 4), c.vStrip);
    // Dark and light are swapped against the outer bevel, which makes the field look pressed in.
    // The value rectangle set in CLCDPaneValueBoxDSV::LayoutBox starts one pixel inside this line,
    // so filling it leaves the bevel standing.
    image.Bevel(CHMIRect(2, 5, 56, 19), c.vDark, c.vLight);
    image.RoundCorners(outer, 1);
    return image;
}

// Owns the bitmaps; index 0 is the plain look, index 1 the look in a context of 1. The painters
// keep plain pointers into it, so it has to outlive them.
struct SValueBoxImages {
    CLCDDrawnImage dshCorners[2] = {DrawDSHCorners(kPlain), DrawDSHCorners(kContext1)};
    CLCDDrawnImage dshMarkers[2] = {DrawDSHMarker(kPlain), DrawDSHMarker(kContext1)};
    CLCDDrawnImage dsshSides[2] = {DrawDSSHSides(kPlain), DrawDSSHSides(kContext1)};
    CLCDDrawnImage dsvBoxes[2] = {DrawDSVBox(kPlain), DrawDSVBox(kContext1)};
};
SValueBoxImages* gImages = nullptr;

void SetDSHColors(CLCDFrameDraw4p& p, const SBoxColors& c)
{
    p.mTopColor = static_cast<uint8_t>(c.top);
    p.mBottomColor = static_cast<uint8_t>(c.bottom);
    p.mLeftColor = static_cast<uint8_t>(c.left);
    p.mRightColor = static_cast<uint8_t>(c.right);
    p.mInnerColor = static_cast<uint8_t>(c.fill);
    p.mInnerLines = 1;
    p.mFillInsetX = 2;
    p.mFillInsetY = 2;
}

template <class T>
void Drop(T*& p)
{
    delete p;
    p = nullptr;
}

}  // namespace

// ---- painters

CLCDFrameDrawVBoxDSH::CLCDFrameDrawVBoxDSH()
    : CLCDFrameDrawVBoxDSH(gImages ? gImages->dshCorners[0].Get() : nullptr,
                           gImages ? gImages->dshMarkers[0].Get() : nullptr)
{
    // The delegated constructor passes on the images alone, so each look sets its own colours
    // here.
    SetDSHColors(*this, kPlain);
}

CLCDFrameDrawVBoxDSH::CLCDFrameDrawVBoxDSH(const CHMIBitmap* corners, const CHMIBitmap* marker)
    : CLCDFrameDraw4p(corners), mMarker(marker)
{
}

void CLCDFrameDrawVBoxDSH::DrawLeftEdge(CHMIGraphPort& port, const CHMIRect& rect)
{
    // The edge goes first so that the marker covers it. In a box 30 high the marker takes rows 4
    // to 25, which just fits between the 4-pixel corners.
    CLCDFrameDraw4p::DrawLeftEdge(port, rect);
    if (!mMarker) return;
    port.MoveTo(rect.left, rect.top + 4);
    port.DrawImage(mMarker);
}

CLCDFrameDrawVBoxDSHD::CLCDFrameDrawVBoxDSHD()
    : CLCDFrameDrawVBoxDSH(gImages ? gImages->dshCorners[1].Get() : nullptr,
                           gImages ? gImages->dshMarkers[1].Get() : nullptr)
{
    SetDSHColors(*this, kContext1);
}

CLCDFrameDrawVBoxDSSH::CLCDFrameDrawVBoxDSSH()
    : CLCDFrameDrawVBoxDSSH(gImages ? gImages->dsshSides[0].Get() : nullptr, kPlain.ssFill)
{
}

CLCDFrameDrawVBoxDSSH::CLCDFrameDrawVBoxDSSH(const CHMIBitmap* sides, int fill) : CLCDFrameDraw(sides)
{
    mInnerColor = static_cast<uint8_t>(fill);
    mFillInsetX = 0;
    mFillInsetY = 0;
}

void CLCDFrameDrawVBoxDSSH::Draw(CHMIGraphPort& port, const CHMIRect& rect)
{
    if (!mImage) return;
    // The image stacks both sides: with a height of 34, rows 0 to 16 are the left side and rows 17
    // to 33 the right.
    const int half = mImage->Height() / 2;
    port.MoveTo(rect.left, rect.top);
    port.DrawImageRows(mImage, 0, half);
    port.MoveTo(rect.right - 2, rect.top);
    port.DrawImageRows(mImage, half, half);
}

CLCDFrameDrawVBoxDSSHD::CLCDFrameDrawVBoxDSSHD()
    : CLCDFrameDrawVBoxDSSH(gImages ? gImages->dsshSides[1].Get() : nullptr, kContext1.ssFill)
{
}

const CHMIBitmap* GetValueBoxDSVImage(int which)
{
    // Any value other than 1 gives the plain image.
    return gImages ? gImages->dsvBoxes[which == 1 ? 1 : 0].Get() : nullptr;
}

void CreateValueBoxPainters()
{
    // A second call changes nothing. The images must exist before the painters, whose constructors
    // take their bitmaps from gImages and would keep null pointers otherwise.
    if (gImages) return;
    gImages = new SValueBoxImages;
    gLCDFrameDrawVBoxDSH = new CLCDFrameDrawVBoxDSH;
    gLCDFrameDrawVBoxDSHD = new CLCDFrameDrawVBoxDSHD;
    gLCDFrameDrawVBoxDSSH = new CLCDFrameDrawVBoxDSSH;
    gLCDFrameDrawVBoxDSSHD = new CLCDFrameDrawVBoxDSSHD;
}

void DestroyValueBoxPainters()
{
    // Painters go before the images they point to. Drop also nulls each pointer, so a repeated
    // call is harmless and CreateValueBoxPainters can build everything again.
    Drop(gLCDFrameDrawVBoxDSSHD);
    Drop(gLCDFrameDrawVBoxDSSH);
    Drop(gLCDFrameDrawVBoxDSHD);
    Drop(gLCDFrameDrawVBoxDSH);
    Drop(gImages);
}

// ---- plain boxes

CLCDPaneValueBox::CLCDPaneValueBox(CDataStream& stream, CHMIPane* parent) : CHMIPaneCtrlHolder(stream, parent)
{
    // The base constructor has already consumed position and control; title and formatter must
    // follow in the order WriteScript puts them.
    stream.Read(&mTitleRef, 4);
    mTitle = RefRegistry::Resolve<const char>(mTitleRef);
    mFormatter = HMIReadRef<CUIValueFormatter>(stream);
}

CLCDPaneValueBox::CLCDPaneValueBox(CDataStream& stream, CHMIPane* parent, SizedFromScript)
    : CHMIPaneCtrlHolder(stream, parent)
{
    // Two separate statements fix the reading order; as arguments of one call the two reads could
    // run in either order and swap width and height.
    const int width = HMIReadI16(stream);
    const int height = HMIReadI16(stream);
    SetSize(width, height);
    mFormatter = HMIReadRef<CUIValueFormatter>(stream);
}

void CLCDPaneValueBox::ReadRest(CDataStream& stream)
{
    CHMIPaneCtrlHolder::ReadRest(stream);
    // Layout waits until here because subclasses set their size after the base constructor has
    // run, and a virtual call from that constructor would not reach their ArrangeBox.
    ArrangeBox();
    mArrangedSize = GetSize();
}

void CLCDPaneValueBox::OnBuilt()
{
    CHMIPaneCtrlHolder::OnBuilt();
    if (GetSize() == mArrangedSize) return;
    ArrangeBox();
    mArrangedSize = GetSize();
}

void CLCDPaneValueBox::ArrangeBox()
{
    LayoutBox();
    // Without a formatter the rectangle from LayoutBox stays as it is. The width is measured in
    // the font that DrawValue uses, so a subclass changing GetValueFont changes both.
    if (mFormatter) FitValueField(mFormatter->GetMaxWidth(*GetValueFont()));
}

void CLCDPaneValueBox::LayoutBox()
{
    const int width = GetSize().x;
    mTitleAt = CHMIPoint(width / 2, 3);
    mValueRect = CHMIRect(2, 16, width - 2, 28);
}

void CLCDPaneValueBox::FitValueField(int w)
{
    const int width = GetSize().x;
    if (w == 0) w = width - 4;
    // For a box 56 wide and w = 30, left is (56 - 30 - 2) / 2 + 2 = 14 and right is 44.
    mValueRect.left = static_cast<int16_t>((width - w - 2) / 2 + 2);
    mValueRect.right = static_cast<int16_t>(mValueRect.left + w);
}

CLCDFrameDraw* CLCDPaneValueBox::GetFrameDraw()
{
    return gLCDFrameDrawBlueS[0];
}

void CLCDPaneValueBox::DrawSelf(CHMIGraphPort& port)
{
    // A null painter means no frame; the DSV box relies on this after drawing its own image.
    if (CLCDFrameDraw* painter = GetFrameDraw()) painter->DrawFilled(port, GetLocalBounds());
    port.SetForeColor(kTitleColor);
    port.SetFont(GetValueFont());
    port.MoveTo(mTitleAt.x, mTitleAt.y);
    DrawBoxTitle(port);
    DrawValue(port);
}

void CLCDPaneValueBox::OnLockChanged()
{
    if (!IsVisible()) return;
    // The saver is created before PreparePort and lives until the end of the method, so it spans
    // the whole drawing of the value.
    CHMIGraphPortOriginSaver origin(*mPort);
    DrawValue(PreparePort());
}

int CLCDPaneValueBox::GetDisplayValue()
{
    return GetStepValue();
}

void CLCDPaneValueBox::DrawBoxTitle(CHMIGraphPort& port)
{
    if (mTitle) port.DrawStringCentered(mTitle);
}

void CLCDPaneValueBox::DrawValue(CHMIGraphPort& port)
{
    const int value = GetDisplayValue();
    char text[16] = {};
    if (mFormatter)
        mFormatter->Format(value, text, sizeof text);
    else
        FormatDecimalField(text, value, 15, -1);
    port.SetFont(GetValueFont());
    SetValueColors(port);
    // The fill wipes the previous text, since OnLockChanged calls this without redrawing the
    // frame. Without it, going from 100 to 5 would leave old digits visible.
    port.FillRect(mValueRect);
    DrawValueText(port, text);
}

void CLCDPaneValueBox::DrawValueText(CHMIGraphPort& port, const char* text)
{
    port.MoveTo(mValueRect.right - 1, mValueRect.top);
    port.DrawStringRight(text);
}

void CLCDPaneValueBox::SetValueColors(CHMIGraphPort& port)
{
    port.SetForeColor(kValueColor);
    port.SetBackColor(kValueBackColor);
}

const CHMITextFont* CLCDPaneValueBox::GetValueFont()
{
    return &gLCDTextFont14pl;
}

CLCDPaneValueBoxStd::CLCDPaneValueBoxStd(CDataStream& stream, CHMIPane* parent) : CLCDPaneValueBox(stream, parent)
{
    SetSize(56, 30);
}

CLCDPaneValueBoxLow::CLCDPaneValueBoxLow(CDataStream& stream, CHMIPane* parent) : CLCDPaneValueBox(stream, parent)
{
    SetSize(60, 16);
    // The title field is still read from the script to keep the stream in step, then dropped.
    mTitle = nullptr;
}

void CLCDPaneValueBoxLow::ArrangeBox()
{
    // The base supplies left and right, fitted to the formatter. Its rows 16 to 28 would fall
    // below a box 16 high, so top and bottom are replaced.
    CLCDPaneValueBox::ArrangeBox();
    mValueRect.top = 3;
    mValueRect.bottom = 14;
}

CLCDFrameDraw* CLCDPaneValueBoxLow::GetFrameDraw()
{
    return gLCDFrameDrawLBlueQS;
}

CLCDPaneValueBoxDSH::CLCDPaneValueBoxDSH(CDataStream& stream, CHMIPane* parent) : CLCDPaneValueBox(stream, parent)
{
    SetSize(80, 30);
}

CLCDFrameDraw* CLCDPaneValueBoxDSH::GetFrameDraw()
{
    // The context is asked at each draw, so a changed context shows at the next full redraw.
    if (GetContextValue() == 1) return gLCDFrameDrawVBoxDSHD;
    return gLCDFrameDrawVBoxDSH;
}

void CLCDPaneValueBoxDSH::LayoutBox()
{
    const int width = GetSize().x;
    mTitleAt = CHMIPoint(width / 2 + 2, 3);
    // The field starts at 6, just right of the 6-pixel marker, so that filling it does not erase
    // the marker.
    mValueRect = CHMIRect(6, 16, width - 6, 28);
}

void CLCDPaneValueBoxDSH::FitValueField(int w)
{
    const int width = GetSize().x;
    if (w == 0) w = width - 8;
    // For a box 80 wide and w = 40, left is (80 - 8 - 40) / 2 + 6 = 22 and right is 62; the
    // middle, 42, matches the title's width / 2 + 2.
    mValueRect.left = static_cast<int16_t>((width - 8 - w) / 2 + 6);
    mValueRect.right = static_cast<int16_t>(mValueRect.left + w);
}

CLCDPaneValueBoxDSSH::CLCDPaneValueBoxDSSH(CDataStream& stream, CHMIPane* parent) : CLCDPaneValueBoxDSH(stream, parent)
{
    SetSize(57, 17);
}

void CLCDPaneValueBoxDSSH::ArrangeBox()
{
    // The base is not called, so neither LayoutBox nor FitValueField runs and the rectangle stays
    // fixed whatever the formatter's width.
    mValueRect = CHMIRect(3, 3, 3 + 51, 3 + 12);
}

CLCDFrameDraw* CLCDPaneValueBoxDSSH::GetFrameDraw()
{
    if (GetContextValue() == 1) return gLCDFrameDrawVBoxDSSHD;
    return gLCDFrameDrawVBoxDSSH;
}

void CLCDPaneValueBoxDSSH::DrawValueText(CHMIGraphPort& port, const char* text)
{
    // Confines text wider than the field to the pane, as right-aligned text grows to the left.
    CHMIPaneClipSaver clip(port, *this);
    port.MoveTo(mValueRect.right, mValueRect.top);
    port.DrawStringRight(text);
}

CLCDPaneValueBoxDSV::CLCDPaneValueBoxDSV(CDataStream& stream, CHMIPane* parent) : CLCDPaneValueBox(stream, parent)
{
    SetSize(58, 20);
}

void CLCDPaneValueBoxDSV::DrawSelf(CHMIGraphPort& port)
{
    // The image has to come before the base call, which puts title and value on top of it.
    port.MoveTo(0, 0);
    port.DrawImage(GetBoxImage());
    CLCDPaneValueBox::DrawSelf(port);
}

void CLCDPaneValueBoxDSV::LayoutBox()
{
    // The negative y puts the title above the pane, outside the box's own bounds.
    mTitleAt = CHMIPoint(29, -45);
    mValueRect = CHMIRect(3, 6, 54, 18);
}

void CLCDPaneValueBoxDSV::DrawBoxTitle(CHMIGraphPort& port)
{
    // Keeps the title's colours from leaking into later drawing on this port.
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(10);
    port.SetBackTransparent();
    CLCDPaneValueBox::DrawBoxTitle(port);
}

const CHMIBitmap* CLCDPaneValueBoxDSV::GetBoxImage()
{
    return GetValueBoxDSVImage(GetContextValue() == 1 ? 1 : 0);
}

CLCDPaneValueBoxSqr::CLCDPaneValueBoxSqr(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBox(stream, parent, SizedFromScript{})
{
}

void CLCDPaneValueBoxSqr::ArrangeBox()
{
    CLCDPaneValueBox::ArrangeBox();
    // Replaces the rectangle the base fitted to the formatter, so the fill in DrawValue covers the
    // whole pane.
    mValueRect = GetLocalBounds();
}

void CLCDPaneValueBoxSqr::DrawSelf(CHMIGraphPort& port)
{
    DrawValue(port);
}

void CLCDPaneValueBoxSqr::DrawValueText(CHMIGraphPort& port, const char* text)
{
    // The text starts 5 pixels above the middle: in a pane 20 high, at y = 5.
    port.MoveTo((mValueRect.left + mValueRect.right) / 2, (mValueRect.top + mValueRect.bottom) / 2 - 5);
    port.DrawStringCentered(text);
}

// ---- cursor boxes

int SValueBoxDrag::Pixels(CHMIPoint point)
{
    const CHMIPoint from = gHMIMouse.startLocal;
    // Screen y grows downwards, hence the reversed difference. From a press at (10, 20) to (14,
    // 17) the result is 4 + 3 = 7; moving equally right and down cancels to 0.
    return (point.x - from.x) + (from.y - point.y);
}

void SValueBoxDrag::MoveBy(CHMICtrlHolder& holder, int steps) const
{
    // Adding to the value at the press, not the current one, keeps repeated moves from piling up
    // and brings the value back when the mouse returns. The 64-bit sum cannot overflow before it
    // is clamped.
    holder.SetValue(static_cast<int>(std::clamp<int64_t>(int64_t{start} + steps, INT32_MIN, INT32_MAX)));
}

CLCDCrsValueBox::CLCDCrsValueBox(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBox(stream, parent), CLCDCursorFrame(this, this), CLCDMouseTracker(this)
{
    SetLinkedCursor(this);
}

void CLCDCrsValueBox::OnTrackBegin()
{
    mDrag.Begin(*this);
    FocusCursor();
}

bool CLCDCrsValueBox::OnTrackMove(CHMIPoint point)
{
    mDrag.MoveBy(*this, DragSteps(SValueBoxDrag::Pixels(point)));
    return true;
}

int CLCDCrsValueBox::DragSteps(int pixels)
{
    // Also avoids a division by zero below.
    if (mDragSpan == 0) return pixels;
    CHMIControl* control = GetControl();
    const CHMIRange range = control ? control->GetStepRange() : CHMIRange{0, 0};
    // Multiplying first keeps small drags from vanishing: with a range of 0 to 127 and a span of
    // 64, 32 pixels give 4064 / 64 = 63 steps, while 32 / 64 would already be 0. Without a control
    // the range is empty and the result is 0.
    const int64_t steps = int64_t{pixels} * (int64_t{range.max} - range.min) / mDragSpan;
    return static_cast<int>(std::clamp<int64_t>(steps, INT32_MIN, INT32_MAX));
}

CLCDCrsValueBoxSqr::CLCDCrsValueBoxSqr(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneValueBoxSqr(stream, parent), CLCDCursorFrame(this, this), CLCDMouseTracker(this)
{
    SetLinkedCursor(this);
}

void CLCDCrsValueBoxSqr::OnTrackBegin()
{
    mDrag.Begin(*this);
    FocusCursor();
}

bool CLCDCrsValueBoxSqr::OnTrackMove(CHMIPoint point)
{
    mDrag.MoveBy(*this, DragSteps(SValueBoxDrag::Pixels(point)));
    return true;
}

int CLCDCrsValueBoxSqr::DragSteps(int pixels)
{
    const int whole = pixels / kPixelsPerStep;
    const int rest = pixels % kPixelsPerStep;
    // Division truncates towards zero, so the rest carries the sign of the pixels. 44 gives 1 rest
    // 14 and stays 1; 45 gives 1 rest 15 and becomes 2; -45 becomes -2. The direction comes from
    // pixels because whole may be 0, as for -20, which becomes -1.
    if (2 * std::abs(rest) >= kPixelsPerStep) return whole + (pixels < 0 ? -1 : 1);
    return whole;
}

void CLCDCrsValueBoxLow::ArrangeBox()
{
    CLCDCrsValueBoxSqr::ArrangeBox();
    CHMIRect r = GetLocalBounds();
    // Keeps the value fill off the frame, which a change of the value does not redraw. A pane of
    // 60 x 16 gets (5, 3)-(55, 13).
    r.Inset(5, 3);
    mValueRect = r;
}

CLCDFrameDraw* CLCDCrsValueBoxLow::GetFrameDraw()
{
    return gLCDFrameDrawBlueQS;
}

void CLCDCrsValueBoxLow::DrawSelf(CHMIGraphPort& port)
{
    // The square box's DrawSelf paints the value alone, so the frame is drawn here, before the
    // value.
    if (CLCDFrameDraw* painter = GetFrameDraw()) painter->DrawFilled(port, GetLocalBounds());
    DrawValue(port);
}

void CLCDCrsValueBoxLow::DrawValueText(CHMIGraphPort& port, const char* text)
{
    port.MoveTo(mValueRect.right, (mValueRect.top + mValueRect.bottom) / 2 - 5);
    port.DrawStringRight(text);
}

const CHMITextFont* CLCDCrsValueBoxSqr13p::GetValueFont()
{
    return &gLCDTextFont13pl;
}

void CLCDCrsValueBoxSqr13p::DrawValueText(CHMIGraphPort& port, const char* text)
{
    // The value rectangle still spans the whole pane, so each redraw of the value also clears
    // these 13 pixels; whatever is shown there must be drawn again afterwards.
    port.MoveTo(mValueRect.right - 13, (mValueRect.top + mValueRect.bottom) / 2 - 5);
    port.DrawStringRight(text);
}

int CLCDCrsValueBoxSqr13pRV::GetDisplayValue()
{
    CHMIControl* control = GetControl();
    // This goes to the formatter in place of the step, so the formatter given to such a box must
    // accept stored values. Without a control it shows 0.
    return control ? control->GetValue() : 0;
}
