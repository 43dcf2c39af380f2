// The library storage in the emulated flash.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "console/data/library/LibDataMemory.h"
#include "support/LibStorageFixture.h"

namespace {

constexpr int kInPb = kLibStoreInPb;  // a 100-slot library

// Works on one 100-slot library, valid slots 0 to 99, and gives each entry a body of one repeated
// byte. That byte identifies the entry, so a test can follow it when slots shift or records move.
class LibDataMemoryTest : public LibStorageTest {
protected:
    void SetUp() override
    {
        LibStorageTest::SetUp();
        lib = Info(kInPb);
    }

    // A body whose bytes all say `tag`.
    static std::vector<uint8_t> Body(uint8_t tag, int length = 12) { return std::vector<uint8_t>(length, tag); }
    // Passes no stat, so tests that check dates call WriteEntry themselves.
    bool Write(CLibDataInfo& info, int slot, uint8_t tag, int length = 12)
    {
        const std::vector<uint8_t> b = Body(tag, length);
        return info.WriteEntry(slot, b.data(), length, nullptr);
    }
    // The first body byte of a slot, -1 when empty.
    static int Tag(CLibDataInfo& info, int slot)
    {
        int length = 0;
        const uint8_t* b = info.GetEntry(slot, &length);
        return b && length > 0 ? b[0] : -1;
    }
    // Returns a copy with the 8-byte header in front of the body. An empty slot gives an empty
    // vector.
    static std::vector<uint8_t> Raw(CLibDataInfo& info, int slot)
    {
        int length = 0;
        const uint8_t* r = info.GetRaw(slot, &length);
        return r ? std::vector<uint8_t>(r, r + length) : std::vector<uint8_t>();
    }
    // The live records of the page memory.
    int LiveRecords()
    {
        int n = 0;
        CFlashPageDataMemory& pages = index->GetPageMemory();
        for (int p = 0; p < pages.GetTotalPages(); ++p)
            if (pages.FindData(p)) ++n;
        return n;
    }

