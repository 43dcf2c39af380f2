// 8-bit LCD images drawn by code: the key faces, tab lines and value-box
// pictures are made at start-up from lines and rectangles of palette
// indexes (255 transparent) instead of being read from resources.
#pragma once

#include <cstdint>
#include <vector>

#include "console/graph/HMIGraphPort.h"

// The palette index that leaves the pixel below as it is.
constexpr int kLCDDrawnTransparent = 255;

class CLCDDrawnImage {
public:
    // An image of width x height pixels (width at most 0x37FF), all `fill`.
    CLCDDrawnImage(int width, int height, int fill = kLCDDrawnTransparent);

    const CHMIBitmap* Get() const { return reinterpret_cast<const CHMIBitmap*>(mWords.data()); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Drawing; points outside the image are left out.
    void Set(int x, int y, int color);
    void HLine(int x1, int y, int x2, int color);  // both ends inclusive
    void VLine(int x, int y1, int y2, int color);
    void Fill(const CHMIRect& rect, int color);  // right and bottom exclusive
    // A raised (or sunken) bevel: top and left lines in `light`, bottom and
    // right in `dark`, `lines` deep, inside `rect`.
    void Bevel(const CHMIRect& rect, int light, int dark, int lines = 1);
    // Clears the corner pixels of `rect` to transparent, `radius` deep (a
    // rounded outline).
    void RoundCorners(const CHMIRect& rect, int radius);
    int At(int x, int y) const;

private:
    uint8_t* Row(int y) { return reinterpret_cast<uint8_t*>(mWords.data()) + 4 + y * mRowBytes; }
    const uint8_t* Row(int y) const { return reinterpret_cast<const uint8_t*>(mWords.data()) + 4 + y * mRowBytes; }

    int mWidth;
    int mHeight;
    int mRowBytes;
    std::vector<uint16_t> mWords;  // the two header words, then the rows
};
