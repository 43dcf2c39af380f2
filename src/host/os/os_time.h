// The computer's calendar: local time with the system's time zone.
#pragma once

#include <ctime>

namespace os {

// The local date and time of `t` (seconds since 1970) in `out`, safe from
// any thread; false when the system cannot give it (`out` is then not to be used).
bool LocalTime(time_t t, struct tm* out);

}  // namespace os
