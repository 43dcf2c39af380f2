// A drawing context in the host layer's integer, top-down coordinates, over an
// ARGB image (or a part of one) or over a view being drawn.  Main thread only.
#pragma once

#include <memory>

#include "host/draw/LCGImage.h"
#include "host/draw/LGeometry.h"
#include "host/os/os_cairo.h"

struct LCGRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct LCGPoint {
    float x = 0, y = 0;
};

class LCGContext {
public:
    LCGContext() = default;
    virtual ~LCGContext();
    LCGContext(const LCGContext&) = delete;
    LCGContext& operator=(const LCGContext&) = delete;

    // Makes the context over the image, or over the part of it inside `rect`
    // (a part outside the image gives a 1 x 1 scratch pixel).  False when the
    // image has no pixels.
    bool AttachImage(LCGImage* image, const LRect* rect = nullptr);
    void ReleaseContext();
    bool HasContext() const { return mContext != nullptr; }
    os::Canvas* Canvas() const { return mContext.get(); }
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }

    void FillRect(const LCGRect& r);
    void StrokeRect(const LCGRect& r);
    void DrawLine(const LCGPoint& from, const LCGPoint& to);
    void DrawImage(LCGImage* image, const LCGPoint& topLeft);
    // Draws the source rectangle of the image stretched into the destination.
    void DrawImagePart(LCGImage* image, const LCGRect& src, const LCGRect& dest);
    // Colours are 0xRRGGBB.  Setting the colour in use again costs nothing
    // unless `force` is set.
    void SetFillColor(int rgb, bool force);
    void SetStrokeColor(int rgb, bool force);
    // How often a colour actually reached the canvas (for tests of the cache).
    int ColourUpdates() const { return mColourUpdates; }

protected:
    struct Colour {
        int rgb = 0;
        bool made = false;
    };
    bool SetColour(Colour& c, int rgb, bool force);

    std::unique_ptr<os::Canvas> mContext;
    float mWidth = 0;
    float mHeight = 0;
    Colour mStroke;
    Colour mFill;
    int mColourUpdates = 0;
};

// A context over a view's drawing surface for the time of one draw
// (`nativeContext` is what the toolkit's draw handler received).
class LCGContextView : public LCGContext {
public:
    LCGContextView(void* nativeContext, int viewWidth, int viewHeight);
};
