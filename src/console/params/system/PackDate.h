// The packed date word of library entries:
// year << 20 | month << 16 | day << 11 | hour << 6 | minute (no seconds).
#pragma once

#include <cstddef>
#include <cstdint>

// The fields are not masked: out-of-range values spill into their neighbours.
uint32_t PackDate(int year, int month, int day, int hour, int minute);
// The current local time, month from 1, the full year.
uint32_t CurrentDateWord();

inline int DateWordYear(uint32_t w) { return static_cast<int>(w >> 20); }
inline int DateWordMonth(uint32_t w) { return static_cast<int>((w >> 16) & 0xF); }
inline int DateWordDay(uint32_t w) { return static_cast<int>((w >> 11) & 0x1F); }
inline int DateWordHour(uint32_t w) { return static_cast<int>((w >> 6) & 0x1F); }
inline int DateWordMinute(uint32_t w) { return static_cast<int>(w & 0x3F); }

// Date formats (system parameter 36): 0 month first, 1 day first, 2 year first.
constexpr int kDateFormatMonthFirst = 0;
constexpr int kDateFormatDayFirst = 1;
constexpr int kDateFormatYearFirst = 2;

// Writes the date into buffer (size bytes, always terminated when size > 0);
// a negative format takes the console's date-format setting.  Another format
// writes an empty text.
void FormatDate(char* buffer, size_t size, int year, int month, int day, int format);
// The date of the word as FormatDate, then a blank and "hh:mm".
void FormatDateTime(char* buffer, size_t size, uint32_t word, int format);
// The console's date-format setting (system parameter 36).
int GetDateFormatSetting();
