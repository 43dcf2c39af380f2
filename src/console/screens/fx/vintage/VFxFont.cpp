/*
 * Draws text from a picture that stacks the glyphs vertically, in the order of kCharacters.
 * GlyphIndex decides which codes have a glyph, and width, glyph info and drawing all ask it, so
 * measured and drawn text agree. The shared font and blank formatter exist only between the create
 * and destroy calls.
 */
#include "console/screens/fx/vintage/VFxFont.h"

#include <cstring>

#include "console/screens/fx/vintage/VFxImages.h"

CVFxTextFontVFD::CVFxTextFontVFD() : CHMITextFont(nullptr, kCellWidth, kCellHeight + 2, 0, 255)
{
    mDescent = 0;
}

int CVFxTextFontVFD::GlyphIndex(int code)
{
    // strchr would also find the terminating zero, giving an index past the last glyph, and it
    // narrows larger codes to a char.
    if (code <= 0 || code > 255) return -1;
    const char* at = std::strchr(kCharacters, code);
    return at ? static_cast<int>(at - kCharacters) : -1;
}

int CVFxTextFontVFD::GetCharWidth(int code) const
{
    return GlyphIndex(code) >= 0 ? kCellWidth : 0;
}

bool CVFxTextFontVFD::GetGlyphInfo(int code, CHMIGlyphInfo& info) const
{
    if (GlyphIndex(code) < 0) return false;
    info = CHMIGlyphInfo{};
    info.mWidth = kCellWidth;
    info.mHeight = kCellHeight;
    return true;
}

int CVFxTextFontVFD::DrawChar(CHMIGraphPort& port, int code) const
{
    const CHMIPoint pen = port.GetPen();
    // The dot has no glyph, so it must be handled before the lookup rejects it.
    if (code == '.') {
        CHMIGraphPortColorSaver colors(port);
        port.SetForeColor(kDotColor);
        port.DrawPoint(pen.x - 1, pen.y + 13);
        port.MoveTo(pen.x, pen.y);
        return 0;
    }
    const int index = GlyphIndex(code);
    if (index < 0) return 0;
    // 'A' has index 15, so its rows start at 225.
    port.DrawImageRows(GetVFxImage(kVFxImgVfdGlyphs), kCellHeight * index, kCellHeight);
    port.MoveTo(pen.x + kCellWidth, pen.y);
    return kCellWidth;
}

void CVFxValueFormatterDummyVFD::Format(int /*value*/, char* text, int size)
{
    if (size > 0) text[0] = 0;
}

CVFxTextFontVFD* gVFxTextFontVFD = nullptr;
CVFxValueFormatterDummyVFD* gVFxValueFormatterDummyVFD = nullptr;

void CreateVFxValueGlobals()
{
    if (!gVFxTextFontVFD) gVFxTextFontVFD = new CVFxTextFontVFD;
    if (!gVFxValueFormatterDummyVFD) gVFxValueFormatterDummyVFD = new CVFxValueFormatterDummyVFD;
}

void DestroyVFxValueGlobals()
{
    delete gVFxValueFormatterDummyVFD;
    gVFxValueFormatterDummyVFD = nullptr;
    delete gVFxTextFontVFD;
    gVFxTextFontVFD = nullptr;
}
