/*
 * Draws rectangles, lines and images through cairo, either onto a caller's ARGB buffer or into a
 * widget's cairo context. A Canvas holds the context; mSurface is set only for a buffer, and the
 * methods that touch memory directly test it. Before pixels change, the drawing methods wait for
 * the X server to finish with shared ones; code that writes pixels itself also flushes cairo first
 * and marks the changed area dirty afterwards. DrawImage tries CopyImage, which writes unscaled
 * placements itself, and falls back to a cairo pattern over a surface cached in the image. Fill
 * and stroke colours live in the Canvas and become cairo's source at each drawing.
 */
#include "host/os/os_cairo.h"

#include <cairo.h>
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "host/os/os_png_argb.h"

namespace os {

namespace {

cairo_t* Cr(void* p) { return static_cast<cairo_t*>(p); }

// Takes 0xRRGGBB and ignores the top byte, so the colour is opaque whatever stands there. 0xFF8000
// becomes 1.0, 0.502, 0.0.
void SetRgb(cairo_t* cr, int rgb)
{
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Maps the source rectangle of a pattern onto `dest` with nearest-neighbour sampling.
void PlacePattern(cairo_pattern_t* pattern, const RectI& src, const RectF& dest)
{
    // Cairo applies the transformation added last first, so the calls stand in reverse of the
    // formula. With src x 10, w 20 and dest x 100, w 40, user x 110 goes to (110 - 100) * 0.5 + 10
    // = 15 in the source. The sizes of dest divide here, so they must not be zero; DrawImage
    // returns early for those.
    cairo_matrix_t m;
    // pattern space = (user - dest.xy) * (src.wh / dest.wh) + src.xy
    cairo_matrix_init_translate(&m, src.x, src.y);
    cairo_matrix_scale(&m, src.w / dest.w, src.h / dest.h);
    cairo_matrix_translate(&m, -dest.x, -dest.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
}

// Takes over the caller's reference instead of adding one: the last shared_ptr copy destroys the
// surface, and the caller must not. The void type keeps cairo out of the header.
std::shared_ptr<void> KeepSurface(cairo_surface_t* s)
{
    return std::shared_ptr<void>(s, [](void* p) { cairo_surface_destroy(static_cast<cairo_surface_t*>(p)); });
}

// Process-wide switches without a lock. Each is read at the time of the call, so a change affects
// later calls and not pixels already made.
bool gShareShown = true;
bool gCopyDirectly = true;

bool Whole(double v)
{
    return v == std::floor(v);
}

// Premultiplied `s` over `d` as pixman computes it: d x (255 - alpha) / 255
// rounded, two channels at a time, plus s with each channel saturating.
inline uint32_t Over(uint32_t s, uint32_t d)
{
    // Example: s 0x80800000 over white 0xFFFFFFFF gives ia 127. Each channel of d becomes 127,
    // then s adds 128 to alpha and red, so the result is 0xFFFF7F7F.
    const uint32_t ia = 255 - (s >> 24);
    auto half = [ia](uint32_t dx, uint32_t sx) {
        // Two 8-bit channels sit in two 16-bit lanes. The largest product, 255 * 255, plus the
        // rounding terms still stays below 65536, so no lane carries into its neighbour. Adding t
        // >> 8 before the second shift gives the rounded division by 255 without dividing.
        uint32_t t = (dx & 0x00FF00FFu) * ia + 0x00800080u;
        t = ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        t += sx & 0x00FF00FFu;
        // Saturates both lanes without a branch. A sum of 300 (0x12C) has its carry bit set, so
        // 0x100 - 1 = 0xFF is or-ed in and the channel ends at 255. Without a carry the term is
        // 0x100, which the last mask removes.
        t |= 0x10000100u - ((t >> 8) & 0x00FF00FFu);
        return t & 0x00FF00FFu;
    };
    // Blue and red go through in place; green and alpha are shifted down into the same lanes and
    // the result is shifted back.
    return half(d, s) | half(d >> 8, s >> 8) << 8;
}

}  // namespace

void SetShareShownPixels(bool share)
{
    gShareShown = share;
}

void SetCopyImagesDirectly(bool direct)
{
    gCopyDirectly = direct;
}

ShownPixels CreateShownPixels(int width, int height)
{
    ShownPixels out;
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    // An empty result is a normal answer, not an error: sharing is off, the size is not positive,
    // or the default display is not an X one.
    if (!gShareShown || width <= 0 || height <= 0 || !display || !GDK_IS_X11_DISPLAY(display)) return out;
    // An image like the screen's: with MIT-SHM, cairo's X backend makes its
    // pixels a shared-memory segment and paints them with no upload copy.
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    // The last argument fixes the scale at 1, so the image has exactly width x height pixels on a
    // scaled screen too.
    cairo_surface_t* s = gdk_window_create_similar_image_surface(root, CAIRO_FORMAT_ARGB32, width, height, 1);
    // Without the X device the answer is plain memory, no better than the caller's.
    if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || !cairo_surface_get_device(s) ||
        cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        if (s) cairo_surface_destroy(s);
        return out;
    }
    // Cairo requires a flush before a surface's memory is used from outside it.
    cairo_surface_flush(s);
    out.pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    out.stride = cairo_image_surface_get_stride(s);
    // The pixels belong to the surface, so out.pixels is valid only as long as some copy of
    // `native` is held.
    out.native = KeepSurface(s);
#else
    (void)width;
    (void)height;
#endif
    return out;
}

std::unique_ptr<Canvas> Canvas::OverArgb(uint32_t* pixels, int width, int height, int stride,
                                         std::shared_ptr<void> shown)
{
    // A row must hold at least width words of 4 bytes; a longer stride is padding and is allowed.
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return nullptr;
    // Cairo wraps the buffer without copying it, so the caller's pixels must outlive the canvas.
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<Canvas> c(new Canvas());
    c->mSurface = s;
    // Keeps the shared pixels alive as long as the canvas. Members are released after the
    // destructor's body, so the surface over these pixels is gone before they can be.
    c->mShown = std::move(shown);
    c->mCairo = cairo_create(s);
    c->mWidth = width;
    c->mHeight = height;
    // Without antialiasing a pixel is either painted or left alone, so edges at fractional
    // coordinates leave no half-covered pixels.
    cairo_set_antialias(Cr(c->mCairo), CAIRO_ANTIALIAS_NONE);
    return c;
}

std::unique_ptr<Canvas> Canvas::OverNative(void* cairoContext, int width, int height)
{
    if (!cairoContext) return nullptr;
    std::unique_ptr<Canvas> c(new Canvas());
    // The extra reference keeps the context usable until the destructor drops it, while the
    // widget's own reference stays untouched.
    c->mCairo = cairo_reference(Cr(cairoContext));
    c->mWidth = width;
    c->mHeight = height;
    // Paired with the cairo_restore in the destructor, so the widget's handler gets its clip,
    // source and antialiasing back. The destructor undoes this one level only: each Save on the
    // canvas needs its Restore before that.
    cairo_save(Cr(c->mCairo));
    cairo_set_antialias(Cr(c->mCairo), CAIRO_ANTIALIAS_NONE);
    return c;
}

Canvas::~Canvas()
{
    if (mCairo) {
        // No surface means that the context came from OverNative, which saved its state.
        if (!mSurface) cairo_restore(Cr(mCairo));
        cairo_destroy(Cr(mCairo));
    }
    if (mSurface) {
        // Pending drawing has to reach the caller's buffer here, because the caller reads the
        // pixels once the canvas is gone.
        cairo_surface_flush(static_cast<cairo_surface_t*>(mSurface));
        cairo_surface_destroy(static_cast<cairo_surface_t*>(mSurface));
    }
}

void Canvas::Save()
{
    cairo_save(Cr(mCairo));
    // Cairo's saved state knows nothing of the two colours, so they are stacked alongside it. Both
    // stacks must grow and shrink together.
    mColourStack.emplace_back(mFill, mStroke);
}

void Canvas::Restore()
{
    if (mColourStack.empty()) return;  // unbalanced: cairo would flag an error
    cairo_restore(Cr(mCairo));
    mFill = mColourStack.back().first;
    mStroke = mColourStack.back().second;
    mColourStack.pop_back();
}

// Only remembered here. FillRect, Line and the others load the colour into cairo when they draw,
// as one source serves both.
void Canvas::SetFillRgb(int rgb) { mFill = rgb; }
void Canvas::SetStrokeRgb(int rgb) { mStroke = rgb; }

void Canvas::FillRect(const RectF& r)
{
    if (r.w <= 0 || r.h <= 0) return;
    WaitForReader();
    cairo_t* cr = Cr(mCairo);
    SetRgb(cr, mFill);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
}

// Puts four one-pixel strips into one path and fills it. For x 10, y 10, w 5, h 4 they lie on rows
// 10 and 13 and columns 10 and 14, all inside the rectangle. The strips overlap at the corners,
// which cairo's default winding rule still fills.
void Canvas::StrokeRect(const RectF& r)
{
    if (r.w <= 0 || r.h <= 0) return;
    WaitForReader();
    cairo_t* cr = Cr(mCairo);
    SetRgb(cr, mStroke);
    cairo_rectangle(cr, r.x, r.y, r.w, 1);
    cairo_rectangle(cr, r.x, r.y + r.h - 1, r.w, 1);
    cairo_rectangle(cr, r.x, r.y, 1, r.h);
    cairo_rectangle(cr, r.x + r.w - 1, r.y, 1, r.h);
    cairo_fill(cr);
}

void Canvas::Line(double x1, double y1, double x2, double y2)
{
    WaitForReader();
    cairo_t* cr = Cr(mCairo);
    SetRgb(cr, mStroke);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Half a pixel moves the line onto pixel centres: at y 5 the one-pixel stroke spans 5.0 to
    // 6.0, exactly row 5. Without it the stroke would straddle two rows.
    cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
    cairo_stroke(cr);
}

// Belongs in front of each write to the pixels, whether through cairo or directly. A canvas
// without shown pixels passes straight through.
void Canvas::WaitForReader()
{
    // The server reads shared pixels when it carries out a paint, later than
    // cairo sends it; flushing them waits for that (nothing when it is done).
    if (mShown) cairo_surface_flush(static_cast<cairo_surface_t*>(mShown.get()));
}

namespace {

// The whole mask in cairo's A1 (bit set = paint, native bit order), null when
// it cannot be made.
cairo_surface_t* ConvertMask(const PixelSource& image)
{
    // The conversion turns the meaning of a bit round, from set = blocked to set = painted, and
    // also the bit order. The caller owns the result.
    cairo_surface_t* a1 = cairo_image_surface_create(CAIRO_FORMAT_A1, image.width, image.height);
    if (cairo_surface_status(a1) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(a1);
        return nullptr;
    }
    cairo_surface_flush(a1);
    unsigned char* out = cairo_image_surface_get_data(a1);
    const int outStride = cairo_image_surface_get_stride(a1);
    const auto* in = static_cast<const unsigned char*>(image.pixels);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = in + static_cast<size_t>(y) * image.stride;
        auto* words = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        std::fill(words, words + outStride / 4, 0u);
        for (int x = 0; x < image.width; ++x) {
            // The leftmost pixel is the top bit: x 10 is byte 1, shifted right by 7 - 2 = 5.
            const bool blocked = (row[x >> 3] >> (7 - (x & 7))) & 1;
            if (blocked) continue;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            // In cairo's native order on this byte order the leftmost pixel is the lowest bit of
            // the word, so x 10 sets bit 10 of word 0.
            words[x >> 5] |= 1u << (x & 31);
#else
            words[x >> 5] |= 1u << (31 - (x & 31));
#endif
        }
    }
    cairo_surface_mark_dirty(a1);
    return a1;
}

// The source's cairo surface, made on its first draw.  A colour image is
// wrapped in place and may have changed since: cairo is told so.
cairo_surface_t* SurfaceOf(const PixelSource& image)
{
    // Sources can be drawn from more than one thread.
    static std::mutex sLock;
    // Held across both the check and the creation, so two threads drawing the same source do not
    // each make a surface and replace the other's.
    std::lock_guard<std::mutex> hold(sLock);
    auto* s = static_cast<cairo_surface_t*>(image.native.get());
    if (s) {
        // Only a colour surface shares memory with the source. A mask's surface is a converted
        // copy and keeps the bits it was made from.
        if (image.format == PixelSource::Format::Argb) cairo_surface_mark_dirty(s);
        return s;
    }
    if (image.format == PixelSource::Format::Argb) {
        s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(image.pixels)),
                                                CAIRO_FORMAT_ARGB32, image.width, image.height, image.stride);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
    } else {
        s = ConvertMask(image);
        if (!s) return nullptr;
    }
    // The source now owns the surface; the pointer returned is borrowed and lives as long as
    // image.native does.
    image.native = KeepSurface(s);
    return s;
}

}  // namespace

