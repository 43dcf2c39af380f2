/*
 * Defines the LCD fonts as constant objects and describes their glyphs for drawing. GetGlyphInfo
 * finds a glyph's record, and FillInfo stores its size, offset and a pointer to rows inside the
 * font table. Trimmed variants such as CLCDTextFont20pl inherit the method and differ in
 * mDataOffset and mHeight.
 */
#include "console/graph/LCDTextFont.h"

constinit const CLCDTextFont12f gLCDTextFont12f;
constinit const CLCDTextFont14f gLCDTextFont14f;
constinit const CLCDTextFont14fl gLCDTextFont14fl;
constinit const CLCDTextFont14p gLCDTextFont14p;
constinit const CLCDTextFont14pl gLCDTextFont14pl;
constinit const CLCDTextFont13pl gLCDTextFont13pl;
constinit const CLCDTextFont20p gLCDTextFont20p;
constinit const CLCDTextFont20pl gLCDTextFont20pl;
constinit const CLCDTextFont5x9pl gLCDTextFont5x9pl;
constinit const CLCDTextFont4x5pl gLCDTextFont4x5pl;
constinit const CLCDTextFontChNumber gLCDTextFontChNumber;

namespace {
bool FillInfo(const uint8_t* rows, int width, int height, int offset, int bytesPerRow, CHMIGlyphInfo& info)
{
    info.mWidth = static_cast<int16_t>(width);
    info.mHeight = static_cast<int16_t>(height);
    info.mXOffset = static_cast<int16_t>(offset);
    info.mReserved = 0;
    info.mBytesPerRow = static_cast<int16_t>(bytesPerRow);
    info.mBits = rows;
    return true;
}
}  // namespace

bool CLCDTextFont12f::GetGlyphInfo(int code, CHMIGlyphInfo& info) const
{
    const uint8_t* g = GetGlyph(code);
    // A code without a glyph gives false and leaves info as it was.
    return g && FillInfo(g + mDataOffset, mCellWidth, mHeight, -1, 1, info);
}

bool CLCDTextFont14f::GetGlyphInfo(int code, CHMIGlyphInfo& info) const
{
    const uint8_t* g = GetGlyph(code);
    return g && FillInfo(g + mDataOffset, mCellWidth, mHeight, -1, 1, info);
}

bool CLCDTextFont14p::GetGlyphInfo(int code, CHMIGlyphInfo& info) const
{
    const uint8_t* g = GetGlyph(code);
    // The record starts with a signed x offset and the width; 0xFF in the first byte means -1.
    return g && FillInfo(g + mDataOffset, g[1], mHeight, static_cast<int8_t>(g[0]), 1, info);
}

bool CLCDTextFont20p::GetGlyphInfo(int code, CHMIGlyphInfo& info) const
{
    const uint8_t* g = GetGlyph(code);
    return g && FillInfo(g + mDataOffset, GetGlyphWidth(g), mHeight, 0, 2, info);
}

const uint8_t* CLCDTextFont4x5pl::GetGlyph(int code) const
{
    // '-' is code 45, below the font's first code 47, so it borrows the slot of '/'.
    if (code == '-') return CHMITextFont::GetGlyph(47);
    if (code == '/') return nullptr;
    return CHMITextFont::GetGlyph(code);
}

bool CLCDTextFontChNumber::GetGlyphInfo(int code, CHMIGlyphInfo& info) const
{
    if (code == -1) code = 48;
    if (code < 0 || code > 48) return false;
    // Ten rows of two bytes make 20 bytes a record: number 3 starts at byte 60.
    return FillInfo(mGlyphs + code * 20, 15, 10, 0, 2, info);
}
