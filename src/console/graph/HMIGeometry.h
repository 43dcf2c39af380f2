// Geometry of the console software: 16-bit points and rectangles (right and
// bottom exclusive) and 32-bit ranges.
#pragma once

#include <cstdint>

struct CHMIPoint {
    int16_t x = 0;
    int16_t y = 0;

    constexpr CHMIPoint() = default;
    // Takes int so that callers can calculate freely, but keeps only the low 16 bits: 40000
    // becomes -25536. Add and Sub wrap in the same way.
    constexpr CHMIPoint(int x_, int y_) : x(static_cast<int16_t>(x_)), y(static_cast<int16_t>(y_)) {}
    // A point packed in one word, x in the low half.
    static constexpr CHMIPoint FromPacked(uint32_t v)
    {
        return CHMIPoint(static_cast<int16_t>(v & 0xFFFF), static_cast<int16_t>(v >> 16));
    }
    constexpr uint32_t Packed() const
    {
        // x goes through uint16_t first, otherwise the sign bits of a negative x would overwrite
        // y: (-1, 2) packs to 0x0002FFFF.
        return static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
    }
    constexpr CHMIPoint Add(CHMIPoint o) const { return CHMIPoint(x + o.x, y + o.y); }
    constexpr CHMIPoint Sub(CHMIPoint o) const { return CHMIPoint(x - o.x, y - o.y); }
    constexpr bool operator==(const CHMIPoint&) const = default;
};

struct CHMIRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    constexpr CHMIRect() = default;
    constexpr CHMIRect(int l, int t, int r, int b)
        : left(static_cast<int16_t>(l)), top(static_cast<int16_t>(t)), right(static_cast<int16_t>(r)),
          bottom(static_cast<int16_t>(b))
    {
    }

    constexpr void Set(int l, int t, int r, int b) { *this = CHMIRect(l, t, r, b); }
    constexpr void SetEmpty() { *this = CHMIRect(); }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    // Inverted edges count as empty too, so Width and Height can be negative on an empty
    // rectangle.
    constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
    constexpr void Offset(int dx, int dy) { *this = CHMIRect(left + dx, top + dy, right + dx, bottom + dy); }
    constexpr CHMIRect OffsetBy(CHMIPoint p) const { return CHMIRect(left + p.x, top + p.y, right + p.x, bottom + p.y); }
    // Negative amounts enlarge. Too large an inset crosses the edges and leaves an empty
    // rectangle: 0 to 10 inset by 6 becomes 6 to 4.
    constexpr void Inset(int dx, int dy) { *this = CHMIRect(left + dx, top + dy, right - dx, bottom - dy); }
    constexpr bool Contains(CHMIPoint p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }

    // Bounding box; an empty argument changes nothing, an empty target takes the argument.
    constexpr void Union(const CHMIRect& o)
    {
        if (o.IsEmpty()) return;
        // Without this, a default rectangle would pull the box to the origin: joining (10, 10, 20,
        // 20) would give (0, 0, 20, 20).
        if (IsEmpty()) {
            *this = o;
            return;
        }
        *this = CHMIRect(left < o.left ? left : o.left, top < o.top ? top : o.top, right > o.right ? right : o.right,
                         bottom > o.bottom ? bottom : o.bottom);
    }
    // The overlap, or (0, 0, 0, 0) when there is none.
    constexpr CHMIRect Intersection(const CHMIRect& o) const
    {
        // The inner edge wins on each side: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10).
        // Rectangles that only touch cross to an empty result, since right and bottom are
        // exclusive.
        CHMIRect r(left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                   bottom < o.bottom ? bottom : o.bottom);
        if (r.IsEmpty()) return CHMIRect();
        return r;
    }
    constexpr void Intersect(const CHMIRect& o) { *this = Intersection(o); }
    constexpr bool Intersects(const CHMIRect& o) const { return !Intersection(o).IsEmpty(); }
    // Equal coordinates; two empty rectangles are equal whatever their coordinates.
    constexpr bool Equals(const CHMIRect& o) const
    {
        if (IsEmpty() && o.IsEmpty()) return true;
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    // Compares the fields alone, so unlike Equals it tells the empty rectangles (0, 0, 0, 0) and
    // (5, 5, 5, 5) apart.
    constexpr bool operator==(const CHMIRect&) const = default;
};

struct CHMIRange {
    int32_t min = 0;
    int32_t max = 0;
};
