#include "host/runtime/GetTickMs.h"

#include <atomic>
#include <ctime>

namespace {
std::atomic<uint32_t> gTickOffset{0};
}

uint32_t GetTickMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    return uint32_t(ms) + gTickOffset.load(std::memory_order_relaxed);
}

void SetTickMsOffsetForTest(uint32_t offsetMs) { gTickOffset.store(offsetMs, std::memory_order_relaxed); }
