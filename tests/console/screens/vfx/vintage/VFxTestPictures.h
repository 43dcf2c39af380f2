// Reading the vintage panel pictures in tests.
#pragma once

#include "console/graph/LCDGraph.h"
#include "console/screens/vfx/vintage/VFxImages.h"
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

}  // namespace vfxvintagetest
