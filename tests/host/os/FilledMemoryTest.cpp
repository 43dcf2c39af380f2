#include "host/os/os_filled_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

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
