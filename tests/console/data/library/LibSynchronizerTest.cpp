// Library synchronisation: received libraries replace the local ones only
// when the transfer completes, under the "SYNCHRONIZE" window with CANCEL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/data/library/LibSynchronizer.h"
#include "support/LibManagerFixture.h"

namespace {

// SetEntry addresses the channel library by this index, while the managers are addressed by
// kLibKindCh.
constexpr int kChannelIndex = 10;
constexpr int kConsole = 1;

// A command that notes its progress texts and totals.
class RecordingSync : public CCmdPrmSynchronizer {
public:
    // The log belongs to the test and must outlive the command, which only keeps the pointer.
    explicit RecordingSync(std::vector<std::string>* log) : CCmdPrmSynchronizer(kConsole), mLog(log) {}
    void SetProgressText(const char* text) override
    {
        // The total is read when the text is set, so the log also shows how many steps were
        // planned by then.
        mLog->push_back(std::string(text) + " of " + std::to_string(mSteps));
    }

private:
    std::vector<std::string>* mLog;
};

class LibSynchronizerTest : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        LibManagerTest::SetUp();
        // Channel entries 3 and 7 (7 protected) and gate entry 0 before.
        uint8_t name[12] = {'O', 'L', 'D', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        for (int n : {3, 7}) ASSERT_EQ(Manager(kLibKindCh).Store(n, kTargetChCh, 0, name, 0x1000), kLibDone);
        ASSERT_EQ(Manager(kLibKindCh).SetProtect(7, true, 0x1000), kLibDone);
        ASSERT_EQ(Manager(kLibKindGate).Store(0, kTargetChCh, 0, name, 0x1000), kLibDone);
        uint8_t received[12] = {'N', 'E', 'W', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        // Slot 9 is only a workshop: an entry named NEW is stored there, read back in raw form and
        // cleared again, so the tests send bytes the library itself produced.
        ASSERT_EQ(Manager(kLibKindCh).Store(9, kTargetChCh, 0, received, 0x1000), kLibDone);
        raw.resize(Manager(kLibKindCh).GetRawEntrySize(9));
        ASSERT_EQ(Manager(kLibKindCh).ReadRawEntry(9, raw.data()), kLibDone);
        ASSERT_EQ(Manager(kLibKindCh).Clear(9, 0x1000), kLibDone);
        // The stores above may have left edits on the link; clearing them lets a test attribute
        // whatever it finds there to the synchronisation.
        link.edits.clear();
    }
    static std::string Name(int kind, int n)
    {
        // An empty slot gives "-", which keeps a removed entry distinct from one that still has
        // its old name. Names come back without their padding, so they compare with plain "OLD"
        // and "NEW".
        char name[20];
        return Manager(kind).GetLibData()->GetName(n, name, true) ? name : "-";
    }

    std::vector<uint8_t> raw;  // a channel entry named NEW
};

TEST_F(LibSynchronizerTest, OnlyTheLibrariesThatReceivedEntriesAreReplaced)
{
    std::vector<std::string> progress;
    // The test never deletes the command and expects it to be gone once Start returns, so the
    // pointer must not be used after that call.
    auto* command = new RecordingSync(&progress);
    command->SetEntry(kChannelIndex, 7, raw.data(), static_cast<int>(raw.size()), 0);
    command->SetEntry(kChannelIndex, 8, raw.data(), static_cast<int>(raw.size()), 1);  // protected on the console
    command->SetEntry(kChannelIndex, 200, raw.data(), static_cast<int>(raw.size()), 0);  // no such slot
    command->SetEntry(13, 0, raw.data(), static_cast<int>(raw.size()), 0);                 // no such library
    command->Start(0);  // runs and finishes at once

    // Four entries were handed over, but the two usable ones belong to the same library, so there
    // is one step; the bad slot and the bad library add none.
    EXPECT_EQ(progress, std::vector<std::string>{"CHANNEL LIBRARY of 1"});
    EXPECT_EQ(Name(kLibKindCh, 7), "NEW") << "the protected slot is overwritten";
    EXPECT_FALSE(Manager(kLibKindCh).IsEntryProtected(7));
    EXPECT_EQ(Name(kLibKindCh, 8), "NEW");
    EXPECT_TRUE(Manager(kLibKindCh).IsEntryProtected(8)) << "the console's protection is kept";
    EXPECT_EQ(Name(kLibKindCh, 3), "-") << "what the console did not send is gone";
    EXPECT_EQ(Name(kLibKindGate, 0), "OLD") << "other libraries are untouched";
    EXPECT_TRUE(link.edits.empty()) << "synchronisation writes are not sent back";
    EXPECT_FALSE(IsPrmSyncCommandAlive());
}

TEST_F(LibSynchronizerTest, CancelBeforeTheEndChangesNothing)
{
    gPrmSyncManager.Start(kConsole, 2);
    ASSERT_NE(gPrmSyncManager.GetCommand(), nullptr);
    CHMIWindow* window = GetLCDWindowGroup()->GetFocusWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->GetTitle(), "SYNCHRONIZE");
    // Slot 3 holds OLD at this point. The received entry is only held by the command, so stopping
    // before the end leaves the slot as it was.
    gPrmSyncManager.SetEntry(kChannelIndex, 3, raw.data(), static_cast<int>(raw.size()), 0);
    gPrmSyncManager.Start(kConsole, 2);  // ignored while one runs
    gPrmSyncManager.Stop();
    EXPECT_EQ(gPrmSyncManager.GetCommand(), nullptr);
    EXPECT_FALSE(IsPrmSyncCommandAlive());
    EXPECT_EQ(Name(kLibKindCh, 3), "OLD");
    EXPECT_EQ(BoxCount(), 0) << "the window closed";
}

TEST_F(LibSynchronizerTest, AReceivedSceneNumberBecomesCurrentAtTheEnd)
{
    gPrmSyncManager.Start(kConsole, 2);
    gPrmSyncManager.SetCurrentSceneNumber(42);
    gPrmSyncManager.SetEntry(kChannelIndex, 3, raw.data(), static_cast<int>(raw.size()), 0);
    // The number is held back like the entries; applying it on arrival would make a scene current
    // before the transfer is complete.
    EXPECT_NE(GetCurrentSceneNumber(), 42);
    // Runs the command through to its end, so the number, the entry and the closed window can be
    // checked straight after it.
    gPrmSyncManager.StartCommand();
    EXPECT_EQ(GetCurrentSceneNumber(), 42);
    EXPECT_EQ(GetSelectedSceneNumber(), 42);
    EXPECT_TRUE(link.sceneBytes.empty()) << "the console's own number is not sent back";
    EXPECT_EQ(Name(kLibKindCh, 3), "NEW");
    EXPECT_EQ(BoxCount(), 0);
}

}  // namespace
