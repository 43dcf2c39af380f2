// Graph devices: the pixel memory behind the drawing ports, in 1, 8 and 32
// bits a pixel, with the rectangle changed since the last flush.
#pragma once

#include <cstdint>
#include <memory>

#include "console/graph/HMIColor.h"
#include "console/graph/HMIGeometry.h"

class CDataStreamRW;

class CHMIGraphDevice {
public:
    CHMIGraphDevice(int width, int height, void* pixels);
    virtual ~CHMIGraphDevice() = default;
    CHMIGraphDevice(const CHMIGraphDevice&) = delete;
    CHMIGraphDevice& operator=(const CHMIGraphDevice&) = delete;

    virtual int GetDepth() const { return 0; }
    virtual void UpdateRowBytes() { mRowBytes = 0; }
    virtual void Clear();
    // Fills rows first..last (inclusive) with the fill word; nothing without pixels.
    virtual void ClearRows(int first, int last);
    // No range check: callers clip first.
    virtual uint8_t* GetPixelAddress(int x, int y) const;
    // Inclusive rectangle, limited to the bounds, united with the dirty rectangle.
    virtual void AddDirty(int left, int top, int right, int bottom);
    virtual void DirtyHook() {}
    // Every row, last row first, each through the stream's Write, then `pad` zero
    // bytes one at a time; false when the stream refused a write.
    virtual bool WriteRows(CDataStreamRW& stream, int pad);
    virtual void Hook2() {}
    virtual void Hook3() {}
    virtual void Hook4() {}

    int Width() const { return mBounds.right; }
    int Height() const { return mBounds.bottom; }
    const CHMIRect& Bounds() const { return mBounds; }
    void SetSize(int width, int height) { mBounds = CHMIRect(0, 0, width, height); }
    int32_t RowBytes() const { return mRowBytes; }
    uint8_t* Pixels() const { return mPixels; }
    void SetPixels(void* pixels) { mPixels = static_cast<uint8_t*>(pixels); }
    uint32_t FillValue() const { return mFillValue; }
    void SetFillValue(uint32_t v) { mFillValue = v; }

    const CHMIRect& DirtyRect() const { return mDirty; }
    bool IsDirty() const { return mDirty.top < mDirty.bottom; }
    // The empty form (width, height, -1, -1) that the next AddDirty replaces.
    void ResetDirty()
    {
        mDirty = CHMIRect(Width(), Height(), -1, -1);
        mAreaCount = 0;
    }
    // Takes the dirty rectangle (false when there is none) and resets it.
    bool TakeDirty(CHMIRect& out);

    // The dirty rectangle is also kept as up to kDirtyAreas areas, so that
    // changes far apart are redrawn apart, not as the box around them: a
    // change joins the area whose box then covers at most kDirtyAreaSlack
    // pixels that neither changed, else starts an area of its own, else (all
    // areas taken) joins the area whose box grows least.
    static constexpr int kDirtyAreas = 4;
    static constexpr int kDirtyAreaSlack = 64 * 64;
    struct DirtyAreas {
        CHMIRect area[kDirtyAreas];
        int count = 0;
    };
    // Takes the areas (false when nothing changed) and resets the dirty state.
    bool TakeDirtyAreas(DirtyAreas& out);

protected:
    // Joins the change (inside the bounds, not empty) to the areas.
    void AddDirtyArea(const CHMIRect& r);
    uint32_t mFillValue = 0;
    CHMIRect mDirty;
    CHMIRect mAreas[kDirtyAreas];
    int mAreaCount = 0;
    CHMIRect mBounds;
    int32_t mRowBytes = 0;
    uint8_t* mPixels = nullptr;  // not owned
};

// One bit a pixel; rows of big-endian 32-bit words, leftmost pixel in the top bit.
class CHMIGraphDevice1 : public CHMIGraphDevice {
public:
    CHMIGraphDevice1(int width, int height, void* pixels);
    int GetDepth() const override { return 1; }
    void UpdateRowBytes() override { mRowBytes = ((Width() + 31) / 32) * 4; }
    uint8_t* GetPixelAddress(int x, int y) const override { return mPixels + y * mRowBytes + x / 8; }
};

// One colour index a pixel.
class CHMIGraphDevice8 : public CHMIGraphDevice {
public:
    CHMIGraphDevice8(int width, int height, void* pixels);
    int GetDepth() const override { return 8; }
    void UpdateRowBytes() override { mRowBytes = ((Width() + 3) / 4) * 4; }
    uint8_t* GetPixelAddress(int x, int y) const override { return mPixels + y * mRowBytes + x; }

    virtual CHMIColor IndexToColor(int index) const;
    virtual int ColorToIndex(const CHMIColor& c) const { return (c.red + c.green + c.blue) / 3; }
    // An 8-bit BMP file of the whole image, bottom row first; false on a write error.
    virtual bool WriteBMP(CDataStreamRW& stream);
};

// One CHMIColor word a pixel.
class CHMIGraphDevice32 : public CHMIGraphDevice {
public:
    CHMIGraphDevice32(int width, int height, void* pixels);
    int GetDepth() const override { return 32; }
    void UpdateRowBytes() override { mRowBytes = Width() * 4; }
    uint8_t* GetPixelAddress(int x, int y) const override { return mPixels + y * mRowBytes + x * 4; }
    uint32_t* PixelWord(int x, int y) const { return reinterpret_cast<uint32_t*>(GetPixelAddress(x, y)); }

    virtual uint16_t ColorToRGB555(const CHMIColor& c) const
    {
        return static_cast<uint16_t>((c.red >> 3) << 10 | (c.green >> 3) << 5 | (c.blue >> 3));
    }
    virtual void Hook32() {}
};

// The pixel buffer of an off-screen port, owned and resized by it.
class CHMIOffScreenBuffer {
public:
    explicit CHMIOffScreenBuffer(CHMIGraphDevice& device) : mDevice(&device) {}
    virtual ~CHMIOffScreenBuffer() = default;
    CHMIOffScreenBuffer(const CHMIOffScreenBuffer&) = delete;
    CHMIOffScreenBuffer& operator=(const CHMIOffScreenBuffer&) = delete;

    // Frees the old buffer, allocates height x row length bytes (whole words),
    // hands it to the device and clears the device.
    void Allocate();
    void Resize(int width, int height);
    size_t WordCount() const { return mWords; }

private:
    CHMIGraphDevice* mDevice;
    std::unique_ptr<uint32_t[]> mBuffer;
    size_t mWords = 0;
};

// The 0 x 0 device without pixels that the null port draws on.
CHMIGraphDevice& HMINullGraphDevice();
