// Reading the vintage panel pictures in tests.
#pragma once

#include <string>

#include "console/graph/LCDGraph.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "support/GraphTestSupport.h"

namespace vfxvintagetest {

// The colour of a picture's pixel as the LCD shows it (the first palette
// index of its colour), or -1 for a transparent one.
inline int PicturePixel(int image, int x, int y)
{
    const CHMIBitmap* b = GetVFxImage(image);
    const int v = b->Data()[y * ((b->Width() + 1) & ~1) + x];
    if (v == 255) return -1;
    return graphtest::PaletteIndexOf(CHMIColor::FromPacked(kLCDPalette[v]).AsWord());
}

// The text a VFD window shows on the LCD: the glyph of each cell ('?' for a
// cell that is no glyph, the cell's dot column left out), and with points a
// '.' after a cell whose point in the gap is lit.
inline std::string VfdShown(const CVFxCrsValueBoxVFD& vfd, bool points = true)
{
    const CHMIRect r = vfd.GetGlobalRect();
    const int left = r.left + vfd.GetValueRect().left, top = r.top + vfd.GetValueRect().top;
    const CLCDGraphDevice& lcd = *GetLCDGraphDevice();
    const int point = graphtest::PaletteIndexOf(CHMIColor::FromPacked(kLCDPalette[CVFxTextFontVFD::kDotColor]).AsWord());
    constexpr int kW = CVFxTextFontVFD::kCellWidth, kH = CVFxTextFontVFD::kCellHeight;
    constexpr int kPointRow = 13;  // the font's point, low in the gap
    std::string shown;
    for (int cell = 0; cell < vfd.GetCells(); ++cell) {
        char found = '?';
        for (int g = 0; CVFxTextFontVFD::kCharacters[g] && found == '?'; ++g) {
            bool same = true;
            for (int y = 0; y < kH && same; ++y)
                for (int x = 0; x < kW - 1 && same; ++x)
                    same = graphtest::PaletteIndexOf(*lcd.PixelWord(left + kW * cell + x, top + y)) ==
                           PicturePixel(kVFxImgVfdGlyphs, x, kH * g + y);
            if (same) found = CVFxTextFontVFD::kCharacters[g];
        }
        shown += found;
        if (points && graphtest::PaletteIndexOf(*lcd.PixelWord(left + kW * cell + kW - 1, top + kPointRow)) == point)
            shown += '.';
    }
    return shown;
}

// The characters alone, points left out.
inline std::string ShownCells(const CVFxCrsValueBoxVFD& box) { return VfdShown(box, false); }

}  // namespace vfxvintagetest
