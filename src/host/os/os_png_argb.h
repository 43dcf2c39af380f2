// Internal to src/host/os: the one place that turns a PNG file into ARGB32
// pixels, shared by the canvas image loader and the PNG file helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

// Reads a PNG of any flavour (grey, palette, RGB, with or without alpha) into
// premultiplied 0xAARRGGBB words, rows of `width` words.  False, with empty
// pixels and zero sizes, when the file is missing, not a readable PNG, or
// larger than the limits of os_image_file.h (checked before decoding).
bool ReadPngPremultipliedArgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace os
