// Draws the pictures of the vintage effect front panels (panel edges and
// bodies, frame corners, VFD window caps and glyphs, knobs, switches, buttons,
// lamps, legends and panel graphics) as 8-bit LCD images and writes them as
// src/console/screens/fx/vintage/VFxImages.cpp, with the header naming them
// (VFxImages.h) beside it.  Run by hand after a change:
//   build/test/tools/vfxart/vfxart src/console/screens/fx/vintage/VFxImages.cpp
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kClear = 255;  // transparent

// Palette indexes used by the art.
enum : uint8_t {
    kBlack = 0,
    kGrey1 = 1,
    kGrey2 = 2,
    kGrey3 = 3,
    kGrey4 = 4,
    kGrey5 = 5,
    kGrey6 = 6,
    kGrey7 = 7,
    kGrey8 = 8,
    kGrey10 = 10,
    kGrey11 = 11,
    kGrey12 = 12,
    kGrey13 = 13,
    kGrey14 = 14,
    kLight = 15,
    kWhite = 19,
    kRed = 36,
    kRedDark = 42,
    kAmber = 49,
    kVfdBlue = 56,
    kSilver = 34,
    kCream = 35,
    kSteel97 = 97,
    kSteel99 = 99,
    kSteel101 = 101,
    kSteel103 = 103,
    kGreenDark = 104,
    kGreen = 105,
    kGreenLight = 106,
    kGreenPale = 107,
    kEdge211 = 211,
};

struct Image {
    std::string name;   // enum suffix and data name
    std::string role;   // the header's comment
    int width, height, frames;
    std::vector<uint8_t> px;

    Image(std::string n, std::string r, int w, int h, int f = 1, uint8_t fill = kClear)
        : name(std::move(n)), role(std::move(r)), width(w), height(h), frames(f), px(static_cast<size_t>(w * h), fill)
    {
    }
    void Set(int x, int y, uint8_t v)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) px[static_cast<size_t>(y * width + x)] = v;
    }
    uint8_t Get(int x, int y) const { return px[static_cast<size_t>(y * width + x)]; }
    void Fill(int x, int y, int w, int h, uint8_t v)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, v);
    }
    void Frame(int x, int y, int w, int h, uint8_t v)
    {
        for (int i = x; i < x + w; ++i) {
            Set(i, y, v);
            Set(i, y + h - 1, v);
        }
        for (int j = y; j < y + h; ++j) {
            Set(x, j, v);
            Set(x + w - 1, j, v);
        }
    }
    void HLine(int x1, int x2, int y, uint8_t v)
    {
        for (int i = x1; i <= x2; ++i) Set(i, y, v);
    }
    void VLine(int x, int y1, int y2, uint8_t v)
    {
        for (int j = y1; j <= y2; ++j) Set(x, j, v);
    }
    // Every pixel whose centre lies within r of (cx, cy).
    void Disc(double cx, double cy, double r, uint8_t v)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) Set(x, y, v);
            }
    }
    // Pixels between radii r1 and r2 (an annulus).
    void Ring(double cx, double cy, double r1, double r2, uint8_t v)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = dx * dx + dy * dy;
                if (d >= r1 * r1 && d <= r2 * r2) Set(x, y, v);
            }
    }
    void Line(double x1, double y1, double x2, double y2, uint8_t v)
    {
        const int n = static_cast<int>(std::ceil(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)) * 2)) + 1;
        for (int k = 0; k <= n; ++k) {
            const double t = static_cast<double>(k) / n;
            Set(static_cast<int>(std::floor(x1 + (x2 - x1) * t)), static_cast<int>(std::floor(y1 + (y2 - y1) * t)), v);
        }
    }
    // Copies `src` with its top-left corner at (x, y); transparent pixels are skipped.
    void Paste(const Image& src, int x, int y)
    {
        for (int j = 0; j < src.height; ++j)
            for (int i = 0; i < src.width; ++i)
                if (src.Get(i, j) != kClear) Set(x + i, y + j, src.Get(i, j));
    }
};

// ---------------------------------------------------------------------------
// The legend font: capitals, digits and a few signs, five rows high, mostly
// three columns wide, one column between characters.

struct Glyph {
    char c;
    const char* rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},     {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}},     {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},     {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}},     {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"#", "#", "#", "#", "#"}},               {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},     {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}}, {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}},     {'Q', {".#.", "#.#", "#.#", "#.#", ".##"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},     {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},     {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},     {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'Z', {"###", "..#", ".#.", "#..", "###"}},     {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},     {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}},     {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}},     {'6', {".##", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", ".#.", ".#.", ".#."}},     {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "##."}},     {'-', {"...", "...", "###", "...", "..."}},
    {'+', {"...", ".#.", "###", ".#.", "..."}},     {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'.', {".", ".", ".", ".", "#"}},               {'&', {".#..", "#.#.", ".#..", "#.#.", ".#.#"}},
    {' ', {"..", "..", "..", "..", ".."}},           {'x', {"...", "...", "#.#", ".#.", "#.#"}},
    {'m', {".....", ".....", "####.", "#.#.#", "#.#.#"}},
    {'s', {"...", ".##", "##.", ".##", "##."}},
};

const Glyph& FindGlyph(char c)
{
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g;
    std::fprintf(stderr, "vfxart: no glyph for '%c'\n", c);
    std::exit(1);
}

int GlyphWidth(char c)
{
    return static_cast<int>(std::strlen(FindGlyph(c).rows[0]));
}

int TextWidth(const std::string& s)
{
    int w = 0;
    for (char c : s) w += GlyphWidth(c) + 1;
    return s.empty() ? 0 : w - 1;
}

void DrawText(Image& img, int x, int y, const std::string& s, uint8_t color)
{
    for (char c : s) {
        const Glyph& g = FindGlyph(c);
        const int w = GlyphWidth(c);
        for (int r = 0; r < 5; ++r)
            for (int i = 0; i < w; ++i)
                if (g.rows[r][i] == '#') img.Set(x + i, y + r, color);
        x += w + 1;
    }
}

// Text centred in the picture (lines separated by '\n' share the height).
void CentreText(Image& img, const std::string& text, uint8_t color, int oy = 0, int fh = -1)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(text.substr(at, nl - at));
    lines.push_back(text.substr(at));
    const int h = fh < 0 ? img.height : fh;
    const int total = static_cast<int>(lines.size()) * 6 - 1;
    int y = oy + (h - total) / 2;
    for (const std::string& line : lines) {
        const int w = TextWidth(line);
        if (w > img.width || total > h) {
            std::fprintf(stderr, "vfxart: \"%s\" does not fit %s (%d x %d)\n", line.c_str(), img.name.c_str(), img.width, h);
            std::exit(1);
        }
        DrawText(img, (img.width - w) / 2, y, line, color);
        y += 6;
    }
}

