/*
 * Pins down the arithmetic of the fixed-point numbers the graphs are calculated with: CQ15 with 15
 * fraction bits in 32 bits and CQ31 with 31 fraction bits in 64. Most checks are tables that hold
 * a finished result beside the expected raw integer, so a difference of a single bit shows. The
 * rounding direction differs between operations, and overflow and division by zero have fixed
 * results that callers can meet.
 */
#include "console/widgets/graphs/Q15.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(CQ15, ConversionsTruncateTowardZeroAndWrap)
{
    struct Case {
        CQ15 q;
        int32_t raw;
    };
    // The raw number is the value times 32768: 1.5 gives 0xC000. -0.00004 gives -1.31, cut to -1,
    // while 0.00001 gives 0.33, cut to 0.
    const Case cases[] = {
        {CQ15(1.5), 0xC000},
        {CQ15(-0.25), -8192},
        {CQ15(0.00001), 0},
        {CQ15(-0.00004), -1},
        {CQ15(3), 3 << 15},
        {CQ15(-2), -2 * 32768},
        {CQ15(65536), INT32_MIN},     // one past the range wraps to the most negative number
        {CQ15(65536.0), INT32_MIN},   // a double wraps the same way
        {CQ15(std::nan("")), 0},      // not a number
    };
    for (const Case& c : cases) EXPECT_EQ(c.q.Raw(), c.raw);
    EXPECT_DOUBLE_EQ(CQ15::FromRaw(-0x4000).ToDouble(), -0.5);
}

TEST(CQ15, ProductsAndQuotients)
{
    struct Case {
        CQ15 got;
        int32_t raw;
    };
    // Mul shifts the product down and so rounds toward minus infinity, while Div cuts toward zero:
    // -1/3 is -10922.67 and becomes -10922. 300 x 300 is beyond the range and wraps to 90000 -
    // 131072 = -41072. Dividing by zero gives 0.
    const Case cases[] = {
        {CQ15::Mul(CQ15(3.0), CQ15(0.5)), 0xC000},
        {CQ15::Mul(CQ15::FromRaw(-1), CQ15::FromRaw(1)), -1},  // toward minus infinity
        {CQ15::Mul(CQ15(300), CQ15(300)), static_cast<int32_t>((90000LL << 15) & 0xFFFFFFFF)},  // low 32 bits
        {CQ15::Div(CQ15(1.0), CQ15(3.0)), 10922},
        {CQ15::Div(CQ15(-1.0), CQ15(3.0)), -10922},  // toward zero
        {CQ15::Div(CQ15(1), CQ15::FromRaw(0)), 0},
        {CQ15::DivInt(CQ15(7), 2), 7 * 16384},
        {CQ15::DivInt(CQ15::FromRaw(INT32_MIN), -1), INT32_MIN},
        {CQ15::DivInt(CQ15(7), 0), 0},
        {CQ15::DivDouble(CQ15(1), 3.0), 10922},
        {CQ15::AddInt(CQ15(0.5), 2), 0x14000},
        {CQ15::SubInt(CQ15(0.5), 2), -0xC000},
        {CQ15::Abs(CQ15(-1.5)), 0xC000},
        {CQ15::Reciprocal(CQ15(2.0)), 0x4000},
        {CQ15::Reciprocal(CQ15::FromRaw(0)), 0},
        {CQ15(1.5) + CQ15(1), 0x14000},
        {-CQ15(1), -0x8000},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got.Raw(), cases[i].raw) << "case " << i;
    EXPECT_LT(CQ15(-0.5), CQ15(0.25));
}

TEST(CQ15, RoundAndRescale)
{
    struct Case {
        int got;
        int want;
    };
    // Round adds a half and rounds down, so -1.5 becomes -1. The second argument of ToFixed is the
    // number of fraction bits kept: 6.5 with one bit is 13.
    const Case cases[] = {
        {CQ15::Round(CQ15::FromRaw(0x4000)), 1},    // 0.5 up
        {CQ15::Round(CQ15::FromRaw(-0x4000)), 0},   // -0.5 up
        {CQ15::Round(CQ15::FromRaw(-0xC000)), -1},  // -1.5 up
        {CQ15::Round(CQ15::FromRaw(0x17FFF)), 3},
        {CQ15::ToFixed(CQ15(6.5), 1), 13},          // half units
        {CQ15::ToFixed(CQ15(1.0), 15), 32768},
        {CQ15::ToFixed(CQ15(1.0), 16), 65536},
        {CQ15::ToFixed(CQ15(-1.0), 0), -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CQ31, ThirtyOneFractionBitsInTwoWords)
{
    const CQ31 one(1);
    // 1.0 is 2^31, which sets the top bit of the low word; the high word must stay 0 and not take
    // it as a sign.
    EXPECT_EQ(one.LowWord(), 0x80000000u);
    EXPECT_EQ(one.HighWord(), 0);
    EXPECT_EQ(CQ31(-1).Raw(), -(int64_t{1} << 31));
    EXPECT_EQ(CQ31(0.25).Raw(), int64_t{1} << 29);
    EXPECT_EQ(CQ31(-1e-10).Raw(), 0) << "truncated toward zero";
    EXPECT_EQ(CQ31::Round(CQ31::FromRaw(0xC0000000LL)), 2);
    EXPECT_EQ(CQ31::Round(CQ31::FromRaw(-0x40000000LL)), 0) << "-0.5 rounds up";
    EXPECT_EQ((CQ31(2) - CQ31(0.5)).Raw(), 3LL << 30);
}

}  // namespace
