#include "host/os/os_filled_memory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <vector>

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

// A segment's first page is mapped apart from the rest of it: whatever the
// segment's size, a segment reads back the fill value (its first bytes read
// alone first, as readers do), and a byte written after the read, on either
// side of that seam or on the last page, is the segment's own: the other
// segments and the segment's refill read the fill value.
TEST(FilledMemory, AReadSegmentCopiesEachPageItWrites)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    constexpr int kCount = 4;
    constexpr uint8_t kFill = 0xA5, kWritten = 0x12;
    for (const size_t segment : {page, 16 * page, 32 * page}) {
        SCOPED_TRACE(segment / page);
        os::FilledMemory memory(segment, kCount, kFill);
        memory.Refill(0, kCount);
        uint8_t* data = memory.Data();
        for (int n = 0; n < kCount; ++n) ASSERT_EQ(data[n * segment], kFill) << "segment " << n;
        ASSERT_TRUE(FilledWith(data, kCount * segment, kFill));

        uint8_t* written = data + segment;
        const size_t offsets[] = {0, page - 1, std::min(page, segment - 1), segment - 1};
        for (size_t at : offsets) written[at] = kWritten;
        for (size_t at : offsets) EXPECT_EQ(written[at], kWritten) << "offset " << at;
        EXPECT_EQ(std::count(written, written + segment, kWritten), segment == page ? 2 : 4);
        EXPECT_TRUE(FilledWith(data, segment, kFill)) << "a write reached the segment before";
        EXPECT_TRUE(FilledWith(written + segment, (kCount - 2) * segment, kFill)) << "a write reached a later segment";

        memory.Refill(1, 1);
        EXPECT_TRUE(FilledWith(data, kCount * segment, kFill)) << "the refill left a write";
    }
}

// A segment given pages of its own keeps every byte it held, whatever its
// size and whether it was refilled and written before; writes into it after
// that stay its own, and a refill reads the fill value again, in it alone.
TEST(FilledMemory, AnOwnedSegmentKeepsItsBytesAndItsRefillReadsTheFill)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    constexpr int kCount = 3;
    constexpr uint8_t kFill = 0xFF, kBefore = 0x21, kAfter = 0x43;
    const struct {
        const char* what;
        bool refilled, written;
    } cases[] = {
        {"never refilled", false, false},
        {"refilled", true, false},
        {"refilled and written", true, true},
    };
    for (const size_t segment : {page, 32 * page})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << segment / page << " pages");
            os::FilledMemory memory(segment, kCount, kFill);
            uint8_t* data = memory.Data();
            uint8_t* owned = data + segment;
            memory.Refill(0, 1);
            memory.Refill(2, 1);
            if (c.refilled) memory.Refill(1, 1);
            if (c.written) owned[segment - 1] = owned[0] = kBefore;
            memory.Own(1, 1);
            memory.Own(1, 1);  // a second time changes nothing
            EXPECT_EQ(std::count(owned, owned + segment, kBefore), c.written ? 2 : 0);
            EXPECT_EQ(std::count(owned, owned + segment, kFill), c.written ? segment - 2 : segment);

            owned[page / 2] = kAfter;
            EXPECT_EQ(owned[page / 2], kAfter);
            EXPECT_TRUE(FilledWith(data, segment, kFill)) << "a write reached the segment before";
            EXPECT_TRUE(FilledWith(owned + segment, segment, kFill)) << "a write reached the segment after";
            os::FilledMemory other(segment, 1, kFill);
            other.Refill(0, 1);
            EXPECT_TRUE(FilledWith(other.Data(), segment, kFill)) << "a write reached the template";

            memory.Refill(1, 1);
            EXPECT_TRUE(FilledWith(data, kCount * segment, kFill)) << "the refill left a write";
            owned[1] = kAfter;
            EXPECT_EQ(owned[1], kAfter);
            EXPECT_EQ(data[1], kFill);
        }
    // Segments outside the block are ignored.
    os::FilledMemory memory(page, 2, kFill);
    memory.Own(-1, 1);
    memory.Own(2, 3);
    memory.Own(1, 1);
    EXPECT_TRUE(FilledWith(memory.Data() + page, page, kFill));
}

