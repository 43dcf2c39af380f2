// Small text, number and conversion routines shared by the screens.
#pragma once

#include <cstdint>

#include "console/graph/HMIColor.h"

class CHMIGraphPort;

// Characters before the terminator or the first carriage return.
int LineLength(const char* text);
// Lines separated by carriage returns; a last line without one counts; "" has 0.
int CountLines(const char* text);
// Fills spaces from the end of the string up to `length` bytes; adds no terminator.
void PadWithSpaces(char* buffer, int length);
// Replaces trailing spaces within `length` by terminators; answers the index of the
// last character kept (-1 when nothing is left) and the new end in `end`.
int TrimTrailingSpaces(char* buffer, int length, int* end = nullptr);
// A signed number right-aligned in `width` characters plus a terminator (the
// buffer holds width + 1 bytes, at least 12).  fill >= 0 pads with that
// character (a fill other than space puts '-' at the left edge); fill < 0 pads
// with spaces and then drops them.  Digits that don't fit are lost from the left.
// Answers the length written.
int FormatDecimalField(char* buffer, int value, int width, int fill);
// Zero-padded number of `digits` (at most 31) at the pen.
void DrawPaddedNumber(CHMIGraphPort& port, int value, int digits);
// width <= 0: the bare number; else right-aligned with spaces in at most 31.
void DrawNumber(CHMIGraphPort& port, int value, int width);

// Bytes per row of a packed bitmap (rows padded to 16 bits).
int GetImageRowBytes(uint16_t format);
void SwapBytes16(uint16_t& v);
void SwapBytes32(uint32_t& v);
// Palette word T<<24 | R<<16 | G<<8 | B: opacity 255 - T.
void ColorFromPaletteWord(CHMIColor& out, uint32_t word);
