#include "host/core/LVariData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/os/os_filled_memory.h"

namespace {

std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(i * 13 + 7);
    return bytes;
}

bool Holds(const LVariData& data, const std::vector<uint8_t>& bytes)
{
    return data.GetLength() == bytes.size() && std::equal(bytes.begin(), bytes.end(), data.GetData());
}

}  // namespace

// A buffer that grows from a small block into the large ones (which are
// mapped apart from the heap), or starts mapped and grows without copying,
// keeps its bytes at each step, reads zero where it grew, gives back its room
// past the length with the bytes kept, and moves and frees either kind of
// block.
TEST(LVariData, GrowingAcrossTheLargeBlocksKeepsEveryByte)
{
    const size_t large = os::kMappedBlockMin;
    const std::vector<uint8_t> small = Pattern(1000), big = Pattern(large + 3);
    for (const bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "started mapped" : "started on the heap");
        LVariData data;
        if (mapped) data.InitMapped(0);
        data.AppendBytes(small.data(), uint32_t(small.size()));
        ASSERT_TRUE(Holds(data, small));

        data.SetLength(uint32_t(large + 3));
        ASSERT_GE(data.GetBufSize(), large + 3);
        EXPECT_TRUE(std::equal(small.begin(), small.end(), data.GetData()));
        EXPECT_TRUE(
            std::all_of(data.GetData() + small.size(), data.GetData() + large + 3, [](uint8_t b) { return b == 0; }));

        std::copy(big.begin(), big.end(), data.GetData());
        data.SetLength(uint32_t(3 * large));
        EXPECT_TRUE(std::equal(big.begin(), big.end(), data.GetData())) << "a large block grown into a larger one";
        EXPECT_TRUE(
            std::all_of(data.GetData() + big.size(), data.GetData() + 3 * large, [](uint8_t b) { return b == 0; }));
        data.SetLength(uint32_t(big.size()));
        data.Fit();
        EXPECT_GE(data.GetBufSize(), big.size() + 1);
        data.AppendByte(0xA5);
        EXPECT_TRUE(std::equal(big.begin(), big.end(), data.GetData())) << "cut to its length, then grown again";
        EXPECT_EQ(data.GetByte(int32_t(big.size())), 0xA5);
        data.SetLength(uint32_t(big.size()));

        LVariData moved(std::move(data));
        EXPECT_TRUE(Holds(moved, big));
        EXPECT_EQ(data.GetLength(), 0u);
        LVariData other;
        other.AppendBytes(small.data(), uint32_t(small.size()));
        other = std::move(moved);
        EXPECT_TRUE(Holds(other, big));
        other.Init(uint32_t(large));  // a large block replaced by another
        EXPECT_EQ(other.GetLength(), 0u);
        EXPECT_TRUE(std::all_of(other.GetData(), other.GetData() + large, [](uint8_t b) { return b == 0; }));
        other.InitMapped(0);  // and by a small mapped one
        other.AppendBytes(small.data(), uint32_t(small.size()));
        EXPECT_TRUE(Holds(other, small));
    }
}