// Mapping a block's pages in ahead of its writes changes none of its bytes,
// whatever the block's alignment and size, nor those of any other block:
// a block over filled segments, whose pages are shared with their template
// until written, gets pages of its own and the other segments keep the fill.
TEST(FilledMemory, MappingABlockForWritingKeepsEveryByte)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<uint8_t> heap(40 * page + 3);
    for (size_t i = 0; i < heap.size(); ++i) heap[i] = uint8_t(i * 7 + 1);
    const std::vector<uint8_t> before = heap;
    const struct {
        size_t offset, size;
    } blocks[] = {{0, heap.size()}, {1, 32 * page + 5}, {page - 1, 2 * page}, {3, 2}, {0, 0}};
    for (const auto& b : blocks) {
        SCOPED_TRACE(testing::Message() << b.offset << "+" << b.size);
        os::MapForWriting(heap.data() + b.offset, b.size);
        EXPECT_EQ(heap, before);
    }
    os::MapForWriting(nullptr, 64 * page);

    constexpr uint8_t kFill = 0x5A;
    os::FilledMemory memory(16 * page, 3, kFill);
    memory.Refill(0, 3);
    uint8_t* second = memory.Data() + 16 * page;
    os::MapForWriting(second, 16 * page);
    ASSERT_TRUE(FilledWith(memory.Data(), 3 * 16 * page, kFill));
    std::fill(second, second + 16 * page, uint8_t(0x11));
    EXPECT_TRUE(FilledWith(memory.Data(), 16 * page, kFill)) << "the write reached the template";
    EXPECT_TRUE(FilledWith(second + 16 * page, 16 * page, kFill)) << "the write reached the template";
}

// A block mapped on its own reads zero whatever its size (whole huge pages,
// a page's remainder more), is written to its last byte without touching
// another block, and a block mapped after one was unmapped reads zero again.
// The blocks held are counted in whole pages while they are mapped.
TEST(FilledMemory, AMappedBlockIsZeroedAndItsOwn)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t heldBefore = os::MappedBytes();
    for (const size_t size : {os::kMappedBlockMin, os::kMappedBlockMin + 5, 2 * os::kMappedBlockMin + page + 3}) {
        SCOPED_TRACE(size);
        auto* a = static_cast<uint8_t*>(os::MapZeroed(size));
        auto* b = static_cast<uint8_t*>(os::MapZeroed(size));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(os::MappedBytes() - heldBefore, 2 * ((size + page - 1) / page * page));
        EXPECT_TRUE(FilledWith(a, size, 0));
        std::fill(a, a + size, uint8_t(0x3C));
        EXPECT_TRUE(FilledWith(b, size, 0)) << "a write reached another block";
        EXPECT_TRUE(FilledWith(a, size, 0x3C));
        os::Unmap(a, size);
        a = static_cast<uint8_t*>(os::MapZeroed(size));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(FilledWith(a, size, 0)) << "the unmapped block's bytes came back";
        os::Unmap(a, size);
        os::Unmap(b, size);
        EXPECT_EQ(os::MappedBytes(), heldBefore);
    }
    EXPECT_EQ(os::MapZeroed(0), nullptr);
    os::Unmap(nullptr, os::kMappedBlockMin);
}

