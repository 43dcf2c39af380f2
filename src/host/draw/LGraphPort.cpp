/*
 * Draws shapes, text and stretched frames in a port's own coordinates. The base port builds
 * rectangles from single lines and text from its font, while the image port adds its origin to
 * each position and hands the work to an LCGContext. SetPortRect attaches that context to the
 * image, and drawing then goes between BeginDraw and EndDraw, which LGraphPortFocus pairs for a
 * scope.
 */
#include "host/draw/LGraphPort.h"

#include "host/draw/LTextFont.h"

namespace {
LCGRect ToCG(const LRect& r) { return LCGRect{float(r.left), float(r.top), float(r.Width()), float(r.Height())}; }
LCGPoint ToCG(const LPoint& p) { return LCGPoint{float(p.x), float(p.y)}; }
}  // namespace

LGraphPort::LGraphPort() : mFont(HostFontFixed6x8()) {}

void LGraphPort::FillRect(const LRect& r, int colour)
{
    // The bottom edge is exclusive: top 2 and bottom 5 draw rows 2, 3 and 4.
    for (int y = r.top; y < r.bottom; ++y) DrawHLine(LPoint{r.left, y}, r.right, colour);
}

void LGraphPort::FrameRect(const LRect& r, int colour)
{
    DrawHLine(LPoint{r.left, r.top}, r.right, colour);
    // This line lies at y = r.bottom and the last one at x = r.right, both just past the
    // rectangle's exclusive edges.
    DrawHLine(LPoint{r.left, r.bottom}, r.right, colour);
    DrawVLine(LPoint{r.left, r.top}, r.bottom, colour);
    DrawVLine(LPoint{r.right, r.top}, r.bottom, colour);
}

void LGraphPort::DrawText(const char* s)
{
    if (!mFont) return;
    // The default font is one object shared by the ports, so the colours are set before every
    // draw; another port may have left its own.
    mFont->SetColors(mTextColor, mBackColor);
    mFont->DrawString(this, s);
}

void LGraphPort::DrawTextCentered(const char* s)
{
    if (!mFont) return;
    // Moves the pen itself, so it has to be set again before the next centred text. A width of 42
    // moves it 21 to the left.
    mPen.x -= mFont->GetTextWidth(s) / 2;
    DrawText(s);
}

// Cuts the image into 3 x 3 cells and stretches them around R; the centre cell isn't drawn. With a
// 30 x 30 image and R = (0, 0, 100, 50), cells are 10 x 10: the rows cover y 0 to 10 and 40 to 50,
// and the side cells stretch from 10 to 30 high between them.
void LGraphPort::DrawFrameImage(LCGImage* image, const LRect& R)
{
    if (!image) return;
    const int cw = image->IntWidth() / 3, ch = image->IntHeight() / 3;
    DrawFrameRow(image, LRect{R.left, R.top, R.right, R.top + ch}, ch, 0);
    DrawImagePart(image, LRect{0, ch, cw, 2 * ch}, LRect{R.left, R.top + ch, R.left + cw, R.bottom - ch});
    DrawImagePart(image, LRect{2 * cw, ch, 3 * cw, 2 * ch}, LRect{R.right - cw, R.top + ch, R.right, R.bottom - ch});
    DrawFrameRow(image, LRect{R.left, R.bottom - ch, R.right, R.bottom}, ch, 2 * ch);
}

// The corners keep their width and take W's height from the source, so they aren't scaled; the
// middle cell stretches over what is left. `sy` picks the image row, 0 for the top and 2 * ch for
// the bottom.
void LGraphPort::DrawFrameRow(LCGImage* image, const LRect& W, int rh, int sy)
{
    if (!image) return;
    const int cw = image->IntWidth() / 3;
    DrawImagePart(image, LRect{0, sy, cw, sy + W.Height()}, LRect{W.left, W.top, W.left + cw, W.bottom});
    DrawImagePart(image, LRect{cw, sy, 2 * cw, sy + rh}, LRect{W.left + cw, W.top, W.right - cw, W.bottom});
    DrawImagePart(image, LRect{2 * cw, sy, 3 * cw, sy + W.Height()}, LRect{W.right - cw, W.top, W.right, W.bottom});
}

