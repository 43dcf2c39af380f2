// The LCD side of the LCD pane tests, kept apart from the host headers.
#pragma once

#include <cstdint>

namespace surfacetest {

// The LCD globals in start-up order; torn down in reverse.
void StartLcd();
void StopLcd();
// Fills a rectangle of the LCD with a palette colour and flushes it to the emulated LCD.
void FillAndFlush(int colour, int left, int top, int right, int bottom);
uint32_t PaletteRgb(int index);

}  // namespace surfacetest
