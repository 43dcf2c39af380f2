// The emulated LCD: the host image of the LCD device's pixels and the host
// pane that shows it.  The LCD device's flush brings the image up to date for
// each changed rectangle and hands the rectangle to that pane as an
// invalidation.
#pragma once

#include <cstdint>

#include "console/graph/HMIGeometry.h"

class LGraphPort;

// What the emulated LCD needs of the host pane that shows it.
class CEmuLCDSink {
public:
    virtual ~CEmuLCDSink() = default;
    // Edges of the rectangle to repaint (right and bottom exclusive), flag 0.
    virtual void InvalidateRect(int left, int top, int right, int bottom, int flag) = 0;
};

class CEmuGraphDevice {
public:
    virtual ~CEmuGraphDevice() = default;
};

// The host's view of the LCD device's buffer: 800 x 480 pixels of 4 bytes
// (opacity, red, green, blue), 3200 bytes a row.  It never frees those
// pixels.  The host's drawing surfaces take native premultiplied 0xAARRGGBB
// words, not the console's byte order: a draw converts the pixels it needs
// straight into the port's own, so the LCD is kept once, in the device.
class CImageDataEmuLCD {
public:
    CImageDataEmuLCD() = default;
    ~CImageDataEmuLCD() { Release(); }
    CImageDataEmuLCD(const CImageDataEmuLCD&) = delete;
    CImageDataEmuLCD& operator=(const CImageDataEmuLCD&) = delete;

    // Points the image at the LCD device's pixels (releasing any previous
    // state); true when there are pixels to show.
    bool CreateDataProvider();
    // Forgets the pixels without freeing them.
    void Release();
    // The LCD at (0, 0) of the port, over what the port holds there (as an
    // ARGB picture is drawn over it), inside the port's clip; nothing without
    // pixels or in a port without pixels of its own.
    void Draw(LGraphPort* port);
    int Hook1() const { return 0; }
    void Hook2() {}

    // The host's drawing surfaces want native premultiplied 0xAARRGGBB words
    // rather than the LCD's byte order: copies a rectangle of the LCD pixels
    // (limited to the image) into `out`, `outStride` words a row, (rect.left,
    // rect.top) going to out[0].  Nothing without pixels.
    void CopyToARGB(const CHMIRect& rect, uint32_t* out, int outStride) const;
    // The same pixels drawn over `out` (an opaque pixel replaces it, one
    // with less opacity lets it show through).
    void DrawOverARGB(const CHMIRect& rect, uint32_t* out, int outStride) const;

    const uint8_t* Data() const { return mData; }
    int RowBytes() const { return mRowBytes; }
    bool HasProvider() const { return mData != nullptr; }

private:
    template <bool kOver>
    void ConvertTo(const CHMIRect& rect, uint32_t* out, int outStride) const;

    const uint8_t* mData = nullptr;
    int mRowBytes = 0;
};

class CEmuGraphDeviceLCD : public CEmuGraphDevice {
public:
    CEmuGraphDeviceLCD(int width, int height);
    ~CEmuGraphDeviceLCD() override;

    // Points the host image at the LCD pixels; called once by the pane.
    bool CreateImage();
    CImageDataEmuLCD& Image() { return mImage; }

    // The pane binds itself here (null unbinds).
    void SetPane(CEmuLCDSink* pane) { mPane = pane; }
    CEmuLCDSink* GetPane() const { return mPane; }
    // With a pane: the pane is asked to repaint the rectangle.  Without one
    // nothing happens.
    void Invalidate(const CHMIRect& rect);
    // Draws the LCD into the port at (0, 0).
    void DrawImage(LGraphPort* port) { mImage.Draw(port); }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int RowBytes() const { return mRowBytes; }

private:
    int32_t mWidth;
    int32_t mHeight;
    int32_t mRowBytes;
    CImageDataEmuLCD mImage;
    CEmuLCDSink* mPane = nullptr;
};

// Start-up and shut-down of the global emulated LCD (800 x 480).
CEmuGraphDeviceLCD* CreateEmuGraphDeviceLCD();
void DestroyEmuGraphDeviceLCD();
CEmuGraphDeviceLCD* GetEmuGraphDeviceLCD();