Image Legend(const char* name, int w, int h, const char* text, uint8_t color = kLight, uint8_t back = kClear)
{
    Image img(name, std::string("legend \"") + text + "\"", w, h, 1, back);
    for (char& c : img.role)
        if (c == '\n') c = '/';
    CentreText(img, text, color);
    return img;
}

// A legend in a small frame (the Sweepo channel marks).
Image FramedLegend(const char* name, int w, int h, const char* text)
{
    Image img = Legend(name, w, h, text);
    img.role = "framed " + img.role;
    img.Frame(0, 0, w, h, kLight);
    return img;
}

// ---------------------------------------------------------------------------
// Panels

// Brushed metal rows: each row one grey with a few lighter and darker streaks.
void Brushed(Image& img, int y, uint8_t base, uint8_t light, uint8_t dark, unsigned seed)
{
    unsigned s = seed;
    for (int x = 0; x < img.width; ++x) {
        s = s * 1103515245u + 12345u;
        const unsigned r = (s >> 16) % 23;
        img.Set(x, y, r == 0 ? light : r == 1 ? dark : base);
    }
}

Image FrontTop()
{
    Image img("FrontTop", "front panel top edge", 702, 1);
    img.HLine(0, 701, 0, kGrey12);
    return img;
}

Image FrontBody()
{
    Image img("FrontBody", "front panel body, repeated downwards", 702, 4);
    for (int y = 0; y < 4; ++y) Brushed(img, y, y == 1 ? kGrey6 : kGrey5, kGrey7, kGrey4, 17u + 31u * static_cast<unsigned>(y));
    img.Set(0, 0, kGrey10);
    img.Set(0, 1, kGrey10);
    img.Set(0, 2, kGrey10);
    img.Set(0, 3, kGrey10);
    img.Set(701, 0, kGrey2);
    img.Set(701, 1, kGrey2);
    img.Set(701, 2, kGrey2);
    img.Set(701, 3, kGrey2);
    return img;
}

Image FrontBottom()
{
    Image img("FrontBottom", "front panel bottom edge", 702, 1);
    img.HLine(0, 701, 0, kGrey1);
    return img;
}

Image UnderTop()
{
    Image img("UnderTop", "lower panel top band", 702, 4);
    img.HLine(0, 701, 0, kBlack);
    img.HLine(0, 701, 1, kGrey6);
    img.HLine(0, 701, 2, kGrey4);
    img.HLine(0, 701, 3, kGrey3);
    return img;
}

Image UnderBody()
{
    Image img("UnderBody", "lower panel body, repeated downwards", 702, 4);
    for (int y = 0; y < 4; ++y) Brushed(img, y, kGrey3, kGrey4, kGrey2, 101u + 7u * static_cast<unsigned>(y));
    return img;
}

Image UnderBottom()
{
    Image img("UnderBottom", "lower panel bottom edge", 702, 1);
    img.HLine(0, 701, 0, kBlack);
    return img;
}

// Four corners of n x n stacked: top-left, top-right, bottom-left, bottom-right,
// drawn from the top-left one by mirroring.
Image Corners(const char* name, const char* role, int n, const std::vector<const char*>& topLeft,
              const std::vector<uint8_t>& colors)
{
    Image img(name, role, n, 4 * n, 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const char c = topLeft[static_cast<size_t>(y)][x];
            const uint8_t v = c == '.' ? kClear : colors[static_cast<size_t>(c - '0')];
            img.Set(x, y, v);
            img.Set(n - 1 - x, n + y, v);
            img.Set(x, 3 * n - 1 - y, v);
            img.Set(n - 1 - x, 4 * n - 1 - y, v);
        }
    return img;
}

Image FrontSinkCorners()
{
    // 0 the dark top-left shadow, 1 the light bottom-right rim, 2 the black inside.
    Image img("FrontSinkCorners", "sunken frame corners, four of 3 x 3", 3, 12, 4);
    const char* tl[3] = {".00", "000", "002"};
    const char* tr[3] = {"00.", "001", "201"};
    const char* bl[3] = {"002", "001", ".11"};
    const char* br[3] = {"201", "111", "11."};
    const uint8_t col[3] = {kGrey1, kEdge211, kBlack};
    const char* const* all[4] = {tl, tr, bl, br};
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const char c = all[k][y][x];
                img.Set(x, 3 * k + y, c == '.' ? kClear : col[c - '0']);
            }
    return img;
}

Image TapellaGrnCorners()
{
    return Corners("TapellaGrnCorners", "green frame corners, four of 4 x 4", 4, {"..00", ".000", "0000", "0000"}, {kGreen});
}

