// Reader of X11 PCF bitmap fonts (gzip-compressed, as installed by xfonts-base),
// shared by the generators of the glyph tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcf {

struct Glyph {
    int left = 0, right = 0;     // ink columns left..right-1 relative to the origin
    int width = 0;               // advance
    int ascent = 0, descent = 0; // rows above and below the baseline
    std::vector<std::vector<bool>> rows;  // [ascent + descent][right - left], true = ink
};

struct Font {
    int ascent = 0, descent = 0;  // of the font (accelerator table)
    std::vector<Glyph> glyphs;
    std::vector<int> byCode = std::vector<int>(256, -1);  // glyph index per code 0-255, -1 = none

    int Height() const { return ascent + descent; }
    // The glyph of `code` (0-255), or nullptr when the font has none.
    const Glyph* Find(int code) const;
};

// Decodes a PCF font held in memory; `name` only labels the errors.
// Throws std::runtime_error on a malformed or truncated font.
Font ParsePcf(const std::vector<uint8_t>& data, const std::string& name);

// Reads and decodes a gzip-compressed PCF file; throws std::runtime_error.
Font LoadPcfGz(const std::string& path);

}  // namespace pcf
