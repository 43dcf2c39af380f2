/*
 * Turns glyph records into a 1-bit mask strip and draws text by painting parts of that strip at
 * the port's pen. DrawString hands characters to DrawChar, which asks for the glyph's source
 * rectangle, calls the routine that SetColors chose and then moves the pen. The colours belong to
 * the font, not the port, so they stay in force for whatever port is drawn into next.
 */
#include "host/draw/LTextFont.h"

#include <algorithm>
#include <cstring>

#include "host/draw/HostGlyphs.h"
#include "host/draw/LGraphPort.h"

// The first pass checks the records and lays out the cells, the second fills the mask. mIndex is
// set last, so an early return leaves it empty and GetMask gives null.
LTextBitmap1::LTextBitmap1(const uint8_t* data, size_t size, int fixedWidth, int height, int first, int last)
    : mFixedWidth(int16_t(fixedWidth)), mHeight(int16_t(height)), mFirst(int16_t(first)), mLast(int16_t(last)),
      mData(data)
{
    if (!data || height <= 2 || first > last) return;
    std::vector<IndexEntry> index;
    size_t offset = 0;
    int x = 0;
    for (int ch = first; ch <= last; ++ch) {
        if (offset + 2 > size) return;
        // Cells take whole bytes, so rows copy without shifting: width 6 at height 8 needs 1 byte
        // a row, a 10-byte record and 8 columns of strip.
        const int bytes = (data[offset + 1] + 7) / 8;
        const size_t next = offset + 2 + size_t(height) * bytes;
        if (next > size || offset > 0xFFFF || x > 0xFFFF) return;
        index.push_back(IndexEntry{uint16_t(offset), uint16_t(x)});
        x += bytes * 8;
        offset = next;
    }
    if (!mMask.Create(float(x), float(2 * height))) return;
    uint8_t* bits = mMask.Bits();
    const unsigned stride = mMask.RowBytes();
    for (int ch = first; ch <= last; ++ch) {
        const IndexEntry& e = index[size_t(ch - first)];
        const int bytes = (data[e.offset + 1] + 7) / 8;
        const uint8_t* rows = data + e.offset + 2;
        for (int r = 0; r < height; ++r) {
            for (int b = 0; b < bytes; ++b) {
                const uint8_t v = rows[r * bytes + b];
                // A clear mask bit paints, so the glyph half holds the inverted row: 0x70 becomes
                // 0x8F above and stays 0x70 below.
                bits[size_t(r) * stride + e.x / 8 + size_t(b)] = uint8_t(~v);
                bits[size_t(height + r) * stride + e.x / 8 + size_t(b)] = v;
            }
        }
    }
    mIndex = std::move(index);
}

LTextBitmap1::~LTextBitmap1() { mMask.Release(); }

LRect LTextBitmap1::GetGlyphRect(int ch) const
{
    if (!InRange(ch)) return LRect{};
    const int x = mIndex[size_t(ch - mFirst)].x;
    return LRect{x, 0, x + mFixedWidth, mHeight};
}

LRect LTextBitmap1::GetGlyphRectP(int ch) const
{
    if (!InRange(ch)) return LRect{};
    const IndexEntry& e = mIndex[size_t(ch - mFirst)];
    // Skips the blank columns: a cell at x 40 with left offset 1 and width 4 gives 41 to 45.
    const int left = e.x + mData[e.offset];
    return LRect{left, 0, left + mData[e.offset + 1], mHeight};
}

// --- LTextFontBmp -------------------------------------------------------------------

int LTextFontBmp::GetCharWidth(unsigned char) { return mStrip ? mStrip->FixedWidth() : 0; }

int LTextFontBmpP::GetCharWidth(unsigned char ch)
{
    if (!mStrip) return 0;
    return mStrip->GetGlyphRectP(ch).Width();
}

int LTextFontBmp::GetTextWidth(const char* s)
{
    if (!s) return 0;
    int w = 0;
    // The cast keeps characters from 128 up from turning negative where char is signed.
    for (; *s; ++s) w += GetCharWidth(static_cast<unsigned char>(*s));
    return w;
}

