/*
 * Checks the packed date word, its field readers and the text formats built from it. The order of
 * the fields, year highest and minute lowest, is what the shifts below fix.
 */
#include "console/params/system/PackDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace {

TEST(PackDate, FieldsPackAndUnpack)
{
    // Month has four bits, day and hour five each, minute six. The minute thus counts to 63, and
    // 64 is exactly one step of the hour field at bit 6.
    const uint32_t w = PackDate(2010, 12, 24, 23, 59);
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
    // tm_year counts from 1900 and tm_mon from 0, while the word holds calendar values, hence the
    // + 1900 and + 1.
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
    // An unknown format yields an empty date, yet the date-time text still adds the space and the
    // time.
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
    // Six bytes hold five characters and the terminating zero.
    FormatDate(small, sizeof small, 2010, 12, 24, 2);
    EXPECT_STREQ(small, "2010/");
}

}  // namespace
