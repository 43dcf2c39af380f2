/*
 * Fills a sparse meter table with counting fakes to check that releasing it deletes every meter
 * once, skips null entries and nulls the rest, so that a second release does nothing.
 */
#include "console/widgets/meters/ReleaseLevelMeters.h"

#include <gtest/gtest.h>

namespace {

TEST(ReleaseLevelMeters, DeletesEveryMeterAndClearsItsEntry)
{
    // A local class cannot use its function's automatic variables, so the counter is static and
    // needs setting to zero for repeated runs.
    static int deleted;
    deleted = 0;
    struct FakeMeter : CLevelMeter {
        ~FakeMeter() override { ++deleted; }
    };
    CLevelMeter* table[kLevelMeterCount] = {};
    table[1] = new FakeMeter;
    table[200] = new FakeMeter;
    table[438] = new FakeMeter;
    ReleaseLevelMeters(table);
    EXPECT_EQ(deleted, 3);
    for (CLevelMeter* m : table) EXPECT_EQ(m, nullptr);
    ReleaseLevelMeters(table);  // an empty table: nothing happens
    EXPECT_EQ(deleted, 3);
}

}  // namespace
