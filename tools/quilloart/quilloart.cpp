// Draws the pictures of the personal-mixer widgets (LED-ring knobs, arrows,
// the volume knob, the source fader, the unit and its mute, the assignment
// mark, the group solo key) as 2-bit LCD images and writes them as
// src/console/kit/pmm/QuilloImages.cpp.  Run by hand after a change:
//   build/test/tools/quilloart/quilloart src/console/kit/pmm/QuilloImages.cpp
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lcd_image.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using lcdimage::Image;
using lcdimage::Write;

// The LED ring of the 28 x 28 knobs: 13 LEDs from lower left (position 0)
// over the top to lower right (position 12).
constexpr double kRingCx = 14.0, kRingCy = 14.0, kRingR = 12.2, kLedR = 1.3;
void LedCentre(int k, double& x, double& y)
{
    const double a = (-135.0 + 22.5 * k) * kPi / 180.0;
    x = kRingCx + kRingR * std::sin(a);
    y = kRingCy - kRingR * std::cos(a);
}

// Where the row of position k lies in the knob (its top-left corner).
void TileOrigin(int k, int& x, int& y)
{
    x = k <= 5 ? 0 : 13;
    y = k <= 2 || k >= 10 ? 13 : 0;
}

Image Face(const char* name, uint8_t body, uint8_t rim)
{
    // 1 body, 2 unlit LED, 3 rim highlight.
    Image img(name, 28, 28, {255, body, 73, rim});
    img.Disc(kRingCx, kRingCy, 8.5, 3);
    img.Disc(kRingCx + 0.6, kRingCy + 0.6, 8.0, 1);
    for (int k = 0; k < 13; ++k) {
        double x, y;
        LedCentre(k, x, y);
        img.Disc(x, y, kLedR, 2);
    }
    // The pointer groove at the top of the knob.
    for (int y = 7; y < 11; ++y) img.Set(13, y, 3);
    return img;
}

// 13 rows of 15 x 15: row k lights LED k brightly and `lit(k, j)` LEDs of
// its quarter dimly.
Image Strip(const char* name, uint8_t dim, uint8_t bright, const std::function<bool(int, int)>& lit)
{
    Image img(name, 15, 195, {255, dim, bright, 0});
    for (int k = 0; k < 13; ++k) {
        int ox, oy;
        TileOrigin(k, ox, oy);
        Image tile("", 15, 15, {255, 0, 0, 0});
        for (int j = 0; j < 13; ++j) {
            if (j != k && !lit(k, j)) continue;
            double x, y;
            LedCentre(j, x, y);
            tile.Disc(x, y, kLedR, j == k ? 2 : 1, ox, oy);
        }
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) img.Set(x, k * 15 + y, tile.pixels[static_cast<size_t>(y * 15 + x)]);
    }
    return img;
}

int Quarter(int k)
{
    return k <= 2 ? 0 : k <= 5 ? 1 : k <= 9 ? 2 : 3;
}

// LEDs first..last lit, drawn with the knob's (ox, oy) at the image's corner.
Image Fill(const char* name, int w, int h, int ox, int oy, int first, int last)
{
    Image img(name, w, h, {255, 91, 0, 0});
    for (int j = first; j <= last; ++j) {
        double x, y;
        LedCentre(j, x, y);
        img.Disc(x, y, kLedR, 1, ox, oy);
    }
    return img;
}

// A head of five columns with its tip at the outer edge, and a shaft.
Image Arrow(const char* name, bool left)
{
    Image img(name, 12, 9, {255, 15, 0, 0});
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 9; ++y)
            if ((x < 5 && std::abs(y - 4) <= x) || (x >= 5 && y >= 3 && y <= 5)) img.Set(left ? x : 11 - x, y, 1);
    return img;
}

