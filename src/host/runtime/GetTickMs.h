// The host's millisecond clock: monotonic, 32 bits, wrapping.  Elapsed times
// are differences computed in 32-bit unsigned arithmetic, which stay right
// across the wrap.
#pragma once

#include <cstdint>

uint32_t GetTickMs();

// Shifts the clock by `offsetMs` (tests bring the wrap near).
void SetTickMsOffsetForTest(uint32_t offsetMs);
