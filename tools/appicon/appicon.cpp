// Draws the program's icon at the sizes of the desktops' icon theme: a dark
// console panel with a lit screen above three fader strips, the caps at
// different heights.  See docs/development.md.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Draws on a 256-unit square scaled to the icon's size; small sizes keep
// the shapes on whole pixels where it matters by rounding the strips.
void DrawIcon(cairo_t* cr, int size)
{
    const double s = size / 256.0;
    cairo_scale(cr, s, s);

    // The panel: a dark grey body with a lighter rim.
    RoundedRect(cr, 8, 8, 240, 240, 36);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.30, 0.31, 0.34);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.13, 0.14, 0.16);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgb(cr, 0.55, 0.57, 0.60);
    cairo_set_line_width(cr, size < 32 ? 12 : 6);
    cairo_stroke(cr);

    // The screen: blue, with two level rows in the console's cyan.
    RoundedRect(cr, 36, 32, 184, 68, 10);
    cairo_set_source_rgb(cr, 0.07, 0.20, 0.42);
    cairo_fill(cr);
    if (size >= 32) {
        cairo_set_source_rgb(cr, 0.35, 0.85, 0.95);
        cairo_rectangle(cr, 52, 50, 118, 10);
        cairo_rectangle(cr, 52, 72, 82, 10);
        cairo_fill(cr);
    }

    // Three fader strips with caps at different heights.
    const double capY[] = {168, 132, 184};
    for (int i = 0; i < 3; ++i) {
        const double cx = 70 + 58 * i;
        cairo_set_source_rgb(cr, 0.04, 0.04, 0.05);
        cairo_rectangle(cr, cx - (size < 32 ? 6 : 4), 116, size < 32 ? 12 : 8, 112);
        cairo_fill(cr);
        RoundedRect(cr, cx - 22, capY[i] - 12, 44, 24, 5);
        cairo_set_source_rgb(cr, 0.90, 0.91, 0.92);
        cairo_fill(cr);
        if (size >= 48) {
            cairo_set_source_rgb(cr, 0.20, 0.20, 0.22);
            cairo_rectangle(cr, cx - 22, capY[i] - 2, 44, 4);
            cairo_fill(cr);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: appicon <output folder>\n");
        return 2;
    }
    for (int size : kSizes) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        DrawIcon(cr, size);
        cairo_destroy(cr);
        const std::string path = std::string(argv[1]) + "/yubo-editor-" + std::to_string(size) + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "appicon: can't write %s\n", path.c_str());
            cairo_surface_destroy(surface);
            return 1;
        }
        cairo_surface_destroy(surface);
    }
    return 0;
}