// The volume knob: a 19 x 19 face and 24 frames of 10 x 10 with the pointer
// of each position, placed as the small dials place them.
Image VolFace()
{
    Image img("kVolFace", 19, 19, {255, 76, 73, 79});
    img.Disc(9.5, 9.5, 9.0, 2);
    img.Disc(9.5, 9.5, 7.5, 3);
    img.Disc(9.8, 9.8, 7.0, 1);
    return img;
}

Image VolKnob()
{
    static const int kGroups[6][2] = {{2, 8}, {1, 5}, {2, 1}, {7, 1}, {8, 4}, {7, 8}};
    Image img("kVolKnob", 10, 240, {255, 19, 0, 0});
    for (int p = 0; p < 24; ++p) {
        const double a = (-135.0 + 270.0 * (p - 2) / 20.0) * kPi / 180.0;
        const int ox = kGroups[p / 4][0], oy = kGroups[p / 4][1];
        for (double r = 2.5; r <= 6.0; r += 0.5) {
            const int x = static_cast<int>(std::floor(9.5 + r * std::sin(a))) - ox;
            const int y = static_cast<int>(std::floor(9.5 - r * std::cos(a))) - oy;
            if (x >= 0 && x < 10 && y >= 0 && y < 10) img.Set(x, p * 10 + y, 1);
        }
    }
    return img;
}

Image FaderKnob()
{
    Image img("kFaderKnob", 9, 8, {255, 78, 19, 73});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x) img.Set(x, y, x == 0 || y == 0 || x == 8 || y == 7 ? 3 : 1);
    for (int x = 1; x < 8; ++x) img.Set(x, 3, 2);
    return img;
}

Image FaderTrack()
{
    Image img("kFaderTrack", 13, 39, {255, 73, 77, 0});
    for (int y = 2; y < 37; ++y) {
        img.Set(5, y, 1);
        img.Set(6, y, 2);
        img.Set(7, y, 1);
    }
    for (int y = 3; y <= 35; y += 8) {
        img.Set(1, y, 1);
        img.Set(2, y, 1);
        img.Set(10, y, 1);
        img.Set(11, y, 1);
    }
    return img;
}

// The personal mixer seen from the front: a grey body, its display, the
// volume knob and two rows of keys with their LEDs.
Image Unit()
{
    Image img("kUnit", 70, 44, {255, 77, 0, 93});
    for (int y = 2; y < 42; ++y)
        for (int x = 2; x < 68; ++x) {
            const bool corner = (x < 4 || x > 65) && (y < 4 || y > 39);
            if (corner) continue;
            img.Set(x, y, x == 2 || x == 67 || y == 2 || y == 41 ? 2 : 1);
        }
    for (int y = 7; y < 20; ++y)
        for (int x = 7; x < 38; ++x) img.Set(x, y, 2);
    for (int x = 10; x < 35; x += 4) img.Set(x, 13, 3);
    img.Disc(53.5, 13.5, 8.0, 2);
    img.Disc(53.5, 13.5, 6.0, 1);
    for (int y = 7; y < 11; ++y) img.Set(53, y, 3);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 8; ++k) {
            const int x0 = 7 + 7 * k, y0 = 24 + 8 * row;
            for (int y = y0; y < y0 + 5; ++y)
                for (int x = x0; x < x0 + 5; ++x) img.Set(x, y, 2);
            img.Set(x0 + 2, y0 + 1, 3);
        }
    return img;
}

// Two frames of 43 x 26: the unit with its speaker, then the same crossed
// out in red (muted).
Image UnitMute()
{
    Image img("kUnitMute", 43, 52, {255, 77, 19, 20});
    for (int frame = 0; frame < 2; ++frame) {
        const int oy = 26 * frame;
        for (int y = 3; y < 23; ++y)
            for (int x = 9; x < 34; ++x) img.Set(x, oy + y, x == 9 || x == 33 || y == 3 || y == 22 ? 2 : 1);
        img.Disc(21.5, 12.5 + oy, 6.0, 2);
        img.Disc(21.5, 12.5 + oy, 3.5, 1);
        img.Disc(21.5, 12.5 + oy, 1.5, 2);
        if (frame == 1)
            for (int d = 0; d < 20; ++d) {
                for (int w = 0; w < 2; ++w) {
                    img.Set(12 + d + w, oy + 3 + d, 3);
                    img.Set(31 - d - w, oy + 3 + d, 3);
                }
            }
    }
    return img;
}

