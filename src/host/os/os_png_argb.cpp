#include "host/os/os_png_argb.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>

#include "host/os/os_image_file.h"

namespace os {

namespace {

// The whole file, when it is no larger than the limit.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kImageMaxFileSize) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The signature, then the header chunk first (as the format demands) with a
// picture size within the limits.
bool HeaderWithinLimits(const std::vector<uint8_t>& bytes)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    const uint8_t* chunk = bytes.data() + 8;
    if (BigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
    const uint32_t w = BigEndian32(chunk + 8), h = BigEndian32(chunk + 12);
    return w > 0 && h > 0 && w <= uint32_t(kImageMaxSide) && h <= uint32_t(kImageMaxSide) &&
           size_t{w} * size_t{h} <= kImageMaxPixels;
}

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<Reader*>(closure);
    if (length > r->bytes.size() - r->pos) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->bytes.data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool ReadPngPremultipliedArgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    pixels.clear();
    width = height = 0;
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes) || !HeaderWithinLimits(bytes)) return false;
    Reader reader{bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(&ReadBytes, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    // Whatever the PNG's flavour, paint it into an ARGB32 surface.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const bool ok = data && w > 0 && h > 0;
    if (ok) {
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            std::copy(row, row + w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
        }
        width = w;
        height = h;
    }
    cairo_surface_destroy(argb);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace os
