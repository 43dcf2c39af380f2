// The eleven bitmap fonts of the LCD.  They are constant objects over the
// glyph tables of HMIFontTables.cpp.
#pragma once

#include "console/graph/HMIFontTables.h"
#include "console/graph/HMITextFont.h"

// Fixed 9-wide fonts (x offset -1: a blank column, then the glyph byte; 8 pixels an advance).
class CLCDTextFont12f : public CHMITextFont {
public:
    constexpr CLCDTextFont12f() : CHMITextFont(kLCDFont12fTable, 9, 14, 32, 126) {}
    bool GetGlyphInfo(int code, CHMIGlyphInfo& info) const override;
};

class CLCDTextFont14f : public CHMITextFont {
public:
    constexpr CLCDTextFont14f() : CHMITextFont(kLCDFont14fTable, 9, 16, 32, 126) { mDescent = 3; }
    bool GetGlyphInfo(int code, CHMIGlyphInfo& info) const override;
};

class CLCDTextFont14fl : public CLCDTextFont14f {
public:
    constexpr CLCDTextFont14fl() { TrimRows(1); }
};

class CLCDTextFont14p : public CHMITextFontP {
public:
    constexpr CLCDTextFont14p() : CHMITextFontP(kLCDFont14pTable, 16, 32, 128) { mDescent = 3; }
    bool GetGlyphInfo(int code, CHMIGlyphInfo& info) const override;
};

class CLCDTextFont14pl : public CLCDTextFont14p {
public:
    constexpr CLCDTextFont14pl() { TrimRows(1); }
};

class CLCDTextFont13pl : public CLCDTextFont14pl {
public:
    constexpr CLCDTextFont13pl()
    {
        mDescent = 2;
        mHeight = static_cast<uint8_t>(mHeight - 1);
    }
};

// 20-pixel fonts: records start with an int16 width, rows are two bytes.
class CLCDTextFont20p : public CHMITextFontP {
public:
    constexpr CLCDTextFont20p() : CHMITextFontP(kLCDFont20pTable, 42, 32, 126)
    {
        mDataOffset = 2;
        mHeight = 20;
        mDescent = 5;
    }
    bool GetGlyphInfo(int code, CHMIGlyphInfo& info) const override;
    // The width is the record's int16 and there is no offset byte.
    int GetGlyphOffset(const uint8_t*) const override { return 0; }
    int GetGlyphWidth(const uint8_t* g) const override { return static_cast<int16_t>(g[0] | g[1] << 8); }
};

class CLCDTextFont20pl : public CLCDTextFont20p {
public:
    constexpr CLCDTextFont20pl()
    {
        mDataOffset = 4;
        mHeight = 18;
        mDescent = 5;
    }
};

class CLCDTextFont5x9pl : public CHMITextFontP {
public:
    constexpr CLCDTextFont5x9pl() : CHMITextFontP(kLCDFont5x9Table, 11, 32, 127) { TrimRows(1); }
};

// Digits and the minus sign (kept at code 47); '/' has no glyph.
class CLCDTextFont4x5pl : public CHMITextFontP {
public:
    constexpr CLCDTextFont4x5pl() : CHMITextFontP(kLCDFont4x5Table, 7, 47, 57) {}
    const uint8_t* GetGlyph(int code) const override;
};

// Channel numbers 0..48, 15 x 10, records without a header; code -1 means 48.
class CLCDTextFontChNumber : public CHMITextFont {
public:
    constexpr CLCDTextFontChNumber() : CHMITextFont(kLCDFontChNumberTable, 15, 20, 0, 48)
    {
        mHeight = 10;
        mDescent = 0;
        mDataOffset = 0;
    }
    bool GetGlyphInfo(int code, CHMIGlyphInfo& info) const override;
    int GetCenterGap() const override { return 0; }
};

extern const CLCDTextFont12f gLCDTextFont12f;
extern const CLCDTextFont14f gLCDTextFont14f;
extern const CLCDTextFont14fl gLCDTextFont14fl;
extern const CLCDTextFont14p gLCDTextFont14p;
extern const CLCDTextFont14pl gLCDTextFont14pl;
extern const CLCDTextFont13pl gLCDTextFont13pl;
extern const CLCDTextFont20p gLCDTextFont20p;
extern const CLCDTextFont20pl gLCDTextFont20pl;
extern const CLCDTextFont5x9pl gLCDTextFont5x9pl;
extern const CLCDTextFont4x5pl gLCDTextFont4x5pl;
extern const CLCDTextFontChNumber gLCDTextFontChNumber;
