/*
 * Checks the conversion between flat port numbers and the four-byte points (two fields for
 * inserts) that describe the same ports. A table pairs the encoder and decoder of each number
 * space with its last number, so the same loops run over inputs, outputs and bus sources. Numbers
 * are sent through encode and back, known numbers are compared with fixed bytes, and raw points
 * are given straight to the decoders, including ones that no encoder writes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>

#include "console/project/sections/PatchPoint.h"

namespace {

using Point = std::array<int, 4>;

// Widens the bytes to int so that a point can be compared whole, printed as numbers and used as a
// map key.
Point PointBytes(const SPatchPoint& p)
{
    return {p.mKind, p.mGroup, p.mIndex, p.mReserved};
}

// Takes ints so that loop variables and 0xFF can be passed without narrowing errors; each is cut
// to one byte.
SPatchPoint Make(int kind, int group, int index, int reserved = 0)
{
    return SPatchPoint{static_cast<uint8_t>(kind), static_cast<uint8_t>(group), static_cast<uint8_t>(index),
                       static_cast<uint8_t>(reserved)};
}

struct Space {
    const char* name;
    void (*encode)(SPatchPoint&, int);
    int (*decode)(const SPatchPoint&);
    // The highest valid number; the space runs from 0 to here without gaps.
    int last;
};

const Space kSpaces[] = {
    {"input", EncodeInputSource, DecodeInputSource, 119},
    {"output", EncodeOutputPort, DecodeOutputPort, 99},
    {"bus", EncodeBusSource, DecodeBusSource, 175},
};

TEST(PatchPoint, EveryNumberComesBackAndOthersAreNone)
{
    for (const Space& s : kSpaces) {
        for (int n = 0; n <= s.last; ++n) {
            // Filled with 9s, so a byte that the encoder failed to write, the reserved one
            // included, would show up.
            SPatchPoint p = Make(9, 9, 9, 9);
            s.encode(p, n);
            EXPECT_NE(p.mKind, kPatchNone) << s.name << " " << n;
            EXPECT_EQ(p.mReserved, 0);
            EXPECT_EQ(s.decode(p), n) << s.name << " " << n;
        }
        // Just below the range, just above it, and far outside. Each must give the same "none"
        // point, which decodes to -1.
        for (int n : {-1, s.last + 1, 1000}) {
            SPatchPoint p = Make(9, 9, 9, 9);
            s.encode(p, n);
            EXPECT_EQ(PointBytes(p), (Point{0xFF, 0, 0, 0})) << s.name << " " << n;
            EXPECT_EQ(s.decode(p), -1);
        }
    }
    for (int n = 0; n <= 54; ++n) {
        SInsertPoint p{};
        EncodeInsertPoint(p, n);
        EXPECT_EQ(DecodeInsertPoint(p), n) << n;
    }
    SInsertPoint none{};
    EncodeInsertPoint(none, 55);
    EXPECT_EQ(none.mType, 0xFF);
    EXPECT_EQ(DecodeInsertPoint(none), -1);
}

TEST(PatchPoint, EncodingsOfTheTables)
{
    struct Case {
        const Space* space;
        int number;
        Point bytes;
    };
    // Indexes in a point count from 0, so console input 22 has index 21. The number is a base plus
    // the index: output 91 is 80 + 11.
    const Case cases[] = {
        {&kSpaces[0], 105, {3, 1, 1, 0}},   // recorder playback R
        {&kSpaces[0], 118, {2, 2, 0, 0}},   // USB L
        {&kSpaces[0], 0, {4, 0, 0, 0}},     // Vesk A 1
        {&kSpaces[0], 101, {1, 0, 21, 0}},  // console input 22
        {&kSpaces[1], 91, {1, 0, 11, 0}},   // console output 12
        {&kSpaces[1], 93, {2, 0, 1, 0}},
        {&kSpaces[2], 0, {0, 2, 0, 0}},     // MAIN L
        {&kSpaces[2], 21, {0, 5, 0, 0}},    // MONITOR L
        {&kSpaces[2], 19, {0, 6, 0, 0}},    // REC L
        {&kSpaces[2], 55, {3, 2, 0, 0}},    // talkback/oscillator
        {&kSpaces[2], 175, {2, 4, 1, 0}},   // LAN R
    };
    for (const Case& c : cases) {
        SPatchPoint p{};
        c.space->encode(p, c.number);
        EXPECT_EQ(PointBytes(p), c.bytes) << c.space->name << " " << c.number;
    }
    SInsertPoint mainC{};
    EncodeInsertPoint(mainC, 54);
    EXPECT_EQ(mainC.mType, 2);
    EXPECT_EQ(mainC.mIndex, 2);
}

// Source points are decoded through a table of kinds, groups and indexes:
// a point decodes to a number only when that number encodes it (or it is the
// one decode-only point), inside the table and beyond it.
TEST(PatchPoint, ASourcePointDecodesOnlyToTheNumberThatEncodesIt)
{
    // Outputs are left out because their decoder accepts further points, such as analog index 12,
    // that no output number encodes to.
    for (const Space& s : {kSpaces[0], kSpaces[2]}) {
        std::map<Point, int> numbers;
        for (int n = 0; n <= s.last; ++n) {
            SPatchPoint p{};
            s.encode(p, n);
            // The reserved byte is encoded as 0, and Make leaves it 0 below, so the keys match on
            // all four bytes.
            numbers[PointBytes(p)] = n;
        }
        for (int kind : {0, 1, 2, 3, 4, 5, 0xFF})
            for (int group : {0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF})
                for (int index = 0; index <= 0xFF; ++index) {
                    const SPatchPoint p = Make(kind, group, index);
                    const auto found = numbers.find(PointBytes(p));
                    const bool decodeOnly = s.decode == DecodeBusSource && PointBytes(p) == Point{3, 3, 0, 0};
                    // A point found in the map must give its number, the one decode-only point
                    // gives 55, and the rest give -1. With 7 kinds, 10 groups and 256 indexes,
                    // that is 17920 points per space.
                    const int expected = found != numbers.end() ? found->second : decodeOnly ? 55 : -1;
                    ASSERT_EQ(s.decode(p), expected) << s.name << " " << kind << "," << group << "," << index;
                }
    }
}

TEST(PatchPoint, DecodingAcceptsWhatTheConsoleMayWrite)
{
    struct Case {
        int (*decode)(const SPatchPoint&);
        SPatchPoint point;
        int number;
    };
    // Analog outputs decode as 80 + index: 12 gives 92, but 23 would give 103, past the last
    // output 99, and is refused. A digital pair is accepted in group 1 as well as group 0: both 2,
    // 0, 1 and 2, 1, 1 give 93.
    const Case cases[] = {
        {DecodeOutputPort, Make(1, 0, 12), 92},    // analog index above the outputs
        {DecodeOutputPort, Make(1, 0, 23), -1},    // would be 103
        {DecodeOutputPort, Make(2, 1, 1), 93},     // AES3 pair
        {DecodeOutputPort, Make(2, 2, 2), -1},
        {DecodeOutputPort, Make(4, 1, 39, 7), 79},  // the reserved byte is not read
        {DecodeBusSource, Make(3, 3, 0), 55},
        {DecodeBusSource, Make(3, 3, 1), -1},
        {DecodeBusSource, Make(0, 1, 0), -1},
        {DecodeBusSource, Make(4, 0, 40), -1},
        {DecodeInputSource, Make(4, 0, 0xFF), -1},
        {DecodeInputSource, Make(0, 0, 0), -1},    // no mixer bus feeds an input
        {DecodeBusSource, Make(0, 0, 0x80), -1},
        {DecodeOutputPort, Make(2, 0, 0xFF), -1},
        {DecodeBusSource, Make(5, 0, 0), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.decode(c.point), c.number) << int(c.point.mKind) << "," << int(c.point.mGroup) << ","
                                                << int(c.point.mIndex);
    struct InsertCase {
        int type, index, number;
    };
    // Type 2 ends at index 2, so 2, 2 is the last insert number 54 and 2, 3 is none.
    for (const InsertCase& c : {InsertCase{2, 2, 54}, InsertCase{2, 3, -1}, InsertCase{1, 0, -1},
                                InsertCase{5, 7, 49}, InsertCase{0, 0xFF, -1}}) {
        SInsertPoint p{};
        SetInsertPoint(p, c.type, c.index);
        EXPECT_EQ(DecodeInsertPoint(p), c.number) << c.type << "," << c.index;
    }
}

}  // namespace