Image DimmoFrmCorners()
{
    Image img("DimmoFrmCorners", "Dimmo button strip frame corners, four of 4 x 4", 4, 16, 4);
    // Top-left: dark outer rim (72), top-right and bottom mirrored with the light rim (97).
    const char* tl[4] = {"..22", ".211", "2100", "2100"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const char c = tl[y][x];
            const uint8_t v = c == '.' ? kClear : c == '2' ? uint8_t{72} : c == '1' ? uint8_t{kGrey1} : uint8_t{kBlack};
            const uint8_t lit = c == '.' ? kClear : c == '2' ? uint8_t{97} : c == '1' ? uint8_t{kGrey3} : uint8_t{kBlack};
            img.Set(x, y, v);
            img.Set(3 - x, 4 + y, c == '2' && y >= x ? lit : v);
            img.Set(x, 11 - y, c == '2' && x >= y ? uint8_t{6} : v);
            img.Set(3 - x, 15 - y, lit);
        }
    return img;
}

// ---------------------------------------------------------------------------
// VFD windows

Image VfdCap()
{
    // Rows 0-27 the left cap, rows 28-55 the right one: a rounded dark end
    // with a light outline that meets the window's bottom line.
    Image img("VfdCap", "VFD window end caps, left then right, 10 x 28 each", 10, 56, 2);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 10; ++x) {
            const double dx = x + 0.5 - 13.0, dy = y + 0.5 - 14.0;
            const double d = std::sqrt(dx * dx * 0.45 + dy * dy);
            uint8_t v = kClear;
            if (d <= 13.6) v = d >= 12.5 ? kLight : d >= 11.2 ? kGrey4 : kBlack;
            img.Set(x, y, v);
            img.Set(9 - x, 28 + y, v);
        }
    return img;
}

// Segments of the 14-segment glyphs in a 10 x 15 cell; column 9 stays free
// for the decimal point of the next cell.
enum Seg { A, B, C, D, E, F, G1, G2, H, I, J, K, L, M, kSegCount };

void DrawSegment(Image& img, int oy, int s, uint8_t v)
{
    auto line = [&](int x1, int y1, int x2, int y2) {
        const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int k = 0; k <= n; ++k) {
            const int x = x1 + (n ? (x2 - x1) * k / n : 0), y = y1 + (n ? (y2 - y1) * k / n : 0);
            img.Set(x, oy + y, v);
        }
    };
    switch (s) {
    case A: line(2, 1, 6, 1); break;
    case B: line(7, 2, 7, 6); break;
    case C: line(7, 8, 7, 12); break;
    case D: line(2, 13, 6, 13); break;
    case E: line(1, 8, 1, 12); break;
    case F: line(1, 2, 1, 6); break;
    case G1: line(2, 7, 3, 7); break;
    case G2: line(5, 7, 6, 7); break;
    case H: line(2, 2, 3, 6); break;
    case I: line(4, 2, 4, 6); break;
    case J: line(6, 2, 5, 6); break;
    case K: line(3, 8, 2, 12); break;
    case L: line(4, 8, 4, 12); break;
    case M: line(5, 8, 6, 12); break;
    default: break;
    }
}

struct VfdChar {
    char c;
    std::vector<int> segs;
};

Image VfdGlyphs()
{
    const std::vector<VfdChar> set = {
        {' ', {}},
        {'*', {G1, G2, H, I, J, K, L, M}},
        {'+', {G1, G2, I, L}},
        {'-', {G1, G2}},
        {'/', {J, K}},
        {'0', {A, B, C, D, E, F, J, K}},
        {'1', {B, C, J}},
        {'2', {A, B, G1, G2, E, D}},
        {'3', {A, B, G2, C, D}},
        {'4', {F, G1, G2, B, C}},
        {'5', {A, F, G1, G2, C, D}},
        {'6', {A, F, G1, G2, E, C, D}},
        {'7', {A, B, C}},
        {'8', {A, B, C, D, E, F, G1, G2}},
        {'9', {A, B, C, D, F, G1, G2}},
        {'A', {A, B, C, E, F, G1, G2}},
        {'B', {A, B, C, D, G2, I, L}},
        {'C', {A, D, E, F}},
        {'D', {A, B, C, D, I, L}},
        {'E', {A, D, E, F, G1, G2}},
        {'F', {A, E, F, G1}},
        {'G', {A, C, D, E, F, G2}},
        {'H', {B, C, E, F, G1, G2}},
        {'I', {A, D, I, L}},
        {'J', {B, C, D, E}},
        {'K', {E, F, G1, J, M}},
        {'L', {D, E, F}},
        {'M', {B, C, E, F, H, J}},
        {'N', {B, C, E, F, H, M}},
        {'O', {A, B, C, D, E, F}},
        {'P', {A, B, E, F, G1, G2}},
        {'Q', {A, B, C, D, E, F, M}},
        {'R', {A, B, E, F, G1, G2, M}},
        {'S', {A, C, D, F, G1, G2}},
        {'T', {A, I, L}},
        {'U', {B, C, D, E, F}},
        {'V', {E, F, J, K}},
        {'W', {B, C, E, F, K, M}},
        {'X', {H, J, K, M}},
        {'Y', {H, J, L}},
        {'Z', {A, D, J, K}},
    };
    Image img("VfdGlyphs", "VFD glyphs \" *+-/0-9A-Z\", 41 cells of 10 x 15", 10, 15 * 41, 41, kBlack);
    for (size_t i = 0; i < set.size(); ++i) {
        const int oy = 15 * static_cast<int>(i);
        for (int s = 0; s < kSegCount; ++s) DrawSegment(img, oy, s, kGrey1);  // the unlit segments glow faintly
        for (int s : set[i].segs) DrawSegment(img, oy, s, kVfdBlue);
    }
    return img;
}

// ---------------------------------------------------------------------------
// Dials: a face and a strip of 24 pointer frames, each drawn in the quarter
// of the face its position lies in.

