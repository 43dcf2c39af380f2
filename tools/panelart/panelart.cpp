// Draws the panel pictures of the main window.  See docs/development.md.
#include <cairo.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Components run from 0 to 1, the scale cairo's source and gradient calls take, so a colour passes
// to them without conversion. Opacity is not part of it: `Set` and the gradient stops take it
// separately.
struct Rgb {
    double r, g, b;
};

// Takes 0xRRGGBB and ignores the top byte. For example 0x38D6FF gives r = 56/255, g = 214/255 and
// b = 255/255.
Rgb Hex(uint32_t v) { return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }
// Linear blend per channel: t = 0 gives `a`, t = 1 gives `b`. `t` is not clamped, so callers keep
// it within 0 to 1.
Rgb Mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Replaces the context's whole source, including a gradient set before, and stays in force until
// the next source is set. Several shapes can therefore follow one call.
void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Colours of the panel.
const Rgb kPanel = Hex(0x2B2D31);
const Rgb kPanelDark = Hex(0x1E2023);
const Rgb kPanelLight = Hex(0x3A3D42);
const Rgb kBezel = Hex(0x0E0F11);
const Rgb kEngrave = Hex(0x17181A);
const Rgb kHighlight = Hex(0x4C5057);
const Rgb kRubber = Hex(0x3B3E44);
const Rgb kRubberDark = Hex(0x26282C);

// LED colours.
const Rgb kCyan = Hex(0x38D6FF);
const Rgb kGreen = Hex(0x46E86A);
const Rgb kAmber = Hex(0xFFC230);
const Rgb kRed = Hex(0xFF4036);
const Rgb kWhite = Hex(0xF2EEE4);

// Set once in `main` before the first picture is drawn, since `Save` builds each path from it. The
// folder must already exist; nothing here creates it.
std::string gOutDir;
// Counts the pictures that were both written and recompressed. `main` compares it with the
// expected total.
int gWritten = 0;

// A deterministic noise value in [0, 1) for a pixel (brushed metal grain).
double Noise(int x, int y)
{
    // The hash relies on unsigned 32-bit wrap-around, so the same pixel gives the same value on
    // every run and the pictures come out the same. Signed arithmetic would make the overflow
    // undefined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are kept, so the largest result is 65535/65536, just below 1. Callers
    // subtract 0.5 and use the sign to choose a light or dark tint and the size as its opacity.
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
}

// Only builds the path; the caller fills or strokes it, which also clears it. The four arcs run
// clockwise from the top right corner, and cairo adds the straight edges between them by itself.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side, as larger arcs would cross. The help key depends
    // on this: its outline is 21 x 21 with radius 11, which becomes 10.5, a full circle.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Starts without a current point; otherwise the first arc would be joined by a line to
    // wherever the last path ended.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Writes the PNG file at `path` again with every row unfiltered and the
