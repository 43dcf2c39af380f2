/*
 * Draws the strip's button pictures in code: each holds an off face above an on face, with the
 * caption set from a small glyph table. All pictures are made together on the first request and
 * kept, so callers get pointers into one static list.
 */
#include "console/screens/meter/LayerViewImages.h"

#include <cstring>
#include <vector>

#include "console/widgets/lcd/LCDDrawnImage.h"

namespace {

constexpr int kFaceW = 20, kFaceH = 11;
constexpr int kButtonCaptionColor = 15;
// Face colours (light edge, fill, dark edge): off, and on per button.
constexpr int kOff[3] = {103, 37, 97};
constexpr int kSoloOn[3] = {186, 149, 81};
constexpr int kMuteOn[3] = {152, 86, 87};
constexpr int kSwitchOn[3] = {52, 93, 94};

// The caption glyphs, five rows of '#' (set) and '.'.
struct SGlyph {
    char ch;
    const char* rows[5];
};
// The first row sets a glyph's width and the drawing loop indexes the other rows by it, so all
// five rows of a glyph must be equally long.
constexpr SGlyph kGlyphs[] = {
    {'S', {"###", "#..", "###", "..#", "###"}},     {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},     {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},     {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},     {'+', {"...", ".#.", "###", ".#.", "..."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},     {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},     {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},     {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'0', {".###.", "#..##", "#.#.#", "##..#", ".###."}},  // the phase sign
};

const SGlyph* Glyph(char ch)
{
    for (const SGlyph& g : kGlyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}

// Counts one blank column between glyphs and none after the last: "MUTE" is 5+3+3+3 plus 3 gaps,
// 17 pixels. Characters without a glyph add nothing.
int CaptionWidth(const char* text)
{
    int w = 0;
    for (const char* c = text; *c; ++c)
        if (const SGlyph* g = Glyph(*c)) w += static_cast<int>(std::strlen(g->rows[0])) + 1;
    return w > 0 ? w - 1 : 0;
}

void DrawCaption(CLCDDrawnImage& img, const char* text, int top)
{
    // Centres the caption, rounding to the left: "MUTE" starts at (20 - 17) / 2 = 1. The five rows
    // start 3 pixels down, which leaves 3 below in an 11-pixel face.
    int x = (kFaceW - CaptionWidth(text)) / 2;
    for (const char* c = text; *c; ++c) {
        const SGlyph* g = Glyph(*c);
        if (!g) continue;
        const int w = static_cast<int>(std::strlen(g->rows[0]));
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < w; ++i)
                if (g->rows[y][i] == '#') img.Set(x + i, top + 3 + y, kButtonCaptionColor);
        x += w + 1;
    }
}

CLCDDrawnImage Button(const char* caption, const int (&on)[3])
{
    CLCDDrawnImage img(kFaceW, 2 * kFaceH);
    // The off face takes y 0-10 and the on face y 11-21.
    for (int f = 0; f < 2; ++f) {
        const int* c = f == 0 ? kOff : on;
        const CHMIRect r(0, kFaceH * f, kFaceW, kFaceH * f + kFaceH);
        img.Fill(r, c[1]);
        img.Bevel(r, c[0], c[2]);
        img.RoundCorners(r, 1);
        DrawCaption(img, caption, r.top);
    }
    return img;
}

const std::vector<CLCDDrawnImage>& Images()
{
    static const std::vector<CLCDDrawnImage> images = [] {
        std::vector<CLCDDrawnImage> v;
        v.reserve(kMeterLVImageCount);
        // GetMeterLVImage uses its argument as the index here, so the push order must match the
        // kMeterLVImg constants.
        v.push_back(Button("SOLO", kSoloOn));
        v.push_back(Button("MUTE", kMuteOn));
        v.push_back(Button("0", kSwitchOn));
        v.push_back(Button("+48V", kSwitchOn));
        v.push_back(Button("PAD", kSwitchOn));
        return v;
    }();
    return images;
}

}  // namespace

const CHMIBitmap* GetMeterLVImage(int which)
{
    // An index out of range gives null. Valid pointers last, as the list does not change once
    // built.
    if (which < 0 || which >= kMeterLVImageCount) return nullptr;
    return Images()[static_cast<size_t>(which)].Get();
}
