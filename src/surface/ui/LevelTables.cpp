/*
 * Builds the level table once, on the first call, from points rounded to whole tenths of a
 * decibel; later calls return the same array.
 */
#include "surface/ui/LevelTables.h"

#include <array>
#include <cmath>

namespace {

int16_t OnLine(int x, int x0, int y0, int x1, int y1)
{
    return static_cast<int16_t>(std::lround(y0 + static_cast<double>(y1 - y0) * (x - x0) / (x1 - x0)));
}

std::array<int16_t, 128> MakeTable128()
{
    static const int kPoints[][2] = {{1, -800}, {7, -600}, {14, -500}, {23, -400}, {36, -300}, {66, -100}};
    std::array<int16_t, 128> t{};
    t[0] = -32768;
    for (int x = 1; x <= 65; ++x) {
        int k = 0;
        while (k + 2 < 6 && x > kPoints[k + 1][0]) ++k;
        // Position 10 stops at k = 1: -600 + 100 * 3 / 7 = -557.14, stored as -557.
        t[x] = OnLine(x, kPoints[k][0], kPoints[k][1], kPoints[k + 1][0], kPoints[k + 1][1]);
    }
    for (int x = 66; x < 128; ++x) t[x] = OnLine(x, 67, -100, 127, 100);
    return t;
}

}  // namespace

const int16_t* GetLevelTable128()
{
    static const std::array<int16_t, 128> table = MakeTable128();
    return table.data();
}
