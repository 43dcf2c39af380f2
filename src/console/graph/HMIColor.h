// The 32-bit pixel of the LCD: opacity, red, green, blue in memory order.
#pragma once

#include <cstdint>
#include <bit>

struct CHMIColor {
    uint8_t opacity = 255;  // 255 opaque, 0 transparent
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    constexpr CHMIColor() = default;
    constexpr CHMIColor(uint8_t r, uint8_t g, uint8_t b) : opacity(255), red(r), green(g), blue(b) {}
    constexpr CHMIColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : opacity(a), red(r), green(g), blue(b) {}
    // From T<<24 | R<<16 | G<<8 | B: the opacity is the complement of T.
    static constexpr CHMIColor FromPacked(uint32_t v)
    {
        return CHMIColor(static_cast<uint8_t>(255 - (v >> 24)), static_cast<uint8_t>(v >> 16),
                         static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
    }
    // The colour as one device word (its bytes in memory order opacity, red, green, blue).
    constexpr uint32_t AsWord() const { return std::bit_cast<uint32_t>(*this); }
    static constexpr CHMIColor FromWord(uint32_t w) { return std::bit_cast<CHMIColor>(w); }
    // 0xRRGGBB, the form the palette is written in.
    constexpr uint32_t Rgb() const { return static_cast<uint32_t>(red) << 16 | green << 8 | blue; }
    constexpr bool operator==(const CHMIColor&) const = default;
};
static_assert(sizeof(CHMIColor) == 4);