// strongest compression: the same rows, but the editor, which decodes the
// pictures at every start, reads them in half the time (rows predicted from
// their neighbours, as cairo's writer chooses, cost more to undo).
bool Recompress(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // With no error handlers given, libpng reports an error by jumping to the `setjmp` point, so
    // each struct needs its own jump target before any other call that can fail.
    png_structp rd = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop rinfo = rd ? png_create_info_struct(rd) : nullptr;
    std::vector<png_byte> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    bool ok = rd && rinfo;
    if (ok && setjmp(png_jmpbuf(rd))) {
        ok = false;  // libpng's error: back here
    } else if (ok) {
        png_init_io(rd, f);
        png_read_info(rd, rinfo);
        png_get_IHDR(rd, rinfo, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
        const size_t stride = png_get_rowbytes(rd, rinfo);
        // The buffer gets its full size before the row pointers are taken, because a later resize
        // could move the pixels and leave the pointers dangling. It must also outlive the writing
        // half, which uses the same rows.
        pixels.resize(stride * h);
        for (png_uint_32 y = 0; y < h; ++y) rows.push_back(pixels.data() + y * stride);
        png_read_image(rd, rows.data());
    }
    // Reached on success and on error alike. libpng accepts null structs here, so a failed
    // creation needs no separate path.
    png_destroy_read_struct(&rd, &rinfo, nullptr);
    std::fclose(f);
    if (!ok) return false;

    // Opening for writing empties the file, so the rows must be completely in memory and the
    // reader closed by now.
    f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp wr = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop winfo = wr ? png_create_info_struct(wr) : nullptr;
    ok = wr && winfo;
    if (ok && setjmp(png_jmpbuf(wr))) {
        ok = false;
    } else if (ok) {
        png_init_io(wr, f);
        png_set_filter(wr, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(wr, 9);
        // Size, depth and colour type are passed on exactly as read. No transformations were
        // requested while reading, so the rows still match this header. Other chunks of the first
        // file are not carried over.
        png_set_IHDR(wr, winfo, w, h, depth, colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        png_write_info(wr, winfo);
        png_write_image(wr, rows.data());
        png_write_end(wr, nullptr);
    }
    png_destroy_write_struct(&wr, &winfo);
    // `fclose` stands first so that the file is closed even when writing failed. Its result counts
    // too, as buffered data may only fail to reach the disk at this point.
    return std::fclose(f) == 0 && ok;
}

bool Save(cairo_surface_t* s, const char* name)
{
    const std::string path = gOutDir + "/" + name;
    // The order matters: `Recompress` reads back the file that cairo has just written, and `||`
    // skips it if that write failed.
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS || !Recompress(path)) {
        std::fprintf(stderr, "panelart: cannot write %s\n", path.c_str());
        return false;
    }
    ++gWritten;
    return true;
}

// Draws with `paint` into a new w x h picture and saves it.
bool Picture(const char* name, int w, int h, const std::function<void(cairo_t*)>& paint)
{
    // A new ARGB32 surface starts fully transparent, so whatever `paint` leaves untouched, such as
    // the corners outside a rounded key, stays transparent in the PNG.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // `paint` runs before this function returns and is not kept, which is why callers may pass
    // lambdas that capture their locals by reference.
    paint(cr);
    cairo_destroy(cr);
    const bool ok = Save(s, name);
    cairo_surface_destroy(s);
    return ok;
}

// --- the panel (backgrounds) --------------------------------------------------------------------

constexpr int kPanelW = 965, kPanelH = 685;

// An engraved outline: dark line with a light line one pixel below-right.
void Engrave(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_set_line_width(cr, 1);
    // The half-pixel offsets put the one-pixel stroke on whole pixels, keeping it sharp. The two
    // outlines are w - 2 by h - 2, so together, shifted by one pixel, they exactly fill the w x h
    // box. The dark one comes last and wins where they cross.
    RoundedRect(cr, x + 1.5, y + 1.5, w - 2, h - 2, r);
    Set(cr, kHighlight, 0.35);
    cairo_stroke(cr);
    RoundedRect(cr, x + 0.5, y + 0.5, w - 2, h - 2, r);
    Set(cr, kEngrave, 0.9);
    cairo_stroke(cr);
}

// The buttons plate of the right column (151 x 452), drawn at (0,0); `sof`: the sends-on-fader layout.
void ButtonsPlate(cairo_t* cr, bool sof)
{
    // This opaque fill covers the whole plate, so the result does not depend on what lies beneath.
    // `Backgrounds` needs that: the plate is drawn over the panel and also alone as a picture of
    // its own.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 452);
    cairo_pattern_add_color_stop_rgb(g, 0, kPanelLight.r, kPanelLight.g, kPanelLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kPanel.r, kPanel.g, kPanel.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, 151, 452);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int y = 0; y < 452; ++y)
        for (int x = 0; x < 151; x += 1) {
            // Dividing x by 3 gives three neighbouring pixels the same value, which makes short
            // horizontal streaks. The 7000 added to y selects other noise rows than the panel's
            // own grain uses.
            const double n = Noise(x / 3, y + 7000) - 0.5;
            Set(cr, n > 0 ? kHighlight : kPanelDark, std::fabs(n) * 0.12);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    Engrave(cr, 2, 2, 147, 448, 6);
    if (!sof) {
        Engrave(cr, 6, 18, 141, 120, 4);   // screen keys
        Engrave(cr, 6, 140, 141, 44, 4);   // window keys
        Engrave(cr, 6, 228, 141, 106, 4);  // scene keys
    } else {
        Engrave(cr, 28, 77, 98, 126, 4);  // sends 1-8
        Engrave(cr, 28, 251, 98, 68, 4);  // sends 1-4
    }
    Engrave(cr, 6, 368, 141, 44, 4);  // sends on fader
    Engrave(cr, 6, 410, 141, 38, 4);  // layers
}

void Panel(cairo_t* cr)
{
    // Brushed dark metal.
    Set(cr, kPanel);
    cairo_paint(cr);
    for (int y = 0; y < kPanelH; ++y)
        for (int x = 0; x < kPanelW; ++x) {
            // Runs of four pixels share a value, so the grain is horizontal. With |n| at most 0.5
            // the tint's opacity stays at or below 0.08.
            const double n = Noise(x / 4, y) - 0.5;
            Set(cr, n > 0 ? kHighlight : kPanelDark, std::fabs(n) * 0.16);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    // Strip area: a slightly darker lower deck with a groove above it.
    Set(cr, kPanelDark, 0.45);
    // The tint is translucent, so the grain drawn before it still shows. The deck starts at y 502,
    // which is also the top of the BackgroundB.png cut.
    cairo_rectangle(cr, 0, 502, kPanelW, kPanelH - 502);
    cairo_fill(cr);
    Set(cr, kEngrave);
    cairo_rectangle(cr, 0, 499, kPanelW, 1);
    cairo_fill(cr);
    Set(cr, kHighlight, 0.6);
    cairo_rectangle(cr, 0, 500, kPanelW, 1);
    cairo_fill(cr);
    // LCD bezel.
    RoundedRect(cr, 4, 4, 814, 494, 7);
    Set(cr, kBezel);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    RoundedRect(cr, 4.5, 4.5, 813, 493, 7);
    Set(cr, kHighlight, 0.5);
    cairo_stroke(cr);
    Set(cr, Hex(0x050506));
    cairo_rectangle(cr, 10, 10, 802, 482);
    cairo_fill(cr);
    // Right column: the buttons plate and the ONLINE key's well.
    cairo_save(cr);
    // The plate spans y 50 to 502, ending where the lower deck begins. It must follow the LCD
    // bezel, which reaches x 818, because it covers the bezel's last four columns from x 814.
    cairo_translate(cr, 814, 50);
    ButtonsPlate(cr, false);
    cairo_restore(cr);
    Engrave(cr, 821, 5, 141, 40, 5);
    // Vertical seam between the LCD side and the right column.
    Set(cr, kEngrave, 0.8);
    cairo_rectangle(cr, 820, 48, 1, 1);
    cairo_fill(cr);
}

bool Backgrounds()
{
    cairo_surface_t* panel = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPanelW, kPanelH);
    cairo_t* cr = cairo_create(panel);
    Panel(cr);
    cairo_destroy(cr);
    struct Cut {
        const char* name;
        int x, y, w, h;
    } cuts[] = {
        {"BackgroundL.png", 0, 0, 11, 685},   {"BackgroundT.png", 11, 0, 803, 11},
        {"BackgroundR.png", 814, 0, 151, 685}, {"BackgroundC.png", 11, 11, 803, 674},
        {"BackgroundB.png", 0, 502, 965, 183},
    };
    bool ok = true;
    for (const Cut& c : cuts)
        ok &= Picture(c.name, c.w, c.h, [&](cairo_t* p) {
            // The negative offset moves the cut's top left corner to the new picture's origin, and
            // the picture's edges crop the rest. `panel` must live until the last cut is done.
            cairo_set_source_surface(p, panel, -c.x, -c.y);
            cairo_paint(p);
        });
    cairo_surface_destroy(panel);
    ok &= Picture("BackgroundRN.png", 151, 452, [](cairo_t* p) { ButtonsPlate(p, false); });
    ok &= Picture("BackgroundRS.png", 151, 452, [](cairo_t* p) { ButtonsPlate(p, true); });
    return ok;
}

// --- keys ------------------------------------------------------------------------------------------

enum class Face { Off, OffPressed, On, OnPressed, Disabled };

// One key face of w x h at (0, y0).
void KeyFace(cairo_t* cr, double y0, double w, double h, Face face, Rgb led, double radius)
{
    const bool pressed = face == Face::OffPressed || face == Face::OnPressed;
    const bool lit = face == Face::On || face == Face::OnPressed;
    const double d = pressed ? 1 : 0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, w, h);
    // Keeps the drawing inside this face, as the next one in the stack touches it. Clips only ever
    // shrink by intersection, so the `cairo_restore` at the end is needed before another face can
    // be drawn.
    cairo_clip(cr);
    // Well around the key.
    RoundedRect(cr, 0, y0, w, h, radius + 1);
    Set(cr, kBezel, 0.85);
    cairo_fill(cr);
    // Body.
    const double bx = 1, by = y0 + 1 + d, bw = w - 2, bh = h - 2 - (pressed ? 1 : 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, by, 0, by + bh);
    Rgb top = kRubber, bottom = kRubberDark;
    if (lit) {
        top = Mix(led, kWhite, 0.35);
        bottom = Mix(led, kRubberDark, 0.25);
    } else if (face == Face::Disabled) {
        top = Mix(kRubber, kPanelDark, 0.6);
        bottom = kPanelDark;
    }
    if (pressed) {
        top = Mix(top, kRubberDark, 0.3);
        bottom = Mix(bottom, kRubberDark, 0.3);
    }
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    RoundedRect(cr, bx, by, bw, bh, radius);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (lit) {
        // The LED glow, strongest in the middle of the face.
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(w / 2, by + bh / 2, 1, w / 2, by + bh / 2, std::fmax(w, bh) * 0.6);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(glow, 1, led.r, led.g, led.b, 0.0);
        RoundedRect(cr, bx, by, bw, bh, radius);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    // Top highlight and outline.
    cairo_set_line_width(cr, 1);
    if (!pressed) {
        cairo_move_to(cr, bx + radius, by + 0.5);
        cairo_line_to(cr, bx + bw - radius, by + 0.5);
        Set(cr, kWhite, lit ? 0.55 : 0.18);
        cairo_stroke(cr);
    }
    RoundedRect(cr, bx + 0.5, by + 0.5, bw - 1, bh - 1, radius);
    Set(cr, lit ? Mix(led, kBezel, 0.5) : kBezel, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A key picture: faces of w x h stacked vertically in the given order.
bool Key(const char* name, int w, int h, Rgb led, std::initializer_list<Face> faces, double radius = 3)
{
    const int n = int(faces.size());
    // The picture is one face wide and n faces high. BtnOnline.png, for example, is 80 x 96, with
    // its faces at y 0, 24, 48 and 72.
    return Picture(name, w, h * n, [&](cairo_t* cr) {
        int i = 0;
        for (Face f : faces) KeyFace(cr, double(i++ * h), w, h, f, led, radius);
    });
}

bool Keys()
{
    // `auto` with braces makes an `initializer_list`, whose array lives as long as this variable;
    // it stays valid for all the calls below.
    const auto four = {Face::Off, Face::OffPressed, Face::On, Face::OnPressed};
    const auto six = {Face::Off, Face::OffPressed, Face::On, Face::OnPressed, Face::Disabled, Face::Disabled};
    bool ok = true;
    // `&=` does not short-circuit, so a failed picture does not keep the rest of this group from
    // being drawn, while the failure is still remembered.
    ok &= Key("BtnPanelLayer.png", 40, 28, kCyan, four);
    ok &= Key("BtnScreen.png", 62, 26, kCyan, four);
    ok &= Key("BtnPUWindow.png", 62, 17, kCyan, four);
    ok &= Key("BtnOnline.png", 80, 24, kGreen, four);
    ok &= Key("BtnScenePrevNext.png", 62, 22, kCyan, four);
    ok &= Key("BtnSceneRecallStore.png", 62, 26, kCyan, four);
    ok &= Key("BtnScene.png", 62, 30, kCyan, four);
    ok &= Key("BtnSOF.png", 62, 34, kCyan, four);
    ok &= Key("BtnHelp.png", 24, 24, kWhite, four, 11);
    ok &= Key("BtnChSelect.png", 30, 15, kGreen, six, 2);
    ok &= Key("BtnChSolo.png", 30, 15, kAmber, six, 2);
    ok &= Key("BtnChMute.png", 30, 15, kRed, six, 2);
    // A single cyan LED, off and on.
    ok &= Picture("BtnLedCyan16x18.png", 16, 36, [](cairo_t* cr) {
        for (int i = 0; i < 2; ++i) {
            const double cy = i * 18 + 9;
            cairo_arc(cr, 8, cy, 6.5, 0, 2 * M_PI);
            Set(cr, kBezel);
            cairo_fill(cr);
            // The inner circle sits one pixel up and left of the centre, which places the bright
            // spot off-centre like a reflection.
            cairo_pattern_t* g = cairo_pattern_create_radial(7, cy - 1, 0.5, 8, cy, 5.5);
            const Rgb c = i ? kCyan : Mix(kCyan, kPanelDark, 0.8);
            cairo_pattern_add_color_stop_rgb(g, 0, i ? 1.0 : c.r + 0.1, i ? 1.0 : c.g + 0.1, i ? 1.0 : c.b + 0.1);
            cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
            cairo_arc(cr, 8, cy, 5.5, 0, 2 * M_PI);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
    return ok;
}

// --- strip, fader, frames -----------------------------------------------------------------------------

bool Strip()
{
    bool ok = Picture("ChStrip.png", 36, 161, [](cairo_t* cr) {
        Set(cr, kPanelDark);
        cairo_paint(cr);
        for (int y = 0; y < 161; ++y)
            for (int x = 0; x < 36; ++x) {
                const double n = Noise(x / 3, y + 3000) - 0.5;
                Set(cr, n > 0 ? kHighlight : kBezel, std::fabs(n) * 0.14);
                cairo_rectangle(cr, x, y, 1, 1);
                cairo_fill(cr);
            }
        // Channel separators.
        Set(cr, kBezel, 0.8);
        // The dark line is in the last column and the light one in the first, so two strips side
        // by side show them as one engraved groove.
        cairo_rectangle(cr, 35, 0, 1, 161);
        cairo_fill(cr);
        Set(cr, kHighlight, 0.35);
        cairo_rectangle(cr, 0, 0, 1, 161);
        cairo_fill(cr);
        // Number box well.
        RoundedRect(cr, 2, 1, 30, 10, 2);
        Set(cr, kBezel);
        cairo_fill(cr);
        // Fader slot: the knob's middle travels from y 78 to y 142 (pane (11, 67), 86 high, knob 22).
        RoundedRect(cr, 16, 72, 4, 76, 2);
        Set(cr, Hex(0x050506));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 16.5, 148.5);
        cairo_line_to(cr, 19.5, 148.5);
        Set(cr, kHighlight, 0.5);
        cairo_stroke(cr);
        // Scale ticks on both sides, 0 dB mark longer.
        for (int i = 0; i <= 8; ++i) {
            // Nine ticks, 8 pixels apart, run from 78.5 to 142.5 and so cover the 64 pixels of
            // knob travel. The long tick, i = 2, is at 94.5. Moving the slot or changing the
            // knob's height means moving these too.
            const double y = 78.5 + i * 8;
            const double len = i == 2 ? 5 : 3;
            Set(cr, kWhite, i == 2 ? 0.7 : 0.35);
            cairo_move_to(cr, 13 - len, y);
            cairo_line_to(cr, 13, y);
            cairo_move_to(cr, 23, y);
            cairo_line_to(cr, 23 + len, y);
            cairo_stroke(cr);
        }
    });
    ok &= Picture("FaderKnob.png", 15, 22, [](cairo_t* cr) {
        // Cap: a ridged grey body, darker towards the ends, with a white centre line.
        RoundedRect(cr, 0, 0, 15, 22, 2);
        Set(cr, kBezel);
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 1, 0, 21);
        cairo_pattern_add_color_stop_rgb(g, 0.0, 0.62, 0.63, 0.65);
        // Equal colours at 0.45 and 0.55 make a flat band from y 10 to 12, exactly where the white
        // centre line is drawn later.
        cairo_pattern_add_color_stop_rgb(g, 0.45, 0.36, 0.37, 0.39);
        cairo_pattern_add_color_stop_rgb(g, 0.55, 0.36, 0.37, 0.39);
        cairo_pattern_add_color_stop_rgb(g, 1.0, 0.20, 0.21, 0.22);
        RoundedRect(cr, 1, 1, 13, 20, 1.5);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 1);
        for (int y : {4, 7, 14, 17}) {
            cairo_move_to(cr, 2, y + 0.5);
            cairo_line_to(cr, 13, y + 0.5);
            Set(cr, kBezel, 0.45);
            cairo_stroke(cr);
        }
        cairo_rectangle(cr, 1, 10, 13, 2);
        Set(cr, kWhite);
        cairo_fill(cr);
    });
    ok &= Picture("SinkFrame.png", 24, 24, [](cairo_t* cr) {
        // A sunken frame: shadow on the top and left, light on the bottom and right.
        Set(cr, Hex(0x1A1B1E));
        cairo_paint(cr);
        Set(cr, kBezel);
        cairo_rectangle(cr, 0, 0, 24, 2);
        cairo_rectangle(cr, 0, 0, 2, 24);
        // Both rectangles are filled as one path, so their shared corner is painted once. For the
        // translucent light edge below, two separate fills would leave a brighter corner.
        cairo_fill(cr);
        Set(cr, kHighlight, 0.8);
        cairo_rectangle(cr, 0, 23, 24, 1);
        cairo_rectangle(cr, 23, 0, 1, 24);
        cairo_fill(cr);
        Set(cr, kEngrave);
        cairo_rectangle(cr, 2, 2, 20, 1);
        cairo_rectangle(cr, 2, 2, 1, 20);
        cairo_fill(cr);
    });
    return ok;
}

// --- snake units --------------------------------------------------------------------------------------

// A stage box front, 200 x 44: grey rack body with ears, `inputs` XLR
// sockets, `outputs` XLR outputs (darker rings) and a row of status LEDs.
void Unit(cairo_t* cr, int inputs, int outputs, Rgb accent)
{
    const double w = 200, h = 44;
    RoundedRect(cr, 0, 0, w, h, 3);
    Set(cr, kBezel);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.43, 0.46);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.26, 0.27, 0.29);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 2.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rack ears with their holes.
    for (double x : {1.0, w - 11}) {
        Set(cr, kPanelDark, 0.7);
        cairo_rectangle(cr, x, 1, 10, h - 2);
        cairo_fill(cr);
        for (double y : {8.0, h - 8}) {
            cairo_arc(cr, x + 5, y, 2, 0, 2 * M_PI);
            Set(cr, kBezel);
            cairo_fill(cr);
        }
    }
    // Accent stripe.
    Set(cr, accent, 0.9);
    cairo_rectangle(cr, 14, 3, w - 28, 2);
    cairo_fill(cr);
    // Sockets in one or two rows.
    const int total = inputs + outputs;
    // More than 16 sockets are split into two rows, rounded up: 16 + 8 gives 12 per row, a pitch
    // of 160 / 12 = 13.3 and a radius of about 5.1. There must be at least one socket, since the
    // next lines divide by this value.
    const int perRow = total > 16 ? (total + 1) / 2 : total;
    const int rows = (total + perRow - 1) / perRow;
    const double pitch = (w - 40) / perRow;
    // The cap of 6 for two rows keeps the lower row, centred at y 30, above the status LEDs, which
    // begin at about y 37.
    const double r = std::fmin(pitch * 0.38, rows > 1 ? 6.0 : 8.0);
    for (int i = 0; i < total; ++i) {
        // Sockets fill row by row with the inputs first, so a row can hold both kinds: with 16 +
        // 8, the second row has four inputs and then eight outputs.
        const int row = i / perRow, col = i % perRow;
        const double cx = 20 + pitch * (col + 0.5);
        const double cy = rows > 1 ? 15 + row * 15 : 23;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        Set(cr, i < inputs ? Hex(0x151618) : Hex(0x2C2E33));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1);
        cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
        Set(cr, i < inputs ? kHighlight : accent, 0.8);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.35, 0, 2 * M_PI);
        Set(cr, kBezel);
        cairo_fill(cr);
    }
    // Status LEDs along the bottom.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 20 + i * 8, h - 5, 1.6, 0, 2 * M_PI);
        Set(cr, i == 0 ? kGreen : Mix(kGreen, kBezel, 0.75));
        cairo_fill(cr);
    }
}

