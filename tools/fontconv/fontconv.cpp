// Converts the misc-fixed PCF fonts into the glyph tables of the console fonts
// and draws the two small number fonts.
//
//   fontconv <folder with 6x12-ISO8859-1.pcf.gz ...> <output .cpp>
//
// Record formats (one record per code, in code order):
//   fixed LCD fonts     int8 x offset (-1), uint8 width (9), one byte a row
//   proportional fonts  int8 x offset (0), uint8 width, one byte a row
//   20-pixel fonts      int16 width (little-endian), two bytes a row
//   channel numbers     two bytes a row, no header
// Two-byte rows are little-endian 16-bit units whose top bit is the leftmost
// pixel; one-byte rows have the leftmost pixel in the top bit.
#include "pcf_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace {

struct Glyph {
    int width = 0;          // advance of the source font
    std::vector<uint32_t> rows;  // cell rows, bit 31 = cell column 0
};

struct Font {
    int ascent = 0, descent = 0;
    std::map<int, Glyph> glyphs;  // by code
    int Height() const { return ascent + descent; }
};

// Loads a PCF font and places each glyph of codes 0-255 in a cell of the
// font's height, rows as bit masks (bit 31 = cell column 0).
bool LoadPcf(const std::string& path, Font& font)
{
    pcf::Font src;
    try {
        src = pcf::LoadPcfGz(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontconv: %s\n", e.what());
        return false;
    }
    font.ascent = src.ascent;
    font.descent = src.descent;
    for (int code = 0; code < 256; ++code) {
        const pcf::Glyph* m = src.Find(code);
        if (!m) continue;
        Glyph& g = font.glyphs[code];
        g.width = m->width;
        g.rows.assign(static_cast<size_t>(font.Height()), 0);
        for (int y = 0; y < static_cast<int>(m->rows.size()); ++y) {
            const int cellY = font.ascent - m->ascent + y;
            const std::vector<bool>& row = m->rows[static_cast<size_t>(y)];
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                const int cellX = m->left + x;
                if (row[static_cast<size_t>(x)] && cellY >= 0 && cellY < font.Height() && cellX >= 0 && cellX < 32)
                    g.rows[static_cast<size_t>(cellY)] |= 0x80000000u >> cellX;
            }
        }
    }
    return true;
}

// The ink columns of a glyph, or false when it has none.
bool InkSpan(const Glyph& g, int& first, int& last)
{
    uint32_t all = 0;
    for (uint32_t row : g.rows) all |= row;
    if (!all) return false;
    first = __builtin_clz(all);
    last = 31 - __builtin_ctz(all);
    return true;
}

using Table = std::vector<uint8_t>;

// Cell rows of `font` placed at record rows `top`.. of a `rows`-row record.
uint32_t CellRow(const Glyph& g, int r, int top)
{
    const int src = r - top;
    return src >= 0 && src < static_cast<int>(g.rows.size()) ? g.rows[src] : 0;
}

const Glyph* Find(const Font& f, int code)
{
    auto it = f.glyphs.find(code);
    if (it != f.glyphs.end()) return &it->second;
    return nullptr;
}

// The console's codes above ASCII and the ISO 8859-1 glyph each shows:
// 0x80 is the degree sign, the unit of phase values.
int SourceCode(int code) { return code == 0x80 ? 0xB0 : code; }

// The glyph of `code` for a proportional font (the space when the font lacks
// it) and its ink columns a..b; false when it has no ink.
bool PropGlyph(const Font& f, int code, const Glyph*& g, int& a, int& b)
{
    g = Find(f, SourceCode(code));
    if (!g) g = Find(f, ' ');
    return g && InkSpan(*g, a, b);
}

