/*
 * Checks CDataBitMap mainly by comparing its running count of set bits with the bits its buffer
 * really holds. The table cases run one operation each on a fresh 13-bit map, so no case sees the
 * bits of another. The other tests cover index limits, a map laid over the caller's array, the
 * search for a free bit and copying between maps of different sizes. Test relies on the count, so
 * code that changes the bytes directly has to call Recount before it asks again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/runtime/DataBitMap.h"

namespace {

// The set-bit count always equals the bits really set.
int CountedBits(CDataBitMap& map)
{
    int n = 0;
    // Bit i lies in byte i / 8 under the mask 1 << (i % 8), so bit 12 is 0x10 of byte 1. The loop
    // ends at the bit count, which leaves out the spare bits of the last byte.
    for (int i = 0; i < map.GetBitCount(); ++i)
        n += (map.GetData()[i / 8] >> (i % 8)) & 1;
    return n;
}

struct SCountCase {
    const char* name;
    std::function<void(CDataBitMap&)> op;
    int expectedCount;
};

TEST(DataBitMap, SetBitCountStaysRightUnderEveryOperation)
{
    // Repeated sets and resets must not move the count twice. With 13 bits, byte 1 owns only bits
    // 8 to 12, which is why 0xFF there recounts to 5 and not 8.
    const SCountCase cases[] = {
        {"set three", [](CDataBitMap& m) { m.Set(0); m.Set(5); m.Set(12); }, 3},
        {"set twice", [](CDataBitMap& m) { m.Set(4); m.Set(4); m.SetBit(4); }, 1},
        {"reset clear bit", [](CDataBitMap& m) { m.Reset(3); }, 0},
        {"set then reset", [](CDataBitMap& m) { m.Set(1); m.Set(2); m.Reset(1); m.Reset(1); }, 1},
        {"out of range", [](CDataBitMap& m) { m.Set(13); m.Set(-1); m.Reset(13); }, 0},
        {"clear all", [](CDataBitMap& m) { m.Set(1); m.Set(9); m.ClearAll(); }, 0},
        {"clear bits", [](CDataBitMap& m) { m.Set(1); m.ClearBits(); m.Set(2); }, 1},
        {"recount after outside change", [](CDataBitMap& m) { m.GetData()[0] = 0x0F; m.Recount(); }, 4},
        {"recount ignores bits past the count", [](CDataBitMap& m) { m.GetData()[1] = 0xFF; m.Recount(); }, 5},
        {"init again", [](CDataBitMap& m) { m.Set(3); m.Init(20); m.Set(19); }, 1},
    };
    for (const SCountCase& c : cases) {
        CDataBitMap map(13);
        c.op(map);
        EXPECT_EQ(map.GetSetCount(), c.expectedCount) << c.name;
        EXPECT_EQ(map.GetSetCount(), CountedBits(map)) << c.name;
    }
}

TEST(DataBitMap, ThirteenBitsUseTwoBytesAndRefuseIndexThirteen)
{
    CDataBitMap map(13);
    EXPECT_EQ(map.GetByteCount(), 2);
    EXPECT_FALSE(map.Set(13));
    map.Set(12);
    EXPECT_FALSE(map.Test(13));
    EXPECT_TRUE(map.Test(12));
    EXPECT_FALSE(map.IsValidIndex(13));
    EXPECT_TRUE(map.IsValidIndex(0));
}

TEST(DataBitMap, ExternalBufferIsCountedAtSetUpAndTestTrustsTheCount)
{
    // 0x81 holds bits 0 and 7, so the constructor has to arrive at 2 without any call of Set.
    uint8_t bytes[2] = {0x81, 0x00};
    CDataBitMap map(16, bytes);
    EXPECT_EQ(map.GetSetCount(), 2);
    EXPECT_TRUE(map.Test(7));

    uint8_t empty[2] = {0, 0};
    CDataBitMap other(16, empty);
    empty[0] = 0x01;  // changed behind the map's back
    EXPECT_FALSE(other.Test(0)) << "no set bit counted";
    other.Recount();
    EXPECT_TRUE(other.Test(0));

    // The map writes through to the outside buffer and never frees it.
    map.Set(8);
    EXPECT_EQ(bytes[1], 0x01);
}

TEST(DataBitMap, FindFreeGivesTheFirstClearBitOrTheOneAfterTheHighestSetBit)
{
    // With afterLast the answer is the highest set bit plus one, unless that falls outside the
    // map. For bit 14 of 15 it would be 15, so the search falls back to the first clear bit, 2.
    struct SCase {
        std::initializer_list<int> set;
        bool afterLast;
        int expected;
    };
    const SCase cases[] = {
        {{0, 1, 7}, true, 8},
        {{0, 1, 7}, false, 2},
        {{0, 1, 14}, true, 2},   // the highest bit is the last one
        {{}, true, 0},
        {{}, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << testing::PrintToString(std::vector<int>(c.set))
                                        << (c.afterLast ? ", after the last set bit" : ", first free"));
        CDataBitMap map(15);
        for (int i : c.set)
            map.Set(i);
        EXPECT_EQ(map.FindFree(c.afterLast), c.expected);
    }
    CDataBitMap full(3);
    full.Set(0);
    full.Set(1);
    full.Set(2);
    EXPECT_EQ(full.FindFree(false), -1);
    EXPECT_EQ(full.FindFree(true), -1);
}

TEST(DataBitMap, AssignCopiesSetBitsAndKeepsItsOwnSize)
{
    CDataBitMap source(20);
    source.Set(2);
    source.Set(10);
    source.Set(19);
    CDataBitMap target(12);
    // Bit 0 is clear in the source, so this shows that Assign replaces the old bits and does not
    // merge them.
    target.Set(0);
    EXPECT_EQ(target.Assign(&source), &target);
    EXPECT_EQ(target.GetBitCount(), 12);
    EXPECT_FALSE(target.Test(0));
    EXPECT_TRUE(target.Test(2));
    EXPECT_TRUE(target.Test(10));
    EXPECT_EQ(target.GetSetCount(), 2) << "bit 19 lies past the target";
}

}  // namespace
