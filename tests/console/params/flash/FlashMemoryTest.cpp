/*
 * Checks record storage on an emulated flash, where programming can only clear bits and an erase
 * sets whole sectors back to 0xFF. The page memory appends records at a head, marks them deleted
 * in place, moves on block by block and goes round to the first block once that holds no live
 * data; a garbage collector frees blocks by moving the live records and telling their owner the
 * new numbers. The variable memory uses the same record format but keeps one live record. A
 * record's number is the page it starts on, counted from the start of its region. Many tests open
 * a second memory over the same flash, because head, tail and free pages must be recoverable from
 * the stored bytes alone.
 */
#include "console/params/flash/FlashMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <random>
#include <vector>

namespace {

// Page() counts from this sector, so a page memory has to be opened here for its record numbers to
// match Page(n).
constexpr int kFirstBlock = 32;

// Neighbouring bytes differ by 7, modulo 256, so the pattern repeats after 256 bytes and data read
// from a shifted place does not match. Seed 1 gives 1, 8, 15.
std::vector<uint8_t> Bytes(int length, uint8_t seed)
{
    std::vector<uint8_t> v(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        v[static_cast<size_t>(i)] = static_cast<uint8_t>(seed + i * 7);
    return v;
}

class FlashTest : public ::testing::Test {
protected:
    void SetUp() override { CreateEmuFlashMemory(); }
    void TearDown() override { DestroyEmuFlashMemory(); }

    uint8_t* Sector(int n) { return CFlashMemory().GetSectorAddress(n); }
    // Numbers run on across blocks: Page(kFlashPagesPerBlock) is the first page of the region's
    // second block.
    uint8_t* Page(int number) { return Sector(kFirstBlock) + static_cast<size_t>(number) * kFlashPageSize; }
};

// What a freshly opened memory finds must equal what the running one holds.
struct PageState {
    // Both memories look at the same flash, so equal records have equal addresses and the pointers
    // can be compared directly.
    const uint8_t* head;
    const uint8_t* tail;
    int headBlock;
    int tailBlock;
    std::vector<int> free;
    bool operator==(const PageState&) const = default;
};

PageState StateOf(const CFlashPageDataMemory& m)
{
    PageState s{m.GetHeadRecord(), m.GetTailRecord(), m.GetHeadBlock(), m.GetTailBlock(), {}};
    for (int b = 0; b < m.GetBlockCount(); ++b)
        s.free.push_back(m.GetFreePages(b));
    return s;
}

// The second memory is only opened, so m can go on being used afterwards. The fields are compared
// one by one to show which of them is wrong. A failed ASSERT returns from this helper alone, so a
// caller that must stop has to ask HasFatalFailure.
void ExpectReopenFinds(CFlashPageDataMemory& m, int firstBlock, uint32_t size, const char* step)
{
    CFlashPageDataMemory again(firstBlock, size);
    ASSERT_TRUE(again.Open());
    const PageState a = StateOf(m), b = StateOf(again);
    EXPECT_EQ(a.head, b.head) << step;
    EXPECT_EQ(a.tail, b.tail) << step;
    EXPECT_EQ(a.headBlock, b.headBlock) << step;
    EXPECT_EQ(a.tailBlock, b.tailBlock) << step;
    EXPECT_EQ(a.free, b.free) << step;
}

// Records of a whole region: {number, live}.
std::vector<std::pair<int, bool>> Records(CFlashPageDataMemory& m)
{
    std::vector<std::pair<int, bool>> out;
    for (int b = 0; b < m.GetBlockCount(); ++b) {
        uint8_t* r = m.GetBlockAddress(b);
        uint8_t* end = r + kFlashSectorSize;
        // The walk ends at the first place without a valid record, so records must follow each
        // other without a gap from the start of the block. Deleted ones are passed over and listed
        // as not live.
        while (r < end && m.IsValidRecord(r, end)) {
            out.emplace_back(m.NumberOf(r), IsFlashRecordLive(r));
            r = m.NextRecord(r, -1);
        }
    }
    return out;
}

TEST_F(FlashTest, ProgramOnlyClearsBitsAndEraseCoversWholeSectors)
{
    uint8_t* s = Sector(10);
    const uint8_t first[4] = {0x0F, 0xF0, 0xFF, 0x00};
    ASSERT_TRUE(CFlashMemory().Program(first, s, 4));
    // Programming works as an AND with what is stored: 0xF0 and 0x3C give 0x30, and the 0x00 in
    // the last byte stays although 0xFF is programmed over it.
    const uint8_t second[4] = {0xFF, 0x3C, 0xFF, 0xFF};
    ASSERT_TRUE(CFlashMemory().Program(second, s, 4));
    EXPECT_EQ(s[0], 0x0F);  // 0xFF over a byte leaves it
    EXPECT_EQ(s[1], 0x30);
    EXPECT_EQ(s[2], 0xFF);
    EXPECT_EQ(s[3], 0x00);

    // From the middle of sector 10 over its end: sectors 10 and 11, not 12.
    Sector(11)[5] = 0;
    Sector(12)[0] = 0;
    // The range starts near the end of sector 10, yet the byte at its start is erased too: a
    // sector touched anywhere is erased whole.
    ASSERT_TRUE(CFlashMemory().Erase(s + 0x1FFF0, 0x20));
    EXPECT_EQ(s[0], 0xFF);
    EXPECT_EQ(Sector(11)[5], 0xFF);
    EXPECT_EQ(Sector(12)[0], 0x00);
}

TEST_F(FlashTest, ProgramAndEraseRefuseAddressesOutsideTheFlash)
{
    uint8_t outside[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint8_t zeros[8] = {};
    CFlashMemory flash;
    EXPECT_FALSE(flash.Program(zeros, outside, 8));
    EXPECT_FALSE(flash.Erase(outside, 8));
    EXPECT_EQ(outside[0], 1);
    EXPECT_EQ(outside[7], 8);
    // Running over the end of the flash.
    uint8_t* last = Sector(127);
    // Four of the eight bytes would still fit. The call is refused as a whole, and those four stay
    // 0xFF.
    EXPECT_FALSE(flash.Program(zeros, last + kFlashSectorSize - 4, 8));
    EXPECT_EQ(last[kFlashSectorSize - 4], 0xFF);
    last[0] = 0;
    // Starting 16 bytes into the last sector, a full sector's length runs 16 bytes past the end,
    // so nothing is erased.
    EXPECT_FALSE(flash.Erase(last + 16, kFlashSectorSize));
    EXPECT_EQ(last[0], 0);
    EXPECT_TRUE(flash.Erase(last, kFlashSectorSize));
    EXPECT_EQ(last[0], 0xFF);
    EXPECT_EQ(flash.GetSectorAddress(128), nullptr);
    EXPECT_EQ(flash.GetSectorCount(), 128);
}

// The flash starts erased without being written: every region handed out
// reads 0xFF, and an erase after programming writes 0xFF again, also when the
// sector was erased before without anything programmed in between.
TEST_F(FlashTest, RegionsReadErasedUntilProgrammedAndEraseRestoresThem)
{
    CFlashMemory flash;
    uint8_t* region = flash.GetRegionAddress(40, 3);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(flash.GetRegionAddress(41, 1), region + kFlashSectorSize);
    EXPECT_TRUE(std::all_of(region, region + 3 * size_t{kFlashSectorSize}, [](uint8_t b) { return b == 0xFF; }));
    ASSERT_TRUE(flash.Erase(region, 3 * kFlashSectorSize));  // nothing programmed: stays erased
    const uint8_t zeros[8] = {};
    uint8_t* last = region + 3 * size_t{kFlashSectorSize} - 4;
    // last lies 4 bytes before the region's end, so these 8 bytes finish exactly on it.
    ASSERT_TRUE(flash.Program(zeros, last - 4, 8));  // the third sector's last bytes
    // Four bytes fall on each side of the border, so both sectors have to be known as programmed
    // for the next erase to restore them.
    ASSERT_TRUE(flash.Program(zeros, region + kFlashSectorSize - 4, 8));  // across sectors 40 and 41
    EXPECT_EQ(region[kFlashSectorSize], 0x00);
    ASSERT_TRUE(flash.Erase(region, 3 * kFlashSectorSize));
    EXPECT_TRUE(std::all_of(region, region + 3 * size_t{kFlashSectorSize}, [](uint8_t b) { return b == 0xFF; }));

    // Sectors 126 to 128 would go one past the last, 127, while 125 to 127 below just fit. A
    // negative first sector or a count of zero gives no region either.
    EXPECT_EQ(flash.GetRegionAddress(126, 3), nullptr);
    EXPECT_EQ(flash.GetRegionAddress(-1, 2), nullptr);
    EXPECT_EQ(flash.GetRegionAddress(5, 0), nullptr);
    EXPECT_NE(flash.GetRegionAddress(125, 3), nullptr);
}

TEST_F(FlashTest, FirstAppendOnErasedFlashIsNumberZeroMarkedAsHead)
{
    CFlashPageDataMemory m(kFirstBlock, 4 * kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(m.FindData(0), nullptr);
    const std::vector<uint8_t> data = Bytes(10, 1);
    ASSERT_EQ(m.Append(data.data(), 10), 0);
    // Byte 0 carries the head mark in bit 0x10 and byte 1 tells live from deleted. Bytes 2 and 3
    // hold the end offset, low byte first, counted from the record's start: 4 for the header plus
    // 12 of padded data. The closing DATA mark stands at that offset, 16.
    const uint8_t* r = Page(0);
    EXPECT_EQ(r[0], 0xFE);
    EXPECT_NE(r[0] & 0x10, 0);
    EXPECT_EQ(r[1], 0xFE);
    EXPECT_EQ(r[2] | r[3] << 8, 12 + 4);  // padded to 12
    EXPECT_EQ(std::memcmp(r + 4, data.data(), 10), 0);
    EXPECT_EQ(r[14], 0xFF);
    EXPECT_EQ(r[15], 0xFF);
    EXPECT_EQ(std::memcmp(r + 16, "DATA", 4), 0);
    int length = 0;
    EXPECT_EQ(m.GetData(0, &length), r + 4);
    // The length that comes back is the padded one. Whoever needs the 10 bytes that were handed in
    // has to remember that number.
    EXPECT_EQ(length, 12);
}

TEST_F(FlashTest, RecordsTakeWholePages)
{
    struct Case {
        int length;
        int pages;
    };
    // Header and closing mark add 8 bytes to the padded data, and a page has 128. So 120 bytes
    // fill one page exactly, 121 are padded to 124 and need 132, and 248 make 256, again an exact
    // fit.
    for (const Case c : {Case{0, 1}, Case{120, 1}, Case{121, 2}, Case{124, 2}, Case{248, 2}, Case{249, 3}}) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes");
        // Each case starts on an erased sector, so that its first record gets number 0.
        CFlashMemory().Erase(Sector(kFirstBlock), kFlashSectorSize);
        CFlashPageDataMemory m(kFirstBlock, kFlashSectorSize);
        ASSERT_TRUE(m.Open());
        const std::vector<uint8_t> data = Bytes(c.length, 3);
        ASSERT_EQ(m.Append(data.data(), c.length), 0);
        // The second record starts right after the first, so its number is the count of pages the
        // first one took.
        EXPECT_EQ(m.Append(data.data(), c.length), c.pages) << c.length;
        EXPECT_EQ(m.GetFreePages(0), kFlashPagesPerBlock - 2 * c.pages) << c.length;
    }
}

TEST_F(FlashTest, PrefixAndDataArePaddedSeparately)
{
    CFlashPageDataMemory m(kFirstBlock, kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    const uint8_t prefix[2] = {0xA1, 0xA2};
    const uint8_t data[3] = {1, 2, 3};
    // The 2 prefix bytes and the 3 data bytes are each filled up to 4 with 0xFF, so the data
    // starts on a multiple of 4.
    const int n = m.AppendWithPrefix(data, 3, prefix, 2);
    int length = 0;
    const uint8_t* d = m.GetData(n, &length);
    ASSERT_NE(d, nullptr);
    const uint8_t expected[8] = {0xA1, 0xA2, 0xFF, 0xFF, 1, 2, 3, 0xFF};
    ASSERT_EQ(length, 8);
    EXPECT_EQ(std::memcmp(d, expected, 8), 0);

    // A new prefix over the rest of the data: a new record.
    const uint8_t other[2] = {0xB1, 0xB2};
    // Going from 0xA1 to 0xB1 sets bit 0x10, which programming cannot do, so the contents go into
    // a new record. The old one stays live until the caller deletes it.
    const int m2 = m.ReplacePrefix(n, other, 2);
    ASSERT_GE(m2, 0);
    EXPECT_NE(m2, n);
    d = m.GetData(m2, &length);
    const uint8_t replaced[8] = {0xB1, 0xB2, 0xFF, 0xFF, 1, 2, 3, 0xFF};
    ASSERT_EQ(length, 8);
    EXPECT_EQ(std::memcmp(d, replaced, 8), 0);
    EXPECT_NE(m.FindData(n), nullptr);  // the old record stays
}

TEST_F(FlashTest, DeleteOnlyMarksALiveRecordOnce)
{
    CFlashPageDataMemory m(kFirstBlock, kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    const std::vector<uint8_t> data = Bytes(200, 5);
    const int n = m.Append(data.data(), 200);
    // 200 data bytes and 8 more take two pages, 256 bytes. The copy shows that deleting changes
    // one byte of them, the flag byte.
    std::vector<uint8_t> before(Page(n), Page(n) + 256);
    const int free = m.GetFreePages(0);

    EXPECT_TRUE(m.DeleteData(n));
    EXPECT_EQ(m.FindData(n), nullptr);
    EXPECT_EQ(Page(n)[1], 0xF6);
    before[1] = 0xF6;
    EXPECT_EQ(std::vector<uint8_t>(Page(n), Page(n) + 256), before);
    // Pages of a deleted record count as free at once, though they cannot be written again before
    // their block is erased. That is why the next append below gets number 2 and not 0.
    EXPECT_EQ(m.GetFreePages(0), free + 2);

    // A second delete, or one of an empty page, changes nothing.
    EXPECT_TRUE(m.DeleteData(n));
    EXPECT_TRUE(m.DeleteData(50));
    EXPECT_EQ(m.GetFreePages(0), free + 2);
    EXPECT_EQ(Page(50)[1], 0xFF);
    // Numbers outside the region are refused.
    EXPECT_FALSE(m.DeleteData(-1));
    EXPECT_FALSE(m.DeleteData(kFlashPagesPerBlock));
    EXPECT_EQ(m.FindData(kFlashPagesPerBlock), nullptr);
    // The next record follows the deleted one.
    ASSERT_EQ(m.Append(data.data(), 200), 2);
    EXPECT_EQ(m.FindData(2)[1], 0xFE);
}

TEST_F(FlashTest, PatchKeepsTheNumberOnlyWhenBitsAreCleared)
{
    CFlashPageDataMemory m(kFirstBlock, kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    const uint8_t data[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    const int n = m.Append(data, 8);

    // 0xF0 to 0x30 and 0xF0 to 0x10 only clear bits, so both bytes are programmed in place, from
    // offset 1 of the data.
    const uint8_t clear[2] = {0x30, 0x10};
    EXPECT_EQ(m.PatchData(n, clear, 2, 1), n);
    EXPECT_EQ(m.GetData(n, nullptr)[1], 0x30);
    EXPECT_EQ(m.GetData(n, nullptr)[2], 0x10);

    // 0x0F to 0x1F needs a bit set. The whole data is copied with the change into a new record, so
    // the caller must take over the returned number.
    const uint8_t set[1] = {0x1F};
    const int moved = m.PatchData(n, set, 1, 4);
    ASSERT_GE(moved, 0);
    EXPECT_NE(moved, n);
    int length = 0;
    const uint8_t* d = m.GetData(moved, &length);
    const uint8_t expected[8] = {0xF0, 0x30, 0x10, 0xF0, 0x1F, 0x0F, 0x0F, 0x0F};
    ASSERT_EQ(length, 8);
    EXPECT_EQ(std::memcmp(d, expected, 8), 0);
    EXPECT_NE(m.FindData(n), nullptr);  // not deleted here

    // A patch beyond the data is refused.
    EXPECT_EQ(m.PatchData(n, set, 1, 8), -1);
    // The second of these two bytes would fall behind the 8 bytes stored, so the whole patch is
    // refused.
    EXPECT_EQ(m.PatchData(n, clear, 2, 7), -1);
    EXPECT_EQ(m.PatchData(100, set, 1, 0), -1);  // no record there

    // These are the bytes as the first patch left them, so no bit has to be set and the number
    // stays. Four of them are another length, which takes a new record even though the bytes
    // agree.
    const uint8_t same[8] = {0xF0, 0x30, 0x10, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    EXPECT_EQ(m.ReplaceData(n, same, 8, nullptr, 0), n);
    EXPECT_NE(m.ReplaceData(n, same, 4, nullptr, 0), n);  // another length
}

TEST_F(FlashTest, FullHeadBlockMovesOnAndTheHeadWrapsToTheFirstBlock)
{
    constexpr int kBlocks = 3;
    CFlashPageDataMemory m(kFirstBlock, kBlocks * kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    // 4088 data bytes: 32 pages; a block takes 31 of them, the head moving on
    // when a record would get to the block end.
    const std::vector<uint8_t> data = Bytes(4088, 9);
    std::vector<int> numbers;
    for (int i = 0; i < 31; ++i)
        numbers.push_back(m.Append(data.data(), 4088));
    // The records start 32 pages apart, at 0, 32 and so on up to 960. One more at 992 would end
    // exactly at the block end, which is not allowed.
    EXPECT_EQ(numbers.back(), 30 * 32);
    EXPECT_EQ(m.GetHeadBlock(), 0);
    EXPECT_EQ(Page(0)[0], 0xFE);

    EXPECT_EQ(m.Append(data.data(), 4088), kFlashPagesPerBlock);
    EXPECT_EQ(m.GetHeadBlock(), 1);
    // Bit 0x10 is cleared in the old head block's first record, turning 0xFE into 0xEE. A single
    // block carries the mark, and Open can tell by it where writing goes on.
    EXPECT_EQ(Page(0)[0], 0xEE);  // the old head block lost its mark
    EXPECT_EQ(Page(kFlashPagesPerBlock)[0], 0xFE);

    // Fill the rest; the next block to enter still holds live data.
    for (int i = 0; i < 61; ++i)
        ASSERT_GE(m.Append(data.data(), 4088), 0);
    // The record that entered block 1 and the 61 after it make 62, which is 31 in each of blocks 1
    // and 2. Now every block is full.
    EXPECT_EQ(m.GetHeadBlock(), 2);
    // Going on would mean erasing block 0, whose records are all live, so the append is refused.
    EXPECT_EQ(m.Append(data.data(), 4088), -1);

    for (const int n : numbers)
        ASSERT_TRUE(m.DeleteData(n));
    EXPECT_EQ(m.GetTailBlock(), 1);
    // With block 0 emptied the tail has moved on and the head may enter it. Record numbers are
    // used again: 0 now names a new record.
    EXPECT_EQ(m.Append(data.data(), 4088), 0);
    EXPECT_EQ(m.GetHeadBlock(), 0);
    EXPECT_EQ(Page(0)[0], 0xFE);
    EXPECT_EQ(Page(2 * kFlashPagesPerBlock)[0], 0xEE);
    ExpectReopenFinds(m, kFirstBlock, kBlocks * kFlashSectorSize, "wrapped");
}

TEST_F(FlashTest, RecordsWrittenAndDeletedInTurnGoRoundTheRegion)
{
    CFlashPageDataMemory m(kFirstBlock, 2 * kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    const std::vector<uint8_t> data = Bytes(4088, 6);
    int wraps = 0;
    for (int i = 0; i < 200; ++i) {
        const int before = m.GetHeadBlock();
        const int n = m.Append(data.data(), 4088);
        ASSERT_GE(n, 0) << i;
        EXPECT_EQ(m.GetTailRecord(), m.FindData(n)) << i;  // the only live record
        ASSERT_TRUE(m.DeleteData(n));
        // The head block's number falls only when the head goes round. With 31 records a block and
        // two blocks, that is at i = 62, 124 and 186, three times in 200 rounds.
        wraps += m.GetHeadBlock() < before;
    }
    EXPECT_GT(wraps, 2);
    ExpectReopenFinds(m, kFirstBlock, 2 * kFlashSectorSize, "emptied");
}

TEST_F(FlashTest, ABlockWithOneStrayByteIsErasedBeforeUse)
{
    CFlashPageDataMemory m(kFirstBlock, 2 * kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    // A byte that a sample of every 1,310th byte would miss, where the next
    // block's first record will be written.
    uint8_t* next = Page(kFlashPagesPerBlock);
    // Offset 6 is the third data byte of the record to come, which should read 8 + 2 * 7 = 22.
    // Without an erase it would stay 0x00, since programming cannot set bits.
    next[6] = 0x00;
    const std::vector<uint8_t> data = Bytes(4088, 8);
    for (int i = 0; i < 31; ++i)
        ASSERT_GE(m.Append(data.data(), 4088), 0);
    ASSERT_EQ(m.Append(data.data(), 4088), kFlashPagesPerBlock);
    int length = 0;
    const uint8_t* d = m.GetData(kFlashPagesPerBlock, &length);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(d, d + length), data);
}

TEST_F(FlashTest, UnfinishedHeaderIsClosedAsDeletedAndSkipped)
{
    CFlashPageDataMemory m(kFirstBlock, kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    const std::vector<uint8_t> data = Bytes(16, 2);
    ASSERT_EQ(m.Append(data.data(), 16), 0);
    // The flag bytes are written but the end offset is still 0xFFFF, as when writing stops between
    // the two. Such a header gives no way to the next record.
    const uint8_t header[4] = {0xFE, 0xFE, 0xFF, 0xFF};
    CFlashMemory().Program(header, Page(1), 4);

    EXPECT_EQ(m.Append(data.data(), 16), 2);
    EXPECT_EQ(Page(1)[1], 0xF6);
    // The end offset 4 makes it a record with no data, followed by its closing mark. It can now be
    // stepped over, and the new record goes to page 2.
    EXPECT_EQ(Page(1)[2] | Page(1)[3] << 8, 4);
    EXPECT_EQ(std::memcmp(Page(1) + 4, "DATA", 4), 0);
    EXPECT_EQ(m.FindData(1), nullptr);
    ExpectReopenFinds(m, kFirstBlock, kFlashSectorSize, "closed header");
}

TEST_F(FlashTest, OpenFindsHeadAndTailOfStoredRecords)
{
    {
        CFlashPageDataMemory m(kFirstBlock, 3 * kFlashSectorSize);
        ASSERT_TRUE(m.Open());
        const std::vector<uint8_t> data = Bytes(4088, 4);
        for (int i = 0; i < 40; ++i)
            m.Append(data.data(), 4088);
        for (int i = 0; i < 5; ++i)
            m.DeleteData(i * 32);
    }
    CFlashPageDataMemory again(kFirstBlock, 3 * kFlashSectorSize);
    ASSERT_TRUE(again.Open());
    // Of the 40 records 31 lie in block 0 and 9 in block 1, so the head is the record at 8 * 32
    // there. Five of block 0's are deleted, which leaves 26 live ones and makes record 5 the tail.
    EXPECT_EQ(again.GetHeadBlock(), 1);
    EXPECT_EQ(again.GetHeadRecord(), Page(kFlashPagesPerBlock + 8 * 32));
    EXPECT_EQ(again.GetTailRecord(), Page(5 * 32));
    EXPECT_EQ(again.GetFreePages(0), kFlashPagesPerBlock - 26 * 32);
    EXPECT_NE(again.FindData(5 * 32), nullptr);
}

// A collector that keeps every record but those it is told to drop.
class RecordingCollector : public CFlashPageDataMemory::CGarbageCollector {
public:
    std::vector<std::pair<int, int>> moves;  // {old, new}
    std::vector<std::vector<uint8_t>> movedData;
    std::vector<int> drop;
    int collected = 0;
    // Number of moves accepted before OnMoved answers false; -1 accepts all of them.
    int refuseAfter = -1;

    bool IsLive(int number, const uint8_t*) override
    {
        // A number listed in drop is reported as not wanted, so the collection frees it without
        // moving it, although nobody deleted it.
        return std::find(drop.begin(), drop.end(), number) == drop.end();
    }
    bool OnMoved(int newNumber, const uint8_t* newData, int oldNumber) override
    {
        // The move is noted before it is judged, so a refused one is in the list as well.
        moves.emplace_back(oldNumber, newNumber);
        movedData.emplace_back(newData, newData + 16);
        return refuseAfter < 0 || static_cast<int>(moves.size()) <= refuseAfter;
    }
    void OnCollected() override { ++collected; }
};

class FlashGcTest : public FlashTest {
protected:
    static constexpr int kBlocks = 6;
    static constexpr int kLength = 4088;  // 32 pages, 31 records a block

    void SetUp() override
    {
        FlashTest::SetUp();
        mem = std::make_unique<CFlashPageDataMemory>(kFirstBlock, kBlocks * kFlashSectorSize);
        ASSERT_TRUE(mem->Open());
        mem->SetGarbageCollector(&gc);
    }

    int AppendTagged(int tag)
    {
        // Every byte is the tag, so a moved record can be traced to its origin by its first byte.
        // The tests use tags 0 to 69, which fit a byte.
        std::vector<uint8_t> data(kLength, static_cast<uint8_t>(tag));
        return mem->Append(data.data(), kLength);
    }

    std::unique_ptr<CFlashPageDataMemory> mem;
    RecordingCollector gc;
};

TEST_F(FlashGcTest, NothingToDoWhileEnoughErasedSpaceLiesAhead)
{
    for (int i = 0; i < 40; ++i)
        AppendTagged(i);
    mem->DeleteData(0);
    // 40 records reach into block 1 of six, leaving four blocks erased. Collecting succeeds
    // without moving anything, and the deleted record stays where it is.
    EXPECT_TRUE(mem->CollectGarbage());
    EXPECT_TRUE(gc.moves.empty());
    EXPECT_EQ(gc.collected, 0);
}

TEST_F(FlashGcTest, CompactingTheTailBlockMovesLiveRecordsToTheHead)
{
    std::vector<int> numbers;
    for (int i = 0; i < 70; ++i)  // blocks 0 and 1 full, head in block 2
        numbers.push_back(AppendTagged(i));
    for (int i = 0; i < 70; i += 2)
        mem->DeleteData(numbers[static_cast<size_t>(i)]);
    // Block 0 holds records 0 to 30, and after the deletes 15 odd ones are live. Without number 29
    // that leaves 14 to move, 1 to 27.
    gc.drop = {numbers[29]};  // not wanted any more: dropped, not moved

    ASSERT_TRUE(mem->CollectGarbage());
    // Block 0, the tail block, has the most free pages.
    ASSERT_EQ(gc.moves.size(), 14u);
    EXPECT_EQ(gc.collected, 1);
    for (size_t k = 0; k < gc.moves.size(); ++k) {
        const int old = gc.moves[k].first;
        // The moves come in the order the records were stored, so the k-th one is record 2k + 1.
        EXPECT_EQ(old, numbers[2 * k + 1]);
        EXPECT_EQ(mem->FindData(old), nullptr);
        const uint8_t* moved = mem->GetData(gc.moves[k].second, nullptr);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved[0], static_cast<uint8_t>(2 * k + 1));
        EXPECT_EQ(gc.movedData[k][0], static_cast<uint8_t>(2 * k + 1));
    }
    EXPECT_EQ(mem->FindData(numbers[29]), nullptr);
    EXPECT_EQ(mem->GetFreePages(0), kFlashPagesPerBlock);
    EXPECT_EQ(mem->GetTailBlock(), 1);
    ExpectReopenFinds(*mem, kFirstBlock, kBlocks * kFlashSectorSize, "compacted");
}

TEST_F(FlashGcTest, AnEmptierBlockTakesTheTailBlocksRecords)
{
    std::vector<int> numbers;
    for (int i = 0; i < 70; ++i)
        numbers.push_back(AppendTagged(i));
    for (int i = 31; i < 62; ++i)  // block 1 wholly deleted
        mem->DeleteData(numbers[static_cast<size_t>(i)]);
    // Block 0 keeps records 1 to 30, while block 1, with 31 to 61 gone, holds nothing live. That
    // makes block 1 a better place for them than the head block.
    mem->DeleteData(numbers[0]);

    ASSERT_TRUE(mem->CollectGarbage());
    // Block 1 was erased and took block 0's 30 live records.
    ASSERT_EQ(gc.moves.size(), 30u);
    for (size_t k = 0; k < gc.moves.size(); ++k) {
        EXPECT_EQ(gc.moves[k].first, numbers[k + 1]);
        // The records are written one behind the other from the start of block 1, 32 pages apart.
        EXPECT_EQ(gc.moves[k].second, kFlashPagesPerBlock + static_cast<int>(k) * 32);
        EXPECT_EQ(mem->GetData(gc.moves[k].second, nullptr)[0], static_cast<uint8_t>(k + 1));
    }
    EXPECT_EQ(gc.collected, 1);
    // The head stays in block 2. With a head mark here, a reopened memory could take block 1 for
    // the head and go on writing there.
    EXPECT_EQ(Page(kFlashPagesPerBlock)[0], 0xEE);  // never taken for the head
    EXPECT_EQ(mem->GetFreePages(0), kFlashPagesPerBlock);
    EXPECT_EQ(mem->GetTailBlock(), 1);
    EXPECT_EQ(mem->GetHeadBlock(), 2);
    ExpectReopenFinds(*mem, kFirstBlock, kBlocks * kFlashSectorSize, "moved into block 1");
}

TEST_F(FlashGcTest, ARefusedMoveStopsTheCollection)
{
    std::vector<int> numbers;
    for (int i = 0; i < 70; ++i)
        numbers.push_back(AppendTagged(i));
    for (int i = 0; i < 70; i += 2)
        mem->DeleteData(numbers[static_cast<size_t>(i)]);
    gc.refuseAfter = 2;
    EXPECT_FALSE(mem->CollectGarbage());
    // Records 1 and 3 are accepted and record 5, the third, is refused. OnCollected is not called,
    // and record 5 must still be found under its old number, the one its owner still knows.
    EXPECT_EQ(gc.moves.size(), 3u);
    EXPECT_EQ(gc.collected, 0);
    EXPECT_NE(mem->FindData(numbers[5]), nullptr);  // handled records stay as they are
}

TEST_F(FlashTest, VariableMemoryHoldsAtMostOneLiveRecord)
{
    // A negative first block counts from the end of the flash: 128 - 4 = 124.
    CFlashVariDataMemory v(-4, 2);
    ASSERT_TRUE(v.Open());
    EXPECT_EQ(v.GetBlockInfo().mFirstBlock, 124);
    int length = -1;
    EXPECT_EQ(v.GetData(&length), nullptr);
    // Without a record the length is set to 0, not left at the -1 it had before.
    EXPECT_EQ(length, 0);

    // Counts on the flash itself and not through GetData, so an older record left live beside the
    // newest one would be noticed.
    auto liveRecords = [&] {
        int live = 0;
        for (int b = 0; b < 2; ++b) {
            uint8_t* r = v.GetBlockAddress(b);
            uint8_t* end = r + kFlashSectorSize;
            for (; r < end && v.IsValidRecord(r, end); r = v.NextRecord(r, -1))
                live += IsFlashRecordLive(r);
        }
        return live;
    };
    EXPECT_EQ(liveRecords(), 0);
    int lastBlock = 0;
    bool wrapped = false;
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 1000 to 1006 and the seed changes as well. Each record takes 8 pages,
        // so 300 of them need 2,400, more than two blocks have, and the head must go round.
        const std::vector<uint8_t> data = Bytes(1000 + i % 7, static_cast<uint8_t>(i));
        ASSERT_TRUE(v.Write(data.data(), static_cast<int>(data.size()))) << i;
        ASSERT_EQ(liveRecords(), 1) << i;
        const uint8_t* d = v.GetData(&length);
        ASSERT_NE(d, nullptr);
        // Compares the bytes written and not the length returned, which includes the padding.
        EXPECT_EQ(std::memcmp(d, data.data(), data.size()), 0);
        wrapped = wrapped || v.GetHeadBlock() < lastBlock;
        lastBlock = v.GetHeadBlock();

        CFlashVariDataMemory again(-4, 2);
        ASSERT_TRUE(again.Open());
        // After every write a fresh memory must find the same record, so the flash is complete at
        // each step and not just at the end.
        ASSERT_EQ(again.GetHeadRecord(), v.GetHeadRecord()) << i;
    }
    EXPECT_TRUE(wrapped);

    // Only cleared bits: the same record is programmed over.
    const uint8_t* before = v.GetHeadRecord();
    // The copy includes the padding, so the length given to Write is the stored one. Setting a
    // byte to 0 clears bits only, and both together let the record be programmed over in place.
    std::vector<uint8_t> data(v.GetData(&length), v.GetData(nullptr) + length);
    data[0] = 0;
    ASSERT_TRUE(v.Write(data.data(), length));
    EXPECT_EQ(v.GetHeadRecord(), before);
    EXPECT_EQ(liveRecords(), 1);
}

TEST_F(FlashTest, ARecordTooLongForItsEndFieldIsRefusedAndNothingIsLost)
{
    // The end offset is 16 bits: 65,528 bytes (padded) still fit, 65,532
    // would wrap it and leave a record that reads as a short one.
    CFlashPageDataMemory m(kFirstBlock, 2 * kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    const std::vector<uint8_t> first = Bytes(40, 1);
    // This record stays through all the cases and is read back after each, to show that a refused
    // append leaves the others alone.
    const int kept = m.Append(first.data(), 40);
    ASSERT_GE(kept, 0);
    struct Case {
        int length;
        bool fits;
    };
    // The end offset includes the 4 header bytes: 65,528 + 4 is 0xFFFC and fits. One byte more is
    // padded to 65,532, and the sum 0x10000 would be stored as 0. For 0x10010 it would be 0x14,
    // which reads as a record of 16 bytes.
    for (const Case c : {Case{kFlashRecordMaxData & ~3, true}, Case{(kFlashRecordMaxData & ~3) + 1, false},
                         Case{0x10000, false}, Case{0x10010, false}}) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes");
        const std::vector<uint8_t> data = Bytes(c.length, 7);
        const int n = m.Append(data.data(), c.length);
        EXPECT_EQ(n >= 0, c.fits);
        if (n >= 0) {
            int length = 0;
            const uint8_t* d = m.GetData(n, &length);
            ASSERT_NE(d, nullptr);
            ASSERT_GE(length, c.length);
            EXPECT_EQ(std::memcmp(d, data.data(), data.size()), 0);
            // Frees the largest record again, so that the cases after it are refused for their
            // length and not for want of room.
            m.DeleteData(n);
        }
        int length = 0;
        const uint8_t* d = m.GetData(kept, &length);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(length, 40);
        EXPECT_EQ(std::memcmp(d, first.data(), 40), 0);

        CFlashVariDataMemory v(-4, 2);
        ASSERT_TRUE(v.Open());
        ASSERT_TRUE(v.Write(first.data(), 40));
        // A refused write must leave the 40 bytes written just before it readable, so the old
        // record may not be given up for a new one that does not fit.
        EXPECT_EQ(v.Write(data.data(), c.length), c.fits);
        d = v.GetData(&length);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(length >= c.length, c.fits);
        EXPECT_EQ(std::memcmp(d, c.fits ? data.data() : first.data(), c.fits ? data.size() : 40), 0);
    }
}

TEST_F(FlashTest, FormatEmptiesTheRegion)
{
    CFlashPageDataMemory m(kFirstBlock, 2 * kFlashSectorSize);
    ASSERT_TRUE(m.Open());
    const std::vector<uint8_t> data = Bytes(64, 1);
    m.Append(data.data(), 64);
    ASSERT_TRUE(m.Format());
    EXPECT_EQ(m.FindData(0), nullptr);
    EXPECT_EQ(m.GetFreePages(0), kFlashPagesPerBlock);
    // After formatting, numbers start again from the first page, as on a new flash.
    EXPECT_EQ(m.Append(data.data(), 64), 0);
}

TEST_F(FlashTest, OpenAllOpensEveryMemoryOfTheList)
{
    CFlashPageDataMemory page(kFirstBlock, kFlashSectorSize);
    CFlashVariDataMemory vari(-4, 2);
    // Constructing a memory does not open it, hence no blocks yet. OpenAll is given neither of the
    // two and still opens both.
    EXPECT_EQ(page.GetBlockCount(), 0);
    CFlashDataMemory::OpenAll();
    EXPECT_EQ(page.GetBlockCount(), 1);
    EXPECT_EQ(vari.GetBlockCount(), 2);
    EXPECT_EQ(vari.GetBlockInfo().mAddress, CFlashMemory().GetSectorAddress(124));
}

// Random appends, deletes, patches and collections over a small region; after
// every step a freshly opened memory must find the same head, tail and free
// pages, and every live record must hold what was written.
TEST_F(FlashTest, ReopenAfterEveryStepOfARandomSequence)
{
    constexpr int kBlocks = 6;
    constexpr uint32_t kSize = kBlocks * kFlashSectorSize;
    CFlashPageDataMemory m(kFirstBlock, kSize);
    ASSERT_TRUE(m.Open());
    // Keeps the model in step with the collection: an entry goes over from the old number to the
    // new one with its data unchanged. A move of a record the model does not know is refused,
    // which stops the collection.
    struct Mover : CFlashPageDataMemory::CGarbageCollector {
        std::map<int, std::vector<uint8_t>>* model = nullptr;
        bool IsLive(int, const uint8_t*) override { return true; }
        bool OnMoved(int newNumber, const uint8_t*, int oldNumber) override
        {
            auto it = model->find(oldNumber);
            if (it == model->end())
                return false;
            (*model)[newNumber] = it->second;
            model->erase(oldNumber);
            return true;
        }
        void OnCollected() override {}
    } mover;
    std::map<int, std::vector<uint8_t>> model;
    mover.model = &model;
    m.SetGarbageCollector(&mover);

    // A fixed seed gives the same sequence on every run, so a failing step can be reached again.
    std::mt19937 rng(20261214);
    int appends = 0, wraps = 0, lastHead = 0;
    for (int step = 0; step < 1500; ++step) {
        // Half the steps append, three in ten delete, and one in ten each patches or collects.
        // While the model is empty, the deletes and patches collect instead.
        const int op = static_cast<int>(rng() % 10);
        const std::string what = "step " + std::to_string(step) + " op " + std::to_string(op);
        if (op < 5) {
            const int length = static_cast<int>(rng() % 6000);
            std::vector<uint8_t> data = Bytes(length, static_cast<uint8_t>(rng()));
            const int n = m.Append(data.data(), length);
            if (n >= 0) {
                // GetData returns the padded data, so the model holds it padded too: 5 bytes
                // become 8, with 0xFF at the end.
                data.resize(static_cast<size_t>((length + 3) & ~3), 0xFF);
                // Numbers come round again, but one that still names a live record must not be
                // given out.
                ASSERT_EQ(model.count(n), 0u) << what;
                model[n] = data;
                ++appends;
            }
        } else if (op < 8 && !model.empty()) {
            auto it = model.begin();
            std::advance(it, static_cast<long>(rng() % model.size()));
            ASSERT_TRUE(m.DeleteData(it->first)) << what;
            model.erase(it);
        } else if (op == 8 && !model.empty()) {
            auto it = model.begin();
            std::advance(it, static_cast<long>(rng() % model.size()));
            const uint8_t patch = static_cast<uint8_t>(rng());
            // A record of length 0 has no byte to patch and gives -1, so neither branch below
            // touches the first byte of empty data.
            const int n = m.PatchData(it->first, &patch, 1, 0);
            if (n >= 0 && n != it->first) {
                std::vector<uint8_t> data = it->second;
                data[0] = patch;
                // A patch that needed a new record leaves the old one live. The test deletes it as
                // an owner would, or the live count below would be one too high.
                m.DeleteData(it->first);
                model.erase(it);
                model[n] = data;
            } else if (n >= 0) {
                it->second[0] = patch;
            }
        } else {
            m.CollectGarbage();  // may fail when the region is full; nothing is lost
        }
        if (m.GetHeadBlock() < lastHead)
            ++wraps;
        lastHead = m.GetHeadBlock();
        ExpectReopenFinds(m, kFirstBlock, kSize, what.c_str());
        for (const auto& [n, data] : model) {
            int length = 0;
            const uint8_t* d = m.GetData(n, &length);
            ASSERT_NE(d, nullptr) << what << " number " << n;
            ASSERT_EQ(std::vector<uint8_t>(d, d + length), data) << what;
        }
        int live = 0;
        for (const auto& r : Records(m))
            live += r.second;
        // The loop above finds every record the model knows. The count finds the opposite case, a
        // live record on the flash that the model does not know.
        ASSERT_EQ(live, static_cast<int>(model.size())) << what;
        // Ends the run at the first bad step if the reopen helper failed fatally, since its ASSERT
        // does not leave this function.
        if (HasFatalFailure())
            return;
    }
    // Make sure that the run did real work: enough appends succeeded, and the head went round at
    // least once.
    EXPECT_GT(appends, 500);
    EXPECT_GT(wraps, 0);
}

}  // namespace
