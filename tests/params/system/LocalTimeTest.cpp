/*
 * Checks that PackLocalTime gives every time field its own byte and that GetCurrentTm returns a
 * plausible year.
 */
#include "params/system/LocalTime.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedLocalTime, FieldsSitInTheirBytes)
{
    struct tm t {};
    t.tm_sec = 5;
    t.tm_min = 4;
    t.tm_hour = 3;
    t.tm_mday = 2;
    t.tm_mon = 11;
    t.tm_year = 126;
    EXPECT_EQ(PackLocalTime(t), 0x7E0B02030405ull);
    struct tm now {};
    GetCurrentTm(&now);
    EXPECT_GE(now.tm_year, 120);
}

}  // namespace
