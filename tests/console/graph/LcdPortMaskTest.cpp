// Solid fills and image copies of the LCD's 32-bit port under a window's
// clip mask: exactly the pixels whose mask bit is set change, whether the
// mask bytes along a row are full, empty or partly set, and the clip
// rectangle still applies.
#include <gtest/gtest.h>

#include <vector>

#include "support/GraphTestSupport.h"

namespace {

TEST(LcdPortMask, SolidFillsChangeExactlyTheMaskedPixels)
{
    constexpr int kW = 90, kH = 4;
    // Row 0: x 3..50 (a partial byte at each end, full bytes between); row 1:
    // everything but x 16..23 and x 61; row 2: nothing; row 3: x 7 and x 80..89.
    auto set = [](int x, int y) {
        switch (y) {
        case 0: return x >= 3 && x <= 50;
        case 1: return !(x >= 16 && x <= 23) && x != 61;
        case 3: return x == 7 || x >= 80;
        default: return false;
        }
    };
    CHMIOffScreen1 mask(CHMIPoint(kW, kH));
    mask.SetForeColor(1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (set(x, y)) mask.DrawPoint(x, y);

    graphtest::LcdCanvas canvas;
    CHMIGraphPort& port = canvas.port;
    port.SetBounds(0, 0, kW, kH);
    port.SetBackColor(67);
    port.FillRect(CHMIRect(0, 0, kW, kH));
    port.SetClipMask(mask);
    port.SetBackColor(19);
    port.FillRect(CHMIRect(0, 0, kW, kH));
    port.SetClipRect(CHMIRect(0, 3, 84, 4));  // the last row up to x 83 only
    port.SetBackColor(20);
    port.FillRect(CHMIRect(0, 3, kW, 4));

    const auto indexes = graphtest::Indexes(canvas.device, CHMIRect(0, 0, kW, kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int expected = !set(x, y) ? 67 : (y == 3 && x < 84 ? 20 : 19);
            ASSERT_EQ(indexes[static_cast<size_t>(y)][static_cast<size_t>(x)], expected) << x << ", " << y;
        }
}

// An 8-bit image copied through a mask, opaque and with transparent pixels,
// gives what testing each pixel on its own gives: the image's pixel where
// the clip holds the pixel, its mask bit is set and the pixel is not a
// skipped transparent one, else the old pixel.  The port's bounds start at
// x 37 (the mask rows start at 32), the clip at x 40 and the image, 103
// wide, at x 35, so no edge lies on a mask byte's edge.
TEST(LcdPortMask, ImageCopiesMatchAPixelByPixelTest)
{
    constexpr int kLeft = 37, kW = 101, kH = 7, kImageX = 35, kImageW = 103;
    const CHMIRect clip(40, 0, 135, kH);
    auto set = [](int x, int y) {
        switch (y) {
        case 0: return x >= 43 && x <= 98;                               // partial, full, partial bytes
        case 1: return !(x >= 64 && x <= 71) && x != 93;                 // an empty byte, one gap
        case 3: return (x & 1) != 0 || (x >= 104 && x <= 111);           // every other pixel, one full byte
        case 4: return true;                                             // the whole row, to the odd end
        case 5: return x == 41 || x == 134 || x == 137;                  // single pixels at the clip's ends
        case 6: return (x >= 45 && x <= 50) || (x >= 53 && x <= 60) || x >= 120;  // stretches across bytes
        default: return false;                                           // row 2: nothing
        }
    };
    CHMIOffScreen1 mask(CHMIPoint(kLeft + kW, kH));
    mask.SetForeColor(1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kLeft + kW; ++x)
            if (set(x, y)) mask.DrawPoint(x, y);

    // Palette indexes, every seventh pixel transparent (255).
    constexpr int kRowBytes = kImageW + 1;
    std::vector<uint8_t> image(static_cast<size_t>(kRowBytes) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kImageW; ++x)
            image[static_cast<size_t>(y * kRowBytes + x)] = (x + y) % 7 == 3 ? 255 : static_cast<uint8_t>(10 + (x * 3 + y) % 40);

    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "transparent pixels skipped");
        graphtest::LcdCanvas canvas;
        CHMIGraphPort32& port = canvas.port;
        const uint32_t cleared = *canvas.device.PixelWord(0, 0);
        port.SetBounds(kLeft, 0, kW, kH);
        port.SetBackColor(67);
        port.FillRect(CHMIRect(kLeft, 0, kLeft + kW, kH));
        port.SetClipMask(mask);
        port.SetClipRect(clip);
        CHMIBlitInfo info;
        info.mData = image.data();
        info.mRowBytes = kRowBytes;
        info.mWidth = kImageW;
        info.mHeight = kH;
        info.mByteSwap = 1;
        info.mOpaque = opaque ? 1 : 0;
        port.MoveTo(kImageX, 0);
        port.BlitBits8(info);

        const uint32_t old = port.IndexToPixel(67).AsWord();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kLeft + kW; ++x) {
                const int index = x >= kImageX && x < kImageX + kImageW ? image[static_cast<size_t>(y * kRowBytes + x - kImageX)] : -1;
                const bool copied = index >= 0 && clip.Contains(CHMIPoint(x, y)) && set(x, y) && (opaque || index != 255);
                const uint32_t expected = copied ? port.IndexToPixel(index).AsWord() : x >= kLeft ? old : cleared;
                ASSERT_EQ(*canvas.device.PixelWord(x, y), expected) << x << ", " << y;
            }
    }
}

}  // namespace
