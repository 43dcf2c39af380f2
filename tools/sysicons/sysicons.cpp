// Draws the SYSTEM screen's eleven 64 x 64 icons as one strip, icon n at row
// 64 n: 0 the emblem (a console), 1 an information mark, 2..9 the pictures
// above F-keys 1..8 (wave, clock, gear, faders, network, disk, user, the
// padlock of LOCK CONSOLE), 10 a key; writes them as
// src/console/screens/system/SystemIcons.cpp.  Run by hand after a change:
//   build/test/tools/sysicons/sysicons src/console/screens/system/SystemIcons.cpp
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lcd_image.h"

namespace {

using lcdimage::Image;

constexpr int kSize = 64, kCount = 11;
// 1 light lines, 2 light-blue faces, 3 dark-blue shades.
enum : int { kLine = 1, kFace = 2, kShade = 3 };

struct Icon {
    Image& img;
    int top;
    void Set(int x, int y, int v) { img.Set(x, top + y, v); }
    void Fill(int x, int y, int w, int h, int v) { img.Fill(x, top + y, w, h, v); }
    void Frame(int x, int y, int w, int h, int v) { img.Frame(x, top + y, w, h, v); }
    void Disc(double cx, double cy, double r, int v)
    {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) Set(x, y, v);
            }
    }
    void Ring(double cx, double cy, double r, double width, int v)
    {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= r && d > r - width) Set(x, y, v);
            }
    }
    void Line(int x0, int y0, int x1, int y1, int v)
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int s = 0; s <= steps; ++s) {
            const double t = steps ? static_cast<double>(s) / steps : 0.0;
            const int x = static_cast<int>(std::lround(x0 + t * (x1 - x0)));
            const int y = static_cast<int>(std::lround(y0 + t * (y1 - y0)));
            Set(x, y, v);
            Set(x + 1, y, v);
        }
    }
};

void Emblem(Icon i)
{
    // The meter bridge with its screen over the desk and its fader strips.
    i.Fill(14, 8, 36, 16, kShade);
    i.Frame(14, 8, 36, 16, kLine);
    i.Fill(18, 11, 28, 10, kFace);
    i.Fill(4, 26, 56, 30, kShade);
    i.Frame(4, 26, 56, 30, kLine);
    for (int s = 0; s < 9; ++s) {
        const int x = 9 + s * 5 + (s >= 8 ? 3 : 0);
        i.Line(x, 30, x, 51, kLine);
        i.Fill(x - 1, 34 + (s * 7) % 14, 4, 3, kFace);
    }
}

void Information(Icon i)
{
    i.Ring(32, 32, 26, 3, kLine);
    i.Disc(32, 32, 23, kShade);
    i.Disc(32, 19, 4, kFace);
    i.Fill(29, 27, 7, 20, kFace);
}

void Wave(Icon i)
{
    i.Frame(6, 10, 52, 44, kLine);
    i.Fill(7, 11, 50, 42, kShade);
    i.Line(8, 32, 56, 32, kFace);
    for (int x = 8; x < 56; ++x) {
        const int y = 32 - static_cast<int>(std::lround(14 * std::sin((x - 8) * 3.14159265 / 12)));
        i.Set(x, y, kLine);
        i.Set(x, y + 1, kLine);
    }
}

void Clock(Icon i)
{
    i.Disc(32, 32, 26, kShade);
    i.Ring(32, 32, 26, 3, kLine);
    for (int h = 0; h < 12; ++h) {
        const double a = h * 3.14159265 / 6;
        i.Disc(32 + 20 * std::sin(a), 32 - 20 * std::cos(a), 1.6, kFace);
    }
    i.Line(32, 32, 32, 14, kLine);
    i.Line(32, 32, 44, 38, kLine);
    i.Disc(32, 32, 3, kFace);
}

