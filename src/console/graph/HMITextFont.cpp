/*
 * Finds a character's record in a font table, describes its pixels to a graph port and measures
 * text. DrawChar goes through GetGlyphInfo, which asks the virtual offset and width getters, so
 * fixed and proportional fonts share one path. Four constant font objects over one table are
 * handed out by reference.
 */
#include "console/graph/HMITextFont.h"

const uint8_t* CHMITextFont::GetGlyph(int code) const
{
    if (code < mFirstChar || code > mLastChar) return nullptr;
    return mGlyphs + static_cast<ptrdiff_t>(code - mFirstChar) * mRecordSize;
}

bool CHMITextFont::GetGlyphInfo(int code, CHMIGlyphInfo& info) const
{
    const uint8_t* glyph = GetGlyph(code);
    if (!glyph) return false;
    info.mWidth = static_cast<int16_t>(GetGlyphWidth(glyph));
    info.mHeight = static_cast<int16_t>(GetHeight());
    info.mXOffset = static_cast<int16_t>(GetGlyphOffset(glyph));
    info.mReserved = 0;
    // A negative x offset takes that many columns off the stored row: width 10 with offset -2
    // gives (10 + 7 - 2) / 8 = 1 byte.
    info.mBytesPerRow = static_cast<int16_t>((info.mWidth + 7 + (info.mXOffset < 0 ? info.mXOffset : 0)) / 8);
    info.mBits = glyph + mDataOffset;
    return true;
}

int CHMITextFont::DrawChar(CHMIGraphPort& port, int code) const
{
    CHMIGlyphInfo info;
    if (!GetGlyphInfo(code, info)) return 0;
    if (info.mBytesPerRow <= 1)
        port.DrawGlyphBits(info);
    else
        port.DrawMask(info);
    const int advance = info.mWidth + info.mXOffset;
    port.Move(advance, 0);
    return advance;
}

int CHMITextFont::GetStringWidth(const char* text) const
{
    int width = 0;
    if (!text) return 0;
    // The cast keeps codes 128 to 255 positive where char is signed; a negative code would find no
    // glyph in a proportional font.
    for (const char* p = text; *p; ++p) width += GetCharWidth(static_cast<uint8_t>(*p));
    return width;
}

int CHMITextFontP::GetCharWidth(int code) const
{
    const uint8_t* glyph = GetGlyph(code);
    return glyph ? GetGlyphWidth(glyph) : 0;
}

namespace {
constinit const CHMITextFont gSystemFont(kHMISystemFontTable, 6, 10, 0, 255);
constinit const CHMITextFontL gSystemFontL(kHMISystemFontTable, 6, 10, 0, 255);
constinit const CHMITextFontP gSystemFontP(kHMISystemFontTable, 10, 0, 255);
constinit const CHMITextFontPL gSystemFontPL(kHMISystemFontTable, 10, 0, 255);
}  // namespace

const CHMITextFont& HMISystemFont()
{
    return gSystemFont;
}
const CHMITextFont& HMISystemFontL()
{
    return gSystemFontL;
}
const CHMITextFont& HMISystemFontP()
{
    return gSystemFontP;
}
const CHMITextFont& HMISystemFontPL()
{
    return gSystemFontPL;
}
