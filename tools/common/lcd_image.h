// A 2-bit LCD picture as the generators draw it, and its output as a
// CHMIBitmapData initialiser: four colour-table entries (entry 0 is
// transparent in every table), then the pixels, eight per 16-bit unit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace lcdimage {

// Pixels are stored one byte each, row by row, as indexes 0 to 3 into the colour table. Nothing
// masks larger values, and in Write they would spill into the pixel to the left.
struct Image {
    std::string name;
    int width, height;
    uint8_t colors[4];
    std::vector<uint8_t> pixels;

    // The table may hold at most four colours; entries left out stay 0.
    Image(std::string n, int w, int h, std::initializer_list<uint8_t> table)
        : name(std::move(n)), width(w), height(h), colors{}, pixels(static_cast<size_t>(w * h), 0)
    {
        int i = 0;
        for (uint8_t c : table) colors[i++] = c;
    }
    void Set(int x, int y, int v)
    {
        // Clipping here lets the shapes below run over the edges.
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(v);
    }
    // Every pixel whose centre lies within r of (cx, cy), shifted by (-ox, -oy).
    void Disc(double cx, double cy, double r, int v, int ox = 0, int oy = 0)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The 0.5 measures from pixel centres: a disc at (1, 1) with r = 1 fills exactly
                // the 2 x 2 block from (0, 0). The offsets let the picture show a window of a
                // larger drawing.
                const double dx = x + ox + 0.5 - cx, dy = y + oy + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) Set(x, y, v);
            }
    }
    void Fill(int x, int y, int w, int h, int v)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, v);
    }
    void Frame(int x, int y, int w, int h, int v)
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
};

inline void Write(FILE* out, const Image& img)
{
    // Rows are padded to whole 16-bit units: a width of 15 takes 2 units or 4 bytes, so a 15 x 8
    // picture has 4 + 32 = 36 bytes.
    const int rowBytes = 2 * ((img.width + 7) / 8);
    const size_t size = 4 + static_cast<size_t>(rowBytes * img.height);
    std::fprintf(out, "constinit const CHMIBitmapData<%zu> %s = {\n    {0x%04X, %d},\n    {", size, img.name.c_str(),
                 0x4000 | img.width, img.height);
    std::vector<uint8_t> bytes(img.colors, img.colors + 4);
    for (int y = 0; y < img.height; ++y)
        for (int u = 0; u < rowBytes / 2; ++u) {
            uint16_t unit = 0;
            for (int c = 0; c < 8; ++c) {
                const int x = u * 8 + c;
                // Padding columns get index 0, the transparent entry.
                const int v = x < img.width ? img.pixels[static_cast<size_t>(y * img.width + x)] : 0;
                // The leftmost pixel takes the top two bits: indexes 1, 2 and then zeros give
                // 0x6000.
                unit = static_cast<uint16_t>(unit | v << (14 - 2 * c));
            }
            // Low byte first, so 0x6000 is written as 0x00, 0x60.
            bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
    for (size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s0x%02X%s", i % 16 == 0 ? "\n     " : " ", bytes[i], i + 1 < bytes.size() ? "," : "");
    std::fprintf(out, "},\n};\n\n");
}

}  // namespace lcdimage
