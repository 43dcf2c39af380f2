// The LCD's 256 colours and the table that matches any colour to one of them.
#pragma once

#include <cstdint>

// 256 entries 0x00RRGGBB; 255 stands for transparent wherever a port takes an index.
extern const uint32_t kLCDPalette[256];

// One palette index for every colour with 4 bits a channel (red4 << 8 |
// green4 << 4 | blue4), each channel widened to 8 bits by repeating it: the
// first of the 255 opaque entries at the smallest squared distance, or 0
// where none comes nearer than 9999.  Written by tools/lcdnearest from the
// palette (LCDNearestColor.cpp).
extern const uint8_t kLCDNearestColor[4096];
