/*
 * Converts between PNG files and pixels whose colours are not multiplied by alpha, while the
 * decoder and cairo's surface both hold premultiplied ones. Loading divides alpha out of each
 * decoded pixel; saving multiplies it back in on the way into a cairo surface. Both steps round,
 * so partly transparent colours can shift over a round trip.
 */
#include "host/os/os_image_file.h"

#include <cairo.h>

#include <utility>

#include "host/os/os_png_argb.h"

namespace os {

namespace {

uint32_t Unpremultiply(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    // Adding a / 2 rounds to nearest: with a = 128, a stored 64 gives (16320 + 64) / 128 = 128.
    // The result fits a byte as long as c is at most a, as in premultiplied pixels.
    auto ch = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

uint32_t Premultiply(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

}  // namespace

bool LoadPng(const std::string& path, RgbaImage& out)
{
    out = RgbaImage();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!ReadPngPremultipliedArgb(path, pixels, w, h)) return false;
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    for (uint32_t& p : out.pixels) p = Unpremultiply(p);
    return true;
}

bool SavePng(const std::string& path, const RgbaImage& image)
{
    if (image.width <= 0 || image.height <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) row[x] = Premultiply(image.at(x, y));
    }
    // Cairo must be told of pixels written behind its back before it uses the surface again.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace os
