/*
 * Gives local time through localtime_r, which fills the caller's own struct.
 */
#include "host/os/os_time.h"

namespace os {

bool LocalTime(time_t t, struct tm* out)
{
    return localtime_r(&t, out) != nullptr;
}

}  // namespace os