// The pointer angle of knob frame p, clockwise from the top: 15 degrees a
// frame round the whole circle, six frames in each quarter (the quarter the
// frame is drawn in), frames 11 and 12 either side of the top.
double DialAngle(int p)
{
    return 15.0 * (p - 11.5) * kPi / 180.0;
}

Image DialStrip(const char* name, const char* role, int fw, int fh, double cx, double cy, double r1, double r2,
                const int origins[4][2], uint8_t color)
{
    Image img(name, role, fw, fh * 24, 24);
    for (int p = 0; p < 24; ++p) {
        const int ox = origins[p / 6][0], oy = origins[p / 6][1];
        const double a = DialAngle(p);
        for (double r = r1; r <= r2; r += 0.25)
            for (double w : {-0.6, 0.0, 0.6}) {
                const double x = cx + r * std::sin(a) + w * std::cos(a) - ox;
                const double y = cy - r * std::cos(a) + w * std::sin(a) - oy;
                const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
                if (ix >= 0 && ix < fw && iy >= 0 && iy < fh) img.Set(ix, p * fh + iy, color);
            }
    }
    return img;
}

Image RetraFace()
{
    Image img("RetraFace", "round black knob face", 54, 51);
    const double cx = 27.0, cy = 27.0;
    img.Disc(cx + 1, cy + 1, 23.0, kBlack);  // shadow
    img.Disc(cx, cy, 22.5, kGrey2);          // skirt
    img.Ring(cx, cy, 21.0, 22.5, kGrey6);
    for (int k = 0; k < 36; ++k) {  // knurled rim of the cap
        const double a = k * 10.0 * kPi / 180.0;
        img.Set(static_cast<int>(cx + 17.5 * std::sin(a)), static_cast<int>(cy - 17.5 * std::cos(a)), kGrey4);
    }
    img.Disc(cx, cy, 16.0, kGrey1);
    img.Disc(cx - 4, cy - 5, 4.0, kGrey3);  // highlight
    return img;
}

Image RetraKnob()
{
    static const int origins[4][2] = {{6, 24}, {6, 7}, {23, 7}, {23, 24}};
    return DialStrip("RetraKnob", "knob pointer, 24 frames of 25 x 24", 25, 24, 27.0, 27.0, 6.0, 20.5, origins, kWhite);
}

Image TapellaFace()
{
    Image img("TapellaFace", "Tapella knob face", 56, 56);
    const double c = 28.0;
    for (int k = 0; k <= 20; ++k) {  // the scale of eleven long and ten short marks
        const double a = DialAngle(k + 2);
        const double r1 = k % 2 ? 25.0 : 23.5;
        img.Line(c + r1 * std::sin(a), c - r1 * std::cos(a), c + 27.5 * std::sin(a), c - 27.5 * std::cos(a), kLight);
    }
    img.Disc(c + 1, c + 1, 21.0, kBlack);
    img.Disc(c, c, 20.5, kGrey10);
    img.Ring(c, c, 18.5, 20.5, kGrey12);
    img.Disc(c, c, 16.0, kGrey7);
    img.Disc(c - 4, c - 4, 5.0, kGrey11);
    return img;
}

Image TapellaKnob()
{
    static const int origins[4][2] = {{6, 27}, {6, 6}, {27, 6}, {27, 27}};
    return DialStrip("TapellaKnob", "Tapella knob pointer, 24 frames of 23 x 23", 23, 23, 28.0, 28.0, 5.0, 19.5, origins,
                     kBlack);
}

// ---------------------------------------------------------------------------
// Switches and buttons

Image SlideSwV()
{
    Image img("SlideSwV", "vertical slide switch, off then on, 16 x 30 each", 16, 60, 2);
    for (int f = 0; f < 2; ++f) {
        const int oy = 30 * f;
        img.Fill(5, oy + 1, 6, 28, kBlack);
        img.Frame(4, oy, 8, 30, kGrey6);
        const int ky = f ? oy + 2 : oy + 16;  // the lever up while on
        img.Fill(1, ky, 14, 12, kGrey12);
        img.Frame(1, ky, 14, 12, kGrey7);
        img.HLine(2, 13, ky + 1, kWhite);
        for (int y = ky + 3; y < ky + 10; y += 2) img.HLine(3, 12, y, kGrey8);
    }
    return img;
}

Image SlideSwH()
{
    Image img("SlideSwH", "horizontal slide switch, off then on, 30 x 16 each", 30, 32, 2);
    for (int f = 0; f < 2; ++f) {
        const int oy = 16 * f;
        img.Fill(1, oy + 5, 28, 6, kBlack);
        img.Frame(0, oy + 4, 30, 8, kGrey6);
        const int kx = f ? 16 : 2;  // the lever right while on
        img.Fill(kx, oy + 1, 12, 14, kGrey12);
        img.Frame(kx, oy + 1, 12, 14, kGrey7);
        img.VLine(kx + 1, oy + 2, oy + 13, kWhite);
        for (int x = kx + 3; x < kx + 10; x += 2) img.VLine(x, oy + 3, oy + 12, kGrey8);
    }
    return img;
}

Image SeesawSwV()
{
    Image img("SeesawSwV", "seesaw switch, off then on, 25 x 25 each", 25, 50, 2);
    for (int f = 0; f < 2; ++f) {
        const int oy = 25 * f;
        img.Fill(2, oy + 1, 21, 23, kGrey2);
        img.Frame(2, oy + 1, 21, 23, kGrey6);
        // The rocker: the pressed half dark, the raised half light.
        const int pressedTop = f ? oy + 3 : oy + 12;
        const int raisedTop = f ? oy + 12 : oy + 3;
        img.Fill(5, pressedTop, 15, 9, kGrey4);
        img.Fill(4, raisedTop, 17, 10, kGrey11);
        img.HLine(4, 20, raisedTop, kWhite);
        img.HLine(5, 19, oy + 12, kGrey1);
    }
    return img;
}