// Fixed 9-wide LCD font: header (-1, 9), rows of the cell's first 8 columns.
Table FixedTable(const Font& f, int first, int last, int rows)
{
    Table t;
    for (int code = first; code <= last; ++code) {
        const Glyph* g = Find(f, code);
        t.push_back(0xFF);
        t.push_back(9);
        for (int r = 0; r < rows; ++r) t.push_back(g ? static_cast<uint8_t>(CellRow(*g, r, 0) >> 24) : 0);
    }
    return t;
}

// Proportional one-byte font: ink left-aligned, width = ink + 1 blank column.
Table PropTable(const Font& f, int first, int last, int rows, int top, int spaceWidth, int maxInk = 8)
{
    Table t;
    for (int code = first; code <= last; ++code) {
        const Glyph* g = nullptr;
        int a = 0, b = -1;
        const bool ink = PropGlyph(f, code, g, a, b);
        if (ink && b - a + 1 > maxInk) b = a + maxInk - 1;
        t.push_back(0);
        t.push_back(static_cast<uint8_t>(ink ? b - a + 2 : spaceWidth));
        for (int r = 0; r < rows; ++r) t.push_back(ink ? static_cast<uint8_t>((CellRow(*g, r, top) << a) >> 24) : 0);
    }
    return t;
}

// Proportional two-byte font (int16 width header).
Table Prop16Table(const Font& f, int first, int last, int rows, int spaceWidth)
{
    Table t;
    for (int code = first; code <= last; ++code) {
        const Glyph* g = nullptr;
        int a = 0, b = -1;
        const bool ink = PropGlyph(f, code, g, a, b);
        const int width = ink ? b - a + 2 : spaceWidth;
        t.push_back(static_cast<uint8_t>(width));
        t.push_back(0);
        for (int r = 0; r < rows; ++r) {
            const uint16_t v = ink ? static_cast<uint16_t>((CellRow(*g, r, 0) << a) >> 16) : 0;
            t.push_back(static_cast<uint8_t>(v));
            t.push_back(static_cast<uint8_t>(v >> 8));
        }
    }
    return t;
}

// The framework font: 256 records (x offset 0, width, 8 rows).
Table SystemTable(const Font& f)
{
    Table t;
    for (int code = 0; code <= 255; ++code) {
        const Glyph* g = Find(f, code);
        int a = 0, b = -1;
        const bool ink = g && InkSpan(*g, a, b);
        t.push_back(0);
        t.push_back(static_cast<uint8_t>(ink ? b + 2 : 3));  // the cell's left bearing stays
        for (int r = 0; r < 8; ++r) t.push_back(g ? static_cast<uint8_t>(CellRow(*g, r, 0) >> 24) : 0);
    }
    return t;
}

// Seven-segment style digits: segments a (top), b (upper right), c (lower right),
// d (bottom), e (lower left), f (upper left), g (middle).
const uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Draws the segments `s` into a w x h box at column x0 of `rows` (bit 15 - x is column x).
void DrawSegments(std::vector<uint16_t>& rows, int x0, int w, int h, uint8_t s, int stroke)
{
    auto set = [&](int x, int y) {
        if (y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < 16) rows[y] |= 0x8000u >> x;
    };
    const int mid = (h - 1) / 2;
    for (int t = 0; t < stroke; ++t)
        for (int x = 0; x < w; ++x) {
            if (s & 0x01) set(x0 + x, t);
            if (s & 0x40) set(x0 + x, mid + t - stroke / 2);
            if (s & 0x08) set(x0 + x, h - 1 - t);
        }
    for (int y = 0; y < h; ++y)
        for (int t = 0; t < stroke; ++t) {
            const bool upper = y <= mid, lower = y >= mid;
            if (((s & 0x20) && upper) || ((s & 0x10) && lower)) set(x0 + t, y);
            if (((s & 0x02) && upper) || ((s & 0x04) && lower)) set(x0 + w - 1 - t, y);
        }
}

