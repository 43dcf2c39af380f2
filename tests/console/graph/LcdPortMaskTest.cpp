// Solid fills of the LCD's 32-bit port under a window's clip mask: exactly
// the pixels whose mask bit is set change, whether the mask bytes along a
// row are full, empty or partly set, and the clip rectangle still applies.
#include <gtest/gtest.h>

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

}  // namespace