Image DextalBtn()
{
    Image img("DextalBtn", "Dextal push button", 44, 30);
    img.Fill(0, 0, 44, 30, kGrey2);
    img.Fill(1, 1, 42, 28, kGrey11);
    img.HLine(1, 42, 1, kGrey14);
    img.VLine(1, 1, 28, kGrey14);
    img.HLine(1, 42, 28, kGrey6);
    img.VLine(42, 1, 28, kGrey6);
    img.Fill(7, 4, 10, 4, kGrey3);  // the unlit LED window
    return img;
}

Image DextalLed()
{
    Image img("DextalLed", "Dextal button LED, lit", 10, 4, 1, kRed);
    img.HLine(1, 8, 0, 60);
    img.Set(0, 0, kRedDark);
    img.Set(9, 0, kRedDark);
    img.Set(0, 3, kRedDark);
    img.Set(9, 3, kRedDark);
    return img;
}

void DimmoKey(Image& img, int oy, uint8_t face, uint8_t light, uint8_t shade, bool lit)
{
    img.Fill(0, oy, 34, 24, kBlack);
    img.Fill(1, oy + 1, 32, 22, face);
    img.HLine(1, 32, oy + 1, light);
    img.VLine(1, oy + 1, oy + 22, light);
    img.HLine(1, 32, oy + 22, shade);
    img.VLine(32, oy + 1, oy + 22, shade);
    img.Fill(13, oy + 4, 8, 3, lit ? kRed : kGrey3);  // the mode lamp
    if (lit) {
        img.Set(12, oy + 5, kRedDark);
        img.Set(21, oy + 5, kRedDark);
    }
}

Image DimmoGray()
{
    Image img("DimmoGray", "Dimmo grey key, unlit then lit, 34 x 24 each", 34, 48, 2);
    DimmoKey(img, 0, kGrey10, kGrey13, kGrey6, false);
    DimmoKey(img, 24, kGrey10, kGrey13, kGrey6, true);
    return img;
}

Image DimmoBlack()
{
    Image img("DimmoBlack", "Dimmo black key, unlit then lit, 34 x 24 each", 34, 48, 2);
    DimmoKey(img, 0, kGrey2, kGrey5, kBlack, false);
    DimmoKey(img, 24, kGrey2, kGrey5, kBlack, true);
    return img;
}

Image DimmoAllOff()
{
    Image img("DimmoAllOff", "Dimmo all-off key", 34, 24);
    DimmoKey(img, 0, kGrey10, kGrey13, kGrey6, false);
    img.Fill(13, 4, 8, 3, kGrey6);
    return img;
}

Image HalvernFurther()
{
    Image img("HalvernFurther", "lamp FURTHER, dark then lit, 58 x 13 each", 58, 26, 2);
    for (int f = 0; f < 2; ++f) {
        const int oy = 13 * f;
        img.Fill(0, oy, 58, 13, kBlack);
        img.Frame(0, oy, 58, 13, kGrey5);
        img.Fill(2, oy + 2, 54, 9, f ? kAmber : kGrey2);
        Image text("", "", 58, 13);
        CentreText(text, "FURTHER", f ? kBlack : kGrey6);
        img.Paste(text, 0, oy);
    }
    return img;
}

// A pair of lit/unlit radio legends (Halvern mode keys).
Image RadioLegend(const char* name, const char* text)
{
    Image img(name, std::string("mode key ") + text + ", unlit then lit, 58 x 13 each", 58, 26, 2);
    for (int f = 0; f < 2; ++f) {
        const int oy = 13 * f;
        img.Fill(0, oy, 58, 13, kGrey2);
        img.Frame(0, oy, 58, 13, kGrey6);
        img.Fill(3, oy + 4, 4, 5, f ? kRed : kGrey4);
        Image t("", "", 50, 13);
        CentreText(t, text, f ? kWhite : kGrey8);
        img.Paste(t, 8, oy);
    }
    return img;
}

// ---------------------------------------------------------------------------
// Panel graphics

Image TapellaStrip()
{
    Image img("TapellaStrip", "Tapella panel strip, repeated", 583, 4);
    const uint8_t rows[4] = {kGrey13, kGrey11, kGrey8, kGrey5};
    for (int y = 0; y < 4; ++y) Brushed(img, y, rows[y], rows[y] == kGrey5 ? kGrey6 : kLight, kGrey4, 7u + 13u * static_cast<unsigned>(y));
    return img;
}

Image TapellaNamePlate()
{
    Image img("TapellaNamePlate", "Tapella name plate", 192, 10, 1, kGrey2);
    img.Frame(0, 0, 192, 10, kGrey8);
    Image t("", "", 192, 10);
    CentreText(t, "TAPELLA  TAPE ECHO", kLight);
    img.Paste(t, 0, 0);
    return img;
}

Image TapellaGraphic()
{
    // Two tape reels and the tape running between them over a head.
    Image img("TapellaGraphic", "Tapella panel graphic: tape reels", 70, 38);
    for (double cx : {16.0, 54.0}) {
        img.Ring(cx, 16.0, 12.0, 13.0, kLight);
        img.Disc(cx, 16.0, 3.0, kLight);
        for (int k = 0; k < 3; ++k) {
            const double a = (k * 120.0 + 30.0) * kPi / 180.0;
            img.Line(cx + 4 * std::sin(a), 16 - 4 * std::cos(a), cx + 11 * std::sin(a), 16 - 11 * std::cos(a), kLight);
        }
    }
    img.Line(4, 20, 20, 35, kLight);
    img.HLine(20, 50, 35, kLight);
    img.Line(50, 35, 66, 20, kLight);
    img.Fill(32, 32, 6, 3, kLight);
    return img;
}