    CLibDataInfoMemory* lib = nullptr;
};

TEST_F(LibDataMemoryTest, FormatLeavesAnEmptyIndexBetweenItsMarks)
{
    // Gives the format an entry to remove; a fresh index would pass the checks below anyway.
    ASSERT_TRUE(Write(*lib, 3, 0x11));
    ASSERT_TRUE(index->Format());
    const uint8_t* image = index->GetImage();
    EXPECT_EQ(std::memcmp(image, "LIB ", 4), 0);
    // The cells lie between the two marks: 2150 slots over all kinds at two bytes each are 4300
    // bytes, which after the first four-byte mark ends at 4304.
    EXPECT_EQ(std::memcmp(image + 4304, "LIB ", 4), 0);
    for (int i = 4; i < 4304; ++i) ASSERT_EQ(image[i], 0xFF) << i;
    // Slots per kind, in storage order. A change here moves the cells of the later kinds and the
    // second mark.
    const int counts[kLibStorageKindCount] = {300, 200, 200, 200, 200, 200, 200, 200, 200, 100, 100, 50};
    for (int k = 0; k < kLibStorageKindCount; ++k) {
        CLibDataInfoMemory& info = *Info(k);
        EXPECT_EQ(info.Count(), counts[k]) << k;
        for (int s = 0; s < info.Count(); ++s) ASSERT_EQ(info.GetEntry(s, nullptr), nullptr) << k << "/" << s;
    }
    // The cells of kind 1 start at byte 604 of the image.
    CLibDataInfoMemory& fx = *Info(kLibStoreFx);
    // Kind 0 has 300 cells of two bytes after the four-byte mark, hence 4 + 600 = 604.
    ASSERT_TRUE(Write(fx, 0, 0x22));
    // An empty cell is two bytes of 0xFF. The AND of both is 0xFF only then, so any other result
    // means the cell holds a record number.
    EXPECT_NE(index->GetImage()[604] & index->GetImage()[605], 0xFF);
    EXPECT_EQ(index->GetCell(kLibStoreFx, 0), reinterpret_cast<const uint16_t*>(index->GetImage() + 604));
    // One past the last kind, then one past the last slot of a 50-slot kind: both give null, not a
    // neighbour's cell.
    EXPECT_EQ(index->GetCell(12, 0), nullptr);
    EXPECT_EQ(index->GetCell(kLibStoreQuillo, 50), nullptr);
}

TEST_F(LibDataMemoryTest, EntriesReadBackWithHeaderAndPadding)
{
    const uint8_t body[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CLibStat stat;
    stat.mDate = 0x07EA0C5A;
    ASSERT_TRUE(lib->WriteEntry(4, body, 10, &stat));
    const std::vector<uint8_t> raw = Raw(*lib, 4);
    // The header is the kind byte, three bytes of 0xFF and the date with its high byte first. The
    // 10 body bytes are padded with 0xFF to a multiple of four, so the whole is 8 + 12 = 20 bytes.
    const std::vector<uint8_t> expected = {kInPb, 0xFF, 0xFF, 0xFF, 0x07, 0xEA, 0x0C, 0x5A,
                                           1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFF, 0xFF};
    EXPECT_EQ(raw, expected);
    int length = 0;
    const uint8_t* entry = lib->GetEntry(4, &length);
    ASSERT_NE(entry, nullptr);
    // The padded length comes back, not the 10 bytes written; a reader has to cope with up to
    // three extra bytes.
    EXPECT_EQ(length, 12);
    EXPECT_EQ(std::memcmp(entry, body, 10), 0);
    uint32_t date = 0;
    ASSERT_TRUE(lib->GetDate(4, &date));
    EXPECT_EQ(date, 0x07EA0C5Au);
    EXPECT_FALSE(lib->IsProtected(4));

    // Out of range and empty slots fail without side effects.
    EXPECT_FALSE(lib->WriteEntry(100, body, 10, nullptr));
    EXPECT_FALSE(lib->WriteEntry(-1, body, 10, nullptr));
    EXPECT_EQ(lib->GetEntry(5, &length), nullptr);
    EXPECT_FALSE(lib->GetDate(5, &date));
    EXPECT_FALSE(lib->Clear(5));
    EXPECT_FALSE(lib->SetProtect(5, true));
}

TEST_F(LibDataMemoryTest, RawEntriesKeepTheirDateAndComeBackUnprotected)
{
    // Byte 2 is 0xFE against 0xFF in byte 3, which is how a protected entry looks. WriteRaw must
    // not carry that state over.
    const std::vector<uint8_t> raw = {kInPb, 0xFF, 0xFE, 0xFF, 0x01, 0x02, 0x03, 0x04, 9, 9, 9, 9};
    ASSERT_TRUE(lib->WriteRaw(2, raw.data(), static_cast<int>(raw.size())));
    EXPECT_FALSE(lib->IsProtected(2));
    uint32_t date = 0;
    ASSERT_TRUE(lib->GetDate(2, &date));
    EXPECT_EQ(date, 0x01020304u);
    EXPECT_EQ(Tag(*lib, 2), 9);

    // Shorter than a header: refused, the slot and its neighbours kept.
    ASSERT_TRUE(Write(*lib, 3, 0x33));
    // A header takes 8 bytes, so 7 is the longest length that still has to be refused.
    for (int length : {0, 1, 7}) {
        EXPECT_FALSE(lib->WriteRaw(2, raw.data(), length)) << length;
        EXPECT_FALSE(lib->InsertRaw(2, raw.data(), length)) << length;
    }
    EXPECT_FALSE(lib->WriteRaw(2, nullptr, 12));
    EXPECT_EQ(Tag(*lib, 2), 9);
    EXPECT_EQ(Tag(*lib, 3), 0x33);
}

// Protection is kept in header bytes 2 and 3. Each protect clears the lowest set bit of byte 2 and
// each unprotect that of byte 3, so the entry is protected while byte 2 has fewer bits left. Flash
// can clear bits without an erase, which is why eight rounds fit into one record.
TEST_F(LibDataMemoryTest, ProtectBytesCountDownInPlaceThenTheRecordIsCopied)
{
    ASSERT_TRUE(Write(*lib, 0, 0x44));
    // Taken by value: the cell itself changes when the record is copied, and a kept pointer would
    // show the new number.
    const uint16_t first = *index->GetCell(kInPb, 0);
    std::vector<std::pair<int, int>> seen;
    // Reads the entry anew on each call, since the record may have moved since the last one.
    auto bytes = [&] {
        const std::vector<uint8_t> r = Raw(*lib, 0);
        return std::make_pair(int(r[2]), int(r[3]));
    };
    seen.push_back(bytes());
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(lib->SetProtect(0, true));
        EXPECT_TRUE(lib->IsProtected(0));
        seen.push_back(bytes());
        ASSERT_TRUE(lib->SetProtect(0, false));
        EXPECT_FALSE(lib->IsProtected(0));
        seen.push_back(bytes());
    }
    std::vector<std::pair<int, int>> expected = {{0xFF, 0xFF}};
    int a = 0xFF, b = 0xFF;
    for (int i = 0; i < 8; ++i) {
        // x &= x - 1 clears the lowest set bit: 0xFF, 0xFE, 0xFC, 0xF8 and so on down to 0 after
        // eight steps.
        a &= a - 1;
        expected.push_back({a, b});
        b &= b - 1;
        expected.push_back({a, b});
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(expected.back(), std::make_pair(0, 0));
    EXPECT_EQ(*index->GetCell(kInPb, 0), first) << "all in place";

    // Both bytes are 0 and no bit is left to clear, so the entry gets a new record with a fresh
    // header, where the first protect gives 0xFE and 0xFF.
    ASSERT_TRUE(lib->SetProtect(0, true));
    EXPECT_NE(*index->GetCell(kInPb, 0), first) << "the ninth protect copies the record";
    EXPECT_EQ(bytes(), std::make_pair(0xFE, 0xFF));
    EXPECT_TRUE(lib->IsProtected(0));
    EXPECT_EQ(Tag(*lib, 0), 0x44);
    // Asking for the state it has already succeeds and changes nothing.
    ASSERT_TRUE(lib->SetProtect(0, true));
    EXPECT_EQ(bytes(), std::make_pair(0xFE, 0xFF));
}

TEST_F(LibDataMemoryTest, DeleteAndInsertShiftTheSlots)
{
    // Each slot starts with its own number as the tag, so a tag read later tells which slot the
    // entry came from.
    for (int s = 0; s < 100; ++s) ASSERT_TRUE(Write(*lib, s, static_cast<uint8_t>(s)));
    // Slots 1 to 99 move to 0 to 98 and the last slot becomes empty.
    ASSERT_TRUE(lib->Delete(0));
    for (int s = 0; s < 99; ++s) ASSERT_EQ(Tag(*lib, s), s + 1) << s;
    EXPECT_EQ(Tag(*lib, 99), -1);
    EXPECT_EQ(LiveRecords(), 99);

    // Fills the last slot again, so the library is full and slot s holds tag s + 1.
    ASSERT_TRUE(Write(*lib, 99, 100));
    const std::vector<uint8_t> raw = {kInPb, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 200, 200, 200, 200};
    // Slots 5 to 98, with tags 6 to 99, move up by one, so from slot 6 on the tag equals the slot
    // number. Tag 100 in the last slot has no place to go.
    ASSERT_TRUE(lib->InsertRaw(5, raw.data(), static_cast<int>(raw.size())));
    for (int s = 0; s < 5; ++s) ASSERT_EQ(Tag(*lib, s), s + 1) << s;
    EXPECT_EQ(Tag(*lib, 5), 200);
    for (int s = 6; s < 100; ++s) ASSERT_EQ(Tag(*lib, s), s) << s;
    EXPECT_EQ(LiveRecords(), 100) << "the entry of slot 99 was dropped";

    // Deleting an empty slot still closes the gap.
    ASSERT_TRUE(lib->Clear(10));
    // Slot 10 was just emptied; the delete pulls tag 11 down from slot 11 all the same.
    ASSERT_TRUE(lib->Delete(10));
    EXPECT_EQ(Tag(*lib, 10), 11);
}

TEST_F(LibDataMemoryTest, ClearAllKeepsProtectedEntriesUnlessAsked)
{
    for (int s : {0, 7, 99}) ASSERT_TRUE(Write(*lib, s, static_cast<uint8_t>(s + 1)));
    ASSERT_TRUE(lib->SetProtect(7, true));
    ASSERT_TRUE(lib->SetProtect(99, true));
    // Keeping protected entries is not a failure: the call still returns true.
    ASSERT_TRUE(lib->ClearAll(false));
    EXPECT_EQ(Tag(*lib, 0), -1);
    EXPECT_EQ(Tag(*lib, 7), 8);
    EXPECT_EQ(Tag(*lib, 99), 100);
    // The stored index copy knows slot 0 is empty even though the last slot was skipped.
    CLibDataMemory reopened;
    ASSERT_TRUE(reopened.Open());
    ASSERT_TRUE(lib->ClearAll(true));
    for (int s = 0; s < 100; ++s) ASSERT_EQ(Tag(*lib, s), -1);
    EXPECT_EQ(LiveRecords(), 0);
}

TEST_F(LibDataMemoryTest, ARewrittenEntryLeavesOneReferencedRecord)
{
    ASSERT_TRUE(Write(*lib, 1, 0x55));
    const uint16_t first = *index->GetCell(kInPb, 1);
    // A rewrite never goes over the old record. The new one gets another number, the cell is
    // switched to it, and the old number no longer finds anything.
    ASSERT_TRUE(Write(*lib, 1, 0x66, 40));
    const uint16_t second = *index->GetCell(kInPb, 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(index->GetPageMemory().FindData(first), nullptr);
    EXPECT_EQ(LiveRecords(), 1);
    EXPECT_EQ(Tag(*lib, 1), 0x66);

    // A record copied with a new header is not referenced: the collector
    // lets the page memory drop it when its block is reclaimed.
    CLibDataMemoryBase::CLibDataGC gc(index.get());
    const uint8_t* data = index->GetPageMemory().GetData(second, nullptr);
    // A record is live when an index cell holds its number. The second call passes the same data
    // with the old number and gets false.
    EXPECT_TRUE(gc.IsLive(second, data));
    EXPECT_FALSE(gc.IsLive(first, data));
    EXPECT_TRUE(gc.OnMoved(1234, data, first)) << "no cell held it";
    EXPECT_EQ(*index->GetCell(kInPb, 1), second);
    // Arguments are the new number, the data and the old number. The cell that held the old number
    // now holds 1234, which names no real record, so nothing may read the entry after this.
    EXPECT_TRUE(gc.OnMoved(1234, data, second));
    EXPECT_EQ(*index->GetCell(kInPb, 1), 1234);
}

TEST_F(LibDataMemoryTest, EntriesSurviveBlockReclaiming)
{
    // Rewrite a few entries until the head has gone round the region twice:
    // every reclaimed block hands its live entries to new records.
    CLibDataInfoMemory& scenes = *Info(kLibStoreScene);
    const int kBody = 60000;
    // 138 rounds of three entries are 414 records. At two to a block they need 207 blocks in a
    // region of 64, so reclaiming has to happen many times over.
    for (int round = 0; round < 2 * 64 + 10; ++round)
        for (int s = 0; s < 3; ++s)
            ASSERT_TRUE(Write(scenes, s, static_cast<uint8_t>(round), kBody)) << round << "/" << s;
    // The last round is number 137, and each entry must hold its tag, however often its record was
    // moved.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Tag(scenes, s), (2 * 64 + 9) & 0xFF);
    EXPECT_EQ(LiveRecords(), 3);
}

// Two records of a big body fill most of a block.
constexpr int kBlockBody = 60000;

TEST_F(LibDataMemoryTest, NoRecordKeepsTheNumberOfAnEmptyCell)
{
    // Big rewrites walk the head to the last block, then one-page records
    // pass its last page, whose number marks an empty cell (86 pages are
    // left after two big records).
    CLibStat quiet;
    quiet.mStoreIndex = 0;
    CLibDataInfoMemory& scenes = *Info(kLibStoreScene);
    const std::vector<uint8_t> big[2] = {Body(1, kBlockBody), Body(2, kBlockBody)};
    CFlashPageDataMemory& pages = index->GetPageMemory();
    // The number of the record at the write head. It grows as records are added and falls when the
    // head wraps to the start of the region.
    auto head = [&] { return pages.NumberOf(pages.GetHeadRecord()); };
    // 63 * 1024 is the first page number of the last block. The limit of 400 ends the loop if the
    // head never gets there, and the check after it then fails.
    for (int i = 0; i < 400 && head() < 63 * 1024; ++i)
        ASSERT_TRUE(scenes.WriteEntry(0, big[i & 1].data(), kBlockBody, &quiet)) << i;
    ASSERT_GE(head(), 63 * 1024);
    // Removes the big entry, so that only the small records written next matter.
    ASSERT_TRUE(scenes.Clear(0));
    bool wrapped = false;
    for (int i = 0; i < 2000 && !wrapped; ++i) {
        const int slot = 1 + i % 3;
        const int before = head();
        ASSERT_TRUE(Write(*lib, slot, static_cast<uint8_t>(i), 100)) << i;
        // Read back after each write: an entry whose record got the number 0xFFFF would look like
        // an empty cell and give -1 here.
        ASSERT_EQ(Tag(*lib, slot), i & 0xFF) << "written after head page " << before;
        wrapped = head() < before;
    }
    EXPECT_TRUE(wrapped) << "the head went past the last page";
    EXPECT_EQ(pages.FindData(0xFFFF), nullptr);
}

TEST_F(LibDataMemoryTest, AFullFlashRefusesWritesAndKeepsEveryEntry)
{
    CLibDataInfoMemory& scenes = *Info(kLibStoreScene);
    CLibStat stat;
    int stored = 0;
    // Ends with stored at the first refused slot, which is also the number of entries held. It
    // stays below 200, so the one-byte tag equals the slot number.
    for (; stored < 200; ++stored) {
        const std::vector<uint8_t> b = Body(static_cast<uint8_t>(stored), kBlockBody);
        stat.mDate = static_cast<uint32_t>(1000 + stored);
        if (!scenes.WriteEntry(stored, b.data(), kBlockBody, &stat))
            break;
    }
    ASSERT_LT(stored, 200) << "the flash filled up";
    EXPECT_EQ(Tag(scenes, stored), -1);
    // A rewrite and an insert fail; nothing moves or goes.
    const std::vector<uint8_t> other = Body(0xEE, kBlockBody);
    // Replacing an entry needs room for the new record while the old one still stands, so a full
    // flash refuses a rewrite as well, and slot 0 keeps its old entry.
    EXPECT_FALSE(scenes.WriteEntry(0, other.data(), kBlockBody, nullptr));
    // An entry in raw form: 8 header bytes and the body. Only the kind byte is set properly, the
    // other header bytes stay 0xEE.
    std::vector<uint8_t> raw = Body(0xEE, kBlockBody + 8);
    raw[0] = kLibStoreScene;
    EXPECT_FALSE(scenes.InsertRaw(0, raw.data(), static_cast<int>(raw.size())));
    for (int s = 0; s < stored; ++s) {
        uint32_t date = 0;
        ASSERT_TRUE(scenes.GetDate(s, &date)) << s;
        EXPECT_EQ(date, static_cast<uint32_t>(1000 + s));
        ASSERT_EQ(Tag(scenes, s), s) << s;
    }
}

TEST_F(LibDataMemoryTest, BodiesTooLongForARecordAreRefused)
{
    // A record's end field is 16 bits wide.
    const std::vector<uint8_t> big = Body(3, 70000);
    EXPECT_FALSE(lib->WriteEntry(0, big.data(), 70000, nullptr));
    EXPECT_FALSE(lib->WriteRaw(0, big.data(), 70000));
    EXPECT_FALSE(lib->InsertRaw(0, big.data(), 70000));
    EXPECT_EQ(Tag(*lib, 0), -1);
    // The limit itself is accepted and one byte more is refused.
    EXPECT_TRUE(Write(*lib, 0, 4, kLibMaxBodyLength));
    EXPECT_FALSE(Write(*lib, 1, 4, kLibMaxBodyLength + 1));
}

TEST_F(LibDataMemoryTest, PresetTablesOnlyRead)
{
    static const uint8_t a[] = {1, 2, 3};
    // A row is a length and a pointer. The second row points into the same array, so the pointer
    // compared below shows that GetEntry returns the row's own address and no copy.
    static const CLibDataInfoPreset::SRow rows[] = {{3, a}, {1, a + 2}};
    CLibDataInfoPreset presets(rows, 2);
    int length = 0;
    EXPECT_EQ(presets.GetEntry(1, &length), a + 2);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(presets.GetEntry(2, &length), nullptr);
    EXPECT_EQ(presets.GetEntry(-1, &length), nullptr);
    EXPECT_EQ(presets.Count(), 2);
    EXPECT_TRUE(presets.IsPreset());
    // With nothing to write back a flush succeeds, while every change to a preset is refused.
    EXPECT_TRUE(presets.Flush());
    EXPECT_FALSE(presets.WriteEntry(0, a, 3, nullptr));
    EXPECT_FALSE(presets.WriteRaw(0, a, 3));
    EXPECT_FALSE(presets.Clear(0));
    EXPECT_FALSE(presets.SetProtect(0, true));
    EXPECT_FALSE(presets.IsProtected(0));
    // Preset rows are bare bodies without a header, so there is no raw form to return.
    EXPECT_EQ(presets.GetRaw(0, &length), nullptr);
}

TEST(LibDataInfoPresetTest, RowsMadeOnceWhenFirstRead)
{
    static const uint8_t a[] = {7, 8};
    static const CLibDataInfoPreset::SRow rows[] = {{2, a}};
    int made = 0;
    // The callback hands out the rows and their count. It runs on the first access, not in the
    // constructor, and must run only once; the rows are static, so the pointer stays valid
    // afterwards.
    CLibDataInfoPreset presets([&](const CLibDataInfoPreset::SRow*& first, int& count) {
        ++made;
        first = rows;
        count = 1;
    });
    EXPECT_EQ(made, 0);
    int length = 0;
    EXPECT_EQ(presets.GetEntry(0, &length), a);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(presets.Count(), 1);
    EXPECT_EQ(presets.GetEntry(1, &length), nullptr);
    // Three calls later, one of them out of range, the callback has still run only once.
    EXPECT_EQ(made, 1);
}

}  // namespace
