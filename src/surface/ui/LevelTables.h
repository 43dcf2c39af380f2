// Level tables of the value steppers: levels in tenths of a decibel, -32768
// for minus infinity.
#pragma once

#include <cstdint>

// stand-in: only the 128-position level table exists; the 1024- and 43-entry
// tables and the value steppers of this folder are not built yet.
//
// The 128-position table: position 0 is minus infinity, 1 to 65 lie on the
// lines through (1, -800), (7, -600), (14, -500), (23, -400), (36, -300) and
// (66, -100), 66 to 127 on the line through (67, -100) and (127, 100).
const int16_t* GetLevelTable128();