void Canvas::DrawImage(const PixelSource& image, const RectI& srcIn, const RectF& dest)
{
    if (!image.pixels || image.width <= 0 || image.height <= 0 || dest.w <= 0 || dest.h <= 0) return;
    if (image.format == PixelSource::Format::Argb ? image.stride < image.width * 4 : image.stride * 8 < image.width)
        return;
    // Only the part of the source inside the image is used (stretched over dest).
    RectI src = srcIn;
    // Only the source is cropped, dest keeps its size. A src of x -5, w 20 on an image 10 wide
    // becomes x 0, w 10, stretched over the whole of dest.
    const int x0 = std::max(src.x, 0), y0 = std::max(src.y, 0);
    const int x1 = std::min(src.x + src.w, image.width), y1 = std::min(src.y + src.h, image.height);
    if (x1 <= x0 || y1 <= y0) return;
    src = RectI{x0, y0, x1 - x0, y1 - y0};
    // True also covers a placement that the clip hides completely, so nothing is left for cairo to
    // do.
    if (CopyImage(image, src, dest)) return;
    cairo_surface_t* s = SurfaceOf(image);
    if (!s) return;
    WaitForReader();
    cairo_t* cr = Cr(mCairo);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    PlacePattern(p, src, dest);
    // The paint would otherwise cover the whole clip and show the parts of the image around src.
    // Save and restore confine the extra clip and the changed source to this one image.
    cairo_save(cr);
    cairo_rectangle(cr, dest.x, dest.y, dest.w, dest.h);
    cairo_clip(cr);
    if (image.format == PixelSource::Format::Argb) {
        cairo_set_source(cr, p);
        cairo_paint(cr);
    } else {
        SetRgb(cr, mFill);
        // Paints the fill colour just set wherever the converted mask has a set bit.
        cairo_mask(cr, p);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

// Returns true when the image is dealt with, even if nothing of it was visible, and false, before
// writing anything, when cairo has to draw it.
bool Canvas::CopyImage(const PixelSource& image, const RectI& src, const RectF& dest)
{
    // Only over pixels (no transformation; the clip is the intersection of
    // rectangles, a rectangle itself), unscaled, at whole pixels.
    if (!gCopyDirectly || !mSurface || dest.w != src.w || dest.h != src.h || !Whole(dest.x) || !Whole(dest.y))
        return false;
    double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    cairo_clip_extents(Cr(mCairo), &cx1, &cy1, &cx2, &cy2);
    if (!Whole(cx1) || !Whole(cy1) || !Whole(cx2) || !Whole(cy2)) return false;
    auto* s = static_cast<cairo_surface_t*>(mSurface);
    auto* base = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // An image drawn into itself is left to cairo, which copies it first.
    const auto* from = static_cast<const unsigned char*>(image.pixels);
    const auto at = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
    // Compares the address ranges of the two whole buffers, not just of the rectangles. The memcpy
    // and the in-place blending below rely on them being apart.
    if (at(from) < at(base) + size_t(mHeight) * stride && at(base) < at(from) + size_t(image.height) * image.stride)
        return false;
    const int dx = int(dest.x), dy = int(dest.y);
    // The part to write is the overlap of the placement, the clip and the buffer, so the loops
    // need no checks of their own.
    const int left = std::max({dx, int(cx1), 0}), top = std::max({dy, int(cy1), 0});
    const int right = std::min({dx + src.w, int(cx2), mWidth}), bottom = std::min({dy + src.h, int(cy2), mHeight});
    if (right <= left || bottom <= top) return true;
    WaitForReader();
    cairo_surface_flush(s);
    // Skips the source columns cut off on the left: with dx -3 and src.x 0, left is 0 and reading
    // starts at source column 3. The row pointer does the same for the top.
    const int w = right - left, sx = src.x + left - dx;
    for (int y = top; y < bottom; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(base + size_t(y) * stride) + left;
        const unsigned char* row = from + size_t(src.y + y - dy) * image.stride;
        if (image.format == PixelSource::Format::Mask) {
            const uint32_t colour = 0xFF000000u | uint32_t(mFill & 0xFFFFFF);
            for (int i = 0; i < w; ++i) {
                const int bit = sx + i;
                if (!((row[bit >> 3] >> (7 - (bit & 7))) & 1)) out[i] = colour;
            }
            continue;
        }
        const auto* in = reinterpret_cast<const uint32_t*>(row) + sx;
        // Relies on the caller's promise that each alpha is 0xFF; with any other alpha this would
        // replace pixels that should be blended.
        if (image.opaque) {
            std::memcpy(out, in, size_t(w) * 4);
            continue;
        }
        for (int i = 0; i < w; ++i) {
            const uint32_t p = in[i];
            // Alpha is the top byte, so this comparison means alpha 255: the pixel replaces what
            // is there. A zero pixel changes nothing. Only the rest needs the blend.
            if (p >= 0xFF000000u)
                out[i] = p;
            else if (p != 0)
                out[i] = Over(p, out[i]);
        }
    }
    // Tells cairo that memory changed behind its back, limited to the rectangle written.
    cairo_surface_mark_dirty_rectangle(s, left, top, w, bottom - top);
    return true;
}

// Negative sizes count as zero and leave an empty clip. The clip can only shrink; Restore brings
// back the one in force at the matching Save.
void Canvas::ClipTo(const RectF& r)
{
    cairo_t* cr = Cr(mCairo);
    cairo_rectangle(cr, r.x, r.y, std::max(r.w, 0.0), std::max(r.h, 0.0));
    cairo_clip(cr);
}

// An empty clip gives a RectF of zeros, so callers can test w and h.
RectF Canvas::ClipBounds() const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(Cr(mCairo), &x1, &y1, &x2, &y2);
    if (x2 <= x1 || y2 <= y1) return RectF{};
    return RectF{x1, y1, x2 - x1, y2 - y1};
}

bool Canvas::EditPixels(const RectI& r,
                        const std::function<void(const RectI& part, uint32_t* first, int rowWords)>& edit)
{
    if (!mSurface) return false;
    auto* s = static_cast<cairo_surface_t*>(mSurface);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(Cr(mCairo), &x1, &y1, &x2, &y2);
    // Rounds inwards so that only pixels wholly inside the clip are handed out: a clip from 2.3 to
    // 7.8 gives columns 3 to 6. If none remain, the result is still true but `edit` is not called.
    const int left = std::max({r.x, int(std::ceil(x1)), 0}), top = std::max({r.y, int(std::ceil(y1)), 0});
    const int right = std::min({r.x + r.w, int(std::floor(x2)), mWidth});
    const int bottom = std::min({r.y + r.h, int(std::floor(y2)), mHeight});
    if (right <= left || bottom <= top) return true;
    WaitForReader();
    cairo_surface_flush(s);  // cairo's own drawing is in the pixels first
    const int rowWords = cairo_image_surface_get_stride(s) / 4;
    uint32_t* first = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)) + ptrdiff_t(top) * rowWords + left;
    // The pointer is meant for the duration of this call: later changes through it would miss the
    // dirty mark that follows.
    edit(RectI{left, top, right - left, bottom - top}, first, rowWords);
    cairo_surface_mark_dirty_rectangle(s, left, top, right - left, bottom - top);
    return true;
}

bool LoadPngArgb(const std::string& path,
                 const std::function<uint32_t*(int width, int height, size_t& rowWords)>& target, bool* opaque)
{
    return ReadPngPremultipliedArgb(path, target, opaque);
}

}  // namespace os
