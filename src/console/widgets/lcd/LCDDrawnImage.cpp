/*
 * Builds an 8-bit bitmap in memory: two header words, then the pixel rows. The drawing methods all
 * end in Set, which drops points outside the image, so shapes may overhang its edges. Get hands
 * out the buffer itself, which lives only as long as the image.
 */
#include "console/widgets/lcd/LCDDrawnImage.h"

#include <algorithm>

// Rows are padded to an even byte count: 13 x 3 pixels take 14 bytes a row, 42 in all, so 2 + 21 =
// 23 words.
CLCDDrawnImage::CLCDDrawnImage(int width, int height, int fill)
    : mWidth(std::clamp(width, 0, 0x37FF)), mHeight(std::clamp(height, 0, 0xFFFF)), mRowBytes(mWidth + (mWidth & 1)),
      mWords(2 + (static_cast<size_t>(mRowBytes) * mHeight + 1) / 2)
{
    mWords[0] = static_cast<uint16_t>(kHMIBitmap8 | kHMIBitmapSwap | mWidth);
    mWords[1] = static_cast<uint16_t>(mHeight);
    for (int y = 0; y < mHeight; ++y) std::fill_n(Row(y), mRowBytes, static_cast<uint8_t>(fill));
}

void CLCDDrawnImage::Set(int x, int y, int color)
{
    if (x >= 0 && x < mWidth && y >= 0 && y < mHeight) Row(y)[x] = static_cast<uint8_t>(color);
}

void CLCDDrawnImage::HLine(int x1, int y, int x2, int color)
{
    for (int x = x1; x <= x2; ++x) Set(x, y, color);
}

void CLCDDrawnImage::VLine(int x, int y1, int y2, int color)
{
    for (int y = y1; y <= y2; ++y) Set(x, y, color);
}

void CLCDDrawnImage::Fill(const CHMIRect& rect, int color)
{
    for (int y = rect.top; y < rect.bottom; ++y) HLine(rect.left, y, rect.right - 1, color);
}

void CLCDDrawnImage::Bevel(const CHMIRect& rect, int light, int dark, int lines)
{
    // Each ring leaves its top right and bottom left pixels untouched, where light and dark meet.
    for (int i = 0; i < lines; ++i) {
        const int l = rect.left + i, t = rect.top + i, r = rect.right - 1 - i, b = rect.bottom - 1 - i;
        HLine(l, t, r - 1, light);
        VLine(l, t, b - 1, light);
        HLine(l + 1, b, r, dark);
        VLine(r, t + 1, b, dark);
    }
}

void CLCDDrawnImage::RoundCorners(const CHMIRect& rect, int radius)
{
    // Clears a triangle at each corner: radius 2 takes 3 pixels, radius 3 takes 6.
    for (int i = 0; i < radius; ++i)
        for (int j = 0; i + j < radius; ++j) {
            Set(rect.left + i, rect.top + j, 255);
            Set(rect.right - 1 - i, rect.top + j, 255);
            Set(rect.left + i, rect.bottom - 1 - j, 255);
            Set(rect.right - 1 - i, rect.bottom - 1 - j, 255);
        }
}

int CLCDDrawnImage::At(int x, int y) const
{
    return x >= 0 && x < mWidth && y >= 0 && y < mHeight ? Row(y)[x] : 255;
}
