// Drawing on pixel buffers and on-screen widgets through cairo.  The host
// drawing classes (src/host/draw) keep their pixels themselves; this
// adapter only wraps them for cairo, so nothing outside src/host/os sees a
// cairo type.
//
// Pixel formats the adapter knows:
// - ARGB: 32-bit words 0xAARRGGBB, premultiplied alpha (cairo's ARGB32).
// - mask: 1 bit per pixel, the most significant bit of a byte is the leftmost
//   pixel, a set bit BLOCKS painting (a clear bit lets the fill colour through).
//   Rows are `stride` bytes apart.  The bits are read at every draw, so pixels
//   written after a mask was drawn show in the next draw.
// Coordinates grow to the right and downwards, in pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os {

struct RectF {
    double x = 0, y = 0, w = 0, h = 0;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
};

// A read-only view of pixels to draw from.
struct PixelSource {
    enum class Format { Argb, Mask };
    Format format = Format::Argb;
    const void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row
    // The drawing library's wrapper (colour) or converted copy (mask) of the
    // pixels, made on the first draw and kept while this source lives: a
    // mask's bits must not change after its first draw.
    mutable std::shared_ptr<void> native;
    // Every pixel's alpha is 0xFF (colour): drawn 1:1 its rows are copied.
    bool opaque = false;
};

// ARGB pixels that the windows show without copying them.  On an X display
// with shared memory (MIT-SHM) the pixels are a segment that the X server
// reads itself when they are painted into a window; `native` keeps them (and
// is the drawable form a PixelSource of them takes).
struct ShownPixels {
    uint32_t* pixels = nullptr;  // transparent black
    int stride = 0;              // bytes per row
    std::shared_ptr<void> native;
};
// Pixels for an image that a window shows; empty (null pixels) without an X
// display, without shared memory on it (a remote display) or while sharing
// is off: the caller then keeps the image in memory of its own.
ShownPixels CreateShownPixels(int width, int height);
// Whether CreateShownPixels may use the display's shared memory (on unless
// set off; tests draw both ways).
void SetShareShownPixels(bool share);
// Whether Canvas::DrawImage writes 1:1 placements itself (on unless set off;
// tests draw both ways).
void SetCopyImagesDirectly(bool direct);

// A cairo context over an ARGB buffer or over a widget's draw handler.
// Fill and stroke colours are kept apart (cairo has one source) and are part
// of the saved state.
class Canvas {
public:
    // Draws into `width` x `height` ARGB pixels at `pixels` (rows `stride`
    // bytes apart).  `shown`: the native form of ShownPixels that hold them;
    // each drawing first waits until the X server has read what it was last
    // given of them.
    static std::unique_ptr<Canvas> OverArgb(uint32_t* pixels, int width, int height, int stride,
                                            std::shared_ptr<void> shown = {});
    // Draws through the cairo context a widget's draw handler received (not owned).
    static std::unique_ptr<Canvas> OverNative(void* cairoContext, int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    void Save();
    void Restore();

    void SetFillRgb(int rgb);
    void SetStrokeRgb(int rgb);

    void FillRect(const RectF& r);
    // One-pixel outline covering the rectangle's border pixels.
    void StrokeRect(const RectF& r);
    // One-pixel line from pixel (x1, y1) towards (x2, y2), butt ends.
    void Line(double x1, double y1, double x2, double y2);

    // Draws `src` rectangle of an image into `dest`, scaled with nearest-neighbour
    // sampling.  ARGB sources are composited over; mask sources paint the fill
    // colour where their bits are clear.  Over pixels, a source placed 1:1 at
    // whole pixels is written here row by row, rounded as the drawing library
    // rounds (the same pixels at a fraction of its cost per call).
    void DrawImage(const PixelSource& image, const RectI& src, const RectF& dest);

    // Intersects the clip with the rectangle; an empty one clips everything.
    void ClipTo(const RectF& r);
    // The bounding box of the current clip (integer pixels).
    RectF ClipBounds() const;
    // Hands the pixels of `r` inside the clip (whole pixels) to `edit`, which
    // writes them itself: edit(part, first, rowWords) with `first` the word
    // of part's top left pixel and rows rowWords words apart.  Only a canvas
    // over ARGB pixels can; false (nothing handed) over a widget.
    bool EditPixels(const RectI& r, const std::function<void(const RectI& part, uint32_t* first, int rowWords)>& edit);

private:
    Canvas() = default;
    // DrawImage's own 1:1 copy; false when it is left to the drawing library.
    bool CopyImage(const PixelSource& image, const RectI& src, const RectF& dest);
    // Before pixels are written: the X server has read the shown pixels.
    void WaitForReader();
    struct State;
    void* mCairo = nullptr;   // cairo_t*
    void* mSurface = nullptr; // cairo_surface_t* when drawing into pixels
    std::shared_ptr<void> mShown;  // the ShownPixels' surface the pixels belong to
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::pair<int, int>> mColourStack;
    int mFill = 0;
    int mStroke = 0;
};

// Loads a PNG file into premultiplied ARGB pixels: once its size is known,
// `target(width, height, rowWords)` gives the first of `height` rows of
// `rowWords` (>= width) words to decode into, or nullptr to give up.
// `opaque` (when given) tells whether the file has no transparency at all.
bool LoadPngArgb(const std::string& path,
                 const std::function<uint32_t*(int width, int height, size_t& rowWords)>& target,
                 bool* opaque = nullptr);

}  // namespace os
