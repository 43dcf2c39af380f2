#include "console/params/system/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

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
}

// Now, in the computer's time zone: the local time of a second between two
// readings of the clock, in a zone five and a half hours east of UTC so that
// a universal time would not pass.
TEST(PackedLocalTime, NowIsTheComputersLocalTime)
{
    const char* oldZone = std::getenv("TZ");
    const std::string savedZone = oldZone ? oldZone : "";
    setenv("TZ", "YUB-5:30", 1);
    tzset();
    const time_t before = time(nullptr);
    struct tm now {};
    GetCurrentTm(&now);
    const uint64_t packed = GetPackedLocalTime();
    const time_t after = time(nullptr);
    EXPECT_GE(now.tm_year, 120);
    bool local = false, packedLocal = false;
    for (time_t t = before; t <= after; ++t) {
        struct tm expected {};
        localtime_r(&t, &expected);
        local |= PackLocalTime(now) == PackLocalTime(expected) && now.tm_wday == expected.tm_wday;
        packedLocal |= packed == PackLocalTime(expected);
    }
    EXPECT_TRUE(local) << "got " << std::hex << PackLocalTime(now);
    EXPECT_TRUE(packedLocal) << "got " << std::hex << packed;
    if (oldZone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
