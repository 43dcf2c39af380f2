/*
 * Maps a dial position from one integer range to another, working in 64 bits and clamping the
 * result to int.
 */
#include "console/widgets/ui/UIDialValueConverter.h"

#include <algorithm>
#include <cstdint>

namespace {

int ToInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int CUIDialValueConverter::Convert(int x, const CHMIRange& from, const CHMIRange& to) const
{
    // Equal input ends would divide by zero below.
    if (from.min == from.max) return to.min;
    return ToInt(to.min + (int64_t{x} - from.min) * (int64_t{to.max} - to.min) / (int64_t{from.max} - from.min));
}

int CUIDialValueCnvPan::Convert(int x, const CHMIRange& from, const CHMIRange& to) const
{
    if (x <= from.min) return to.min;
    if (x >= from.max) return to.max;
    const int64_t midIn = (int64_t{from.min} + from.max + 1) / 2;
    const int64_t midOut = (int64_t{to.min} + to.max + 1) / 2;
    if (x == midIn) return ToInt(midOut);
    // The upper half's span serves both halves.
    const int64_t span = from.max - midIn - 2;
    // A narrow input leaves no span to divide by: {0, 4} has its centre at 2 and a span of 0, so 1
    // and 3 give the output centre.
    if (span <= 0) return ToInt(midOut);
    if (x > midIn) return ToInt(midOut + (to.max - midOut - 2) * (x - midIn) / span + 1);
    return ToInt(midOut + (to.min + 2 - midOut) * (midIn - x) / span - 1);
}
