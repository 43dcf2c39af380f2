// The local date and time of the computer.
#pragma once

#include <cstdint>
#include <ctime>

// Broken-down local time of now (all zero when the system cannot give it).
void GetCurrentTm(struct tm* out);
// Second, minute, hour, day in bits 0-31 (8 bits each, second lowest),
// month 0-11 in bits 32-39, years since 1900 from bit 40.
uint64_t GetPackedLocalTime();
uint64_t PackLocalTime(const struct tm& t);
