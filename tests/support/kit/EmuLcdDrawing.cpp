#include "support/EmuLcdDrawing.h"

#include "support/GraphTestSupport.h"

namespace surfacetest {

namespace {
graphtest::LcdGlobals* gGlobals = nullptr;
}

void StartLcd()
{
    if (!gGlobals) gGlobals = new graphtest::LcdGlobals;
}

void StopLcd()
{
    delete gGlobals;
    gGlobals = nullptr;
}

void FillAndFlush(int colour, int left, int top, int right, int bottom)
{
    CLCDGraphPort port;
    port.SetBackColor(colour);
    port.FillRect(left, top, right, bottom);
    GetLCDGraphDevice()->FlushDirty();
}

uint32_t PaletteRgb(int index) { return kLCDPalette[index] & 0xFFFFFF; }

}  // namespace surfacetest
