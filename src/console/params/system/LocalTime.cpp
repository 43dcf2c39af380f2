/*
 * Reads the clock, splits it into local date fields and packs them into one integer.
 */
#include "console/params/system/LocalTime.h"

#include <cstring>

#include "host/os/os_time.h"

void GetCurrentTm(struct tm* out)
{
    const time_t now = time(nullptr);
    if (!os::LocalTime(now, out)) std::memset(out, 0, sizeof *out);
}

uint64_t PackLocalTime(const struct tm& t)
{
    // Cutting each field to 8 bits first keeps a negative value from setting its neighbours' bits:
    // -1 becomes 0xFF.
    auto byte = [](int v) { return static_cast<uint64_t>(static_cast<uint8_t>(v)); };
    return byte(t.tm_sec) | byte(t.tm_min) << 8 | byte(t.tm_hour) << 16 | byte(t.tm_mday) << 24 |
           byte(t.tm_mon) << 32 | static_cast<uint64_t>(static_cast<uint32_t>(t.tm_year)) << 40;
}

uint64_t GetPackedLocalTime()
{
    struct tm t {};
    GetCurrentTm(&t);
    return PackLocalTime(t);
}