// The mark of an assigned cell of the source assign matrix: a yellow dot
// with a black rim and a small highlight, 13 x 13.
Image AssignMark()
{
    Image img("kAssignMark", 13, 13, {255, 0, 48, 19});
    img.Disc(6.5, 6.5, 6.4, 1);
    img.Disc(6.5, 6.5, 5.2, 2);
    img.Disc(5.0, 5.0, 1.3, 3);
    return img;
}

// The group solo key: two frames of 18 x 11, off (a grey key) and on (a
// yellow key), each with a dark rim and an "S" in its middle.
Image Solo()
{
    // 1 rim and letter, 2 the key off, 3 the key on.
    static const char* const kLetter[7] = {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."};
    Image img("kSolo", 18, 22, {255, 72, 77, 156});
    for (int frame = 0; frame < 2; ++frame) {
        const int oy = 11 * frame;
        img.Fill(1, oy + 1, 16, 9, frame ? 3 : 2);
        img.Frame(0, oy, 18, 11, 1);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (kLetter[y][x] == '#') img.Set(7 + x, oy + 2 + y, 1);
    }
    // Rounded corners.
    for (int frame = 0; frame < 2; ++frame)
        for (int y : {0, 10})
            for (int x : {0, 17}) img.Set(x, 11 * frame + y, 0);
    return img;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilloart <output .cpp>\n");
        return 2;
    }
    auto level = [](int k, int j) { return Quarter(j) == Quarter(k) && j < k; };
    auto pan = [](int k, int j) {
        if (Quarter(j) != Quarter(k)) return false;
        return k < 6 ? j > k : j < k;
    };
    auto none = [](int, int) { return false; };
    const std::vector<Image> images = {
        Face("kKnobFace", 76, 79),
        Face("kFreqFace", 68, 71),
        Strip("kLevelStrip", 91, 93, level),
        Strip("kPanStrip", 91, 93, pan),
        Strip("kFreqStrip", 85, 88, none),
        Fill("kFillLowerLeft", 15, 13, 0, 15, 0, 2),
        Fill("kFillUpperLeft", 15, 15, 0, 0, 3, 5),
        Fill("kFillUpperRight", 15, 13, 13, 0, 6, 9),
        [] {
            Image img("kCentreMark", 4, 4, {255, 93, 0, 0});
            img.Disc(2, 2, 1.6, 1);
            return img;
        }(),
        Arrow("kArrowLeft", true),
        Arrow("kArrowRight", false),
        VolFace(),
        VolKnob(),
        FaderKnob(),
        FaderTrack(),
        Unit(),
        UnitMute(),
        AssignMark(),
        Solo(),
    };
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Generated by tools/quilloart.  Do not edit.\n#include \"console/kit/pmm/QuilloImages.h\"\n\n"
                 "namespace {\n\n");
    for (const Image& img : images) Write(out, img);
    std::fprintf(out, "const CHMIBitmap* const kImages[] = {\n");
    for (const Image& img : images) std::fprintf(out, "    %s.get(),\n", img.name.c_str());
    std::fprintf(out,
                 "};\nstatic_assert(sizeof kImages / sizeof kImages[0] == kQuilloImageCount);\n\n}  // namespace\n\n"
                 "const CHMIBitmap* GetQuilloImage(int which)\n{\n"
                 "    return which >= 0 && which < kQuilloImageCount ? kImages[which] : nullptr;\n}\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
