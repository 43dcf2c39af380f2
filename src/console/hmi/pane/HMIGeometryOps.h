// Operations on the console software's geometry types that the pane tree,
// cursors and controls use beyond the basic ones of the types themselves.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "console/runtime/DataStream.h"
#include "console/graph/HMIGeometry.h"

// right = x + width, bottom = y + height.
constexpr CHMIRect HMIRectOriginSize(CHMIPoint origin, CHMIPoint size)
{
    return CHMIRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
}
constexpr CHMIRect HMIRectFromPoints(CHMIPoint topLeft, CHMIPoint bottomRight)
{
    return CHMIRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}
constexpr void HMIRectInsetOne(CHMIRect& r) { r.Inset(1, 1); }
// Adds a second rectangle's four coordinates.
constexpr void HMIRectAddEdges(CHMIRect& r, const CHMIRect& o)
{
    r = CHMIRect(r.left + o.left, r.top + o.top, r.right + o.right, r.bottom + o.bottom);
}
constexpr CHMIPoint HMIRectCenter(const CHMIRect& r) { return CHMIPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
constexpr CHMIRect HMIRectUnionCopy(CHMIRect a, const CHMIRect& b)
{
    a.Union(b);
    return a;
}

// |dx| + |dy|.
inline int HMIPointDistance(CHMIPoint a, CHMIPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
// x limited to left..right-1, y to top..bottom-1.
constexpr CHMIPoint HMIPointClampTo(CHMIPoint p, const CHMIRect& r)
{
    const int x = p.x < r.left ? r.left : (p.x > r.right - 1 ? r.right - 1 : p.x);
    const int y = p.y < r.top ? r.top : (p.y > r.bottom - 1 ? r.bottom - 1 : p.y);
    return CHMIPoint(x, y);
}

// Stream fields: int16 x, int16 y (or width, height).
CHMIPoint HMIReadPoint(CDataStream& stream);
inline CHMIPoint HMIReadSize(CDataStream& stream) { return HMIReadPoint(stream); }

constexpr bool HMIRangeContains(const CHMIRange& r, int32_t v) { return r.min <= v && v <= r.max; }
constexpr int32_t HMIRangeClamp(const CHMIRange& r, int32_t v) { return v < r.min ? r.min : (v > r.max ? r.max : v); }
// The clamped value; excess = v - min below the range (negative), v - max above it, else 0.
constexpr int32_t HMIRangeClampExcess(const CHMIRange& r, int32_t v, int32_t& excess)
{
    excess = v < r.min ? v - r.min : (v > r.max ? v - r.max : 0);
    return HMIRangeClamp(r, v);
}
// Maps v of the range onto first..last, rounding halves up within the range.
constexpr int32_t HMIRangeMapTo(const CHMIRange& r, int32_t first, int32_t last, int32_t v)
{
    const int64_t span = int64_t(r.max) - r.min;
    const int64_t target = int64_t(last) - first;
    if (span == target) return static_cast<int32_t>(first + (int64_t(v) - r.min));
    if (span == 0) return first;
    return static_cast<int32_t>(first + (target * 2 * (int64_t(v) - r.min) / span + 1) / 2);
}
// Below brk: min..brk onto first..mid; otherwise brk..max onto mid..last.
constexpr int32_t HMIRangeMapPiecewise(const CHMIRange& r, int32_t first, int32_t last, int32_t v, int32_t brk,
                                       int32_t mid)
{
    if (v < brk) return HMIRangeMapTo(CHMIRange{r.min, brk}, first, mid, v);
    return HMIRangeMapTo(CHMIRange{brk, r.max}, mid, last, v);
}