Image TapellaModeScale()
{
    // Twelve mode numbers round the mode selector, where its pointer stops.
    Image img("TapellaModeScale", "Tapella mode selector scale 1-12", 121, 116);
    const double cx = 61.0, cy = 58.0;
    for (int k = 0; k < 12; ++k) {
        const double a = DialAngle(2 * k);
        img.Line(cx + 31 * std::sin(a), cy - 31 * std::cos(a), cx + 36 * std::sin(a), cy - 36 * std::cos(a), kLight);
        const std::string n = std::to_string(k + 1);
        const int w = TextWidth(n);
        const double tx = cx + 45 * std::sin(a), ty = cy - 45 * std::cos(a);
        DrawText(img, static_cast<int>(std::lround(tx - w / 2.0)), static_cast<int>(std::lround(ty - 2.5)), n, kLight);
    }
    return img;
}

// A framed mode name with a small waveform at its right end (Sweepo).
Image ModeName(const char* name, int w, const char* text, int wave)
{
    Image img(name, std::string("framed mode name \"") + text + "\" with its waveform", w, 13);
    img.Frame(0, 0, w, 13, kLight);
    Image t("", "", w - 18, 13);
    CentreText(t, text, kLight);
    img.Paste(t, 1, 0);
    const int x0 = w - 16;
    for (int x = 0; x < 13; ++x) {
        double y = 0;
        if (wave == 0) y = std::sin(x * 2 * kPi / 12.0) * 3;                 // sine
        else if (wave == 1) y = (x % 12 < 6 ? -3 : 3);                       // square
        else if (wave == 2) y = std::fabs((x % 12) - 6.0) - 3;               // triangle
        else y = 0;                                                          // flat: off
        img.Set(x0 + x, 6 + static_cast<int>(std::lround(y)), kLight);
    }
    return img;
}

// The delay-rate lamp of the Dextal panel: dark, then lit.
Image DextalRateLamp()
{
    Image img("DextalRateLamp", "delay rate lamp, dark then lit, 12 x 12 each", 12, 24, 2);
    for (int f = 0; f < 2; ++f) {
        Image lamp("", "", 12, 12);
        lamp.Disc(6, 6, 5.8, kGrey5);
        lamp.Disc(6, 6, 4.6, f ? kRed : kRedDark);
        if (f) lamp.Disc(4.5, 4.5, 1.5, 60);
        img.Paste(lamp, 0, 12 * f);
    }
    return img;
}

Image ArrowHead()
{
    Image img("ArrowHead", "signal arrow head", 10, 7);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 7; ++y)
            if (std::abs(y - 3) * 10 <= (10 - x) * 3) img.Set(x, y, kLight);
    return img;
}

Image SweepoPhaseGraphic()
{
    // Two waves, one inverted, over a centre line.
    Image img("SweepoPhaseGraphic", "Sweepo phase graphic: a wave and its inverse", 56, 75);
    img.Frame(0, 0, 56, 75, kGrey8);
    for (int band = 0; band < 2; ++band) {
        const double cy = band ? 55.0 : 20.0;
        img.HLine(3, 52, static_cast<int>(cy), kGrey6);
        for (int x = 4; x < 52; ++x) {
            const double a = (x - 4) * 2 * kPi / 24.0;
            const double y = cy - (band ? -1 : 1) * 10 * std::sin(a);
            img.Set(x, static_cast<int>(std::lround(y)), kLight);
        }
    }
    return img;
}

Image GreenPlate(const char* name, int w, int h, const char* text)
{
    Image img(name, std::string("green plate \"") + text + "\"", w, h, 1, kGreen);
    img.Frame(0, 0, w, h, kGreenLight);
    Image t("", "", w, h);
    CentreText(t, text, kLight);
    img.Paste(t, 0, 0);
    return img;
}

Image NamePlate(const char* name, int w, int h, const char* text)
{
    Image img(name, std::string("name plate \"") + text + "\"", w, h, 1, kGrey2);
    img.Frame(0, 0, w, h, kGrey8);
    Image t("", "", w, h);
    CentreText(t, text, kLight);
    img.Paste(t, 0, 0);
    return img;
}

// ---------------------------------------------------------------------------
// Output

void WriteImage(FILE* out, const Image& img)
{
    const int rowBytes = (img.width + 1) & ~1;
    std::fprintf(out, "constinit const CHMIBitmapData<%d> kVFxPic%s{{kHMIBitmap8 | kHMIBitmapSwap | %d, %d}, {", rowBytes * img.height,
                 img.name.c_str(), img.width, img.height);
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < rowBytes; ++x) {
            const int v = x < img.width ? img.Get(x, y) : kClear;
            std::fprintf(out, "%s%d,", n % 24 == 0 ? "\n    " : "", v);
            ++n;
        }
    std::fprintf(out, "\n}};\n\n");
}