void Gear(Icon i)
{
    for (int t = 0; t < 8; ++t) {
        const double a = t * 3.14159265 / 4;
        i.Disc(32 + 22 * std::cos(a), 32 + 22 * std::sin(a), 6, kFace);
    }
    i.Disc(32, 32, 20, kFace);
    i.Ring(32, 32, 20, 2, kLine);
    i.Disc(32, 32, 8, kShade);
    i.Ring(32, 32, 8, 2, kLine);
}

void Faders(Icon i)
{
    const int knobs[] = {38, 20, 30, 44};
    for (int s = 0; s < 4; ++s) {
        const int x = 12 + s * 13;
        i.Fill(x, 8, 3, 48, kShade);
        i.Line(x + 1, 8, x + 1, 55, kLine);
        i.Fill(x - 4, knobs[s], 11, 7, kFace);
        i.Frame(x - 4, knobs[s], 11, 7, kLine);
    }
}

void Network(Icon i)
{
    const int nodes[][2] = {{32, 12}, {12, 50}, {52, 50}, {32, 36}};
    i.Line(32, 12, 32, 36, kLine);
    i.Line(12, 50, 32, 36, kLine);
    i.Line(52, 50, 32, 36, kLine);
    for (const auto& n : nodes) {
        i.Disc(n[0], n[1], 8, kFace);
        i.Ring(n[0], n[1], 8, 2, kLine);
    }
}

void Disk(Icon i)
{
    i.Fill(8, 8, 48, 48, kShade);
    i.Frame(8, 8, 48, 48, kLine);
    i.Fill(18, 8, 26, 16, kFace);
    i.Fill(36, 11, 5, 10, kShade);
    i.Fill(14, 32, 36, 24, kFace);
    for (int y = 38; y < 52; y += 5) i.Line(18, y, 45, y, kShade);
}

void User(Icon i)
{
    i.Disc(32, 20, 11, kFace);
    i.Ring(32, 20, 11, 2, kLine);
    for (int y = 36; y < 58; ++y) {
        const int half = std::min(24, 10 + (y - 36) * 2);
        i.Fill(32 - half, y, 2 * half, 1, kFace);
        i.Set(32 - half, y, kLine);
        i.Set(32 + half - 1, y, kLine);
    }
    i.Line(8, 57, 56, 57, kLine);
}

void Padlock(Icon i)
{
    i.Ring(32, 26, 15, 5, kLine);
    i.Fill(10, 26, 44, 32, kFace);
    i.Frame(10, 26, 44, 32, kLine);
    i.Disc(32, 38, 5, kShade);
    i.Fill(30, 40, 5, 10, kShade);
}

void Key(Icon i)
{
    i.Disc(18, 32, 13, kFace);
    i.Ring(18, 32, 13, 2, kLine);
    i.Disc(14, 32, 4, kShade);
    i.Fill(30, 29, 28, 7, kFace);
    i.Fill(44, 36, 4, 8, kFace);
    i.Fill(52, 36, 4, 10, kFace);
    i.Line(30, 29, 57, 29, kLine);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sysicons <output .cpp>\n");
        return 2;
    }
    // Transparent, then the palette's light grey, light blue and dark blue.
    Image strip("kSystemIcons", kSize, kSize * kCount, {255, 34, 92, 90});
    void (*const draw[kCount])(Icon) = {Emblem, Information, Wave, Clock, Gear, Faders,
                                         Network, Disk, User, Padlock, Key};
    for (int n = 0; n < kCount; ++n) draw[n](Icon{strip, n * kSize});
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated by tools/sysicons.  Do not edit.\n"
                      "#include \"console/graph/HMIGraphPort.h\"\n"
                      "#include \"console/screens/system/SysIconBtn.h\"\n\nnamespace {\n\n");
    lcdimage::Write(out, strip);
    std::fprintf(out, "}  // namespace\n\nconst CHMIBitmap* GetSystemIconStrip() { return kSystemIcons.get(); }\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
