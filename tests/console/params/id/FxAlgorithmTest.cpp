/*
 * Checks the effect algorithm tables: names, parameter counts, descriptors, value tables, GEQ
 * rows, identifiers and two numeric helpers. Most tests walk rows of expected values and ask the
 * look-ups for the same algorithm and element, so a shifted or missing table row shows up as a
 * mismatch. A descriptor leads on to its value table, which turns a stored value into a text or a
 * number. Look-ups are also tried just outside their ranges, where they answer null, zero, false
 * or "---". The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "console/params/id/FxAlgorithm.h"
#include "support/FxPrmPairs.h"

namespace {

TEST(FxAlgorithm, NamesCountsKindsAndCosts)
{
    struct Row { const char* name; int count; int kind; int cost; };
    // The position in this array is the algorithm number, so the order matters. An algorithm added
    // without a row here leaves a null name, which fails the name comparison.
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
        // Algorithms 13, 14 and 15 have names and parameters like the others but cannot be
        // selected.
        EXPECT_EQ(IsFxAlgoSelectable(a), a < 13 || a > 15);
    }
    // 19 is the first number past the table. An unknown algorithm gives null or 0, so a loop up to
    // its parameter count does nothing.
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
            // The GEQ algorithm has two halves of 56 elements, and elements 33 to 41 of a half
            // exist only for half type 1. Element 89 is 33 in the second half (89 % 56), so it is
            // asked with type 1; element 42 is asked with type 0. With type 0 throughout, the
            // look-up would return null at element 33.
            const SFxPrmDesc* d = GetFxAlgoPrmDesc(a, e, a == kFxAlgoGeq ? (e % 56 < 42 && e % 56 > 32 ? 1 : 0) : 0);
            ASSERT_NE(d, nullptr) << e;
            // Each descriptor repeats the element count of its whole algorithm, so it must change
            // together with the count table.
            EXPECT_EQ(d->mCount, n) << e;
            // A time in microseconds spans this element and a nameless one.
            if (d->mType == kPrmSplit16) {
                // Maxima such as 1350000 do not fit in one 16-bit element, so the following
                // element is taken up too. It still has a descriptor, which keeps the element
                // numbers after it in step.
                const SFxPrmDesc* second = GetFxAlgoPrmDesc(a, e + 1, 0);
                ASSERT_NE(second, nullptr);
                EXPECT_EQ(second->mType, kPrmNone);
                EXPECT_EQ(second->mName, nullptr);
                EXPECT_STREQ(d->mName, "TIME");
                EXPECT_STREQ(d->mUnit, "us");
            } else if (d->mType != kPrmNone) {
                EXPECT_NE(d->mName, nullptr) << e;
                EXPECT_EQ(d->mType, kPrmS16) << e;
            }
            // Lists and tables are indexed by the value, from 0 to the maximum.
            const int show = FxFormatShow(d->mFormat);
            // Plain numbers and pan positions are shown without a table, and a nameless element is
            // not shown by itself, so these need no mValues.
            if (show != kFxShowNumber && show != kFxShowPan && d->mType != kPrmNone) {
                ASSERT_NE(d->mValues, nullptr) << e;
                EXPECT_GE(d->mMin, 0) << e;
                // The maximum is itself a valid index, so the table needs at least one entry more:
                // REV TIME runs to 197 and its table holds 198.
                EXPECT_GT(d->mValues->mCount, d->mMax) << e;
                // A table carries texts exactly when the format shows names.
                EXPECT_EQ(d->mValues->mNames != nullptr, show == kFxShowNames) << e;
            }
        }
    }
}

TEST(FxAlgorithm, TellingElementsHaveTheirNamesRangesAndDisplay)
{
    struct Row { int algo; int element; const char* name; int min; int max; int def; };
    // The rows include both halves of the doubled algorithms and the elements around the
    // two-element times. In algorithm 0, UNIT is 84, TIME takes 85 and 86, and NOTE follows at 87.
    // In algorithm 15 the second TIME and DLY EXP lie 16 elements after the first, at 23 and 29.
    const Row rows[] = {
        {0, 0, "ATT", -420, 150, 0},
        {0, 85, "TIME", 0, 1350000, 200000},
        {0, 87, "NOTE", 0, 20, 12},
        {0, 84, "UNIT", 0, 7, 0},
        {3, 19, "TIME", 0, 1350000, 200000},
        {3, 23, "TIME", 0, 1350000, 400000},
        {11, 103, "TIME", 0, 1350000, 200000},
        {11, 107, "TIME", 0, 1350000, 400000},
        {4, 11, "TIME", 0, 2700000, 250000},
        {5, 81, "TIME", 0, 2700000, 2400000},
        {6, 16, "TIME", 0, 1000000, 200000},
        {15, 7, "TIME", 0, 4800000, 250000},
        {15, 23, "TIME", 0, 4800000, 250000},
        {15, 13, "DLY EXP", 100, 160, 100},
        {15, 29, "DLY EXP", 100, 160, 100},
        {14, 3, "REV TIME", 9, 197, 38},
        {14, 21, "REV TIME", 0, 197, 38},   // the gate mode reaches the negative times
        {1, 7, "GAIN", -360, 0, 0},
        {1, 8, "FREQ", 20, 100, 48},
        {1, 12, "WET", 0, 127, 100},
        {1, 13, "DRY", 0, 127, 0},
        {1, 20, "Q", 30, 96, 60},
        {7, 4, "LEVEL", 0, 100, 70},
        {18, 10, "LEVEL", 0, 100, 70},
        {16, 1, "DIMENSION MODE", 0, 7, 1},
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
    // Display: ATT in 0.1 dB, Q through the preferred values in 0.01, REV TIME through its table.
    const SFxPrmDesc* att = GetFxAlgoPrmDesc(kFxAlgoDualGeqV1, 0, 0);
    // The exponent is a power of ten applied to the stored value: with -1, the ATT minimum of -420
    // reads as -42.0 dB.
    EXPECT_EQ(FxFormatExponent(att->mFormat), -1);
    EXPECT_STREQ(att->mUnit, "dB");
    EXPECT_EQ(FxFormatExponent(GetFxAlgoPrmDesc(kFxAlgoStReverb, 20, 0)->mFormat), -2);
    const SFxPrmDesc* rev = GetFxAlgoPrmDesc(kFxAlgoHalvern, 3, 0);
    EXPECT_EQ(FxFormatShow(rev->mFormat), kFxShowTableNumber);
    EXPECT_EQ(FxFormatExponent(rev->mFormat), -1);
    ASSERT_NE(rev->mValues, nullptr);
    ASSERT_NE(rev->mValues->mNumbers, nullptr);
    // Comparing addresses shows that the descriptor uses the shared table and not a copy of it.
    EXPECT_EQ(rev->mValues, &GetFxRevTimeTable());
    EXPECT_EQ(rev->mValues->mCount, 198);
    // Entry 9 is the first positive time, 0.1 s. That is why REV TIME starts at 9 in one place and
    // at 0 where negative times are allowed.
    EXPECT_EQ(rev->mValues->mNumbers[9], 1);
    EXPECT_EQ(rev->mValues->mNumbers[18], 10) << "R1.0 ends at 1.0 s";
    // Strictly rising entries mean that a larger stored value always shows a longer time and that
    // no two values look the same.
    for (int i = 1; i < rev->mValues->mCount; ++i)
        EXPECT_GT(rev->mValues->mNumbers[i], rev->mValues->mNumbers[i - 1]) << i;

    const SFxPrmDesc* eqType = GetFxAlgoPrmDesc(kFxAlgoStReverb, 17, 0);
    ASSERT_NE(eqType->mValues, nullptr);
    EXPECT_STREQ(eqType->mName, "TYPE");
    EXPECT_STREQ(eqType->mValues->mNames[4], "HPF1");
    EXPECT_STREQ(GetFxAlgoPrmDesc(kFxAlgoDualGeqV1, 39, 0)->mValues->mNames[1], "POST");
    EXPECT_STREQ(GetFxAlgoPrmDesc(kFxAlgoDelayX2, 18, 0)->mValues->mNames[7], "30FPS");
}

// Every element the effect pages, vintage panels and GEQ editors state
// something of, against the descriptor tables.
TEST(FxAlgorithm, DescriptorsAsThePagesStateThem)
{
    using namespace fxpairs;
    int compared = 0;
    for (const SPair& p : FxPairs()) {
        SCOPED_TRACE(testing::Message() << "algorithm " << p.algo << " element " << p.element << " half " << p.half);
        // A pair states only what its page shows. Fields left at kAny are skipped, so a pair can
        // check a single property.
        auto expect = [](int stated, int actual, const char* what) {
            if (stated != kAny) {
                EXPECT_EQ(actual, stated) << what;
            }
        };
        // Algorithm numbers from kGeqUnit upwards stand for GEQ unit types; subtracting kGeqUnit
        // gives the type. Display kind, unit and texts are not compared for them.
        if (p.algo >= kGeqUnit) {
            // GEQ units: plain descriptors.
            const SPrmDesc* d = GetGeqBandDesc(p.algo - kGeqUnit, p.element, p.half);
            ASSERT_NE(d, nullptr);
            expect(p.min, d->mMin, "min");
            expect(p.max, d->mMax, "max");
            expect(p.def, d->mDefault, "default");
            ++compared;
            continue;
        }
        const SFxPrmDesc* d = GetFxAlgoPrmDesc(p.algo, p.element, p.half);
        ASSERT_NE(d, nullptr);
        expect(p.min, d->mMin, "min");
        expect(p.max, d->mMax, "max");
        expect(p.def, d->mDefault, "default");
        expect(p.show, FxFormatShow(d->mFormat), "display kind");
        expect(p.exponent, FxFormatExponent(d->mFormat), "exponent");
        // There are three cases: kAnyUnit states nothing, null states that there is no unit, and a
        // text must match. Null is turned into "(none)" on both sides because a std::string cannot
        // be built from a null pointer.
        if (p.unit != kAnyUnit) {
            EXPECT_EQ(std::string(d->mUnit ? d->mUnit : "(none)"), p.unit ? p.unit : "(none)") << "unit";
        }
        // The index in texts is the stored value. A null entry leaves that value unchecked, but it
        // still counts towards the size compared below.
        for (int v = 0; v < static_cast<int>(p.texts.size()); ++v) {
            if (const char* text = p.texts[static_cast<std::size_t>(v)]) {
                EXPECT_STREQ(GetFxPrmText(d, v), text) << "value " << v;
            }
        }
        if (!p.texts.empty()) {
            EXPECT_EQ(static_cast<int>(p.texts.size()), d->mMax + 1) << "names from 0 to the maximum";
            EXPECT_STREQ(GetFxPrmText(d, -1), "---");
            EXPECT_STREQ(GetFxPrmText(d, d->mMax + 1), "---");
        }
        ++compared;
    }
    // Guards against a pair list that is empty or cut short, with which the loop would pass
    // without checking anything.
    EXPECT_GT(compared, 600);
    // The vintage flanger's level window shows 80 for a level of 80.
    const SFxPrmDesc* level = GetFxAlgoPrmDesc(kFxAlgoSweepo, 10, 0);
    EXPECT_LE(level->mMin, 80);
    EXPECT_GE(level->mMax, 80);
}

// What the display records give the value boxes for a value.
TEST(FxAlgorithm, ValueNamesAndTableNumbers)
{
    struct Text { int algo, element, value; const char* text; };
    // Values are tried at both ends and just outside. NOTE in algorithm 3 runs from 0 to 20, so 20
    // gives "1/1" while 21 and -1 give "---".
    const Text texts[] = {
        {3, 21, 0, "OFF"}, {3, 21, 12, "1/4T"}, {3, 21, 20, "1/1"}, {3, 21, 21, "---"}, {3, 21, -1, "---"},
        {10, 0, 2, "POLY FAST"}, {10, 0, 0, "MONO VOICE"}, {10, 5, 4, "POLY SLOW"}, {10, 0, 5, "---"},
        {11, 25, 9, "THRU"}, {1, 21, 9, "THRU"}, {16, 1, 5, "1+4"}, {14, 5, 14, "P-A"}, {14, 5, 15, "---"},
        {7, 5, 1, "ON"}, {18, 4, 4, "CHORUS"},
        {1, 7, 0, "---"},  // a number has no names
    };
    for (const Text& t : texts)
        EXPECT_STREQ(GetFxPrmText(GetFxAlgoPrmDesc(t.algo, t.element, 0), t.value), t.text)
            << t.algo << "/" << t.element << " = " << t.value;
    // A null descriptor is accepted, so the result of a failed descriptor look-up can be passed
    // straight in.
    EXPECT_STREQ(GetFxPrmText(nullptr, 0), "---");

    struct Number { int algo, element, value; bool found; int number; };
    const Number numbers[] = {
        {1, 8, 48, true, 100},       // low damping FREQ: preferred values in Hz
        {1, 11, 140, true, 20000},   // HI CUT at its top
        {1, 12, 100, true, 0},       // WET: level 0.0 dB
        {1, 12, 0, true, -32768},    // minus infinity
        {1, 12, 127, true, 60},
        {1, 4, 76, true, -60},       // ER Lev default -6.0 dB
        {2, 35, 87, true, 944},      // ATK in 0.1 ms
        {8, 0, 88, true, 1000},      // LFO RATE in 0.01 Hz
        {14, 3, 9, true, 1},         // REV TIME in 0.1 s
        {14, 3, 108, true, 100},
        {14, 3, 197, true, 990},
        {14, 21, 0, true, -9},
        {14, 8, 40, true, 80},       // Hi FREQ in 0.01 kHz
        {14, 13, 31, true, 100},     // Low FREQ
        {1, 12, 128, false, 0},      // beyond the range
        {1, 12, -1, false, 0},
        {1, 7, 0, false, 0},         // no table
    };
    for (const Number& n : numbers) {
        // Starts at a number that no row expects, so a look-up that reports success without
        // writing its result is caught.
        int got = 12345;
        EXPECT_EQ(GetFxPrmTableNumber(GetFxAlgoPrmDesc(n.algo, n.element, 0), n.value, &got), n.found)
            << n.algo << "/" << n.element << " = " << n.value;
        if (n.found) {
            EXPECT_EQ(got, n.number) << n.algo << "/" << n.element << " = " << n.value;
        }
    }

    // The preferred values climb tenfold every 40 entries at the points checked: entry 48 is 100,
    // entry 88 is 1000 and entry 128 is 10000. A missing or doubled entry would break that
    // spacing.
    const SFxValueTable& preferred = GetFxPreferredTable();
    ASSERT_EQ(preferred.mCount, kFxPreferredCount);
    EXPECT_EQ(preferred.mNumbers[48], 100);
    EXPECT_EQ(preferred.mNumbers[88], 1000);
    EXPECT_EQ(preferred.mNumbers[128], 10000);
    EXPECT_EQ(preferred.mNumbers[140], 20000);
    EXPECT_EQ(preferred.mNumbers[148], 31500);
    const SFxValueTable& level = GetFxLevelTable();
    ASSERT_EQ(level.mCount, kFxLevelCount);
    EXPECT_EQ(level.mNumbers[100], 0);
    // -32768 is a marker for minus infinity and not a level in tenths of a dB, so it must not be
    // scaled like its neighbours.
    EXPECT_EQ(level.mNumbers[0], -32768);
    EXPECT_EQ(GetFxVintageFreqTable().mCount, 128);
    EXPECT_EQ(GetFxVintageLowFreqTable().mNumbers[0], 4);
}

TEST(FxAlgorithm, GeqAlgorithmChoosesRowsByHalfType)
{
    // The third argument is the half type: 0 gives graphic bands, 1 gives parametric bands of five
    // elements. Element 0 of a half is TYPE, element 1 is ATT and the bands start at 2. Graphic
    // bands end at 32, parametric ones at 41, and from 42 on both types share the rest.
    const int a = kFxAlgoGeq;
    EXPECT_STREQ(GetFxAlgoName(a), "GEQ");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 0, 0)->mName, "TYPE");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 57, 1)->mName, "ATT");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 2, 0)->mName, "20Hz");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 32, 0)->mName, "20.0kHz");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 19, 0)->mName, "1.00kHz");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 20, 1)->mName, "FREQ") << "PEQ band 4: SW TYPE GAIN FREQ Q";
    // 58 is the first band element of the second half (56 + 2), so 58 + 18 is element 20 of that
    // half, the same FREQ as in the line above.
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 58 + 18, 1)->mName, "FREQ") << "the second half alike";
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 58 + 17, 0)->mName, "1.00kHz");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 41, 1)->mName, "Q");
    // Elements 33 to 41 are a gap for half type 0, so callers must expect null inside the
    // algorithm's range and not only past its end.
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 33, 0), nullptr) << "no GEQ band 32";
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 5, 2), nullptr) << "no third half type";
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 42, 0)->mName, "SW");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 50, 1)->mName, "WET");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 55, 0)->mName, "NOTE");
    EXPECT_STREQ(GetFxAlgoPrmDesc(a, 111, 0)->mName, "NOTE");
    // The delay time takes elements 53 and 54, which puts NOTE at 55, the last element of the
    // half. The second half ends the same way at 111.
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 53, 0)->mType, kPrmSplit16);
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 54, 0)->mType, kPrmNone);
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 112, 0), nullptr);
    EXPECT_EQ(GetFxAlgoPrmDesc(a, 88, 0)->mDefault, 0);

    EXPECT_STREQ(GetGeqTypeName(kGeqTypeV1), "GEQ V1");
    EXPECT_STREQ(GetGeqTypeName(kGeqTypeGeq), "GEQ");
    // Type numbers need not be consecutive: 1 is no type, and an unknown type has no name and no
    // parameters.
    EXPECT_EQ(GetGeqTypeName(1), nullptr);
    EXPECT_EQ(GetGeqTypePrmCount(kGeqTypeV1), 32);
    EXPECT_EQ(GetGeqTypePrmCount(kGeqTypeGeq), 42);
    EXPECT_EQ(GetGeqTypePrmCount(3), 0);
    const SPrmDesc* att = GetGeqBandDesc(kGeqTypeV1, 0, 0);
    EXPECT_EQ(att->mMin, -420);
    EXPECT_EQ(att->mMax, 150);
    // The last of the 32 elements has a narrower range than element 0, whose minimum is -420.
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeV1, 31, 0)->mMin, -150);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeV1, 31, 0)->mCount, 32);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeV1, 32, 0), nullptr);
    // Both half types reach element 32; only type 1 goes on to 41, the last of the 42 that the
    // count gives.
    EXPECT_NE(GetGeqBandDesc(kGeqTypeGeq, 32, 0), nullptr);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeGeq, 33, 0), nullptr);
    EXPECT_NE(GetGeqBandDesc(kGeqTypeGeq, 41, 1), nullptr);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeGeq, 41, 1)->mCount, 42);
    EXPECT_EQ(GetGeqBandDesc(kGeqTypeGeq, 42, 1), nullptr);
}

TEST(FxAlgorithm, ReverbTimeRanges)
{
    struct Row { int sel; const char* name; int min; int max; };
    // sel is a reverb selection, not an algorithm number. It sets the limits as indexes into the
    // time table, so R15 allows entries 9 to 128, and the default is the lower limit.
    const Row rows[] = {{0, "R0.3", 9, 13}, {3, "R15", 9, 128}, {7, "R37", 13, 197}, {12, "H37", 13, 197}, {14, "P-A", 13, 197}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const SPrmDesc* d = GetFxAlgoRange(r.sel);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->mMin, r.min);
        EXPECT_EQ(d->mMax, r.max);
        EXPECT_EQ(d->mDefault, r.min);
        EXPECT_STREQ(GetFxRevSelName(r.sel), r.name);
    }
    EXPECT_EQ(GetFxAlgoRange(kFxAlgoDextalX2), nullptr);
    EXPECT_EQ(GetFxAlgoRange(-1), nullptr);
}

TEST(FxAlgorithm, IdentifierHelpers)
{
    // An identifier packs one byte each for block, unit, sub number and parameter, from the top
    // down. GetGeqPrmId(1, 2, 30) gives 0x0E011E02: block 0x0E, unit 1, sub 0x1E (30), parameter
    // 2.
    EXPECT_EQ(GetFxLinkPrmId(2), 0x0D020003);
    EXPECT_EQ(GetGeqLinkPrmId(3), ScenePrmId::Make(kPrmBlockGeq, 2, 0, 8));
    // GEQ units 2 and 3 share one link parameter, kept under the even unit of the pair.
    EXPECT_EQ(GetGeqLinkPrmId(2), GetGeqLinkPrmId(3));
    EXPECT_EQ(GetGeqPrmId(1, 2, 30), 0x0E011E02);
    EXPECT_EQ(GetExtInsPrmId(3, 2), 0x0F030002);
    // Parameters 5 and 7 belong to a channel, given here by the sub number. Parameters 3 and 8 do
    // not, nor does the same number in another block, and these give -1.
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 0, 5)), 0);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 1, 7)), 1);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 0, 3)), -1);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockFx, 1, 0, 8)), -1);
    EXPECT_EQ(GetFxPrmChannel(ScenePrmId::Make(kPrmBlockGeq, 1, 0, 5)), -1);
}

TEST(LinearToAttenuation, KnownLevelsGiveTheirStepsAndALouderLevelNeverShowsMore)
{
    struct Case { int v; int att; };
    // Each halving of the level adds 64 steps, about 6.02 dB: 16384 gives 64, 8192 gives 128 and
    // 128 gives 512. Between the powers of two a table supplies the steps. Zero and negative input
    // give 1025, above the 963 of the smallest positive level, so silence stays the largest
    // attenuation.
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
    // The table length is passed as a power of two: 3 means 8 entries. The table must be in
    // ascending order.
    const int16_t t[8] = {-100, -50, 0, 10, 20, 30, 40, 50};
    struct Case { int value; int below; };
    // An entry equal to the value is not counted: 50 gives 7 and 51 gives 8. A result of 8 lies
    // past the last entry, so it cannot be used as an index unchecked.
    const Case cases[] = {{-200, 0}, {-100, 0}, {-99, 1}, {0, 2}, {1, 3}, {45, 7}, {50, 7}, {51, 8}, {30000, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(SearchSortedTable(c.value, t, 3), c.below) << c.value;
}

}  // namespace