LRect LTextFontBmp::GetTextExtent(const char* s, int lineSpacing)
{
    if (!s) return LRect{};
    int lines = 0, widest = 0, line = 0;
    bool open = false;  // characters after the last carriage return
    for (; *s; ++s) {
        if (*s == '\r') {
            ++lines;
            widest = std::max(widest, line);
            line = 0;
            open = false;
        } else {
            line += GetCharWidth(static_cast<unsigned char>(*s));
            open = true;
        }
    }
    if (open) {
        ++lines;
        widest = std::max(widest, line);
    }
    // Spacing goes between lines, not after the last: with a 6 x 8 fixed font and spacing 2,
    // "AB\rC" measures 12 by 18. A closing carriage return adds no further line.
    return LRect{0, 0, widest, lines * (GetHeight() + lineSpacing) - lineSpacing};
}

// A colour of -1 is transparent. With both at -1 nothing is painted, yet DrawChar still moves the
// pen.
void LTextFontBmp::SetColors(int text, int back)
{
    mTextColor = text;
    mBackColor = back;
    if (text != -1)
        mDrawGlyph = back != -1 ? &LTextFontBmp::DrawGlyphOpaque : &LTextFontBmp::DrawGlyphText;
    else
        mDrawGlyph = back != -1 ? &LTextFontBmp::DrawGlyphBack : &LTextFontBmp::DrawGlyphNone;
}

LRect LTextFontBmp::GetGlyphSourceRect(unsigned char ch) { return mStrip ? mStrip->GetGlyphRect(ch) : LRect{}; }

LRect LTextFontBmpP::GetGlyphSourceRect(unsigned char ch) { return mStrip ? mStrip->GetGlyphRectP(ch) : LRect{}; }

bool LTextFontBmp::DrawChar(LGraphPort* port, unsigned char ch)
{
    LCGImageMask1Bit* mask = mStrip ? mStrip->GetMask() : nullptr;
    if (!mask || !port) return false;
    // A character outside the strip gives an empty rectangle, so the pen stays put and the result
    // is still true.
    const LRect src = GetGlyphSourceRect(ch);
    (this->*mDrawGlyph)(port, mask, src);
    port->MovePen(src.Width(), 0);
    return true;
}

void LTextFontBmp::DrawString(LGraphPort* port, const char* s)
{
    if (!s) return;
    for (; *s; ++s) DrawChar(port, static_cast<unsigned char>(*s));
}

void LTextFontBmp::DrawCaret(LGraphPort* port)
{
    // Uses the port's back colour, not the font's.
    if (port && port->mBackColor != -1)
        port->FrameRect(LRect{port->mPen.x, port->mPen.y, port->mPen.x + 1, port->mPen.y + GetHeight()},
                        port->mBackColor);
}

LRect LTextFontBmp::Destination(LGraphPort* port, const LRect& src) const
{
    return LRect{port->mPen.x, port->mPen.y, port->mPen.x + src.Width(), port->mPen.y + src.Height()};
}

void LTextFontBmp::DrawGlyphOpaque(LGraphPort* port, LCGImageMask1Bit* mask, const LRect& src)
{
    const LRect dest = Destination(port, src);
    // The background goes first, or it would cover the glyph.
    port->FillRect(dest, mBackColor);
    port->SetFillColor(mTextColor);
    port->DrawImagePart(mask, src, dest);
}

void LTextFontBmp::DrawGlyphText(LGraphPort* port, LCGImageMask1Bit* mask, const LRect& src)
{
    port->SetFillColor(mTextColor);
    port->DrawImagePart(mask, src, Destination(port, src));
}

void LTextFontBmp::DrawGlyphBack(LGraphPort* port, LCGImageMask1Bit* mask, const LRect& src)
{
    // The same cell in the lower half, one height further down: rows 0 to 8 become 8 to 16. This
    // relies on cells starting at row 0.
    const LRect lower{src.left, src.bottom, src.right, 2 * src.bottom - src.top};
    port->SetFillColor(mBackColor);
    port->DrawImagePart(mask, lower, Destination(port, src));
}
