// Reading the vintage panel pictures in tests.
#pragma once

#include <string>

#include "console/graph/LCDGraph.h"
#include "console/screens/vfx/vintage/VFxFont.h"
#include "console/screens/vfx/vintage/VFxImages.h"
#include "console/screens/vfx/vintage/VFxValueBoxes.h"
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

// The characters a VFD window's cells show on the LCD ('?' for a cell that
// is no glyph), the cell's dot column left out.
inline std::string ShownCells(const CVFxCrsValueBoxVFD& box)
{
    const CHMIRect r = box.GetGlobalRect();
    const int left = r.left + box.GetValueRect().left, top = r.top + box.GetValueRect().top;
    const CLCDGraphDevice& lcd = *GetLCDGraphDevice();
    std::string shown;
    for (int cell = 0; cell < box.GetCells(); ++cell) {
        char found = '?';
        for (int g = 0; CVFxTextFontVFD::kCharacters[g] && found == '?'; ++g) {
            bool same = true;
            for (int y = 0; y < 15 && same; ++y)
                for (int x = 0; x < 9 && same; ++x)
                    same = graphtest::PaletteIndexOf(*lcd.PixelWord(left + 10 * cell + x, top + y)) ==
                           PicturePixel(kVFxImgVfdGlyphs, x, 15 * g + y);
            if (same) found = CVFxTextFontVFD::kCharacters[g];
        }
        shown += found;
    }
    return shown;
}

}  // namespace vfxvintagetest
