// Bitmap fonts of the host layer: a 6 x 8 font for the characters 1-255 (used
// fixed-width and proportional) and a 6 x 9 proportional font for 32-127.
//
// Glyph data, one record per character from the first to the last:
//   byte 0: left offset (first visible column of the glyph in its cell);
//   byte 1: width (visible columns, the proportional advance);
//   then `height` rows of ceil(width / 8) bytes, the most significant bit the
//   cell's leftmost column, a set bit a glyph pixel.
// A strip (LTextBitmap1) turns the glyphs into one 1-bit mask whose upper half
// paints the glyph pixels and whose lower half the background pixels.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/draw/LCGImage.h"
#include "host/draw/LGeometry.h"

class LGraphPort;

class LTextBitmap {
public:
    virtual ~LTextBitmap() = default;
    virtual LRect GetGlyphRect(int ch) const = 0;
    virtual LRect GetGlyphRectP(int ch) const = 0;
    virtual LCGImageMask1Bit* GetMask() = 0;
};

class LTextBitmap1 : public LTextBitmap {
public:
    // `size` bounds the reads of `data`; records that don't fit leave the strip unusable.
    LTextBitmap1(const uint8_t* data, size_t size, int fixedWidth, int height, int first, int last);
    ~LTextBitmap1() override;
    LRect GetGlyphRect(int ch) const override;
    LRect GetGlyphRectP(int ch) const override;
    LCGImageMask1Bit* GetMask() override { return mIndex.empty() ? nullptr : &mMask; }

    int FixedWidth() const { return mFixedWidth; }
    int Height() const { return mHeight; }

private:
    struct IndexEntry {
        uint16_t offset;  // record offset in the glyph data
        uint16_t x;       // the cell's x in the strip
    };
    bool InRange(int ch) const { return !mIndex.empty() && ch >= mFirst && ch <= mLast; }

    int16_t mFixedWidth;
    int16_t mHeight;
    int16_t mFirst;
    int16_t mLast;
    const uint8_t* mData;
    std::vector<IndexEntry> mIndex;  // empty when the data was unusable
    LCGImageMask1Bit mMask;
};

class LTextFont {
public:
    virtual ~LTextFont() = default;
    virtual int GetHeight() = 0;
    virtual int GetLineHeight() = 0;
    virtual int GetCharWidth(unsigned char ch) = 0;
    virtual int GetTextWidth(const char* s) = 0;
    virtual LRect GetTextExtent(const char* s, int lineSpacing) = 0;
    virtual void SetColors(int text, int back) = 0;
    virtual bool DrawChar(LGraphPort* port, unsigned char ch) = 0;
    virtual void DrawString(LGraphPort* port, const char* s) = 0;
    virtual bool IsDrawable() { return true; }
    virtual void DrawCaret(LGraphPort* port) = 0;
};

class LTextFontBmp : public LTextFont {
public:
    explicit LTextFontBmp(LTextBitmap1* strip) : mStrip(strip) {}

    int GetHeight() override { return mStrip ? mStrip->Height() : 0; }
    int GetLineHeight() override { return GetHeight(); }
    int GetCharWidth(unsigned char ch) override;
    int GetTextWidth(const char* s) override;
    LRect GetTextExtent(const char* s, int lineSpacing) override;
    void SetColors(int text, int back) override;
    bool DrawChar(LGraphPort* port, unsigned char ch) override;
    void DrawString(LGraphPort* port, const char* s) override;
    void DrawCaret(LGraphPort* port) override;

    virtual void DrawGlyphOpaque(LGraphPort* port, LCGImageMask1Bit* mask, const LRect& src);
    virtual void DrawGlyphText(LGraphPort* port, LCGImageMask1Bit* mask, const LRect& src);
    virtual void DrawGlyphBack(LGraphPort* port, LCGImageMask1Bit* mask, const LRect& src);
    virtual void DrawGlyphNone(LGraphPort*, LCGImageMask1Bit*, const LRect&) {}
    virtual LRect GetGlyphSourceRect(unsigned char ch);

protected:
    using GlyphOp = void (LTextFontBmp::*)(LGraphPort*, LCGImageMask1Bit*, const LRect&);
    LRect Destination(LGraphPort* port, const LRect& src) const;

    LTextBitmap1* mStrip;
    int mTextColor = 0xFFFFFF;
    int mBackColor = 0;
    GlyphOp mDrawGlyph = &LTextFontBmp::DrawGlyphOpaque;
};

// The proportional variant: each character advances by its own width.
class LTextFontBmpP : public LTextFontBmp {
public:
    using LTextFontBmp::LTextFontBmp;
    int GetCharWidth(unsigned char ch) override;
    LRect GetGlyphSourceRect(unsigned char ch) override;
};

// The global strips and fonts (null outside StartHostDrawing..StopHostDrawing).
LTextBitmap1* HostBitmap6x8();
LTextFontBmp* HostFontFixed6x8();  // the default port's font
LTextFontBmpP* HostFontProp6x8();
LTextBitmap1* HostBitmap6x9();

// Start-up and exit of the host drawing globals, in this order: the 6 x 8
// strip, its fixed and proportional fonts, the 6 x 9 strip and its
// proportional font, the default graph port, the image bank.
void StartHostDrawing();
void StopHostDrawing();
