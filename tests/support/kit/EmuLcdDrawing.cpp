/*
 * Keeps one shared set of LCD globals for the tests and flushes every filled rectangle to the
 * device at once.
 */
#include "support/EmuLcdDrawing.h"

#include <memory>

#include "support/GraphTestSupport.h"

namespace surfacetest {

namespace {
std::unique_ptr<graphtest::LcdGlobals> gGlobals;
}

void StartLcd()
{
    // A repeated start keeps the existing globals; StopLcd allows a fresh set.
    if (!gGlobals) gGlobals = std::make_unique<graphtest::LcdGlobals>();
}

void StopLcd()
{
    gGlobals.reset();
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
