// Bitmap fonts of the console software.  A font is a table of fixed-size glyph
// records for the codes first..last; a record starts with a small header
// (x offset and width, or a 16-bit width) followed by the glyph rows.
#pragma once

#include <cstdint>

#include "console/graph/HMIGraphPort.h"

class CHMITextFont {
public:
    // Fixed-width font: height = record size - 2, descent 1, rows from byte 2.
    constexpr CHMITextFont(const uint8_t* glyphs, int cellWidth, int recordSize, int first, int last)
        : mGlyphs(glyphs), mCellWidth(static_cast<uint8_t>(cellWidth)),
          mHeight(static_cast<uint8_t>(recordSize - 2)), mDescent(1), mRecordSize(static_cast<uint8_t>(recordSize)),
          mDataOffset(2), mFirstChar(static_cast<int16_t>(first)), mLastChar(static_cast<int16_t>(last))
    {
    }
    virtual ~CHMITextFont() = default;

    virtual int GetHeight() const { return mHeight; }
    virtual int GetDescent() const { return mDescent; }
    virtual int GetCharWidth(int) const { return mCellWidth; }
    virtual int GetCellWidth() const { return mCellWidth; }
    virtual bool GetGlyphInfo(int code, CHMIGlyphInfo& info) const;
    virtual int GetCenterGap() const { return 1; }
    // Draws the glyph at the pen and moves the pen; answers the advance (0 without a glyph).
    virtual int DrawChar(CHMIGraphPort& port, int code) const;
    virtual int GetGlyphOffset(const uint8_t*) const { return 0; }
    virtual int GetGlyphWidth(const uint8_t*) const { return mCellWidth; }
    virtual const uint8_t* GetGlyph(int code) const;

    int GetAscent() const { return GetHeight() - GetDescent(); }
    int GetStringWidth(const char* text) const;
    // Moves the drawn window of record rows down by n and drops n rows at each end.
    constexpr void TrimRows(int n)
    {
        mDataOffset = static_cast<uint8_t>(mDataOffset + n);
        mHeight = static_cast<uint8_t>(mHeight - 2 * n);
        if (mDescent > 0) --mDescent;
    }
    int FirstChar() const { return mFirstChar; }
    int LastChar() const { return mLastChar; }

protected:
    const uint8_t* mGlyphs;
    uint8_t mCellWidth;
    uint8_t mHeight;
    uint8_t mDescent;
    uint8_t mRecordSize;
    uint8_t mDataOffset;
    int16_t mFirstChar;
    int16_t mLastChar;
};

// Proportional font: each record starts with int8 x offset, uint8 width.
class CHMITextFontP : public CHMITextFont {
public:
    constexpr CHMITextFontP(const uint8_t* glyphs, int recordSize, int first, int last)
        : CHMITextFont(glyphs, 0, recordSize, first, last)
    {
    }
    int GetCharWidth(int code) const override;
    int GetCellWidth() const override { return 0; }
    int GetGlyphOffset(const uint8_t* g) const override { return static_cast<int8_t>(g[0]); }
    int GetGlyphWidth(const uint8_t* g) const override { return g[1]; }
};

// The framework fonts' "L" forms: one row trimmed at each end.
class CHMITextFontL : public CHMITextFont {
public:
    constexpr CHMITextFontL(const uint8_t* glyphs, int cellWidth, int recordSize, int first, int last)
        : CHMITextFont(glyphs, cellWidth, recordSize, first, last)
    {
        TrimRows(1);
    }
};
class CHMITextFontPL : public CHMITextFontP {
public:
    constexpr CHMITextFontPL(const uint8_t* glyphs, int recordSize, int first, int last)
        : CHMITextFontP(glyphs, recordSize, first, last)
    {
        TrimRows(1);
    }
};

// The framework's own fonts over one table of 256 records of 10 bytes.
extern const uint8_t kHMISystemFontTable[256 * 10];
const CHMITextFont& HMISystemFont();    // default font of every port, cell 6, 8 rows
const CHMITextFont& HMISystemFontL();   // 6 rows
const CHMITextFont& HMISystemFontP();   // proportional, 8 rows
const CHMITextFont& HMISystemFontPL();  // proportional, 6 rows
