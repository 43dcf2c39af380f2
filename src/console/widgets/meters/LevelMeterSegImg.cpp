/*
 * Builds the off and on pictures of the level-meter bars in memory from short run lists. Each
 * subclass constructor hands its size to the base, which writes the header words, and then calls
 * FillRuns once per image; FillRuns makes a template row and SetRow copies it down the image. The
 * counts in each run list add up to the image height, so no row is left at its initial zero. The
 * accessors at the end hold one shared instance of each bar.
 */
#include "console/widgets/meters/LevelMeterSegImg.h"

#include <algorithm>

// Both buffers start zeroed and have two header words ahead of the pixels: 7 by 37 takes 2 + 259 =
// 261 words.
CLevelMeterSegImg::CLevelMeterSegImg(int width, int height)
    : mWidth(width), mHeight(height), mOff(2 + static_cast<size_t>(width) * height),
      mOn(2 + static_cast<size_t>(width) * height)
{
    for (std::vector<uint16_t>* image : {&mOff, &mOn}) {
        (*image)[0] = static_cast<uint16_t>(width | kHMIBitmap16 | kHMIBitmapSwap);
        (*image)[1] = static_cast<uint16_t>(height);
    }
}

void CLevelMeterSegImg::TemplateRow(char row, int width, uint16_t* out)
{
    const bool narrow = width == 4;
    auto firstMiddleLast = [&](uint16_t first, uint16_t middle, uint16_t last) {
        std::fill(out, out + width, middle);
        out[0] = first;
        out[width - 1] = last;
    };
    switch (row) {
    case 'A': std::fill(out, out + width, 0x3021); break;
    case 'B': std::fill(out, out + width, 0x3141); break;
    case 'C': std::fill(out, out + width, 0x0102); break;
    case 'D': std::fill(out, out + width, 0xE0E7); break;
    case 'E': firstMiddleLast(0xFF0B, 0xFE85, 0xCD24); break;
    case 'F': firstMiddleLast(0x352C, 0x04C8, 0x03C6); break;
    // At 7 pixels the left edge keeps the first colour of row F; at other widths the row is one
    // colour.
    case 'G':
        std::fill(out, out + width, 0x03C6);
        if (width == 7) out[0] = 0x04C8;
        break;
    case '1':
        if (narrow) {
            out[0] = 0xEBB0, out[1] = 0xEAAD, out[2] = 0xEAAD, out[3] = 0xE989;
        } else {
            firstMiddleLast(0xEBB0, 0xEACB, 0xE0E7);
        }
        break;
    case '2':
        if (narrow) {
            out[0] = 0xE989, out[1] = 0xE0E7, out[2] = 0xE0E7, out[3] = 0xC8A6;
        } else {
            firstMiddleLast(0xEACB, 0xE0E7, 0xC8A6);
        }
        break;
    case '3':
        std::fill(out, out + width, 0x9884);
        out[0] = 0xC8A6;
        break;
    default: std::fill(out, out + width, 0); break;
    }
}

void CLevelMeterSegImg::SetRow(std::vector<uint16_t>& image, int y, const uint16_t* pixels)
{
    // Rows past the bottom are dropped, so a run list that is too long cannot write beyond the
    // buffer.
    if (y < 0 || y >= mHeight) return;
    // The 2 skips the header words. Writing bytes instead of words fixes the order on any host:
    // 0xE0E7 is stored as E0, E7.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(image.data() + 2 + static_cast<size_t>(y) * mWidth);
    for (int x = 0; x < mWidth; ++x) {
        bytes[2 * x] = static_cast<uint8_t>(pixels[x] >> 8);  // the swap flag: high byte first
        bytes[2 * x + 1] = static_cast<uint8_t>(pixels[x]);
    }
}

