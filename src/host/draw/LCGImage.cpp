#include "host/draw/LCGImage.h"

#include "host/os/os_view.h"

#include <algorithm>
#include <new>
#include <vector>

LCGImage::~LCGImage() { LCGImage::Release(); }

void LCGImage::Reset()
{
    mPixels = nullptr;
    mBytesPerRow = 0;
    mCGImage.reset();
    mWidth = 0;
    mHeight = 0;
    mProvider = false;
}

void LCGImage::Fill()
{
    if (!mPixels) return;
    const size_t words = static_cast<size_t>(static_cast<int>(mHeight)) * (mBytesPerRow / 4);
    std::fill(mPixels, mPixels + words, mFillValue);
}

bool LCGImage::Allocate()
{
    mBytesPerRow = BytesPerRow(static_cast<int>(mWidth));
    if (mBytesPerRow == 0 || static_cast<int>(mHeight) <= 0) return false;
    const size_t words = static_cast<size_t>(static_cast<int>(mHeight)) * (mBytesPerRow / 4);
    mPixels = new (std::nothrow) uint32_t[words];
    if (!mPixels) return false;
    Fill();
    mProvider = true;
    return mProvider;
}

void LCGImage::Release()
{
    mCGImage.reset();
    delete[] mPixels;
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
    return true;
}

bool LCGImageARGB::LoadFile(const std::string& path)
{
    Release();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!os::LoadPngArgb(path, pixels, w, h)) return false;
    mWidth = static_cast<float>(w);
    mHeight = static_cast<float>(h);
    if (!Allocate()) {
        Release();
        return false;
    }
    for (int y = 0; y < h; ++y)
        std::copy(pixels.begin() + static_cast<ptrdiff_t>(y) * w, pixels.begin() + static_cast<ptrdiff_t>(y + 1) * w,
                  mPixels + static_cast<size_t>(y) * (mBytesPerRow / 4));
    return true;
}

LCGImageMask1Bit::~LCGImageMask1Bit() { LCGImage::Release(); }

bool LCGImageMask1Bit::CreateCGImage()
{
    if (!mPixels || !mProvider) return false;
    mCGImage = os::PixelSource{os::PixelSource::Format::Mask, mPixels, IntWidth(), IntHeight(),
                               static_cast<int>(mBytesPerRow), {}};
    return true;
}
