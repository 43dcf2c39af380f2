// The global objects of host drawing, made and destroyed in a fixed order.
#include "host/draw/HostGlyphs.h"
#include "host/draw/LGraphPort.h"
#include "host/draw/LImageData.h"
#include "host/draw/LTextFont.h"

namespace {
LTextBitmap1* gBitmap6x8;
LTextFontBmp* gFontFixed6x8;
LTextFontBmpP* gFontProp6x8;
LTextBitmap1* gBitmap6x9;
LTextFontBmpP* gFontProp6x9;
LGraphPort* gDefaultPort;
LImageBank* gImageBank;
}  // namespace

LTextBitmap1* HostBitmap6x8() { return gBitmap6x8; }
LTextFontBmp* HostFontFixed6x8() { return gFontFixed6x8; }
LTextFontBmpP* HostFontProp6x8() { return gFontProp6x8; }
LTextBitmap1* HostBitmap6x9() { return gBitmap6x9; }
LGraphPort* DefaultGraphPort() { return gDefaultPort; }
LImageBank* ImageBank() { return gImageBank; }

// The order follows the pointers: each font takes its bitmap, and the port's constructor reads
// HostFontFixed6x8(), so a port made before that font would start with a null one.
void StartHostDrawing()
{
    // gBitmap6x8 stands for the whole set, so a second start makes nothing new.
    if (gBitmap6x8) return;
    gBitmap6x8 = new LTextBitmap1(kHostGlyphs6x8, kHostGlyphs6x8Size, 6, 8, 1, 255);
    gFontFixed6x8 = new LTextFontBmp(gBitmap6x8);
    gFontProp6x8 = new LTextFontBmpP(gBitmap6x8);
    gBitmap6x9 = new LTextBitmap1(kHostGlyphs6x9, kHostGlyphs6x9Size, 6, 9, 32, 127);
    gFontProp6x9 = new LTextFontBmpP(gBitmap6x9);
    gDefaultPort = new LGraphPort();
    gImageBank = new LImageBank();
}

// Destroys users before what they use, the start's order reversed. Deleting null does nothing, so
// a stop without a start has no effect, and the cleared gBitmap6x8 lets StartHostDrawing build
// everything again.
void StopHostDrawing()
{
    delete gImageBank;
    gImageBank = nullptr;
    delete gDefaultPort;
    gDefaultPort = nullptr;
    delete gFontProp6x9;
    gFontProp6x9 = nullptr;
    delete gBitmap6x9;
    gBitmap6x9 = nullptr;
    delete gFontProp6x8;
    gFontProp6x8 = nullptr;
    delete gFontFixed6x8;
    gFontFixed6x8 = nullptr;
    delete gBitmap6x8;
    gBitmap6x8 = nullptr;
}
