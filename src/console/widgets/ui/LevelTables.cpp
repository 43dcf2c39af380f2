/*
 * Holds four constant lookup tables and hands out pointers to them. The 1024- and 128-position
 * tables are worked out at compile time by OnLine, which interpolates between breakpoints in
 * integers; the other two are written out by hand. The static assertions tie the results to the
 * zero positions in the header, so a changed breakpoint that moves 0 dB stops the build.
 */
#include "console/widgets/ui/LevelTables.h"

#include <array>

namespace {

struct Breakpoint {
    int position;
    int level;
};

// y0 + (y1 - y0)(x - x0)/(x1 - x0) rounded to the nearest integer; an exact
// half goes up, or down when halfDown is set.
constexpr int16_t OnLine(int x, Breakpoint a, Breakpoint b, bool halfDown)
{
    const int num = (b.level - a.level) * (x - a.position);
    const int den = b.position - a.position;
    int q = num / den;
    int r = num % den;
    // Division truncates toward zero, so a negative remainder is turned into a floor quotient with
    // a positive remainder before rounding. Only position 66 of the 128 table needs this: -200 /
    // 60 gives -3 rest -20, becomes -4 rest 40, and rounds up to -3, so the entry is -103.
    if (r < 0) {
        --q;
        r += den;
    }
    // At position 121 of the 1024 table the offset is 900 / 72 = 12 rest 36, an exact half:
    // halfDown keeps 12 and gives -488, otherwise it would be -487.
    if (2 * r > den || (2 * r == den && !halfDown)) ++q;
    return static_cast<int16_t>(a.level + q);
}

constexpr std::array<int16_t, kLevelTable1024Size> MakeTable1024()
{
    constexpr Breakpoint kPoints[] = {{1, -905},   {8, -800},   {56, -600},  {112, -500},
                                      {184, -400}, {288, -300}, {528, -100}, {1024, 100}};
    std::array<int16_t, kLevelTable1024Size> t{};
    t[0] = static_cast<int16_t>(kLevelMinusInf);
    t[1] = static_cast<int16_t>(kPoints[0].level);
    // k is the segment in use; a breakpoint counts as the end of the segment before it. The last
    // point, 1024, lies one past the table, so k + 1 stays in range.
    int k = 0;
    for (int x = 2; x < kLevelTable1024Size; ++x) {
        while (x > kPoints[k + 1].position) ++k;
        // Halves round down on the lines from 112 to 184 and from 528 to 1024.
        t[x] = OnLine(x, kPoints[k], kPoints[k + 1], k == 3 || k == 6);
    }
    return t;
}

constexpr std::array<int16_t, kLevelTable128Size> MakeTable128()
{
    constexpr Breakpoint kPoints[] = {{1, -800}, {7, -600}, {14, -500}, {23, -400}, {36, -300}, {66, -100}};
    std::array<int16_t, kLevelTable128Size> t{};
    t[0] = static_cast<int16_t>(kLevelMinusInf);
    t[1] = static_cast<int16_t>(kPoints[0].level);
    int k = 0;
    for (int x = 2; x <= 65; ++x) {
        while (x > kPoints[k + 1].position) ++k;
        t[x] = OnLine(x, kPoints[k], kPoints[k + 1], false);
    }
    // This line starts at 67, not at the 66 where the previous one ends, so position 66 is
    // extrapolated backwards from it.
    for (int x = 66; x < kLevelTable128Size; ++x) t[x] = OnLine(x, {67, -100}, {127, 100}, false);
    return t;
}

constexpr std::array<int16_t, kLevelTable1024Size> kTable1024 = MakeTable1024();
constexpr std::array<int16_t, kLevelTable128Size> kTable128 = MakeTable128();

// From entry 22 (-100) upwards the steps are an even 10, so the index there is 32 + level / 10.
constexpr int16_t kTable43[kLevelTable43Size] = {
    -32768, -800, -700, -600, -550, -500, -460, -430, -400, -375, -350, -325, -300, -280, -260,
    -240,   -220, -200, -180, -160, -140, -120, -100, -90,  -80,  -70,  -60,  -50,  -40,  -30,
    -20,    -10,  0,    10,   20,   30,   40,   50,   60,   70,   80,   90,   100};

// From entry 48 on, forty entries multiply the value by ten: entry 48 is 100, 88 is 1000 and 128
// is 10000.
constexpr int16_t kFreq[kFreqTableSize] = {
    0,     1,     2,     3,     4,     5,     6,     7,     8,     9,     10,    11,    12,    13,    14,
    15,    16,    17,    18,    19,    20,    21,    22,    24,    25,    27,    28,    30,    32,    33,
    36,    38,    40,    42,    45,    47,    50,    53,    56,    60,    63,    67,    71,    75,    80,
    84,    90,    94,    100,   106,   112,   120,   125,   133,   140,   150,   160,   170,   180,   190,
    200,   210,   224,   237,   250,   266,   280,   300,   315,   335,   355,   376,   400,   422,   450,
    473,   500,   530,   560,   600,   630,   670,   710,   750,   800,   840,   900,   944,   1000,  1060,
    1120,  1200,  1250,  1330,  1400,  1500,  1600,  1700,  1800,  1900,  2000,  2100,  2240,  2370,  2500,
    2660,  2800,  3000,  3150,  3350,  3550,  3760,  4000,  4220,  4500,  4730,  5000,  5300,  5600,  6000,
    6300,  6700,  7100,  7500,  8000,  8400,  9000,  9440,  10000, 10600, 11200, 12000, 12500, 13300, 14000,
    15000, 16000, 17000, 18000, 19000, 20000, 21000, 22400, 23700, 25000, 26600, 28000, 30000, 31500};

// The lines meet where the tables say they do.
static_assert(kTable1024[32] == -700 && kTable1024[408] == -200 && kTable1024[776] == 0);
static_assert(kTable128[kLevelTable128ZeroDb] == 0 && kTable43[kLevelTable43ZeroDb] == 0 && kFreq[88] == 1000 &&
              kFreq[148] == 31500);

}  // namespace

const int16_t* GetLevelTable1024() { return kTable1024.data(); }
const int16_t* GetLevelTable128() { return kTable128.data(); }
const int16_t* GetLevelTable43() { return kTable43; }
const int16_t* GetFreqTable() { return kFreq; }
