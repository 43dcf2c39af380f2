// The font of the vintage panels' VFD windows and their blank formatter.
#pragma once

#include "console/graph/HMITextFont.h"
#include "console/hmi/control/UIValueFormatter.h"

// Fixed cells of 10 x 15 whose glyphs are rows of the VFD glyph picture, for
// " *+-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"; any other character is 0
// wide and draws nothing, except '.', a lit pixel low in the gap before the
// pen that leaves the pen where it is.
class CVFxTextFontVFD : public CHMITextFont {
public:
    static constexpr int kCellWidth = 10;
    static constexpr int kCellHeight = 15;
    static constexpr int kDotColor = 56;
    static constexpr const char* kCharacters = " *+-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    CVFxTextFontVFD();
    int GetCharWidth(int code) const override;
    bool GetGlyphInfo(int code, CHMIGlyphInfo& info) const override;
    int GetCenterGap() const override { return 0; }
    int DrawChar(CHMIGraphPort& port, int code) const override;
    // The glyph of `code` (0 = space), or -1 outside the set.
    static int GlyphIndex(int code);
};

// Formats every value as an empty text (the window of a blank control).
class CVFxValueFormatterDummyVFD : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont&) override { return 0; }
};

// Null outside CreateVFxValueGlobals .. DestroyVFxValueGlobals.
extern CVFxTextFontVFD* gVFxTextFontVFD;
extern CVFxValueFormatterDummyVFD* gVFxValueFormatterDummyVFD;
void CreateVFxValueGlobals();   // idempotent
void DestroyVFxValueGlobals();  // the globals back to null
