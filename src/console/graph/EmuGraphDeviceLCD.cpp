#include "console/graph/EmuGraphDeviceLCD.h"

#include <algorithm>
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
    return mData != nullptr;
}

void CImageDataEmuLCD::Release()
{
    mData = nullptr;  // the pixels belong to the LCD device
}

void CImageDataEmuLCD::Draw(LGraphPort* port)
{
    if (!port || !mData) return;
    port->EditPixels(LRect{0, 0, kLCDWidth, kLCDHeight}, [this](const LRect& part, uint32_t* first, int rowWords) {
        DrawOverARGB(CHMIRect(part.left, part.top, part.right, part.bottom), first, rowWords);
    });
}

void CImageDataEmuLCD::CopyToARGB(const CHMIRect& rect, uint32_t* out, int outStride) const
{
    ConvertTo<false>(rect, out, outStride);
}

void CImageDataEmuLCD::DrawOverARGB(const CHMIRect& rect, uint32_t* out, int outStride) const
{
    ConvertTo<true>(rect, out, outStride);
}

template <bool kOver>
void CImageDataEmuLCD::ConvertTo(const CHMIRect& rect, uint32_t* out, int outStride) const
{
    if (!mData) return;
    const CHMIRect r = rect.Intersection(CHMIRect(0, 0, kLCDWidth, kLCDHeight));
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* p = mData + static_cast<size_t>(y) * mRowBytes + static_cast<size_t>(r.left) * 4;
        uint32_t* o = out + static_cast<ptrdiff_t>(y - rect.top) * outStride + (r.left - rect.left);
        for (int n = r.right - r.left; n > 0; --n, p += 4, ++o) {
            if constexpr (std::endian::native == std::endian::little) {
                // Four opaque pixels, as nearly every pixel of the LCD is, in
                // one step: eight bytes read as one word and reversed hold
                // the second pixel's word below the first's; turned by half
                // they are the two words in order.
                constexpr uint64_t kOpacities = 0x000000FF000000FFu;
                for (; n >= 4; n -= 4, p += 16, o += 4) {
                    uint64_t first, second;
                    std::memcpy(&first, p, 8);
                    std::memcpy(&second, p + 8, 8);
                    if ((first & second & kOpacities) != kOpacities) break;
                    first = std::rotl(__builtin_bswap64(first), 32);
                    second = std::rotl(__builtin_bswap64(second), 32);
                    std::memcpy(o, &first, 8);
                    std::memcpy(o + 2, &second, 8);
                }
                if (n == 0) break;
            }
            // One pixel: the bytes A, R, G, B read as one big-endian word
            // are the pixel when it is opaque.
            uint32_t word;
            std::memcpy(&word, p, 4);
            if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
            const uint32_t a = word >> 24;
            if (a == 255) {
                *o = word;
                continue;
            }
            auto pre = [a](uint32_t c) { return c * a / 255; };
            const uint32_t pixel = a << 24 | pre(p[1]) << 16 | pre(p[2]) << 8 | pre(p[3]);
            if constexpr (kOver) {
                // Each channel of what lies below, times the transparency,
                // rounded as the drawing library's "over" rounds it.
                const uint32_t below = *o;
                uint32_t sum = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    uint32_t t = ((below >> shift) & 0xFF) * (255 - a) + 0x80;
                    t = (t + (t >> 8)) >> 8;
                    sum |= std::min<uint32_t>(t + ((pixel >> shift) & 0xFF), 255) << shift;
                }
                *o = sum;
            } else {
                *o = pixel;
            }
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
