/*
 * Draws rectangles, lines and pictures through an os::Canvas laid over an ARGB image's pixels or
 * over a native view. AttachImage, or the view's constructor, makes the canvas; without one the
 * drawing calls do nothing. The fill and stroke colours are remembered beside the canvas, so that
 * a repeated colour isn't sent again.
 */
#include "host/draw/LCGContext.h"

#include <algorithm>

namespace {
uint32_t gScratchPixel;  // where a context over an empty part of an image draws
}

LCGContext::~LCGContext() { ReleaseContext(); }

void LCGContext::ReleaseContext()
{
    mContext.reset();
    mWidth = mHeight = 0;
}

bool LCGContext::AttachImage(LCGImage* image, const LRect* rect)
{
    ReleaseContext();
    if (!image) return false;
    const os::PixelSource* src = image->GetCGImage();
    // Mask images are refused here, because the canvas draws into 32-bit words.
    if (!src || src->format != os::PixelSource::Format::Argb) return false;
    auto* data = static_cast<uint8_t*>(const_cast<void*>(src->pixels));
    int w = src->width, h = src->height, stride = src->stride;
    if (rect) {
        LRect r = *rect;
        // Clipping keeps the canvas within the pixels. On a 40 x 30 image with a 160-byte stride,
        // the rectangle (10, 5, 50, 20) becomes (10, 5, 40, 20): data moves on by 10 * 4 + 5 * 160
        // = 840 bytes, w is 30 and h is 15.
        r.Intersect(LRect{0, 0, w, h});
        data += static_cast<size_t>(r.left) * 4 + static_cast<size_t>(r.top) * stride;
        w = std::max(r.Width(), 0);
        h = std::max(r.Height(), 0);
    }
    if (w == 0 || h == 0) {
        data = reinterpret_cast<uint8_t*>(&gScratchPixel);
        w = h = 1;
        stride = 4;
    }
    mContext = os::Canvas::OverArgb(reinterpret_cast<uint32_t*>(data), w, h, stride, image->Shown());
    if (!mContext) return false;
    mWidth = static_cast<float>(w);
    mHeight = static_cast<float>(h);
    // The new canvas has received no colour yet, so the remembered ones are marked as not made.
    mFill = mStroke = Colour{};
    return true;
}

void LCGContext::FillRect(const LCGRect& r)
{
    if (mContext) mContext->FillRect(os::RectF{r.x, r.y, r.width, r.height});
}

void LCGContext::StrokeRect(const LCGRect& r)
{
    if (mContext) mContext->StrokeRect(os::RectF{r.x, r.y, r.width, r.height});
}

void LCGContext::DrawLine(const LCGPoint& from, const LCGPoint& to)
{
    if (mContext) mContext->Line(from.x, from.y, to.x, to.y);
}

void LCGContext::DrawImage(LCGImage* image, const LCGPoint& p)
{
    if (!mContext || !image) return;
    const os::PixelSource* src = image->GetCGImage();
    if (!src) return;
    mContext->DrawImage(*src, os::RectI{0, 0, src->width, src->height},
                        os::RectF{p.x, p.y, image->Width(), image->Height()});
}

void LCGContext::DrawImagePart(LCGImage* image, const LCGRect& s, const LCGRect& d)
{
    if (!mContext || !image) return;
    if (s.width <= 0 || s.height <= 0) return;
    const os::PixelSource* src = image->GetCGImage();
    if (!src) return;
    mContext->DrawImage(*src,
                        os::RectI{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.width),
                                  static_cast<int>(s.height)},
                        os::RectF{d.x, d.y, d.width, d.height});
}

// Records the colour and tells whether the canvas needs it. The `made` flag lets a first black
// through, although rgb already is 0; a second black answers false unless forced.
bool LCGContext::SetColour(Colour& c, int rgb, bool force)
{
    const bool made = !c.made || c.rgb != rgb;
    if (made) c = Colour{rgb, true};
    return made || force;
}

void LCGContext::SetFillColor(int rgb, bool force)
{
    // SetColour runs first, so the colour is remembered even without a canvas; AttachImage forgets
    // it again, so colours must be set after attaching.
    if (SetColour(mFill, rgb, force) && mContext) {
        mContext->SetFillRgb(rgb);
        ++mColourUpdates;
    }
}

void LCGContext::SetStrokeColor(int rgb, bool force)
{
    if (SetColour(mStroke, rgb, force) && mContext) {
        mContext->SetStrokeRgb(rgb);
        ++mColourUpdates;
    }
}

LCGContextView::LCGContextView(void* nativeContext, int viewWidth, int viewHeight)
{
    mContext = os::Canvas::OverNative(nativeContext, viewWidth, viewHeight);
    if (mContext) {
        mWidth = static_cast<float>(viewWidth);
        mHeight = static_cast<float>(viewHeight);
    }
}
