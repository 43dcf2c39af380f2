#include "console/widgets/lcd/LCDWidgetImages.h"

#include <cmath>
#include <vector>

#include "console/widgets/lcd/LCDDrawnImage.h"

namespace {

// Every image, in the order of LCDWidgetImage.
std::vector<CLCDDrawnImage>* gImagesImages = nullptr;

// A disc of radius r around (cx, cy) (half-pixel centres allowed).
void Disc(CLCDDrawnImage& img, double cx, double cy, double r, int color, int yOffset = 0)
{
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const double dx = x - cx, dy = y - yOffset - cy;
            if (dx * dx + dy * dy <= r * r) img.Set(x, y, color);
        }
}

// ---- buttons

CLCDDrawnImage RadioBlue()
{
    CLCDDrawnImage img(16, 32);
    for (int f = 0; f < 2; ++f) {
        const int y0 = 16 * f;
        Disc(img, 7.5, 7.5, 6.5, 71, y0);
        Disc(img, 7.5, 7.5, 5.5, 64, y0);
        Disc(img, 7.5, 7.5, 4.5, 63, y0);
        if (f == 1) {
            Disc(img, 7.5, 7.5, 3.0, 93, y0);
            Disc(img, 7.0, 7.0, 1.0, 95, y0);
        }
    }
    return img;
}

CLCDDrawnImage CheckBlue()
{
    CLCDDrawnImage img(16, 48);
    for (int f = 0; f < 3; ++f) {
        const int y0 = 16 * f;
        img.Fill(CHMIRect(2, y0 + 2, 14, y0 + 14), 63);
        img.Bevel(CHMIRect(1, y0 + 1, 15, y0 + 15), 64, 71);
    }
    // On: a tick.
    const int tick[][2] = {{4, 8}, {5, 9}, {6, 10}, {7, 9}, {8, 8}, {9, 7}, {10, 6}, {11, 5}};
    for (const auto& p : tick) {
        img.Set(p[0], 16 + p[1], 93);
        img.Set(p[0], 16 + p[1] + 1, 93);
    }
    // The third state: a bar.
    img.Fill(CHMIRect(4, 32 + 7, 12, 32 + 9), 93);
    return img;
}

CLCDDrawnImage AllClrFace()
{
    CLCDDrawnImage img(40, 20, 67);
    const CHMIRect r(0, 0, 40, 20);
    img.Bevel(r, 71, 64);
    img.Bevel(CHMIRect(1, 1, 39, 19), 69, 66);
    img.RoundCorners(r, 2);
    return img;
}

// Two caps of `w` columns and two bands of `band` rows: left band on top.
// Each band: top line, fill, bottom line, with the outer column rounded.
CLCDDrawnImage Caps(int w, int band, int frames, const int (*colors)[3])
{
    CLCDDrawnImage img(w, 2 * band * frames);
    for (int f = 0; f < frames; ++f) {
        const int top = colors[f][0], fill = colors[f][1], bottom = colors[f][2];
        for (int side = 0; side < 2; ++side) {
            const int y0 = (2 * f + side) * band;
            img.HLine(0, y0, w - 1, top);
            img.Fill(CHMIRect(0, y0 + 1, w, y0 + band - 1), fill);
            img.HLine(0, y0 + band - 1, w - 1, bottom);
            const int outer = side == 0 ? 0 : w - 1;
            const int step = side == 0 ? 1 : -1;
            img.Set(outer, y0, kLCDDrawnTransparent);
            img.Set(outer, y0 + band - 1, kLCDDrawnTransparent);
            img.VLine(outer, y0 + 1, y0 + band - 2, top);
            if (w > 3) {
                img.Set(outer + step, y0, kLCDDrawnTransparent);
                img.Set(outer, y0 + 1, kLCDDrawnTransparent);
                img.Set(outer, y0 + band - 2, kLCDDrawnTransparent);
                img.Set(outer + step, y0 + band - 1, kLCDDrawnTransparent);
                img.Set(outer + step, y0 + 1, top);
                img.Set(outer + step, y0 + band - 2, bottom);
            }
        }
    }
    return img;
}

CLCDDrawnImage PopupCaps()
{
    static const int colors[1][3] = {{71, 68, 66}};
    return Caps(15, 7, 1, colors);
}

CLCDDrawnImage PopupArrow()
{
    CLCDDrawnImage img(12, 6);
    for (int y = 0; y < 6; ++y) img.HLine(1 + y, y, 10 - y, 15);
    return img;
}

