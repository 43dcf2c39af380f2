#include "host/os/os_filled_memory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr size_t kFilledSegment = 64 * 1024;

bool FilledWith(const uint8_t* p, size_t n, uint8_t value)
{
    return std::all_of(p, p + n, [value](uint8_t b) { return b == value; });
}

}  // namespace

// The filled segments share one template: a write into one must never show
// in another, nor survive its refill.
TEST(FilledMemory, SegmentsAreFilledPrivateAndRefilledAlone)
{
    os::FilledMemory memory(kFilledSegment, 4, 0xFF);
    uint8_t* data = memory.Data();
    memory.Refill(0, 3);
    ASSERT_TRUE(FilledWith(data, 3 * kFilledSegment, 0xFF));

    data[10] = 0x12;
    data[kFilledSegment + kFilledSegment - 1] = 0x34;
    EXPECT_EQ(data[kFilledSegment * 2 + 10], 0xFF) << "a write reached another segment";
    EXPECT_EQ(data[10], 0x12);

    memory.Refill(0, 1);
    EXPECT_TRUE(FilledWith(data, kFilledSegment, 0xFF));
    EXPECT_EQ(data[kFilledSegment + kFilledSegment - 1], 0x34) << "the refill reached the next segment";

    // Segments outside the block are ignored.
    memory.Refill(-1, 1);
    memory.Refill(3, 5);
    EXPECT_TRUE(FilledWith(data + 3 * kFilledSegment, kFilledSegment, 0xFF));
}

TEST(FilledMemory, TwoBlocksDoNotShareTheirBytes)
{
    os::FilledMemory a(kFilledSegment, 1, 0xFF), b(kFilledSegment, 1, 0xA5);
    a.Refill(0, 1);
    b.Refill(0, 1);
    a.Data()[0] = 0;
    EXPECT_TRUE(FilledWith(b.Data(), kFilledSegment, 0xA5));
    EXPECT_EQ(a.Data()[1], 0xFF);
}

// Readers look at each segment's first bytes: that maps the one page read,
// not the template's pages around it, so the memory the system counts for a
// block whose segments were only read stays a page per segment.
TEST(FilledMemory, ReadingASegmentsFirstBytesMapsOnePage)
{
    constexpr size_t kSegment = 128 * 1024;
    constexpr int kCount = 8;
    os::FilledMemory memory(kSegment, kCount, 0xFF);
    memory.Refill(0, kCount);
    const auto begin = reinterpret_cast<uintptr_t>(memory.Data());
    const uintptr_t end = begin + kSegment * kCount;
    unsigned sum = 0;
    for (int n = 0; n < kCount; ++n) sum += memory.Data()[static_cast<size_t>(n) * kSegment];
    EXPECT_EQ(sum, 0xFFu * kCount);

    // The resident memory of the block's mappings, as the system counts it.
    std::ifstream smaps("/proc/self/smaps");
    ASSERT_TRUE(smaps) << "no /proc/self/smaps";
    size_t residentKb = 0;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2) {
            inside = from >= begin && to <= end;
            continue;
        }
        size_t kb = 0;
        if (inside && std::sscanf(line.c_str(), "Rss: %zu kB", &kb) == 1) residentKb += kb;
    }
    const size_t pageKb = static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
    EXPECT_LE(residentKb, kCount * pageKb) << "reading a segment's first bytes mapped its neighbours too";
    EXPECT_GE(residentKb, pageKb);
}
