/*
 * Loads and saves PNG files through cairo, whose ARGB32 surfaces hold colour multiplied by alpha,
 * while RgbaImage holds plain colour. Pixels are therefore converted one by one in each direction,
 * as native 32-bit words with alpha in the top byte.
 */
#include "platform/os/os_image_file.h"

#include <cairo.h>

namespace os {

namespace {

uint32_t Unpremultiply(uint32_t p)
{
    const uint32_t a = p >> 24;
    // Avoids dividing by zero; a fully transparent pixel has no colour to recover.
    if (a == 0) return 0;
    if (a == 255) return p;
    // Adding a / 2 rounds to nearest. Alpha 128 with stored 64 gives (16320 + 64) / 128 = 128.
    // Results fit 8 bits as long as no channel exceeds alpha, which premultiplied data guarantees.
    auto ch = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

uint32_t Premultiply(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    // The reverse step: 128 at alpha 128 gives (16384 + 127) / 255 = 64.
    auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

}  // namespace

bool LoadPng(const std::string& path, RgbaImage& out)
{
    out = RgbaImage();
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports failure through an error surface, not null, and that surface is still
    // released.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    // Normalise whatever PNG flavour came in to ARGB32.
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    // SOURCE replaces the target pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb);
    out = RgbaImage(w, h);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed w * 4, so each row is located through it.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) out.at(x, y) = Unpremultiply(row[x]);
    }
    cairo_surface_destroy(argb);
    cairo_surface_destroy(s);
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
    // Tells cairo that the pixels were written behind its back, before it reads them for the file.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace os
