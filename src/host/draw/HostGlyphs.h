// Glyph tables of the host bitmap fonts (record format in LTextFont.h),
// converted from the public-domain X11 misc-fixed fonts by tools/hostglyphs.
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint8_t kHostGlyphs6x8[];   // characters 1-255, height 8
extern const size_t kHostGlyphs6x8Size;
extern const uint8_t kHostGlyphs6x9[];   // characters 32-127, height 9
extern const size_t kHostGlyphs6x9Size;
