/*
 * Builds the packed date word from the clock and turns such words into text. FormatDateTime
 * unpacks the fields, lets FormatDate write the date part and appends the time behind it.
 */
#include "console/params/system/PackDate.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/id/PrmNames.h"
#include "host/os/os_time.h"

namespace {
}

uint32_t PackDate(int year, int month, int day, int hour, int minute)
{
    // 2013-11-05 14:30 gives 0x7DDB2B9E. With the year in the top bits, words of valid dates
    // compare in time order.
    return static_cast<uint32_t>(year) << 20 | static_cast<uint32_t>(month) << 16 |
           static_cast<uint32_t>(day) << 11 | static_cast<uint32_t>(hour) << 6 | static_cast<uint32_t>(minute);
}

uint32_t CurrentDateWord()
{
    const time_t now = time(nullptr);
    struct tm t {};
    os::LocalTime(now, &t);
    // struct tm counts years from 1900 and months from 0.
    return PackDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
}

int GetDateFormatSetting()
{
    return gLocalSysPrmRW ? gLocalSysPrmRW->Get(SysPrmId(kSysPrmDateFormat)) : 0;
}

void FormatDate(char* buffer, size_t size, int year, int month, int day, int format)
{
    if (!buffer || size == 0)
        return;
    // An unknown format writes nothing further, and FormatDateTime still needs a terminated text
    // to measure.
    buffer[0] = '\0';
    if (format < 0)
        format = GetDateFormatSetting();
    switch (format) {
    case kDateFormatMonthFirst: snprintf(buffer, size, "%02d/%02d/%04d", month, day, year); break;
    case kDateFormatDayFirst: snprintf(buffer, size, "%02d/%02d/%04d", day, month, year); break;
    case kDateFormatYearFirst: snprintf(buffer, size, "%04d/%02d/%02d", year, month, day); break;
    default: break;
    }
}

void FormatDateTime(char* buffer, size_t size, uint32_t word, int format)
{
    if (!buffer || size == 0)
        return;
    FormatDate(buffer, size, DateWordYear(word), DateWordMonth(word), DateWordDay(word), format);
    const size_t used = strlen(buffer);
    // The date is terminated within size, so at least one byte remains; a short buffer cuts the
    // text off.
    snprintf(buffer + used, size - used, " %02d:%02d", DateWordHour(word), DateWordMinute(word));
}