// A mapped block grows without losing a byte, whether the addresses after
// it are free or another mapping stands there (it then moves whole), reads
// zero where it grew, and shrinks in place keeping its first bytes; the
// bytes held follow it.  A block that is not there, or a size of 0, is
// refused.
TEST(FilledMemory, AMappedBlockGrowsAndShrinksKeepingItsBytes)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t small = 16 * page, large = 2 * os::kMappedBlockMin + 5 * page;
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "another mapping after it" : "free addresses after it");
        const size_t heldBefore = os::MappedBytes();
        auto* block = static_cast<uint8_t*>(os::MapZeroed(small));
        ASSERT_NE(block, nullptr);
        for (size_t i = 0; i < small; ++i) block[i] = uint8_t(i * 7 + 1);
        void* neighbour = MAP_FAILED;
        if (blocked) {
            neighbour = mmap(block + small, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            ASSERT_EQ(neighbour, static_cast<void*>(block + small));
        }
        auto* grown = static_cast<uint8_t*>(os::Remap(block, small, large));
        ASSERT_NE(grown, nullptr);
        if (blocked) {
            EXPECT_NE(grown, block) << "grown over the other mapping";
        }
        bool kept = true;
        for (size_t i = 0; i < small; ++i) kept = kept && grown[i] == uint8_t(i * 7 + 1);
        EXPECT_TRUE(kept);
        EXPECT_TRUE(FilledWith(grown + small, large - small, 0));
        std::fill(grown + small, grown + large, uint8_t(0x6B));  // every new page writable
        EXPECT_EQ(os::MappedBytes() - heldBefore, (large + page - 1) / page * page);
        EXPECT_GE(os::MappedPeakBytes(), os::MappedBytes());

        auto* shrunk = static_cast<uint8_t*>(os::Remap(grown, large, small + 3));
        EXPECT_EQ(shrunk, grown);
        EXPECT_EQ(shrunk[small - 1], uint8_t((small - 1) * 7 + 1));
        EXPECT_EQ(shrunk[small], 0x6B);
        EXPECT_EQ(os::MappedBytes() - heldBefore, small + page);
        os::Unmap(shrunk, small + 3);
        EXPECT_EQ(os::MappedBytes(), heldBefore);
        if (neighbour != MAP_FAILED) munmap(neighbour, page);
    }
    EXPECT_EQ(os::Remap(nullptr, 0, page), nullptr);
    auto* block = static_cast<uint8_t*>(os::MapZeroed(page));
    EXPECT_EQ(os::Remap(block, page, 0), nullptr);
    os::Unmap(block, page);
}

// With freed memory kept, the block freed last stays for the next one of its
// size or less, which reads zero; one asked for with its exact size is cut
// to it.  The larger of two freed blocks stays.  What is held counts only
// the blocks handed out.
TEST(FilledMemory, AFreedMappedBlockIsKeptForTheNext)
{
    os::KeepFreedMemory();
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t size = os::kMappedBlockMin + 3 * page;
    // Whatever an earlier block left kept is taken out of the way first.
    size_t drainedLength = 0;
    void* drained = os::MapZeroedAtLeast(page, drainedLength);
    ASSERT_NE(drained, nullptr);
    const size_t heldBefore = os::MappedBytes();

    auto* a = static_cast<uint8_t*>(os::MapZeroed(size));
    ASSERT_NE(a, nullptr);
    std::fill(a, a + size, uint8_t(0x3C));
    os::Unmap(a, size);
    EXPECT_EQ(os::MappedBytes(), heldBefore);
    size_t length = 0;
    auto* b = static_cast<uint8_t*>(os::MapZeroedAtLeast(page, length));
    EXPECT_EQ(b, a) << "the freed block handed out again";
    EXPECT_EQ(length, size);
    EXPECT_TRUE(FilledWith(b, length, 0)) << "the freed block's bytes came back";
    EXPECT_EQ(os::MappedBytes() - heldBefore, size);

    std::fill(b, b + length, uint8_t(0x3C));
    os::Unmap(b, length);
    auto* c = static_cast<uint8_t*>(os::MapZeroed(16 * page));
    EXPECT_EQ(c, a);
    EXPECT_TRUE(FilledWith(c, 16 * page, 0));
    EXPECT_EQ(os::MappedBytes() - heldBefore, 16 * page) << "cut to the size asked for";

    auto* d = static_cast<uint8_t*>(os::MapZeroed(size));
    ASSERT_NE(d, nullptr);
    os::Unmap(c, 16 * page);
    os::Unmap(d, size);
    EXPECT_EQ(os::MapZeroedAtLeast(page, length), static_cast<void*>(d)) << "the larger one kept";
    EXPECT_EQ(length, size);
    os::Unmap(d, length);
    os::Unmap(drained, drainedLength);
    EXPECT_EQ(os::MappedBytes(), heldBefore - drainedLength);
}
