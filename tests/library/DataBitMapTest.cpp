/*
 * Checks a bit map that keeps a count of its set bits, the recall and preview filters that offer
 * the same calls, and the packing and printing of date words. The map tests change a small map
 * through its calls or directly in its bytes, then compare the stored count with one taken bit by
 * bit. Direct byte changes stay uncounted until Recount is called. The date tests build a 32-bit
 * word from its fields, read the fields back and print them in several layouts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "library/DataBitMap.h"
#include "library/LibRecallFilter.h"
#include "library/PackDate.h"

namespace {

// The set-bit count always equals the bits really set.
int CountedBits(CDataBitMap& map)
{
    // Bit i is bit i % 8, from the lowest, of byte i / 8: bit 12 is 0x10 in the second byte. The
    // loop ends at the bit count, so spare bits of the last byte do not count.
    int n = 0;
    for (int i = 0; i < map.GetBitCount(); ++i)
        n += (map.GetData()[i / 8] >> (i % 8)) & 1;
    return n;
}

// One row: op runs on an empty 13-bit map and must leave expectedCount bits set.
struct SCountCase {
    const char* name;
    std::function<void(CDataBitMap&)> op;
    int expectedCount;
};

TEST(DataBitMap, SetBitCountStaysRightUnderEveryOperation)
{
    // Thirteen bits leave three spare bits in the second byte, so filling it with 0xFF recounts to
    // 5 (bits 8 to 12), not 8. Init(20) drops bit 3, which leaves only bit 19.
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
        // Compares with the raw bytes as well, so a count that is right by number but not by
        // content still fails.
        EXPECT_EQ(map.GetSetCount(), CountedBits(map)) << c.name;
    }
}

TEST(DataBitMap, ThirteenBitsUseTwoBytesAndRefuseIndexThirteen)
{
    CDataBitMap map(13);
    EXPECT_EQ(map.GetByteCount(), 2);
    // Index 13 has a place in the second byte, so the limit must come from the bit count and not
    // from the byte count.
    EXPECT_FALSE(map.Set(13));
    map.Set(12);
    EXPECT_FALSE(map.Test(13));
    EXPECT_TRUE(map.Test(12));
    EXPECT_FALSE(map.IsValidIndex(13));
    EXPECT_TRUE(map.IsValidIndex(0));
}

TEST(DataBitMap, ExternalBufferIsCountedAtSetUpAndTestTrustsTheCount)
{
    // 0x81 has bits 0 and 7 set, hence a count of 2 without any call to Set.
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
    // Bit 8 is the lowest bit of the second byte.
    EXPECT_EQ(bytes[1], 0x01);
}

TEST(DataBitMap, FindFree)
{
    struct SCase {
        std::initializer_list<int> set;
        bool afterLast;
        int expected;
    };
    // With 0, 1 and 7 set, afterLast gives 8, the index after the highest set bit; without it the
    // lowest gap, 2, is found. Bit 14 is the last of 15, so afterLast has nowhere to go and falls
    // back to the gap at 2.
    const SCase cases[] = {
        {{0, 1, 7}, true, 8},
        {{0, 1, 7}, false, 2},
        {{0, 1, 14}, true, 2},   // the highest bit is the last one
        {{}, true, 0},
        {{}, false, 0},
    };
    for (const SCase& c : cases) {
        CDataBitMap map(15);
        for (int i : c.set)
            map.Set(i);
        EXPECT_EQ(map.FindFree(c.afterLast), c.expected);
    }
    CDataBitMap full(3);
    full.Set(0);
    full.Set(1);
    full.Set(2);
    // A full map has no gap to fall back to, so both ways of searching give -1.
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
    // Set beforehand to show that Assign replaces the old bits instead of adding to them.
    target.Set(0);
    EXPECT_EQ(target.Assign(&source), &target);
    EXPECT_EQ(target.GetBitCount(), 12);
    EXPECT_FALSE(target.Test(0));
    EXPECT_TRUE(target.Test(2));
    EXPECT_TRUE(target.Test(10));
    EXPECT_EQ(target.GetSetCount(), 2) << "bit 19 lies past the target";
}

TEST(LibRecallFilter, CopyAndPreviewFilter)
{
    CLibRecallFilter filter(4);
    filter.Set(0);
    filter.Set(2);
    // A fresh filter is enabled, so only a disabled one can show that the copies take the flag
    // over.
    filter.SetEnabled(0);

    CLibRecallFilter copy(filter);
    EXPECT_EQ(copy.GetBitCount(), 4);
    EXPECT_TRUE(copy.Test(0));
    EXPECT_TRUE(copy.Test(2));
    EXPECT_EQ(copy.GetSetCount(), 2);
    EXPECT_EQ(copy.IsEnabled(), 0);
    EXPECT_NE(copy.GetData(), filter.GetData()) << "an own buffer";

    // The preview holds the inverse of the filter: bits 0 and 2 of four become 1 and 3. The
    // enabled flag is carried over and not inverted.
    CLibPreviewFilter preview(filter);
    EXPECT_FALSE(preview.Test(0));
    EXPECT_TRUE(preview.Test(1));
    EXPECT_FALSE(preview.Test(2));
    EXPECT_TRUE(preview.Test(3));
    EXPECT_EQ(preview.GetSetCount(), 2);
    EXPECT_EQ(preview.IsEnabled(), 0);

    CLibRecallFilter fresh(8);
    EXPECT_EQ(fresh.IsEnabled(), 1);
}

TEST(PackDate, FieldsPackAndUnpack)
{
    const uint32_t w = PackDate(2010, 12, 24, 23, 59);
    // The minute takes the low six bits, the hour and the day five each, the month four, and the
    // year the rest.
    EXPECT_EQ(w, (2010u << 20) | (12u << 16) | (24u << 11) | (23u << 6) | 59u);
    EXPECT_EQ(DateWordYear(w), 2010);
    EXPECT_EQ(DateWordMonth(w), 12);
    EXPECT_EQ(DateWordDay(w), 24);
    EXPECT_EQ(DateWordHour(w), 23);
    EXPECT_EQ(DateWordMinute(w), 59);
    // Not masked: a minute of 64 spills into the hour.
    EXPECT_EQ(PackDate(2010, 1, 1, 8, 64), PackDate(2010, 1, 1, 9, 0));
}

TEST(PackDate, CurrentDateWordIsToday)
{
    const time_t now = time(nullptr);
    struct tm t {};
    localtime_r(&now, &t);
    const uint32_t w = CurrentDateWord();
    // tm_year counts from 1900 and tm_mon from 0, while the word holds the plain year and months
    // from 1.
    EXPECT_EQ(DateWordYear(w), t.tm_year + 1900);
    EXPECT_EQ(DateWordMonth(w), t.tm_mon + 1);
    EXPECT_EQ(DateWordDay(w), t.tm_mday);
}

TEST(PackDate, DateFormats)
{
    struct SCase {
        int format;
        const char* date;
        const char* dateTime;
    };
    // Day 24 cannot be a month, so swapped fields would show. Format 3 has no layout: the date
    // comes out empty, but the space and the time are still written.
    const SCase cases[] = {
        {kDateFormatMonthFirst, "12/24/2010", "12/24/2010 09:05"},
        {kDateFormatDayFirst, "24/12/2010", "24/12/2010 09:05"},
        {kDateFormatYearFirst, "2010/12/24", "2010/12/24 09:05"},
        {3, "", " 09:05"},
    };
    for (const SCase& c : cases) {
        char buffer[32];
        FormatDate(buffer, sizeof buffer, 2010, 12, 24, c.format);
        EXPECT_STREQ(buffer, c.date) << c.format;
        FormatDateTime(buffer, sizeof buffer, PackDate(2010, 12, 24, 9, 5), c.format);
        EXPECT_STREQ(buffer, c.dateTime) << c.format;
    }
    char buffer[32];
    FormatDateTime(buffer, sizeof buffer, PackDate(2010, 1, 1, 9, 5), 2);
    EXPECT_STREQ(buffer, "2010/01/01 09:05");
    // A short buffer is cut, never overrun.
    char small[6];
    // Six bytes hold five characters and the closing zero.
    FormatDate(small, sizeof small, 2010, 12, 24, 2);
    EXPECT_STREQ(small, "2010/");
}

}  // namespace
