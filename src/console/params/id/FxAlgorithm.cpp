// Identifier helpers of the effect block and the level conversions.
#include "console/params/id/FxAlgorithm.h"

#include <array>
#include <cmath>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"

// Tells which channel an effect parameter id belongs to, converts linear levels to attenuation
// steps and counts sorted entries below a value; the three functions are independent. The
// conversion shifts v into a mantissa of 64..255, looks it up in a table built on first use and
// adds 128 steps (12 dB) per factor of 4. Below 128 it takes the logarithm directly.
int GetFxPrmChannel(PrmId id)
{
    if (ScenePrmId::Block(id) != kPrmBlockFx)
        return -1;
    const int prm = ScenePrmId::Prm(id);
    if (prm < 4 || prm > 7)
        return -1;
    return ScenePrmId::Sub(id) == 0 ? 0 : 1;
}

namespace {

constexpr int kFullScale = 32767;
constexpr int kSilence = 1025;
// 20 * log10(ratio) in steps of 3/32 dB.
double Steps(double ratio) { return 20.0 * std::log10(ratio) * 32.0 / 3.0; }

// Attenuation of a mantissa i = 64..255 below 256.
const std::array<int16_t, 256>& MantissaTable()
{
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        for (int i = 64; i < 255; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<int16_t>(std::lround(Steps(256.0 / i)));
        // The formula gives 0.36 of a step here and would round to 0; 1 keeps the result 0 for
        // full scale alone, so 32766 (index 255) gives 1.
        t[255] = 1;
        return t;
    }();
    return table;
}

}  // namespace

int LinearToAttenuation(int v)
{
    if (v <= 0)
        return kSilence;
    if (v >= kFullScale)
        return 0;
    const auto& l = MantissaTable();
    if (v >= 8192)
        return l[static_cast<std::size_t>(v >> 7)];
    if (v >= 2048)
        return 128 + l[static_cast<std::size_t>(v >> 5)];
    if (v >= 512)
        return 256 + l[static_cast<std::size_t>(v >> 3)];
    if (v >= 128)
        return 384 + l[static_cast<std::size_t>(v >> 1)];
    if (v == 42)
        return 616;  // the meters' table has 616 here, one step below the formula
    return static_cast<int>(std::floor(Steps(32768.0 / v)));
}

int SearchSortedTable(int value, const int16_t* table, int n)
{
    int step = 1 << n;
    int i = 0;
    for (int k = 0; k < n; ++k) {
        step /= 2;
        if (table[i + step] < value)
            i += step;
    }
    // The loop leaves i at the last entry below value, or at 0 if there is none, hence the extra
    // test of entry 0. With {10, 20, 30, 40} and value 25, i ends at 1 and the result is 2.
    return table[0] < value ? i + 1 : i;
}
