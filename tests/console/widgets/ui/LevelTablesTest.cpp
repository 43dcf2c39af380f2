#include "console/widgets/ui/LevelTables.h"

#include <gtest/gtest.h>

namespace {

struct Entry {
    int index;
    int value;
};

void ExpectEntries(const int16_t* table, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) EXPECT_EQ(table[e.index], e.value) << "at " << e.index;
}

TEST(LevelTables, TheLinesOfThe1024PositionTableRoundByTheirOwnRule)
{
    ExpectEntries(GetLevelTable1024(), {
        {0, -32768}, {1, -905}, {8, -800},
        {11, -787},  // -787.5 rounds up
        {32, -700},
        {121, -488},  // -487.5 rounds down on the line from 112 to 184
        {408, -200},
        {559, -88},   // -87.5 rounds down on the last line
        {775, 0}, {776, 0}, {777, 0}, {778, 1},
        {1023, 100},  // +99.6 past the end of the table
    });
    for (int x = 2; x < kLevelTable1024Size; ++x)
        ASSERT_GE(GetLevelTable1024()[x], GetLevelTable1024()[x - 1]) << "rises at " << x;
}

TEST(LevelTables, The128PositionTableHasTwoLineFamilies)
{
    ExpectEntries(GetLevelTable128(), {
        {0, -32768}, {1, -800}, {4, -700}, {51, -200}, {65, -107},
        {66, -103},  // already on the upper line through (67, -100)
        {82, -50}, {97, 0}, {112, 50}, {115, 60}, {127, 100},
    });
}

TEST(LevelTables, The43EntryTableAndTheFrequencyTable)
{
    ExpectEntries(GetLevelTable43(), {{0, -32768}, {1, -800}, {9, -375}, {23, -90}, {32, 0}, {42, 100}});
    ExpectEntries(GetFreqTable(), {
        {0, 0}, {19, 19}, {20, 20}, {23, 24}, {30, 36}, {88, 1000}, {96, 1600}, {124, 8000}, {140, 20000},
        {148, 31500},
    });
    // Forty entries to the decade from entry 48 on.
    for (int n = 48; n + 40 < kFreqTableSize; ++n) EXPECT_EQ(GetFreqTable()[n + 40], 10 * GetFreqTable()[n]) << n;
}

}  // namespace