bool Units()
{
    struct U {
        const char* name;
        int inputs, outputs;
        uint32_t accent;
    } units[] = {
        {"VeskUnitMarvik.png", 16, 8, 0x38D6FF}, {"VeskUnitFenlo.png", 8, 8, 0x46E86A},
        {"VeskUnitWexel.png", 32, 0, 0xFFC230},  {"VeskUnitNestro.png", 16, 0, 0xFF4036},
        {"VeskUnitHulvin.png", 8, 4, 0xB07CFF},  {"VeskUnitOlvar.png", 24, 8, 0xF2EEE4},
        {"VeskUnitLumbo.png", 4, 4, 0xFF8A3D},   {"VeskUnitVelmar.png", 12, 4, 0x5AA0FF},
    };
    bool ok = true;
    for (const U& u : units)
        ok &= Picture(u.name, 200, 44, [&](cairo_t* cr) { Unit(cr, u.inputs, u.outputs, Hex(u.accent)); });
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    gOutDir = argv[1];
    // `&&` stops at the first group that reports a failure, so later groups are not drawn at all.
    const bool ok = Backgrounds() && Keys() && Strip() && Units();
    std::printf("panelart: %d pictures written\n", gWritten);
    // The total is 7 backgrounds, 13 key pictures, 3 strip parts and 8 units. Adding or removing a
    // picture means changing 31 as well, or the tool returns 1 although every file was written.
    return ok && gWritten == 31 ? 0 : 1;
}
