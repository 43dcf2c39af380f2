/*
 * Checks the two conversions from a control's range to a dial's range: a straight line, and a pan
 * form that keeps the dial's centre for the exact centre value.
 */
#include "console/widgets/ui/UIDialValueConverter.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int x;
    int want;
};

TEST(UIDialValueConverter, AStraightLineTruncatingTowardZero)
{
    const CUIDialValueConverter linear;
    const CHMIRange from{0, 100}, to{-50, 50};
    // Input outside the range is not clamped: 150 runs on along the line to 100, past the dial's
    // top of 50.
    for (const Case& c : {Case{0, -50}, Case{1, -49}, Case{33, -17}, Case{100, 50}, Case{150, 100}})
        EXPECT_EQ(linear.Convert(c.x, from, to), c.want) << c.x;
    EXPECT_EQ(linear.Convert(7, CHMIRange{5, 5}, to), -50) << "an empty range gives the low end";
    EXPECT_EQ(linear.Convert(2000000000, CHMIRange{0, 2000000000}, CHMIRange{0, 2000000000}), 2000000000)
        << "no overflow on the way";
}

TEST(UIDialValueCnvPan, TheCentreOnlyAtTheCentre)
{
    const CUIDialValueCnvPan pan;
    const CHMIRange from{0, 100}, to{0, 128};
    // Inputs equally far from the centre give results that add up to 128: 48 gives 61 and 52 gives
    // 67. The ends are reached one step early, at 1 and 99, and -3 is held at 0.
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{1, 0}, Case{48, 61}, Case{49, 62}, Case{50, 64},
                          Case{51, 66}, Case{52, 67}, Case{98, 127}, Case{99, 128}, Case{100, 128}})
        EXPECT_EQ(pan.Convert(c.x, from, to), c.want) << c.x;
    EXPECT_EQ(pan.Convert(2, CHMIRange{0, 4}, to), 64);
    // In 0 to 4 the value 3 is both the first above the centre and the last before the end, which
    // leaves a span of zero to divide by.
    EXPECT_EQ(pan.Convert(3, CHMIRange{0, 4}, to), 64) << "no span above the centre: the centre";
}

}  // namespace
