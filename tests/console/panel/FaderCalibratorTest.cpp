// The fader calibrator: reference steps, the two lookup tables built from a
// fader's four points, points that build nothing, and the hand-over of the
// tables through the console task's packets.
#include "console/panel/FaderCalibrator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace {

using Points = CFaderCalibrator::Points;
// Feeds calibration points to the calibrator and reads back both of its tables, step to position
// and position to step. The default points check a one-to-one mapping, measured points a bent one,
// and faulty points that a fader is skipped without harm to the others. The last test loads the
// same block at once and through the packets and compares the two calibrators entry by entry. A
// configuration block is a plain run of entries, one for each fader, which Entries() puts
// together.
constexpr int kFaders = CFaderCalibrator::kFaders;

// The 17 entries of a configuration block, every fader with `points` and
// fader `which` (when 0 or more) with `other`.
std::vector<uint8_t> Entries(const Points& points, int which = -1, const Points& other = {})
{
    std::vector<uint8_t> bytes(kFaders * kFaderCalEntrySize);
    // Fader f's entry starts at f * kFaderCalEntrySize. With `which` at its default of -1 no index
    // matches, and `other` is never copied.
    for (int f = 0; f < kFaders; ++f)
        std::memcpy(&bytes[f * kFaderCalEntrySize], (f == which ? other : points).data(), kFaderCalEntrySize);
    return bytes;
}

TEST(FaderCalibrator, TheReferenceStepsAreTheLevelTablePositionsAndTheDefaultPointsMapOneToOne)
{
    CFaderCalibrator cal;
    EXPECT_EQ((std::array<int, 4>{cal.GetReferenceStep(0), cal.GetReferenceStep(1), cal.GetReferenceStep(2),
                                  cal.GetReferenceStep(3)}),
              (std::array<int, 4>{0, 408, 777, 1023}))
        << "minus infinity, -20.0 dB, 0.0 dB and +10.0 dB";
    uint8_t entry[kFaderCalEntrySize] = {};
    WriteDefaultFaderCalEntry(entry);
    int16_t written[4];
    std::memcpy(written, entry, sizeof written);
    EXPECT_EQ((std::array<int, 4>{written[0], written[1], written[2], written[3]}),
              (std::array<int, 4>{0, 408, 777, 1023}));
    WriteDefaultFaderCalEntry(nullptr);  // nothing to write into

    EXPECT_FALSE(cal.HasTables(0)) << "nothing is built before points are set";
    // A null block stands for the default points. They place each reference step at the position
    // of the same number, so both tables must come out as the identity.
    cal.SetCalibration(nullptr, true);
    for (int f = 0; f < kFaders; ++f) ASSERT_TRUE(cal.HasTables(f)) << f;
    for (int x = 0; x < 1024; ++x) {
        ASSERT_EQ(cal.StepToPosition(16, x), x) << "step " << x;
        ASSERT_EQ(cal.PositionToStep(16, x), x) << "position " << x;
    }
}

TEST(FaderCalibrator, MeasuredPointsBendBothTables)
{
    CFaderCalibrator cal;
    // These are the positions for the steps 0, 408, 777 and 1023, so the travel used is 100 to
    // 1000.
    const Points p{100, 300, 700, 1000};
    const std::vector<uint8_t> entries = Entries(p);
    cal.SetCalibration(entries.data(), true);
    EXPECT_EQ(cal.GetPoints(5), p) << "the points are kept";
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cal.StepToPosition(5, cal.GetReferenceStep(k)), p[k]) << "the 512 offset rounds to the point itself";
    // Positions outside the measured travel are held at the ends: below 100 gives step 0, from
    // 1000 on gives step 1023.
    for (int pos = 0; pos < 100; ++pos) ASSERT_EQ(cal.PositionToStep(5, pos), 0) << pos;
    for (int pos = 1000; pos < 1024; ++pos) ASSERT_EQ(cal.PositionToStep(5, pos), 1023) << pos;
    int last = 0;
    for (int pos = 100; pos < 1024; ++pos) {
        const int step = cal.PositionToStep(5, pos);
        ASSERT_GE(step, last) << "the position table never runs backwards, at " << pos;
        // The check is "at most" and not "equal" because the 369 steps from 408 to 777 cover 400
        // positions, from 300 to 700: some positions have no step of their own and must fall back
        // to a lower one.
        ASSERT_LE(cal.StepToPosition(5, step), pos) << "a position maps to a step the fader has reached, at " << pos;
        last = step;
    }
    EXPECT_EQ(cal.PositionToStep(5, 300), cal.GetReferenceStep(1));
    EXPECT_EQ(cal.PositionToStep(5, 700), cal.GetReferenceStep(2));
}

struct BadPoints {
    const char* name;
    Points points;
};

class FaderCalibratorBadPoints : public ::testing::TestWithParam<BadPoints> {};

TEST_P(FaderCalibratorBadPoints, BuildNoTablesAndTheFaderKeepsWhatItHad)
{
    CFaderCalibrator cal;
    // The default tables go in first so that fader 7 has something to keep when its new points are
    // refused.
    cal.SetCalibration(nullptr, true);
    const std::vector<uint8_t> entries = Entries(Points{100, 300, 700, 1000}, 7, GetParam().points);
    cal.SetCalibration(entries.data(), true);
    // Step 408 tells the two sets apart: it lies at 408 with the default points and at 300 with
    // the new ones.
    EXPECT_EQ(cal.StepToPosition(7, 408), 408) << "fader 7 keeps the tables of the default points";
    EXPECT_EQ(cal.StepToPosition(6, 408), 300) << "the other faders take their new points";

    CFaderCalibrator fresh;
    fresh.SetCalibration(entries.data(), true);
    EXPECT_FALSE(fresh.HasTables(7));
    // A lookup on a fader without tables answers 0.
    EXPECT_EQ(fresh.StepToPosition(7, 408), 0);
    EXPECT_TRUE(fresh.HasTables(6));
}

// Each row breaks one rule: the four points must rise strictly and stay within 0 to 1023. The
// default points use both ends, so 1024 is the first value too high.
constexpr BadPoints kBadPoints[] = {
    {"two equal points", {100, 300, 300, 1000}},
    {"points that fall", {100, 700, 300, 1000}},
    {"a point below the travel", {-4, 300, 700, 1000}},
    {"a point above the travel", {100, 300, 700, 1024}},
};
INSTANTIATE_TEST_SUITE_P(FaderCalibrator, FaderCalibratorBadPoints, ::testing::ValuesIn(kBadPoints), test::RowName());

TEST(FaderCalibrator, TablesHandedOverByTheTaskPacketsEqualTheImmediateOnes)
{
    // Fader 2 gets four equal points, so both ways of loading must leave it without tables.
    const std::vector<uint8_t> entries = Entries(Points{20, 350, 760, 990}, 2, Points{5, 5, 5, 5});
    CFaderCalibrator now, later;
    now.SetCalibration(entries.data(), true);
    // Nothing runs between this call and the lookups, so the test relies on the packets having
    // been delivered when the call returns.
    later.SetCalibration(entries.data(), false);
    for (int f = 0; f < kFaders; ++f) {
        ASSERT_EQ(later.HasTables(f), f != 2) << f;
        for (int x = 0; x < 1024; ++x) {
            ASSERT_EQ(later.StepToPosition(f, x), now.StepToPosition(f, x)) << f << " step " << x;
            ASSERT_EQ(later.PositionToStep(f, x), now.PositionToStep(f, x)) << f << " position " << x;
        }
    }
}

}  // namespace
