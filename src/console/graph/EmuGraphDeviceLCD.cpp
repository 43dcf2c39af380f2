#include "console/graph/EmuGraphDeviceLCD.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>

#include "console/graph/LCDGraph.h"
#include "host/draw/LGraphPort.h"

namespace {
std::unique_ptr<CEmuGraphDeviceLCD> gEmuLCD;
}

bool CImageDataEmuLCD::CreateDataProvider()
{
    Release();
    mRowBytes = kLCDWidth * 4;
    CLCDGraphDevice* device = GetLCDGraphDevice();
    mData = device ? device->Pixels() : nullptr;
    if (!mData || !mHost.Create(static_cast<float>(kLCDWidth), static_cast<float>(kLCDHeight))) {
        Release();
        return false;
    }
    mHost.MapForWriting();  // the copy below writes every pixel
    Update(CHMIRect(0, 0, kLCDWidth, kLCDHeight));
    return true;
}

void CImageDataEmuLCD::Release()
{
    mData = nullptr;  // the pixels belong to the LCD device
    mHost.Release();
}

void CImageDataEmuLCD::Update(const CHMIRect& rect)
{
    if (!mData || !mHost.HasPixels()) return;
    const CHMIRect r = rect.Intersection(CHMIRect(0, 0, kLCDWidth, kLCDHeight));
    if (r.IsEmpty()) return;
    const int stride = static_cast<int>(mHost.RowBytes() / 4);
    CopyToARGB(r, mHost.Pixels() + static_cast<ptrdiff_t>(r.top) * stride + r.left, stride);
}

void CImageDataEmuLCD::Draw(LGraphPort* port)
{
    if (port && mHost.HasPixels()) port->DrawImageAt(&mHost, LPoint{0, 0});
}

void CImageDataEmuLCD::CopyToARGB(const CHMIRect& rect, uint32_t* out, int outStride) const
{
    if (!mData) return;
    const CHMIRect r = rect.Intersection(CHMIRect(0, 0, kLCDWidth, kLCDHeight));
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* p = mData + static_cast<size_t>(y) * mRowBytes + static_cast<size_t>(r.left) * 4;
        uint32_t* o = out + static_cast<ptrdiff_t>(y - rect.top) * outStride + (r.left - rect.left);
        for (int x = r.left; x < r.right; ++x, p += 4) {
            // The bytes A, R, G, B read as one big-endian word are the pixel
            // when it is opaque, as nearly every pixel of the LCD is.
            uint32_t word;
            std::memcpy(&word, p, 4);
            if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
            const uint32_t a = word >> 24;
            if (a == 255) {
                *o++ = word;
                continue;
            }
            auto pre = [a](uint32_t c) { return c * a / 255; };
            *o++ = a << 24 | pre(p[1]) << 16 | pre(p[2]) << 8 | pre(p[3]);
        }
    }
}

CEmuGraphDeviceLCD::CEmuGraphDeviceLCD(int width, int height)
    : mWidth(width), mHeight(height), mRowBytes(width * 4)
{
}

CEmuGraphDeviceLCD::~CEmuGraphDeviceLCD()
{
    mImage.Release();
}

bool CEmuGraphDeviceLCD::CreateImage()
{
    return mImage.CreateDataProvider();
}

void CEmuGraphDeviceLCD::Invalidate(const CHMIRect& rect)
{
    if (!mPane) return;
    mImage.Update(rect);
    mPane->InvalidateRect(rect.left, rect.top, rect.right, rect.bottom, 0);
}

CEmuGraphDeviceLCD* CreateEmuGraphDeviceLCD()
{
    if (!gEmuLCD) gEmuLCD = std::make_unique<CEmuGraphDeviceLCD>(kLCDWidth, kLCDHeight);
    return gEmuLCD.get();
}

void DestroyEmuGraphDeviceLCD()
{
    gEmuLCD.reset();
}

CEmuGraphDeviceLCD* GetEmuGraphDeviceLCD()
{
    return gEmuLCD.get();
}
