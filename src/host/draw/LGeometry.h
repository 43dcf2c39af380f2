// Integer geometry of the host drawing layer: x to the right, y downwards;
// a rectangle's right and bottom edges are exclusive.
#pragma once

#include <algorithm>

struct LPoint {
    int x = 0;
    int y = 0;
    bool operator==(const LPoint&) const = default;
};

struct LSize {
    int width = 0;
    int height = 0;
    bool operator==(const LSize&) const = default;
};

struct LRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    LPoint TopLeft() const { return LPoint{left, top}; }
    bool Contains(const LPoint& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    // Disjoint rectangles give an empty one at (larger left, larger top).
    void Intersect(const LRect& o)
    {
        left = std::max(left, o.left);
        top = std::max(top, o.top);
        right = std::min(right, o.right);
        bottom = std::min(bottom, o.bottom);
        if (right < left) right = left;
        if (bottom < top) bottom = top;
    }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    LRect Moved(const LPoint& p) const { return LRect{left + p.x, top + p.y, right + p.x, bottom + p.y}; }
    bool operator==(const LRect&) const = default;
};
