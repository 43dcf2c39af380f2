/*
 * Checks the lookups for effect algorithms, GEQ types and reverb ranges against tables of expected
 * values, and two numeric helpers, LinearToAttenuation and SearchSortedTable, against worked
 * cases. A descriptor is found from an algorithm, an element and a half type; in the GEQ algorithm
 * the half type decides whether an element belongs to a graphic or a parametric band. Numbers
 * outside the known ranges are expected to give null, 0 or -1, depending on the function. The
 * tests share no fixture and change no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "params/id/FxAlgorithm.h"

namespace {

TEST(FxAlgorithm, NamesCountsKindsAndCosts)
{
    struct Row { const char* name; int count; int kind; int cost; };
    // A row's position is its algorithm number, so rows must not be reordered. One row too many
    // does not compile, and a missing one leaves a null name that fails the comparison.
    const Row rows[kFxAlgoCount] = {
        {"Dual GEQ V1", 92, 3, 0}, {"St.REVERB", 33, 1, 44}, {"REVERB+GATE", 38, 0, 28},
        {"DELAY x2", 26, 2, 5}, {"LONG DELAY", 20, 0, 6}, {"M.TAP DELAY", 84, 0, 21},
        {"X.MOD DELAY", 22, 1, 7}, {"St.CHORUS", 7, 1, 7}, {"St.FLANGER", 9, 1, 7},
        {"St.PHASER", 10, 1, 0}, {"P.SHIFTER x2", 10, 2, 11}, {"CH STRIP x2", 110, 2, 5},
        {"GEQ", 112, 3, 0}, {"Tapella", 16, 0, 52}, {"Halvern", 33, 0, 52},
        {"Dextal x2", 34, 2, 52}, {"Dimmo", 5, 1, 7}, {"Veltro x2", 22, 2, 0}, {"Sweepo", 11, 1, 7},
    };
    for (int a = 0; a < kFxAlgoCount; ++a) {
        SCOPED_TRACE(a);
        ASSERT_NE(GetFxAlgoName(a), nullptr);
        EXPECT_STREQ(GetFxAlgoName(a), rows[a].name);
        EXPECT_EQ(GetFxAlgoPrmCount(a), rows[a].count);
        EXPECT_EQ(GetFxAlgoKind(a), rows[a].kind);
        EXPECT_EQ(GetFxAlgoCost(a), rows[a].cost);
        // Algorithms 13, 14 and 15 have names, counts and costs like the others but are not
        // offered for selection.
        EXPECT_EQ(IsFxAlgoSelectable(a), a < 13 || a > 15);
    }
    // One below the first number, one past the last (18) and one far outside.
    for (int a : {-1, 19, 100}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(GetFxAlgoName(a), nullptr);
        EXPECT_EQ(GetFxAlgoPrmCount(a), 0);
        EXPECT_EQ(GetFxAlgoCost(a), 0);
        EXPECT_EQ(GetFxAlgoPrmDesc(a, 0, 0), nullptr);
    }
}

TEST(FxAlgorithm, DescriptorsCoverEveryElementAndCarryTheCount)
{
    for (int a = 0; a < kFxAlgoCount; ++a) {
        const int n = GetFxAlgoPrmCount(a);
        SCOPED_TRACE(a);
        EXPECT_EQ(GetFxAlgoPrmDesc(a, -1, 0), nullptr);
        EXPECT_EQ(GetFxAlgoPrmDesc(a, n, 0), nullptr);
        for (int e = 0; e < n; ++e) {
            // In the GEQ algorithm, elements 33 to 41 of a 56-element half exist with half type 1
            // alone, so the walk switches to 1 there and would get null with 0. Element 96 is 56 +
            // 40 and takes 1; element 88 is 56 + 32 and takes 0.
            const SFxPrmDesc* d = GetFxAlgoPrmDesc(a, e, a == kFxAlgoGeq ? (e % 56 < 42 && e % 56 > 32 ? 1 : 0) : 0);
            ASSERT_NE(d, nullptr) << e;
            EXPECT_EQ(d->mCount, n) << e;
            // A time in microseconds spans this element and a nameless one.
            if (d->mType == kPrmSplit16) {
                // The times run up to 4800000, far beyond one 16-bit element, hence the pair. In
                // algorithm 0 the time sits at element 85, so 86 must be the nameless one; the
                // walk then reaches 86 itself and skips the name check because its type is
                // kPrmNone.
                const SFxPrmDesc* second = GetFxAlgoPrmDesc(a, e + 1, 0);
                ASSERT_NE(second, nullptr);
                EXPECT_EQ(second->mType, kPrmNone);
                EXPECT_EQ(second->mName, nullptr);
                EXPECT_STREQ(d->mName, "TIME");
            } else if (d->mType != kPrmNone) {
                EXPECT_NE(d->mName, nullptr) << e;
                EXPECT_EQ(d->mType, kPrmS16) << e;
            }
            if (FxFormatShow(d->mFormat) == kFxShowNames) {
                ASSERT_NE(d->mValues, nullptr) << e;
                // Both ends of the range count: a range of 0 to 7 needs eight names.
                EXPECT_EQ(d->mValues->mCount, d->mMax - d->mMin + 1) << e;
            }
        }
    }
}

TEST(FxAlgorithm, TellingElementsHaveTheirNamesRangesAndDisplay)
{
    // Minimum, maximum and default are raw values, before the display format is applied: a TIME of
    // 200000 microseconds is 200 ms, and an ATT of -420 shows as -42.0 dB.
    struct Row { int algo; int element; const char* name; int min; int max; int def; };
    const Row rows[] = {
        {0, 0, "ATT", -420, 150, 0},
        {0, 85, "TIME", 0, 1350000, 200000},
        {0, 87, "NOTE", 0, 20, 12},
        {0, 84, "UNIT", 0, 7, 0},
        {3, 19, "TIME", 0, 1350000, 200000},
        {3, 23, "TIME", 0, 1350000, 400000},
        {11, 103, "TIME", 0, 1350000, 200000},
        {11, 107, "TIME", 0, 1350000, 400000},
        {4, 11, "TIME", 0, 2700000, 200000},
        {5, 81, "TIME", 0, 2700000, 200000},
        {6, 16, "TIME", 0, 1000000, 200000},
        {15, 7, "TIME", 0, 4800000, 250000},
        {15, 23, "TIME", 0, 4800000, 250000},
        {15, 13, "DLY EXP", 100, 160, 100},
        {15, 29, "DLY EXP", 100, 160, 100},
        {14, 3, "REV TIME", 9, 197, 38},
        {14, 21, "REV TIME", 9, 197, 38},
        {1, 7, "GAIN", -150, 150, 0},
        {1, 8, "FREQ", 20, 20000, 100},
        {1, 12, "WET", 0, 100, 100},
        {1, 13, "DRY", 0, 100, 0},
        {1, 20, "Q", 36, 1600, 71},
        {7, 4, "LEVEL", 0, 100, 100},
        {18, 10, "LEVEL", -180, 60, 0},
        {16, 1, "DIMENSION MODE", 1, 4, 1},
        {14, 23, "---", 0, 100, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.algo << "/" << r.element);
        const SFxPrmDesc* d = GetFxAlgoPrmDesc(r.algo, r.element, 0);
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->mName, r.name);
        EXPECT_EQ(d->mMin, r.min);
        EXPECT_EQ(d->mMax, r.max);
        EXPECT_EQ(d->mDefault, r.def);
    }
    // Display: ATT in 0.1 dB, Q in 0.01, REV TIME through a value table.
    const SFxPrmDesc* att = GetFxAlgoPrmDesc(0, 0, 0);
    EXPECT_EQ(FxFormatExponent(att->mFormat), -1);
    EXPECT_STREQ(att->mUnit, "dB");
    // With two decimals, the raw Q range 36 to 1600 reads 0.36 to 16.00, and the default 71 reads
    // 0.71.
    EXPECT_EQ(FxFormatExponent(GetFxAlgoPrmDesc(1, 20, 0)->mFormat), -2);
    const SFxPrmDesc* rev = GetFxAlgoPrmDesc(14, 3, 0);
    EXPECT_EQ(FxFormatShow(rev->mFormat), kFxShowTableNumber);
    EXPECT_EQ(FxFormatExponent(rev->mFormat), -1);
    ASSERT_NE(rev->mValues, nullptr);
    ASSERT_NE(rev->mValues->mNumbers, nullptr);
    // The table starts at the minimum, so a raw value is looked up at value - 9. Raw 9 gives entry
    // 0, the number 1, shown as 0.1 s; raw 18 gives entry 9, the number 10, shown as 1.0 s. The
    // range 9 to 197 needs 189 entries.
    EXPECT_EQ(rev->mValues->mCount, 197 - 9 + 1);
    EXPECT_EQ(rev->mValues->mNumbers[0], 1);
    EXPECT_EQ(rev->mValues->mNumbers[18 - 9], 10) << "R1.0 ends at 1.0 s";
    // Strictly rising: two neighbouring raw values never show the same time.
    for (int i = 1; i < rev->mValues->mCount; ++i)
        EXPECT_GT(rev->mValues->mNumbers[i], rev->mValues->mNumbers[i - 1]) << i;

    const SFxPrmDesc* eqType = GetFxAlgoPrmDesc(1, 17, 0);
    ASSERT_NE(eqType->mValues, nullptr);
    EXPECT_STREQ(eqType->mName, "TYPE");
    EXPECT_STREQ(eqType->mValues->mNames[4], "HPF1");
    EXPECT_STREQ(GetFxAlgoPrmDesc(0, 39, 0)->mValues->mNames[1], "POST");
    EXPECT_STREQ(GetFxAlgoPrmDesc(3, 18, 0)->mValues->mNames[7], "30FPS");
}

// The 112 elements are two halves of 56 with the same layout: TYPE at 0, ATT at 1, the bands from
// 2 on, and further settings from 42. Element 57 is therefore the ATT of the second half.
TEST(FxAlgorithm, GeqAlgorithmChoosesRowsByHalfType)
{
    const int a = kFxAlgoGeq;
    EXPECT_STREQ(GetFxAlgoName(a), "GEQ");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 0, 0)->mName, "TYPE");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 57, 1)->mName, "ATT");
    // With half type 0 the graphic bands fill elements 2 to 32, which makes 31 bands from 20Hz to
    // 20.0kHz.
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 2, 0)->mName, "20Hz");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 32, 0)->mName, "20.0kHz");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 19, 0)->mName, "1.00kHz");
    // Parametric bands take five elements each from element 2 on, so band 4 covers 17 to 21 and
    // its fourth element is 20. Eight bands end at element 41, which is why 41 is a Q.
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 20, 1)->mName, "FREQ") << "PEQ band 4: SW TYPE GAIN FREQ Q";
    // 58 is 56 + 2, the first band element of the second half, so 58 + 18 corresponds to element
    // 20 of the first.
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 58 + 18, 1)->mName, "FREQ") << "the second half alike";
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 58 + 17, 0)->mName, "1.00kHz");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 41, 1)->mName, "Q");
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 33, 0), nullptr) << "no GEQ band 32";
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 5, 2), nullptr) << "no third half type";
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 42, 0)->mName, "SW");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 50, 1)->mName, "WET");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 55, 0)->mName, "NOTE");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 111, 0)->mName, "NOTE");
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 53, 0)->mType, kPrmSplit16);
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 54, 0)->mType, kPrmNone);
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 112, 0), nullptr);
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 88, 0)->mDefault, 0);

    EXPECT_STREQ(GetGeqTypeName(kGeqTypeV1), "GEQ V1");
    EXPECT_STREQ(GetGeqTypeName(kGeqTypeGeq), "GEQ");
    EXPECT_EQ(GetGeqTypeName(1), nullptr);
    // The V1 count is the attenuation plus 31 bands; there is no TYPE element in front, so its
    // band numbers run from 0 to 31.
    EXPECT_EQ(GetGeqTypePrmCount(kGeqTypeV1), 32);
    EXPECT_EQ(GetGeqTypePrmCount(kGeqTypeGeq), 42);
    EXPECT_EQ(GetGeqTypePrmCount(3), 0);
    const SPrmDesc* att = GetGeqBandDesc(kGeqTypeV1, 0, 0);
    EXPECT_EQ(att->mMin, -420);
    EXPECT_EQ(att->mMax, 150);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeV1, 31, 0)->mMin, -150);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeV1, 31, 0)->mCount, 32);
    // The first number past the end depends on the type: 32 for V1, 33 for the graphic and 42 for
    // the parametric half.
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeV1, 32, 0), nullptr);
    EXPECT_NE(GetGeqBandDesc(kGeqTypeGeq, 32, 0), nullptr);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeGeq, 33, 0), nullptr);
    EXPECT_NE(GetGeqBandDesc(kGeqTypeGeq, 41, 1), nullptr);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeGeq, 41, 1)->mCount, 42);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeGeq, 42, 1), nullptr);
}

TEST(FxAlgorithm, ReverbTimeRanges)
{
    struct Row { int sel; const char* name; int min; int max; };
    const Row rows[] = {{0, "R0.3", 9, 13}, {3, "R15", 9, 128}, {7, "R37", 13, 197}, {12, "H37", 13, 197}, {14, "P-A", 13, 197}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const SPrmDesc* d = GetFxAlgoRange(r.sel);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->mMin, r.min);
        EXPECT_EQ(d->mMax, r.max);
        // The default is the lower end of the range: 9 for R0.3, 13 for R37.
        EXPECT_EQ(d->mDefault, r.min);
        EXPECT_STREQ(GetFxRevSelName(r.sel), r.name);
    }
    EXPECT_EQ(GetFxAlgoRange(15), nullptr);
    EXPECT_EQ(GetFxAlgoRange(-1), nullptr);
}

TEST(FxAlgorithm, IdentifierHelpers)
{
    EXPECT_EQ(GetFxLinkPrmId(2), 0x0D020003);
    EXPECT_EQ(GetGeqLinkPrmId(3), ScenePrmId::Make(kPrmBlockGeq, 2, 0, 8));
    // Units 2 and 3 form a pair and share one link parameter, stored at the lower, even unit.
    EXPECT_EQ(GetGeqLinkPrmId(2), GetGeqLinkPrmId(3));
    // From the top byte down: block 0x0E, unit 1, 0x1E for 30, and 2.
    EXPECT_EQ(GetGeqPrmId(1, 2, 30), 0x0E011E02);
    EXPECT_EQ(GetExtInsPrmId(3, 2), 0x0F030002);
    // The third argument of Make comes back as the channel for parameters 5 and 7. Parameters 3
    // and 8 belong to no channel, and neither does parameter 5 of another block.
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 0, 5)), 0);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 1, 7)), 1);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 0, 3)), -1);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 0, 8)), -1);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockGeq, 1, 0, 5)), -1);
}

TEST(LinearToAttenuation, KnownLevelsGiveTheirStepsAndALouderLevelNeverShowsMore)
{
    struct Case { int v; int att; };
    // Each halving of the level adds 64 steps: 16384 gives 64, 8192 gives 128, 128 gives 512.
    // Levels of 0 and below share the end value 1025. Between the powers of two the results come
    // from a table, so take new expected values from there and not from a logarithm.
    const Case cases[] = {
        {32767, 0}, {16384, 64}, {1, 963}, {42, 616}, {0, 1025}, {-5, 1025},
        {32766, 1},      // mantissa 255 is 1 by the table
        {8192, 128},     // mantissa 64: 12.04 dB
        {8191, 128 + 1}, {2048, 256}, {512, 384}, {128, 512},
        {127, 514}, {41, 619}, {43, 614},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinearToAttenuation(c.v), c.att) << c.v;
    // Monotonic: a louder level never shows more attenuation.
    for (int v = 2; v <= 32767; ++v)
        ASSERT_LE(LinearToAttenuation(v), LinearToAttenuation(v - 1)) << v;
}

TEST(SearchSortedTable, CountsEntriesBelow)
{
    const int16_t t[8] = {-100, -50, 0, 10, 20, 30, 40, 50};
    struct Case { int value; int below; };
    // An entry equal to the value is not counted: 0 has two entries below it, 1 has three. The
    // result can be 8, one past the last index, so a caller must check it before using it as an
    // index.
    const Case cases[] = {{-200, 0}, {-100, 0}, {-99, 1}, {0, 2}, {1, 3}, {45, 7}, {50, 7}, {51, 8}, {30000, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(SearchSortedTable(c.value, t, 3), c.below) << c.value;
}

}  // namespace
