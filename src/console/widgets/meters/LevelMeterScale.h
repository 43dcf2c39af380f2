// Meter scales and the small meter pictures.
//
// The scale items are draw-script routines (operation 40): each reads a point
// (int16 x, int16 y) from the script and draws at it.  For the three spaced
// tick items and DrawMeterMarksS2, bit 15 of y selects a variant: the bit is
// cleared and, for the tick items, x moves one pixel right.  Numbers use the
// 5 x 9 LCD font.
//
// The pictures (bar frames, the level indicator strip, the clip lamp and the
// scale marks) are drawn by code at first use and kept for the run.
#pragma once

#include <cstdint>

#include "console/runtime/DataStream.h"
#include "console/graph/HMIGraphPort.h"

// 13 ticks downward from (x, y), 25, 20 or 10 pixels apart: 2 pixels wide in
// colour 213, the seventh 3 pixels wide in colour 15.
void DrawMeterTicks25(CHMIGraphPort& port, CDataStream& stream);
void DrawMeterTicks20(CHMIGraphPort& port, CDataStream& stream);
void DrawMeterTicks10(CHMIGraphPort& port, CDataStream& stream);
// 13 ticks 10 pixels apart, 2 pixels wide, all in colour 37.
void DrawMeterTicks10Plain(CHMIGraphPort& port, CDataStream& stream);
// 0, 3, ... 24, 30, ... 48 right-aligned at x + 9, 25 or 10 pixels apart, colour 10.
void DrawScaleDbfs25(CHMIGraphPort& port, CDataStream& stream);
void DrawScaleDbfs10(CHMIGraphPort& port, CDataStream& stream);
// +12 .. +3, the font's character 84 for 0, -3 .. -30, 25 pixels apart, colour 10.
void DrawScaleNordic(CHMIGraphPort& port, CDataStream& stream);
// The characters 7 down to 1 at x + 3, 40 pixels apart, in the port's colour.
void DrawScaleBbc(CHMIGraphPort& port, CDataStream& stream);
// The tick-pattern pictures beside the small and middle bars.
void DrawMeterMarksS(CHMIGraphPort& port, CDataStream& stream);
void DrawMeterMarksS2(CHMIGraphPort& port, CDataStream& stream);
void DrawMeterMarksM(CHMIGraphPort& port, CDataStream& stream);

// The same, called with the point directly (y may carry the variant bit).
void DrawMeterScaleItem(void (*item)(CHMIGraphPort&, CDataStream&), CHMIGraphPort& port, int x, int y);

// The pictures.  Frames are 5 rows high, drawn stretched: `width` 8..15,
// `leftEdge` false for the right-hand bars of a pair.
const CHMIBitmap* GetLevelMeterFrameImage(int width, bool leftEdge);
// Four 10 x 10 states (dark, green, yellow, red) one above the other.
const CHMIBitmap* GetLevelIndicatorStrip();
// 10 x 20: dark above, lit below.
const CHMIBitmap* GetClipLampImage();