std::string HeaderPath(const std::string& cpp)
{
    const size_t dot = cpp.rfind('.');
    return (dot == std::string::npos ? cpp : cpp.substr(0, dot)) + ".h";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vfxart <output VFxImages.cpp>\n");
        return 2;
    }
    const std::vector<Image> images = {
        // Panels, frames and VFD windows.
        FrontTop(),
        FrontBody(),
        FrontBottom(),
        UnderTop(),
        UnderBody(),
        UnderBottom(),
        FrontSinkCorners(),
        TapellaGrnCorners(),
        VfdCap(),
        VfdGlyphs(),
        // Controls.
        RetraFace(),
        RetraKnob(),
        TapellaFace(),
        TapellaKnob(),
        SlideSwV(),
        SlideSwH(),
        SeesawSwV(),
        DextalBtn(),
        DextalLed(),
        DimmoGray(),
        DimmoBlack(),
        DimmoAllOff(),
        DimmoFrmCorners(),
        HalvernFurther(),
        RadioLegend("HalvernReverb", "REVERB"),
        RadioLegend("HalvernNonLnr", "NON LNR"),
        FramedLegend("ChA", 31, 10, "CH-A"),
        FramedLegend("ChB", 31, 10, "CH-B"),
        // Legends shared by several pages.
        Legend("On", 13, 6, "ON"),
        Legend("Off", 17, 6, "OFF"),
        Legend("Effect", 32, 6, "EFFECT"),
        Legend("Direct", 31, 6, "DIRECT"),
        Legend("VfdLevel", 27, 6, "LEVEL", kLight, kBlack),
        Legend("ScaleMin", 5, 6, "0"),
        Legend("ScaleMid", 5, 6, "5"),
        Legend("ScaleMax", 9, 6, "10"),
        Legend("Norm", 25, 6, "NORM"),
        Legend("Inv", 13, 6, "INV"),
        Legend("ChBMod", 43, 6, "CH-B MOD"),
        // The Tapella page.
        TapellaStrip(),
        TapellaNamePlate(),
        TapellaGraphic(),
        Legend("TapellaEffect", 33, 6, "EFFECT"),
        Legend("TapellaRevStereo", 35, 14, "REVERB\nSTEREO"),
        Legend("TapellaOn", 12, 6, "ON"),
        Legend("TapellaDirect", 30, 6, "DIRECT"),
        Legend("TapellaModeSel", 77, 7, "MODE SELECTOR"),
        TapellaModeScale(),
        Legend("TapellaBass", 23, 6, "BASS"),
        Legend("TapellaTreble", 33, 6, "TREBLE"),
        Legend("TapellaRevVol", 51, 6, "REVERB VOL"),
        Legend("TapellaRepeat", 56, 6, "REPEAT RATE"),
        Legend("TapellaIntensity", 43, 6, "INTENSITY"),
        Legend("TapellaEchoVol", 41, 6, "ECHO VOL"),
        Legend("TapellaHeadPan", 47, 7, "HEAD PANNING"),
        Legend("TapellaWowFlutter", 87, 7, "WOW AND FLUTTER"),
        Legend("VfdShort", 29, 6, "SHORT", kLight, kBlack),
        Legend("VfdMiddle", 31, 6, "MIDDLE", kLight, kBlack),
        Legend("VfdLong", 23, 6, "LONG", kLight, kBlack),
        Legend("VfdTapeDist", 43, 6, "TAPE DIST", kLight, kBlack),
        Legend("VfdRate", 21, 6, "RATE", kLight, kBlack),
        Legend("VfdDepth", 27, 6, "DEPTH", kLight, kBlack),
        Legend("ModLink", 41, 6, "MOD LINK"),
        // The Halvern page.
        NamePlate("HalvernNamePlate", 83, 15, "HALVERN"),
        GreenPlate("HalvernEqPlate", 58, 13, "EQUALIZER"),
        Legend("HalvernHi", 9, 7, "HI"),
        Legend("HalvernMid", 17, 7, "MID"),
        Legend("HalvernLow", 21, 7, "LOW"),
        Legend("VfdMixBalance", 57, 6, "MIX BALANCE", kLight, kBlack),
        Legend("VfdPreDelay", 46, 6, "PRE DELAY", kLight, kBlack),
        Legend("VfdRevTime", 38, 6, "REV TIME", kLight, kBlack),
        Legend("VfdHfDamp", 39, 6, "HF DAMP", kLight, kBlack),
        Legend("VfdRevSel", 35, 6, "REV SEL", kLight, kBlack),
        Legend("VfdOutput", 35, 6, "OUTPUT", kLight, kBlack),
        Legend("VfdGateTime", 44, 6, "GATE TIME", kLight, kBlack),
        Legend("VfdQ", 6, 6, "Q", kLight, kBlack),
        Legend("VfdFrequency", 51, 6, "FREQUENCY", kLight, kBlack),
        Legend("VfdGain", 49, 6, "GAIN", kLight, kBlack),
        Legend("VfdRevDensity", 55, 6, "REV DENSITY", kLight, kBlack),
        Legend("VfdAtkGain", 39, 6, "ATK GAIN", kLight, kBlack),
        Legend("VfdAtkTime", 38, 6, "ATK TIME", kLight, kBlack),
        Legend("VfdDensity", 35, 6, "DENSITY", kLight, kBlack),
        // The Dextal page.
        NamePlate("DextalNamePlate", 83, 16, "DEXTAL X2"),
        Legend("DextalDelay", 36, 7, "DELAY"),
        Legend("DextalModulation", 72, 7, "MODULATION"),
        Legend("DextalBtnEffect", 33, 6, "EFFECT", kBlack),
        Legend("DextalBtnFilter", 27, 6, "FILTER", kBlack),
        Legend("DextalBtnTimeX2", 31, 6, "TIME x2", kBlack),
        Legend("DextalBtnDelayPhase", 26, 15, "DELAY\nPHASE", kBlack),
        Legend("DextalBtnDirect", 29, 6, "DIRECT", kBlack),
        Legend("DextalBtnMod", 18, 6, "MOD", kBlack),
        Legend("DextalBtnFeedbackPhase", 42, 15, "FEEDBACK\nPHASE", kBlack),
        Legend("DextalBtnSync", 23, 6, "SYNC", kBlack),
        DextalRateLamp(),
        Legend("DextalMs", 11, 5, "ms", 70),
        Legend("VfdTime", 24, 6, "TIME", kLight, kBlack),
        Legend("VfdFeedback", 43, 6, "FEEDBACK", kLight, kBlack),
        Legend("VfdOut", 21, 6, "OUT", kLight, kBlack),
        Legend("VfdModRate", 25, 6, "RATE", kLight, kBlack),
        Legend("VfdModDepth", 32, 6, "DEPTH", kLight, kBlack),
        Legend("VfdExpA", 25, 6, "EXP.A", kLight, kBlack),
        Legend("VfdExpB", 25, 6, "EXP.B", kLight, kBlack),
        // The Veltro page.
        Legend("VeltroMultiMod", 91, 7, "MULTI MODULATION"),
        Legend("VeltroLfo1Depth", 53, 6, "LFO-1 DEPTH"),
        Legend("VeltroLfo1Rate", 48, 6, "LFO-1 RATE"),
        Legend("VeltroLfo2Depth", 53, 6, "LFO-2 DEPTH"),
        Legend("VeltroLfo2Rate", 48, 6, "LFO-2 RATE"),
        Legend("VeltroRate1Low", 25, 6, "0.05"),
        Legend("VeltroRate1High", 13, 6, "10"),
        Legend("VeltroRate2Low", 21, 6, "0.05"),
        Legend("VeltroRate2High", 18, 6, "20"),
        Legend("VeltroCenterFreq", 59, 7, "CENTER FREQ"),
        Legend("VeltroResonance", 53, 6, "RESONANCE"),
        Legend("VeltroShiftMode", 51, 6, "SHIFT MODE"),
        Legend("VeltroFreqLow", 18, 6, "100"),
        Legend("VeltroFreqMid", 9, 6, "1K"),
        Legend("VeltroFreqHigh", 21, 6, "10K"),
        Legend("Veltro8Stage", 35, 6, "8STAGE"),
        Legend("Veltro4Stage", 35, 6, "4STAGE"),
        Legend("VeltroPhaseShifter", 96, 7, "PHASE SHIFTER"),
        Legend("VeltroModel", 72, 8, "VELTRO X2"),
        // The Dimmo page.
        Legend("DimmoDimensionMode", 94, 8, "DIMENSION MODE"),
        Legend("DimmoOff", 19, 7, "OFF"),
        Legend("Dimmo1", 4, 7, "1"),
        Legend("Dimmo2", 5, 7, "2"),
        Legend("Dimmo3", 5, 7, "3"),
        Legend("Dimmo4", 5, 7, "4"),
        Legend("DimmoUnit", 93, 7, "DIMENSION CHORUS"),
        Legend("DimmoModel", 74, 8, "DIMMO"),
        Legend("DimmoInputMode", 51, 6, "INPUT MODE"),
        Legend("DimmoMono", 25, 6, "MONO"),
        Legend("DimmoStereo", 34, 6, "STEREO"),
        // The Sweepo page.
        Legend("SweepoFeedback", 50, 7, "FEEDBACK"),
        Legend("SweepoModulation", 61, 7, "MODULATION"),
        Legend("SweepoCenterFreq", 59, 6, "CENTER FREQ"),
        Legend("SweepoRate", 21, 6, "RATE"),
        Legend("SweepoDepth", 27, 6, "DEPTH"),
        Legend("SweepoEffectMode", 66, 7, "EFFECT MODE"),
        ModeName("SweepoFlanger1", 90, "FLANGER I", 0),
        ModeName("SweepoFlanger2", 79, "FLANGER II", 2),
        ModeName("SweepoFlanger3", 79, "FLANGER III", 1),
        ModeName("SweepoModeOff", 50, "OFF", 3),
        ModeName("SweepoChorus", 91, "CHORUS", 0),
        Legend("SweepoPhase", 32, 7, "PHASE"),
        SweepoPhaseGraphic(),
        ArrowHead(),
        Legend("SweepoUnit", 82, 18, "STEREO\nFLANGER"),
        Legend("SweepoModel", 72, 8, "SWEEPO"),
    };

    const std::string cppPath = argv[1], headerPath = HeaderPath(cppPath);
    FILE* h = std::fopen(headerPath.c_str(), "w");
    if (!h) {
        std::perror(headerPath.c_str());
        return 1;
    }
    std::fprintf(h,
                 "// Generated by tools/vfxart.  Do not edit.\n"
                 "// The pictures of the vintage effect front panels: 8-bit images (palette\n"
                 "// indexes, 255 transparent); several frames are stacked with equal heights.\n"
                 "#pragma once\n\n#include \"console/graph/HMIGraphPort.h\"\n\nenum VFxImage : int {\n");
    for (const Image& img : images) {
        std::fprintf(h, "    kVFxImg%s,  // %d x %d", img.name.c_str(), img.width, img.height);
        if (img.frames > 1) std::fprintf(h, ", %d frames", img.frames);
        std::fprintf(h, ": %s\n", img.role.c_str());
    }
    std::fprintf(h, "    kVFxImageCount\n};\n\n// Null for a number outside the list.\nconst CHMIBitmap* GetVFxImage(int which);\n");
    if (std::fclose(h) != 0) return 1;

    FILE* out = std::fopen(cppPath.c_str(), "w");
    if (!out) {
        std::perror(cppPath.c_str());
        return 1;
    }
    std::fprintf(out, "// Generated by tools/vfxart.  Do not edit.\n#include \"console/screens/fx/vintage/VFxImages.h\"\n\n"
                      "namespace {\n\n");
    for (const Image& img : images) WriteImage(out, img);
    std::fprintf(out, "const CHMIBitmap* const kVFxImages[] = {\n");
    for (const Image& img : images) std::fprintf(out, "    kVFxPic%s.get(),\n", img.name.c_str());
    std::fprintf(out,
                 "};\nstatic_assert(sizeof kVFxImages / sizeof kVFxImages[0] == kVFxImageCount);\n\n}  // namespace\n\n"
                 "const CHMIBitmap* GetVFxImage(int which)\n{\n"
                 "    return which >= 0 && which < kVFxImageCount ? kVFxImages[which] : nullptr;\n}\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