constexpr int kImagesSMLColors[4][3] = {{103, 37, 97}, {52, 93, 94}, {152, 86, 87}, {186, 149, 81}};

CLCDDrawnImage ColorBtnSS()
{
    CLCDDrawnImage img(20, 44);
    for (int f = 0; f < 4; ++f) {
        const CHMIRect r(0, 11 * f, 20, 11 * f + 11);
        img.Fill(r, kImagesSMLColors[f][1]);
        img.Bevel(r, kImagesSMLColors[f][0], kImagesSMLColors[f][2]);
        img.RoundCorners(r, 1);
    }
    return img;
}

CLCDDrawnImage ColorBtnSML()
{
    return Caps(3, 5, 4, kImagesSMLColors);
}

// ---- dials

// Ring, face, highlight and pointer colours of each dial colour.
struct SDialColors {
    int ring, face, light, pointer;
};
constexpr SDialColors kDialColors[kDialColorCount] = {
    {216, 219, 223, 19},  // P
    {200, 204, 207, 19},  // G
    {97, 101, 103, 19},   // N
    {192, 196, 199, 19},  // B
    {184, 187, 191, 19},  // R
    {96, 98, 100, 12},    // grey
};

// Knob frame offsets per group of four positions.
constexpr int kImagesSSTable[6][2] = {{2, 8}, {1, 5}, {2, 1}, {7, 1}, {8, 4}, {7, 8}};
constexpr int kImagesSTable[6][2] = {{3, 14}, {1, 9}, {2, 1}, {12, 1}, {14, 6}, {13, 14}};

CLCDDrawnImage DialFace(int size, const SDialColors& c)
{
    CLCDDrawnImage img(size, size);
    const double m = (size - 1) / 2.0;
    Disc(img, m, m, m, c.ring);
    Disc(img, m, m, m - 1, c.face);
    Disc(img, m - 1, m - 1, m / 3.0, c.light);
    Disc(img, m, m, m / 4.0, c.face);
    return img;
}

// 24 frames of `cell` pixels: the pointer of position p, a short line from
// the face's rim toward its centre, in the frame placed at the table's offset.
CLCDDrawnImage DialKnob(int size, int cell, const int (*table)[2], const SDialColors& c)
{
    CLCDDrawnImage img(cell, 24 * cell);
    const double m = (size - 1) / 2.0;
    const double outer = m - 1.5, inner = m * 0.35;
    const double pi = std::acos(-1.0);
    for (int p = 0; p < 24; ++p) {
        const double angle = (-135.0 + p * 270.0 / 23.0) * pi / 180.0;
        const int dx = table[p / 4][0], dy = table[p / 4][1];
        for (double r = inner; r <= outer; r += 0.25) {
            const int x = static_cast<int>(std::lround(m + r * std::sin(angle))) - dx;
            const int y = static_cast<int>(std::lround(m - r * std::cos(angle))) - dy;
            if (x < 0 || x >= cell || y < 0 || y >= cell) continue;
            img.Set(x, p * cell + y, c.pointer);
        }
    }
    return img;
}

// ---- faders

// A knob of w x h: a raised cap with a line across its middle.
CLCDDrawnImage FaderKnob(int w, int h, bool vertical)
{
    CLCDDrawnImage img(w, h, 103);
    const CHMIRect r(0, 0, w, h);
    img.Bevel(r, 14, 97);
    if (w > 4 && h > 4) img.Bevel(CHMIRect(1, 1, w - 1, h - 1), 12, 100);
    if (vertical)
        img.HLine(1, h / 2, w - 2, 0);
    else
        img.VLine(w / 2, 1, h - 2, 0);
    img.RoundCorners(r, 1);
    return img;
}

// The 15 x 22 knob of a GEQ band on the panel faders: the knob's cap filled
// in the highlight of the bands on the faders, with a dark middle line.
CLCDDrawnImage FaderKnobOnFader()
{
    CLCDDrawnImage img = FaderKnob(15, 22, true);
    img.Fill(CHMIRect(2, 2, 13, 20), 93);
    img.HLine(2, 10, 12, 0);
    img.HLine(2, 11, 12, 0);
    return img;
}

// A vertical track: background, a groove down x from y1 to y2, ticks beside it.
CLCDDrawnImage FaderTrackV(int w, int h, int x, int y1, int y2, int back = 64)
{
    CLCDDrawnImage img(w, h, back);
    img.VLine(x - 1, y1, y2, 63);
    img.VLine(x, y1, y2, 0);
    img.VLine(x + 1, y1, y2, 69);
    for (int y = y1; y <= y2; y += 8) {
        img.HLine(x - 5, y, x - 3, 70);
        img.HLine(x + 3, y, x + 5, 70);
    }
    return img;
}

