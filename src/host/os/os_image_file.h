// PNG files <-> plain 32-bit pixel buffers.  Used by the resource generators
// and by the pixel tests; the pixels are 0xAARRGGBB, not premultiplied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace os {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // row-major, width * height, 0xAARRGGBB

    RgbaImage() = default;
    RgbaImage(int w, int h, uint32_t fill = 0xFF000000u)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The largest PNG files and pictures that are read: bigger ones are refused
// before they are decoded.
inline constexpr size_t kImageMaxFileSize = size_t{64} << 20;
inline constexpr int kImageMaxSide = 8192;
inline constexpr size_t kImageMaxPixels = size_t{4096} * 4096;

// Loads a PNG; false (and an empty image) when the file is missing, not a PNG
// or beyond the limits above.
bool LoadPng(const std::string& path, RgbaImage& out);
// Writes a PNG; false when the file can't be written.
bool SavePng(const std::string& path, const RgbaImage& image);

}  // namespace os
