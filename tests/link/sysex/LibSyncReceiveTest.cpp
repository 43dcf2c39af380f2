// Library entries from the console into the program's own library managers:
// one at a time they are stored at once; while the console sends its
// libraries as a whole they wait for the end of the transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/data/library/LibSynchronizer.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/LibMsgParser.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "support/FakePrmStore.h"
#include "support/LibManagerFixture.h"

namespace {

constexpr int kConsole = 1;

// Both parsers are filled with frames built from real entries, so the tests need no hand-written
// transfer. Entry 9 is then removed again and entry 3 left in place: a later "NEW" can only come
// from Apply, and "OLD" shows whether the rest of the library was touched.
class LibSyncReceive : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        LibManagerTest::SetUp();
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
        system.values[SysPrmId(kSysPrmLibFrameBytes)] = 127;
        linkStores.emplace(SMidiLinkStores{nullptr, &system, nullptr, nullptr});
        // Channel entries 3 ("OLD") and 9 ("NEW", protected) as the console sends them.
        ASSERT_EQ(Manager(kLibKindCh).Store(3, kTargetChCh, 0, Name12("OLD").data(), 0x1000), kLibDone);
        ASSERT_EQ(Manager(kLibKindCh).Store(9, kTargetChCh, 0, Name12("NEW").data(), 0x1000), kLibDone);
        // Protection goes on before the frames are taken, so that it travels with the entry; the
        // tests look for it after Apply.
        ASSERT_EQ(Manager(kLibKindCh).SetProtect(9, true, 0x1000), kLibDone);
        Take(newEntry, 9);
        Take(cleared, 10);  // an empty slot goes as a clear
        ASSERT_TRUE(cleared.IsClear());
        ASSERT_EQ(Manager(kLibKindCh).SetProtect(9, false, 0x1000), kLibDone);
        ASSERT_EQ(Manager(kLibKindCh).Clear(9, 0x1000), kLibDone);
        // Drops what the preparation above may have recorded, so that an edit seen in a test comes
        // from the test itself.
        link.edits.clear();
    }
    void TearDown() override
    {
        // The manager is global: a synchronisation left running by a failed assertion would make
        // the next test's entries wait.
        gPrmSyncManager.Stop();
        linkStores.reset();
        LibManagerTest::TearDown();
    }
    static std::vector<uint8_t> Name12(const std::string& text)
    {
        std::vector<uint8_t> name(12, ' ');
        std::copy(text.begin(), text.end(), name.begin());
        return name;
    }
    static std::string Name(int n)
    {
        char name[20];
        // A "-" stands for a failed GetName, which the tests read as an absent entry.
        return Manager(kLibKindCh).GetLibData()->GetName(n, name, true) ? name : "-";
    }
    // Every frame of channel entry n as sent, into the parser.
    void Take(CLibMsgParser& parser, int n)
    {
        CLibDT1Msg msg(GetOstraMidiDevInfoVari(), kLibKindCh, n);
        int result = kLibRxError;
        while (msg.Step() > 0) {
            const std::vector<uint8_t>& f = msg.GetFrame();
            // The data lies between 11 leading bytes and 2 closing ones, hence size - 13. Bit 0 of
            // byte 8 is the top bit of a 15-bit offset and the bits above it are the library kind:
            // 1, 2, 3 in bytes 8 to 10 give kind 0 and 16384 + 256 + 3 = 16643.
            result = parser.Receive(f[8] & 0x7E, ((f[8] & 1) << 14) | (f[9] << 7) | f[10], f.data() + 11,
                                    f.size() - 13);
        }
        ASSERT_EQ(result, kLibRxComplete);
    }

    test::FakePrmStore system;
    std::optional<ScopedMidiLinkStores> linkStores;  // `system`, from SetUp to TearDown
    CLibMsgParser newEntry, cleared;
};

TEST_F(LibSyncReceive, OneEntryIsStoredAtOnceWithItsProtection)
{
    ASSERT_TRUE(newEntry.Apply());
    EXPECT_EQ(Name(9), "NEW");
    EXPECT_TRUE(Manager(kLibKindCh).IsEntryProtected(9));
    EXPECT_EQ(Name(3), "OLD");
    EXPECT_TRUE(link.edits.empty()) << "the console's own entry is not sent back";
}

TEST_F(LibSyncReceive, ClearingAnEmptyEntryIsDoneAndAnEntryOutsideTheLibraryRefused)
{
    ASSERT_FALSE(Manager(kLibKindCh).IsEntryPresent(10));
    EXPECT_TRUE(cleared.Apply()) << "already empty: nothing to refuse";
    EXPECT_FALSE(Manager(kLibKindCh).IsEntryPresent(10));
    // The clear pattern for entry 300 of the 200 channel entries.
    const int count = Manager(kLibKindCh).GetEntryCount();
    CLibMsgParser outside;
    std::vector<uint8_t> block(16, 0);
    // The block opens with the entry number in two 7-bit halves: 200 + 100 = 300 becomes 2 and 44.
    block[0] = static_cast<uint8_t>((count + 100) >> 7);
    block[1] = static_cast<uint8_t>((count + 100) & 0x7F);
    std::fill(block.begin() + 2, block.begin() + 6, 0x7F);
    ASSERT_EQ(outside.Receive(kLibKindCh, 0, block.data(), block.size()), kLibRxComplete);
    ASSERT_TRUE(outside.IsClear());
    EXPECT_FALSE(outside.Apply());
    EXPECT_EQ(Name(3), "OLD");
}

TEST_F(LibSyncReceive, DuringASynchronisationEntriesWaitForTheEndOfTheTransfer)
{
    gPrmSyncManager.Start(kConsole, 2);
    ASSERT_NE(gPrmSyncManager.GetCommand(), nullptr);
    // Apply reports success here although the entries are only held back.
    ASSERT_TRUE(newEntry.Apply());
    ASSERT_TRUE(cleared.Apply());
    EXPECT_EQ(Name(9), "-") << "nothing is written while the transfer runs";
    EXPECT_EQ(Name(3), "OLD");

    // This call ends the transfer: the held entries are written in it, and GetCommand turns null.
    gPrmSyncManager.StartCommand();
    EXPECT_EQ(gPrmSyncManager.GetCommand(), nullptr);
    EXPECT_EQ(Name(9), "NEW");
    EXPECT_TRUE(Manager(kLibKindCh).IsEntryProtected(9));
    EXPECT_EQ(Name(3), "-") << "the library is replaced by what the console sent";
    EXPECT_TRUE(link.edits.empty());
}

// Slot 10 was empty already, so only the replacement of the whole library can remove entry 3: one
// held clear is enough to set it off.
TEST_F(LibSyncReceive, AClearAloneReplacesTheLibrary)
{
    gPrmSyncManager.Start(kConsole, 2);
    ASSERT_TRUE(cleared.Apply());
    gPrmSyncManager.StartCommand();
    EXPECT_EQ(Name(3), "-");
}

}  // namespace
