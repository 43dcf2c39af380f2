/*
 * Manages the pixel memory of ARGB and mask pictures and wraps it for drawing. Create, CreateShown
 * and LoadFile first release the old picture, then set the size and get the memory, and on failure
 * leave the image empty. GetCGImage makes the drawable form at its first call and keeps it until
 * the image is released or reset. That form points at the image's pixels, so the two have to go
 * together.
 */
#include "host/draw/LCGImage.h"

#include "host/os/os_filled_memory.h"
#include "host/os/os_view.h"

#include <algorithm>
#include <cstdlib>

LCGImage::~LCGImage() { LCGImage::Release(); }

// Only forgets mPixels without freeing it; memory of the image's own has to be freed by Release
// before this runs.
void LCGImage::Reset()
{
    mShown.reset();
    mPixels = nullptr;
    mBytesPerRow = 0;
    mCGImage.reset();
    mWidth = 0;
    mHeight = 0;
    mProvider = false;
    mOpaque = false;
}

void LCGImage::Fill()
{
    if (!mPixels) return;
    // Counts whole rows, padding included: a mask 33 wide has 64-byte rows, so 10 rows are 160
    // words.
    const size_t words = static_cast<size_t>(static_cast<int>(mHeight)) * (mBytesPerRow / 4);
    std::fill(mPixels, mPixels + words, mFillValue);
}

// Needs mWidth and mHeight set and the old pixels released, since mPixels is overwritten. The base
// class's BytesPerRow answers 0, so only a derived class gets memory here.
bool LCGImage::AllocateWords(bool zeroed)
{
    mBytesPerRow = BytesPerRow(static_cast<int>(mWidth));
    if (mBytesPerRow == 0 || static_cast<int>(mHeight) <= 0) return false;
    const size_t words = static_cast<size_t>(static_cast<int>(mHeight)) * (mBytesPerRow / 4);
    // Zeroed memory comes from the system already clear (a large picture's
    // pages are not even touched until drawn into).
    mPixels = static_cast<uint32_t*>(zeroed ? std::calloc(words, sizeof(uint32_t)) : std::malloc(words * sizeof(uint32_t)));
    if (!mPixels) return false;
    mProvider = true;
    return mProvider;
}

bool LCGImage::Allocate()
{
    // A fill value of 0 is met by the zeroed memory itself; any other is written by Fill, so
    // clearing first would be wasted work.
    if (!AllocateWords(mFillValue == 0)) return false;
    if (mFillValue != 0) Fill();
    return true;
}

void LCGImage::Release()
{
    mCGImage.reset();
    // mShown has to be tested before Reset clears it, as it tells who owns the pixels. A second
    // Release, as when the base destructor follows a derived one, frees null and changes nothing.
    if (!mShown) std::free(mPixels);  // shown pixels go with their native form (Reset)
    mPixels = nullptr;
    LCGImage::Reset();
}

bool LCGImage::Create(float width, float height)
{
    Release();
    mWidth = width;
    mHeight = height;
    if (Allocate()) return true;
    Release();
    return false;
}

bool LCGImage::CreateShown(float width, float height)
{
    Release();
    mWidth = width;
    mHeight = height;
    const int w = static_cast<int>(mWidth);
    if (BytesPerRow(w) == 4u * unsigned(std::max(w, 0))) {  // ARGB words
        os::ShownPixels shown = os::CreateShownPixels(w, static_cast<int>(mHeight));
        if (shown.pixels) {
            mPixels = shown.pixels;
            // The stride comes with the shown memory and replaces BytesPerRow's value, so code
            // that steps through rows must use mBytesPerRow.
            mBytesPerRow = static_cast<unsigned>(shown.stride);
            mShown = std::move(shown.native);
            mProvider = true;
            if (mFillValue != 0) Fill();
            return true;
        }
    }
    // Without shown memory the image falls back to its own; mShown stays empty, so Release frees
    // it.
    if (Allocate()) return true;
    Release();
    return false;
}

void LCGImage::MapForWriting()
{
    // Shown pixels come written (cleared) by the drawing library.
    if (mPixels && !mShown) os::MapForWriting(mPixels, size_t(static_cast<int>(mHeight)) * mBytesPerRow);
}

void* LCGImage::CreateNSImage()
{
    const os::PixelSource* src = GetCGImage();
    if (!src || src->format != os::PixelSource::Format::Argb) return nullptr;
    return os::PixbufFromArgb(static_cast<const uint32_t*>(src->pixels), src->width, src->height, src->stride);
}

const os::PixelSource* LCGImage::GetCGImage()
{
    if (!mCGImage && !CreateCGImage()) return nullptr;
    return &*mCGImage;
}

LCGImageARGB::~LCGImageARGB() { LCGImage::Release(); }

bool LCGImageARGB::CreateCGImage()
{
    if (!mPixels || !mProvider) return false;
    mCGImage = os::PixelSource{os::PixelSource::Format::Argb, mPixels, IntWidth(), IntHeight(),
                               static_cast<int>(mBytesPerRow), {}};
    mCGImage->native = mShown;  // shown pixels are drawn as what they are
    mCGImage->opaque = mOpaque;
    return true;
}

bool LCGImageARGB::LoadFile(const std::string& path)
{
    Release();
    // Decoded straight into the picture's own rows, which it fills whole.
    const bool ok = os::LoadPngArgb(
        path,
        [this](int w, int h, size_t& rowWords) -> uint32_t* {
            mWidth = static_cast<float>(w);
            mHeight = static_cast<float>(h);
            // Left uncleared because the decoder writes every pixel. The size must be set first,
            // as AllocateWords computes the rows from it.
            if (!AllocateWords(false)) return nullptr;
            MapForWriting();
            rowWords = mBytesPerRow / 4;
            return mPixels;
        },
        &mOpaque);
    if (!ok) Release();
    return ok;
}

LCGImageMask1Bit::~LCGImageMask1Bit() { LCGImage::Release(); }

// The stride is passed in bytes as allocated: a mask 100 wide has 128-byte rows.
bool LCGImageMask1Bit::CreateCGImage()
{
    if (!mPixels || !mProvider) return false;
    mCGImage = os::PixelSource{os::PixelSource::Format::Mask, mPixels, IntWidth(), IntHeight(),
                               static_cast<int>(mBytesPerRow), {}};
    return true;
}
