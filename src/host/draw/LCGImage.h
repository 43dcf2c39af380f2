// Pictures of the host layer: pixel buffers owned by the image, wrapped for
// the drawing adapter on demand.
//
// LCGImageARGB holds 32-bit premultiplied ARGB words (0xAARRGGBB); pane images,
// off-screen images and images loaded from PNG files are of this kind.
// LCGImageMask1Bit holds a 1-bit mask: the most significant bit of a byte is
// the leftmost pixel and a set bit blocks painting; its rows are the width
// brought up to a multiple of 32, counted in BYTES (about eight times what the
// row's bits need), and every writer of mask pixels uses that stride.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/os/os_cairo.h"

class LCGImage {
public:
    LCGImage() = default;
    virtual ~LCGImage();
    LCGImage(const LCGImage&) = delete;
    LCGImage& operator=(const LCGImage&) = delete;

    // Bitmap info of the pixel words: 0 for the base, 2 (alpha premultiplied, first) for ARGB.
    virtual unsigned GetBitmapInfo() const { return 0; }
    // Colour space name; null means device RGB.
    virtual const char* GetColorSpaceName() const { return nullptr; }
    // Clears every member except the fill value.
    virtual void Reset();
    // Sets height x bytes-per-row / 4 words to the fill value.
    virtual void Fill();
    virtual bool Allocate();
    virtual unsigned BytesPerRow(int width) const { (void)width; return 0; }
    // Drops the drawable form and the pixels, then Reset.
    virtual void Release();
    // Makes the drawable form over the pixels; false when there is none.
    virtual bool CreateCGImage() { return false; }

    // The picture for a dialog's image widget (a toolkit pixbuf the caller
    // releases with os::ReleasePixbuf); null when there are no pixels.
    void* CreateNSImage();
    // Recreates the image with the given size (transparent black).
    bool Create(float width, float height);
    // The same for an image a window shows whole: its pixels are memory the
    // display reads without a copy where it can (os::CreateShownPixels),
    // else the image's own.
    bool CreateShown(float width, float height);
    // The native form of shown pixels (empty for the image's own memory).
    const std::shared_ptr<void>& Shown() const { return mShown; }
    // The pixels are about to be drawn whole: their pages are mapped in one
    // step (see os::MapForWriting).
    void MapForWriting();

    uint32_t* Pixels() const { return mPixels; }
    unsigned RowBytes() const { return mBytesPerRow; }
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    // Width and height as drawing uses them (float + 0.1, truncated).
    int IntWidth() const { return static_cast<int>(mWidth + 0.1f); }
    int IntHeight() const { return static_cast<int>(mHeight + 0.1f); }
    bool HasPixels() const { return mPixels != nullptr; }
    void SetFillValue(uint32_t v) { mFillValue = v; }
    // The drawable form, made when missing; null when it can't be made.
    const os::PixelSource* GetCGImage();
    bool HasCGImage() const { return mCGImage.has_value(); }

protected:
    // Height x bytes-per-row of pixel memory, zeroed or left as it comes.
    bool AllocateWords(bool zeroed);
    uint32_t* mPixels = nullptr;
    unsigned mBytesPerRow = 0;
    std::optional<os::PixelSource> mCGImage;
    float mWidth = 0;
    float mHeight = 0;
    std::shared_ptr<void> mShown;  // owns mPixels when they are shown pixels
    bool mProvider = false;  // the pixels are published to the drawable form
    bool mOpaque = false;    // decoded from a file without transparency
    uint32_t mFillValue = 0;
};

class LCGImageARGB : public LCGImage {
public:
    ~LCGImageARGB() override;
    unsigned GetBitmapInfo() const override { return 2; }
    unsigned BytesPerRow(int width) const override { return width > 0 ? 4u * static_cast<unsigned>(width) : 0u; }
    bool CreateCGImage() override;
    // Loads a PNG file; false (and an empty image) when it is missing or unreadable.
    bool LoadFile(const std::string& path);
};

class LCGImageMask1Bit : public LCGImage {
public:
    ~LCGImageMask1Bit() override;
    unsigned BytesPerRow(int width) const override
    {
        return width > 0 ? (static_cast<unsigned>(width) + 31u) / 32u * 32u : 0u;
    }
    bool CreateCGImage() override;
    uint8_t* Bits() const { return reinterpret_cast<uint8_t*>(mPixels); }
};
