/*
 * Decodes a PNG with cairo into a tightly packed, top-down array of 32-bit pixels, with alpha in
 * the high byte and premultiplied colours. A failed read returns false with an empty vector and
 * zero sizes.
 */
#include "platform/os/os_png_argb.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>

namespace os {

bool ReadPngPremultipliedArgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    pixels.clear();
    width = height = 0;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    // Whatever the PNG's flavour, paint it into an ARGB32 surface.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    // SOURCE replaces colour and alpha together instead of blending, so transparency reaches the
    // new surface unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must land in memory before the bytes are read directly.
    cairo_surface_flush(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const bool ok = data && w > 0 && h > 0;
    if (ok) {
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            // The stride counts bytes and may exceed w * 4, so copying row by row skips the
            // padding.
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