void CLevelMeterSegImg::FillRuns(bool on, std::initializer_list<Run> runs)
{
    std::vector<uint16_t>& image = on ? mOn : mOff;
    // TemplateRow writes mWidth pixels without a check, so an image wider than 16 needs a larger
    // buffer here.
    uint16_t row[16];
    // Carries on from run to run: in the VS off image A takes row 0, B rows 1 to 18 and C rows 19
    // to 36.
    int y = 0;
    for (const Run& run : runs) {
        TemplateRow(run.row, mWidth, row);
        for (int i = 0; i < run.count; ++i) SetRow(image, y++, row);
    }
}

uint16_t CLevelMeterSegImg::Pixel(bool on, int x, int y) const
{
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight) return 0;
    const std::vector<uint16_t>& image = on ? mOn : mOff;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.data() + 2 + static_cast<size_t>(y) * mWidth);
    return static_cast<uint16_t>(bytes[2 * x] << 8 | bytes[2 * x + 1]);
}

CLevelMeterSegImgVS::CLevelMeterSegImgVS() : CLevelMeterSegImg(7, 37)
{
    FillRuns(false, {{'A', 1}, {'B', 18}, {'C', 18}});
    FillRuns(true, {{'D', 1}, {'E', 18}, {'F', 17}, {'G', 1}});
}

CLevelMeterSegImgGrVS::CLevelMeterSegImgGrVS() : CLevelMeterSegImg(7, 37)
{
    FillRuns(false, {{'1', 1}, {'2', 35}, {'3', 1}});
    FillRuns(true, {{'A', 37}});
}

CLevelMeterSegImgGrVSS::CLevelMeterSegImgGrVSS() : CLevelMeterSegImg(4, 13)
{
    FillRuns(false, {{'1', 1}, {'2', 11}, {'3', 1}});
    FillRuns(true, {{'A', 13}});
}

CLevelMeterSegImgVL::CLevelMeterSegImgVL() : CLevelMeterSegImg(11, 301)
{
    FillRuns(false, {{'A', 1}, {'B', 150}, {'C', 150}});
    FillRuns(true, {{'D', 1}, {'E', 150}, {'F', 149}, {'G', 1}});
}

CLevelMeterSegImgVL_BBC::CLevelMeterSegImgVL_BBC() : CLevelMeterSegImg(11, 301)
{
    FillRuns(false, {{'A', 41}, {'B', 80}, {'C', 180}});
    FillRuns(true, {{'D', 41}, {'E', 80}, {'F', 179}, {'G', 1}});
}

CLevelMeterSegImgVL_NORDIC::CLevelMeterSegImgVL_NORDIC()
{
    // The VL constructor has already filled both images. These lists cover all 301 rows again (51
    // + 50 + 200), so nothing of its scale remains.
    FillRuns(false, {{'A', 51}, {'B', 50}, {'C', 200}});
    FillRuns(true, {{'D', 51}, {'E', 50}, {'F', 199}, {'G', 1}});
}

CLevelMeterSegImgVM::CLevelMeterSegImgVM() : CLevelMeterSegImg(7, 121)
{
    FillRuns(false, {{'A', 1}, {'B', 60}, {'C', 60}});
    FillRuns(true, {{'D', 1}, {'E', 60}, {'F', 59}, {'G', 1}});
}

CLevelMeterSegImgGrVM::CLevelMeterSegImgGrVM() : CLevelMeterSegImg(7, 121)
{
    FillRuns(false, {{'1', 1}, {'2', 119}, {'3', 1}});
    FillRuns(true, {{'A', 121}});
}

// A function-local static is built at the first call, and the language guards that against racing
// threads.
#define YUBO_SEGIMG(name)                          \
    const CLevelMeterSegImg& LevelMeterSegImg##name() \
    {                                                  \
        static const CLevelMeterSegImg##name image;    \
        return image;                                  \
    }
YUBO_SEGIMG(VS)
YUBO_SEGIMG(GrVS)
YUBO_SEGIMG(GrVSS)
YUBO_SEGIMG(VL)
YUBO_SEGIMG(VL_BBC)
YUBO_SEGIMG(VL_NORDIC)
YUBO_SEGIMG(VM)
YUBO_SEGIMG(GrVM)
#undef YUBO_SEGIMG