// --- the image port -----------------------------------------------------------

LGraphPortCGImage::LGraphPortCGImage(LCGImageARGB* image, bool readSize) : mImage(image)
{
    mCtx = &mContext;
    if (readSize && image) mPortRect = LRect{0, 0, image->IntWidth(), image->IntHeight()};
}

void LGraphPortCGImage::BeginDraw()
{
    if (os::Canvas* c = mCtx->Canvas()) {
        c->Save();
        ++mSaveDepth;
    }
    mTextColor = 0;
    mBackColor = -1;
    // Forced, because the Restore in EndDraw doesn't touch the remembered colours, which may then
    // differ from the canvas's.
    mCtx->SetStrokeColor(0, true);
    mCtx->SetFillColor(0, true);
}

void LGraphPortCGImage::EndDraw()
{
    // The depth keeps each Restore matched to a Save, so an extra EndDraw does nothing.
    if (mSaveDepth > 0 && mCtx->Canvas()) {
        mCtx->Canvas()->Restore();
        --mSaveDepth;
    }
}

void LGraphPortCGImage::DrawImageAt(LCGImage* image, const LPoint& p)
{
    mCtx->DrawImage(image, ToCG(LPoint{p.x + mOrigin.x, p.y + mOrigin.y}));
}

void LGraphPortCGImage::DrawImagePart(LCGImage* image, const LRect& src, const LRect& dest)
{
    // Only the destination moves by the origin; the source is in the image's own coordinates.
    mCtx->DrawImagePart(image, ToCG(src), ToCG(dest.Moved(mOrigin)));
}

void LGraphPortCGImage::FillRect(const LRect& r, int colour)
{
    mCtx->SetFillColor(colour, false);
    mCtx->FillRect(ToCG(r.Moved(mOrigin)));
}

void LGraphPortCGImage::FrameRect(const LRect& r, int colour)
{
    mCtx->SetStrokeColor(colour, false);
    mCtx->StrokeRect(ToCG(r.Moved(mOrigin)));
}

void LGraphPortCGImage::DrawLine(const LPoint& from, const LPoint& to, int colour)
{
    mCtx->SetStrokeColor(colour, false);
    mCtx->DrawLine(ToCG(LPoint{from.x + mOrigin.x, from.y + mOrigin.y}),
                   ToCG(LPoint{to.x + mOrigin.x, to.y + mOrigin.y}));
}

void LGraphPortCGImage::SetFillColor(int colour) { mCtx->SetFillColor(colour, false); }

bool LGraphPortCGImage::EditPixels(const LRect& r, const PixelEdit& edit)
{
    os::Canvas* canvas = mCtx->Canvas();
    if (!canvas) return false;
    const LPoint o = mOrigin;
    return canvas->EditPixels(os::RectI{r.left + o.x, r.top + o.y, r.Width(), r.Height()},
                              [&](const os::RectI& part, uint32_t* first, int rowWords) {
                                  // Turns the canvas part back into port coordinates. With origin
                                  // (5, 5), a part at (15, 15) sized 20 x 8 reaches `edit` as (10,
                                  // 10, 30, 18).
                                  const int x = part.x - o.x, y = part.y - o.y;
                                  edit(LRect{x, y, x + part.w, y + part.h}, first, rowWords);
                              });
}

void LGraphPortCGImage::SetPortRect(const LRect& r)
{
    mPortRect = r;
    // The saves belonged to the canvas that AttachImage replaces, so the count starts again.
    mSaveDepth = 0;
    mContext.AttachImage(mImage, &mPortRect);
}

// --- focus scopes -----------------------------------------------------------------

LGraphPortFocus::LGraphPortFocus(LGraphPort* port) : mPort(port)
{
    if (mPort) mPort->BeginDraw();
}

LGraphPortFocus::~LGraphPortFocus()
{
    if (mPort) LGraphPortFocus::End();
}

void LGraphPortFocus::End()
{
    if (mPort) mPort->EndDraw();
    // Clearing mPort keeps the destructor from ending the draw a second time after an early End.
    mPort = nullptr;
}