// 4 x 5 digits, codes 47..57: the minus sign at 47, then 0..9 (one spare record).
Table Digits4x5()
{
    Table t;
    for (int code = 47; code <= 57; ++code) {
        std::vector<uint16_t> rows(5, 0);
        const int width = 4;
        if (code == 47) {
            rows[2] = 0xE000;  // minus: three pixels on the middle row
        } else if (code >= 48) {
            DrawSegments(rows, 0, 3, 5, kSegments[code - 48], 1);
        }
        t.push_back(0);
        t.push_back(static_cast<uint8_t>(width));
        for (uint16_t r : rows) t.push_back(static_cast<uint8_t>(r >> 8));
    }
    return t;
}

// Channel numbers, 15 x 10: glyph i shows number i + 1 (two 6-pixel digits with
// a gap, centred), glyph 48 a "C".
Table ChannelNumbers()
{
    Table t;
    for (int i = 0; i <= 48; ++i) {
        std::vector<uint16_t> rows(10, 0);
        const int n = i + 1;
        if (i == 48) {
            DrawSegments(rows, 4, 6, 10, 0x39, 1);
        } else if (n >= 10) {
            DrawSegments(rows, 1, 6, 10, kSegments[n / 10], 1);
            DrawSegments(rows, 8, 6, 10, kSegments[n % 10], 1);
        } else {
            DrawSegments(rows, 4, 6, 10, kSegments[n], 1);
        }
        for (uint16_t r : rows) {
            t.push_back(static_cast<uint8_t>(r));
            t.push_back(static_cast<uint8_t>(r >> 8));
        }
    }
    return t;
}

void Emit(FILE* out, const char* name, const Table& t, size_t expected)
{
    if (t.size() != expected) {
        std::fprintf(stderr, "fontconv: %s has %zu bytes, expected %zu\n", name, t.size(), expected);
        std::exit(1);
    }
    std::fprintf(out, "\nconst uint8_t %s[%zu] = {", name, t.size());
    for (size_t i = 0; i < t.size(); ++i) std::fprintf(out, "%s0x%02X,", i % 16 ? " " : "\n    ", t[i]);
    std::fprintf(out, "\n};\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontconv <misc font folder> <output.cpp>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    Font f6x12, f7x14, f10x20, f5x7, f5x8;
    if (!LoadPcf(dir + "6x12-ISO8859-1.pcf.gz", f6x12) || !LoadPcf(dir + "7x14-ISO8859-1.pcf.gz", f7x14) ||
        !LoadPcf(dir + "10x20-ISO8859-1.pcf.gz", f10x20) || !LoadPcf(dir + "5x7-ISO8859-1.pcf.gz", f5x7) ||
        !LoadPcf(dir + "5x8-ISO8859-1.pcf.gz", f5x8))
        return 1;

    FILE* out = std::fopen(argv[2], "w");
    if (!out) return 1;
    std::fprintf(out,
                 "// Generated by tools/fontconv from the misc-fixed fonts (public domain, see\n"
                 "// HMIFontTables.LICENSE); the number fonts are drawn by the generator.  Do not edit.\n"
                 "#include <cstdint>\n\n#include \"console/graph/HMIFontTables.h\"\n");
    Emit(out, "kLCDFont12fTable", FixedTable(f6x12, 32, 126, 12), 95 * 14);
    Emit(out, "kLCDFont14fTable", FixedTable(f7x14, 32, 126, 14), 95 * 16);
    Emit(out, "kLCDFont14pTable", PropTable(f7x14, 32, 128, 14, 0, 4), 97 * 16);
    Emit(out, "kLCDFont20pTable", Prop16Table(f10x20, 32, 126, 20, 6), 95 * 42);
    Emit(out, "kLCDFont5x9Table", PropTable(f5x7, 32, 127, 9, 1, 3), 96 * 11);
    Emit(out, "kLCDFont4x5Table", Digits4x5(), 11 * 7);
    Emit(out, "kLCDFontChNumberTable", ChannelNumbers(), 49 * 20);
    Emit(out, "kHMISystemFontTable", SystemTable(f5x8), 256 * 10);
    std::fclose(out);
    return 0;
}
