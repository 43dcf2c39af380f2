// Library managers: the checks of every operation in their order, the result
// texts, previews, raw entries, names, and what is mirrored to the console.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/LibManagerFixture.h"

namespace {

constexpr int kChCount = 200;

// Each test stores a few entries with StoreCh, runs the operation in question and reads the
// outcome back through Raw, Name or the live values.
class LibManagerOps : public libtest::LibManagerTest {
protected:
    CLibManager& channels() { return Manager(kLibKindCh); }
    // Stores the live CH 0 as entry n of the channel library.
    void StoreCh(int n, const char* name = "ENTRY")
    {
        // A 12-byte field padded with blanks and without a terminator, so a name may have at most
        // 12 characters.
        uint8_t record[12];
        std::memset(record, ' ', sizeof record);
        std::memcpy(record, name, std::strlen(name));
        // The console flags keep this preparation out of link.edits, which a later check expects
        // to be empty. A failing ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(channels().Store(n, kTargetChCh, 0, record, kLibFlagsConsole), kLibDone) << n;
    }
    std::vector<uint8_t> Raw(CLibManager& m, int n)
    {
        std::vector<uint8_t> raw(m.GetRawEntrySize(n));
        EXPECT_EQ(m.ReadRawEntry(n, raw.data()), kLibDone);
        return raw;
    }
    std::string Name(CLibManager& m, int n)
    {
        char name[20];
        m.GetLibData()->GetName(n, name, false);
        return name;
    }
};

TEST_F(LibManagerOps, ChecksAndTheirCodes)
{
    StoreCh(3);
    ASSERT_EQ(channels().SetProtect(3, true, kLibFlagsLocal), kLibDone);
    struct Case {
        const char* what;
        int result;
        int expected;
    };
    // The calls run while the array is initialised, from top to bottom; the loop below only
    // compares. The console may clear a protected entry, though not store into it, so that clear
    // has to come last: before the others it would leave them an empty entry 3 to check.
    const Case cases[] = {
        {"store into a protected entry, local", channels().Store(3, kTargetChCh, 0, nullptr, kLibFlagsLocal), -6},
        {"store into a protected entry, console", channels().Store(3, kTargetChCh, 0, nullptr, kLibFlagsConsole), -6},
        {"clear a protected entry locally", channels().Clear(3, kLibFlagsLocal), -6},
        {"protect a protected entry", channels().SetProtect(3, true, kLibFlagsLocal), -6},
        {"recall an empty entry", channels().Recall(4, kTargetChCh, 0, nullptr, kLibFlagsLocal), -3},
        {"clear an empty entry", channels().Clear(4, kLibFlagsLocal), -3},
        {"number out of range", channels().Delete(kChCount, kLibFlagsLocal), -2},
        {"store into a preset library", Manager(kLibKindCh + 32).Store(0, kTargetChCh, 0, nullptr, kLibFlagsLocal), -9},
        {"clear a protected entry from the console", channels().Clear(3, kLibFlagsConsole), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_STREQ(LibResultText(-6), "The data is locked.");
    EXPECT_STREQ(LibResultText(-10), "No more number.");
    EXPECT_STREQ(LibResultText(-99), "Error.");

    // Entry 5 holds data and is not protected, so -12 can come only from the library lock, not
    // from the checks for empty (-3) or protected (-6) entries.
    StoreCh(5);
    SetLibraryLock(true);
    EXPECT_EQ(channels().Recall(5, kTargetChCh, 0, nullptr, kLibFlagsLocal), -12);
    EXPECT_EQ(channels().Delete(5, kLibFlagsLocal), -12);
    SetLibraryLock(false);
}

TEST_F(LibManagerOps, RawEntriesInsertsAndDeletes)
{
    StoreCh(1, "ONE");
    StoreCh(2, "TWO");
    const std::vector<uint8_t> raw = Raw(channels(), 1);
    // Deleting an empty entry moves the later ones down.
    ASSERT_EQ(channels().Delete(0, kLibFlagsLocal), kLibDone);
    EXPECT_EQ(Name(channels(), 0), "ONE         ");
    EXPECT_EQ(Name(channels(), 1), "TWO         ");
    EXPECT_FALSE(channels().IsEntryPresent(2));
    // Insert moves them up again, until the last slot is in use.
    ASSERT_EQ(channels().InsertRawData(0, raw.data(), static_cast<uint32_t>(raw.size()), kLibFlagsConsole), kLibDone);
    EXPECT_EQ(Name(channels(), 2), "TWO         ");
    ASSERT_EQ(channels().SetRawData(kChCount - 1, raw.data(), static_cast<uint32_t>(raw.size()), kLibFlagsConsole),
              kLibDone);
    // Slot 199 is now in use and an insert would push its entry out of the library, so it is
    // refused.
    EXPECT_EQ(channels().InsertRawData(0, raw.data(), static_cast<uint32_t>(raw.size()), kLibFlagsConsole), -10);
    EXPECT_EQ(Name(channels(), 0), "ONE         ") << "nothing moved";

    // A shorter name than the library's is padded; the name ends where it ends.
    ASSERT_EQ(channels().SetName(0, "ABC", kLibFlagsConsole), kLibDone);
    EXPECT_EQ(Name(channels(), 0), "ABC         ");
}

TEST_F(LibManagerOps, ANewerVersionRecallFailsAndChangesNothing)
{
    StoreCh(0);
    std::vector<uint8_t> raw = Raw(channels(), 0);
    // After an 8-byte head come chunks of identifier, version, 16-bit big-endian length and
    // content. A length of 12 takes p from 8 to 8 + 4 + 12 = 24. Only versions are changed, so the
    // lengths still lead the walk, and p + 4 <= raw.size() keeps it from reading a chunk head past
    // the end.
    for (size_t p = 8; p + 4 <= raw.size(); p += 4 + static_cast<size_t>(raw[p + 2] << 8 | raw[p + 3]))
        if (raw[p] != 255)
            raw[p + 1] = 9;  // every chunk but the name newer than this program reads
    ASSERT_EQ(channels().SetRawData(1, raw.data(), static_cast<uint32_t>(raw.size()), kLibFlagsConsole), kLibDone);
    SetLive(ChId(5, 8), GetChPrmDesc(8, 0)->mMin);
    EXPECT_EQ(channels().Recall(1, kTargetChCh, 5, nullptr, kLibFlagsLocal), -14);
    EXPECT_EQ(Live(ChId(5, 8)), GetChPrmDesc(8, 0)->mMin);
    EXPECT_TRUE(link.edits.empty()) << "a failed recall is not mirrored";
}

TEST_F(LibManagerOps, LocalOperationsAreMirroredSynchronisationWritesAreNot)
{
    // A manager that notes what it is told of operations from elsewhere.
    struct Probe : CLibManagerServer {
        Probe() : CLibManagerServer(::GetLibData(kLibKindGate), nullptr, kLibKindGate) {}
        void OnOtherOperationDone(int operation, int number, int, int) override { others.push_back({operation, number}); }
        std::vector<std::pair<int, int>> others;
    } gates;
    uint8_t name[12] = {'G'};
    ASSERT_EQ(Manager(kLibKindCh + 32).Recall(2, kTargetChCh, 0, nullptr, kLibFlagsLocal), kLibDone);
    // The three stores differ in their flags: entry 0 (local) goes to the link but not to
    // OnOtherOperationDone, entry 1 (synchronisation) to neither, entry 2 (console) to
    // OnOtherOperationDone only.
    ASSERT_EQ(gates.Store(0, kTargetChCh, 0, name, kLibFlagsLocal), kLibDone);
    ASSERT_EQ(gates.Store(1, kTargetChCh, 0, name, kLibFlagSync), kLibDone);
    ASSERT_EQ(gates.Store(2, kTargetChCh, 0, name, kLibFlagsConsole), kLibDone);
    // An edit starts with library kind and entry number. 38 is kLibKindCh + 32, so a recall from
    // the preset library is mirrored under the preset kind, not the channel kind.
    EXPECT_EQ(link.edits, (std::vector<std::tuple<int, int, int>>{{38, 2, 6}, {kLibKindGate, 0, 7}}));
    EXPECT_EQ(gates.others, (std::vector<std::pair<int, int>>{{kLibOpStore, 2}})) << "the console's store only";
}

TEST_F(LibManagerOps, OneResultBoxAtATime)
{
    EXPECT_TRUE(ShowLibResult(1, nullptr));
    EXPECT_FALSE(ShowLibResult(-1, nullptr));
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_FALSE(ShowLibResult(-5, nullptr));
    EXPECT_EQ(BoxText(), "Write error.");
    // The first box has not been closed, so this call returns false without adding another.
    EXPECT_FALSE(ShowLibResult(-5, nullptr));
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(LibManagerOps, PreviewsOfOneClassAndWhatAnEntryLacks)
{
    // Channel entry 1 carries only three aux sends.
    StoreCh(0);
    std::vector<uint8_t> raw = Raw(channels(), 0);
    std::vector<uint8_t> rebuilt(raw.begin(), raw.begin() + 8);
    for (size_t p = 8; p + 4 <= raw.size();) {
        const size_t end = p + 4 + static_cast<size_t>(raw[p + 2] << 8 | raw[p + 3]);
        if (raw[p] == 9) {  // the aux sends: 3 elements of 6 bytes, all 0
            // Length 22 counts the element count (3) and element size (6), two bytes each, plus
            // the 3 x 6 = 18 value bytes appended next. It has to match them, or a walk over the
            // chunks that follow would go astray.
            const std::vector<uint8_t> three = {9, 0, 0, 4 + 18, 0, 3, 0, 6};
            rebuilt.insert(rebuilt.end(), three.begin(), three.end());
            rebuilt.insert(rebuilt.end(), 18, 0);
        } else {
            rebuilt.insert(rebuilt.end(), raw.begin() + static_cast<std::ptrdiff_t>(p),
                           raw.begin() + static_cast<std::ptrdiff_t>(end));
        }
        p = end;
    }
    ASSERT_EQ(channels().SetRawData(1, rebuilt.data(), static_cast<uint32_t>(rebuilt.size()), kLibFlagsConsole),
              kLibDone);

    const int level = -100;  // -10.0 dB
    // All eight sends get a value other than the entry's 0, so bus 0 shows what the preview wrote
    // and bus 5, beyond the entry's sends 0 to 2, what it left alone.
    for (int bus = 0; bus < 8; ++bus) SetLive(ChId(4, 72, bus), level);
    ASSERT_EQ(channels().StartPreview(1, kTargetChCh, 4, nullptr), kLibDone);
    EXPECT_TRUE(channels().HasPreview());
    EXPECT_EQ(Live(ChId(4, 72, 0)), 0) << "a send of the entry";
    EXPECT_EQ(Live(ChId(4, 72, 5)), level) << "a send the entry lacks keeps the channel's own";
    // The channel library and its preset library share one preview, so a second start is refused
    // while the first runs.
    EXPECT_EQ(Manager(kLibKindCh + 32).StartPreview(0, kTargetChCh, 4, nullptr), -7) << "one preview per class";
    EXPECT_EQ(Manager(kLibKindGate).HasPreview(), false);
    channels().EndPreview(nullptr, true);
    EXPECT_FALSE(channels().HasPreview());
    EXPECT_EQ(Live(ChId(4, 72, 0)), level) << "restored";
}

}  // namespace
