// Graph ports: what panes draw into, in top-down integer coordinates relative
// to an origin (the drawing pane's place in the port's image), with a text pen,
// a bitmap font and text and back colours.
//
// LGraphPort is the interface and also the do-nothing port that hidden or
// detached panes draw into.  LGraphPortCGImage draws through an LCGContext into
// an ARGB image; LGraphPortOffScr is that port owned by an off-screen pane: it
// owns the image and reports every changed rectangle to the pane.
// LGraphPortFocus brackets every drawing into a port (LGPFocusDraw, beside
// the panes, that of one pane).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "host/draw/LCGContext.h"
#include "host/draw/LCGImage.h"
#include "host/draw/LGeometry.h"

class LTextFont;
class LPane;

class LGraphPort {
public:
    using PixelEdit = std::function<void(const LRect& part, uint32_t* first, int rowWords)>;

    LGraphPort();
    virtual ~LGraphPort() = default;
    LGraphPort(const LGraphPort&) = delete;
    LGraphPort& operator=(const LGraphPort&) = delete;

    virtual LCGContext* GetContext() { return nullptr; }
    virtual void BeginDraw() {}
    virtual void EndDraw() {}
    virtual void DrawImageAt(LCGImage* image, const LPoint& p) { (void)image, (void)p; }
    virtual void DrawImagePart(LCGImage* image, const LRect& src, const LRect& dest)
    {
        (void)image, (void)src, (void)dest;
    }
    virtual void FillRect(const LRect& r, int colour);
    virtual void FrameRect(const LRect& r, int colour);
    virtual void DrawLine(const LPoint& from, const LPoint& to, int colour) { (void)from, (void)to, (void)colour; }
    virtual void DrawHLine(const LPoint& from, int x, int colour) { DrawLine(from, LPoint{x, from.y}, colour); }
    virtual void DrawVLine(const LPoint& from, int y, int colour) { DrawLine(from, LPoint{from.x, y}, colour); }
    virtual void SetFillColor(int colour) { (void)colour; }
    virtual LRect GetPortRect() { return LRect{}; }
    virtual void SetPortRect(const LRect& r) { (void)r; }
    virtual void InvalidateRect(const LRect& r) { (void)r; }
    virtual LPane* GetOwnerPane() { return nullptr; }
    virtual LSize GetSize() { return LSize{}; }
    // Hands the port's pixels of `r` (relative to the origin) inside the clip
    // to `edit`, which writes them itself: edit(part, first, rowWords), part
    // relative to the origin, `first` the word of its top left pixel
    // (premultiplied 0xAARRGGBB), rows rowWords words apart.  False when the
    // port has no pixels of its own (nothing handed).
    virtual bool EditPixels(const LRect& r, const PixelEdit& edit)
    {
        (void)r, (void)edit;
        return false;
    }

    void SetTextColor(int rgb) { mTextColor = rgb; }
    void SetBackColor(int rgb) { mBackColor = rgb; }  // -1: transparent
    void MovePen(int dx, int dy)
    {
        mPen.x += dx;
        mPen.y += dy;
    }
    void DrawText(const char* s);
    void DrawTextCentered(const char* s);
    // Draws the image cut into three by three parts around `r`, centre left out.
    void DrawFrameImage(LCGImage* image, const LRect& r);
    void DrawFrameRow(LCGImage* image, const LRect& row, int rowHeight, int srcY);

    LPoint mOrigin;
    LPoint mPen;
    LTextFont* mFont = nullptr;
    int mTextColor = 0;
    int mBackColor = 0xFFFFFF;
};

// A port drawing through an LCGContext.
class LGraphPortCGContext : public LGraphPort {
public:
    LCGContext* GetContext() override { return mCtx; }

protected:
    LCGContext* mCtx = nullptr;
};

class LGraphPortCGImage : public LGraphPortCGContext {
public:
    // `readSize`: the image exists already and sets the port rectangle.
    LGraphPortCGImage(LCGImageARGB* image, bool readSize = true);

    void BeginDraw() override;
    void EndDraw() override;
    void DrawImageAt(LCGImage* image, const LPoint& p) override;
    void DrawImagePart(LCGImage* image, const LRect& src, const LRect& dest) override;
    void FillRect(const LRect& r, int colour) override;
    void FrameRect(const LRect& r, int colour) override;
    void DrawLine(const LPoint& from, const LPoint& to, int colour) override;
    void SetFillColor(int colour) override;
    bool EditPixels(const LRect& r, const PixelEdit& edit) override;
    LRect GetPortRect() override { return mPortRect; }
    void SetPortRect(const LRect& r) override;

    LCGImageARGB* Image() const { return mImage; }

protected:
    LCGImageARGB* mImage;
    LCGContext mContext;
    LRect mPortRect;
    int mSaveDepth = 0;
};

// Brackets drawing on a port: BeginDraw now, EndDraw at End.
class LGraphPortFocus {
public:
    explicit LGraphPortFocus(LGraphPort* port);
    virtual ~LGraphPortFocus();
    LGraphPortFocus(const LGraphPortFocus&) = delete;
    LGraphPortFocus& operator=(const LGraphPortFocus&) = delete;
    virtual void End();

protected:
    LGraphPort* mPort;
};

// The global do-nothing port (exists between StartHostDrawing and StopHostDrawing).
LGraphPort* DefaultGraphPort();
