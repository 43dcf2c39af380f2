// Internal to src/host/os: the one place that turns a PNG file into ARGB32
// pixels, shared by the canvas image loader and the PNG file helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace os {

// Reads a PNG of any flavour (grey, palette, RGB, with or without alpha) into
// premultiplied 0xAARRGGBB words, rows of `width` words.  False, with empty
// pixels and zero sizes, when the file is missing, not a readable PNG, or
// larger than the limits of os_image_file.h (checked before decoding).
bool ReadPngPremultipliedArgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

// The same, straight into pixels the caller keeps: once the size is known,
// `target(width, height, rowWords)` returns the first of `height` rows of
// `rowWords` (>= width) words, or nullptr to give up.  False when the file
// is refused as above or the target gave up.  `opaque` (when given) is set
// to whether the file has no transparency (every alpha 0xFF).
using ArgbTarget = std::function<uint32_t*(int width, int height, size_t& rowWords)>;
bool ReadPngPremultipliedArgb(const std::string& path, const ArgbTarget& target, bool* opaque = nullptr);

}  // namespace os