CLCDDrawnImage FaderTrackPanHS(int back, int groove, int edge)
{
    CLCDDrawnImage img(50, 14, back);
    img.HLine(9, 5, 40, edge);
    img.HLine(9, 6, 40, groove);
    img.HLine(9, 7, 40, edge);
    img.VLine(24, 2, 11, edge);
    return img;
}

CLCDDrawnImage PanHMCaps()
{
    CLCDDrawnImage img(2, 6);
    constexpr int T = kLCDDrawnTransparent;
    const int rows[6][2] = {{T, 64}, {64, 0}, {T, 71}, {64, T}, {0, 64}, {71, T}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 2; ++x) img.Set(x, y, rows[y][x]);
    return img;
}

// ---- send bars

// Three variants of two 3-row bands: the left side (edge, fill) and the
// right side (fill, edge), rounded at the top and bottom rows.
CLCDDrawnImage SendBarCorners(const int (*colors)[3])
{
    CLCDDrawnImage img(2, 18);
    for (int v = 0; v < 3; ++v) {
        const int top = colors[v][0], fill = colors[v][1], bottom = colors[v][2];
        const int y0 = 6 * v;
        constexpr int T = kLCDDrawnTransparent;
        const int left[3][2] = {{T, top}, {top, fill}, {T, bottom}};
        for (int y = 0; y < 3; ++y) {
            img.Set(0, y0 + y, left[y][0]);
            img.Set(1, y0 + y, left[y][1]);
            img.Set(1, y0 + 3 + y, left[y][0]);
            img.Set(0, y0 + 3 + y, left[y][1]);
        }
    }
    return img;
}

constexpr int kSendColors1[3][3] = {{66, 64, 61}, {83, 81, 80}, {88, 86, 85}};
constexpr int kSendColors2[3][3] = {{66, 64, 61}, {84, 83, 82}, {89, 88, 87}};

std::vector<CLCDDrawnImage> DrawAll()
{
    std::vector<CLCDDrawnImage> v;
    v.reserve(kLCDWidgetImageCount);
    v.push_back(RadioBlue());
    v.push_back(CheckBlue());
    v.push_back(AllClrFace());
    v.push_back(PopupCaps());
    v.push_back(PopupArrow());
    v.push_back(ColorBtnSS());
    v.push_back(ColorBtnSML());
    for (const SDialColors& c : kDialColors) v.push_back(DialFace(19, c));
    for (const SDialColors& c : kDialColors) v.push_back(DialKnob(19, 10, kImagesSSTable, c));
    for (const SDialColors& c : kDialColors) v.push_back(DialFace(30, c));
    for (const SDialColors& c : kDialColors) v.push_back(DialKnob(30, 15, kImagesSTable, c));
    v.push_back(FaderKnob(15, 22, true));
    v.push_back(FaderKnob(15, 10, true));
    v.push_back(FaderKnob(9, 8, true));
    v.push_back(FaderKnob(12, 17, false));
    v.push_back(FaderKnob(6, 12, false));
    v.push_back(FaderTrackV(21, 85, 10, 10, 74));
    v.push_back(FaderTrackV(31, 160, 15, 15, 143));
    v.push_back(FaderTrackV(15, 41, 7, 4, 36));
    v.push_back(FaderTrackV(18, 90, 9, 15, 75));
    v.push_back(FaderTrackV(9, 38, 4, 4, 33));
    v.push_back(FaderTrackPanHS(64, 0, 66));
    v.push_back(FaderTrackPanHS(71, 64, 69));
    v.push_back(PanHMCaps());
    v.push_back(SendBarCorners(kSendColors1));
    v.push_back(SendBarCorners(kSendColors2));
    v.push_back(FaderKnobOnFader());
    return v;
}

}  // namespace

const CHMIBitmap* GetLCDWidgetImage(int which)
{
    if (!gImagesImages || which < 0 || which >= static_cast<int>(gImagesImages->size())) return nullptr;
    return (*gImagesImages)[static_cast<size_t>(which)].Get();
}

void CreateLCDWidgetImages()
{
    if (gImagesImages) return;
    gImagesImages = new std::vector<CLCDDrawnImage>(DrawAll());
}

void DestroyLCDWidgetImages()
{
    delete gImagesImages;
    gImagesImages = nullptr;
}
