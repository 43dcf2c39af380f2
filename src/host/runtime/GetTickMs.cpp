#include "host/runtime/GetTickMs.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<uint32_t> gTickOffset{0};
}

uint32_t GetTickMs()
{
    // The monotonic clock: never set back, not counting while suspended.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return uint32_t(uint64_t(ms.count())) + gTickOffset.load(std::memory_order_relaxed);
}

void SetTickMsOffsetForTest(uint32_t offsetMs) { gTickOffset.store(offsetMs, std::memory_order_relaxed); }
