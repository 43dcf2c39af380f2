// The library commands: each runs its operation on the manager with the
// progress popup open, shows a refusal once ("The data is locked.", "No more
// number.") and keeps its own copies of names and bytes; the progress popup
// takes the scene keys and passes other keys on; the scene functions clear
// and lock through them.
#include "console/data/library/LibCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "host/core/Hook.h"
#include "console/hmi/window/PanelHandlers.h"
#include "support/LibManagerFixture.h"

namespace {

// Whether the library progress popup was ever open while the windows changed.
bool gProgressSeen = false;
// Installed on gPanelWindowsChangedHook. It only ever raises the flag, so a popup that opens and
// closes within one command still leaves a trace; a test that wants a fresh answer clears the flag
// itself.
void WatchForProgress()
{
    if (GetLCDWindowGroup()->FindWindow(kWinIdLibProgress)) gProgressSeen = true;
}

class LibCommandsTest : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        LibManagerTest::SetUp();
        // The flag is a global and outlives a test, so it is cleared here before the hook goes in.
        gProgressSeen = false;
        watch.emplace(gPanelWindowsChangedHook, &WatchForProgress);
    }
    void TearDown() override
    {
        // The hook goes first, so that window changes during the base tear-down no longer reach
        // WatchForProgress.
        watch.reset();
        LibManagerTest::TearDown();
    }
    static CLibManager& Gate() { return Manager(kLibKindGate); }
    // Passes false to GetName, which keeps the blank padding: the tests compare the full 12
    // characters, "ABCDE" plus seven blanks.
    static std::string Name(int entry)
    {
        char name[24] = {};
        Gate().GetLibData()->GetName(entry, name, false);
        return name;
    }
    // A failed ASSERT here returns from this helper only; the calling test runs on with the entry
    // unused.
    static void StoreGate(int entry, const char* name)
    {
        RunLibCommand(new CCmdLibStore(&Gate(), entry, kTargetChCh, 0, name));
        ASSERT_TRUE(Gate().GetLibData()->IsUsed(entry)) << entry;
    }

    std::optional<HookInstaller<void (*)()>> watch;  // from SetUp to TearDown
};

TEST_F(LibCommandsTest, StoreCopiesTheNameUpToItsEndBlankPaddedAndPassesNoNameOn)
{
    StoreGate(2, "ABCDE");
    EXPECT_EQ(Name(2), "ABCDE       ");
    EXPECT_TRUE(gProgressSeen) << "the command runs with its progress popup";
    EXPECT_EQ(GetLCDWindowGroup()->FindWindow(kWinIdLibProgress), nullptr) << "and closes it";

    // No name: the entry gets none (the record is not read).
    CCmdLibStore unnamed(&Gate(), 3, kTargetChCh, 0, nullptr);
    EXPECT_TRUE(unnamed.GetNameRecord().empty());
    // This command and the one before it are built but never run; only the name record made in the
    // constructor is looked at. Two characters are followed by ten blanks.
    CCmdLibStore shortName(&Gate(), 3, kTargetChCh, 0, "AB");
    EXPECT_EQ(std::string(shortName.GetNameRecord().begin(), shortName.GetNameRecord().end()), "AB          ");
}

TEST_F(LibCommandsTest, ARenameKeepsTheNameLengthsCharacters)
{
    StoreGate(4, "OLD");
    // Fourteen letters go in and the first twelve stay, so M and N are lost.
    RunLibCommand(new CCmdLibSetName(&Gate(), 4, "ABCDEFGHIJKLMN"));
    EXPECT_EQ(Name(4), "ABCDEFGHIJKL");
    EXPECT_EQ(BoxCount(), 0) << "success shows nothing";
}

TEST_F(LibCommandsTest, RefusalsShowTheirTextOnceAndChangeNothing)
{
    StoreGate(5, "OPEN");
    RunLibCommand(new CCmdLibSetLock(&Gate(), 5), 0);
    EXPECT_EQ(BoxText(), "The data is locked.") << "unlocking an unlocked entry";
    EXPECT_FALSE(Gate().GetLibData()->IsProtected(5));
    // The refusal's box has to be closed here, otherwise the BoxCount of 0 after the locking run
    // below would still see it.
    GetLCDWindowGroup()->CloseWindows(-1, -1);

    RunLibCommand(new CCmdLibSetLock(&Gate(), 5), 1);
    EXPECT_TRUE(Gate().GetLibData()->IsProtected(5));
    EXPECT_EQ(BoxCount(), 0);

    // Insert with the last entry in use.
    const int last = Gate().GetLibData()->GetEntryCount() - 1;
    StoreGate(last, "LAST");
    std::vector<uint8_t> raw(Gate().GetRawEntrySize(5));
    ASSERT_EQ(Gate().ReadRawEntry(5, raw.data()), kLibDone);
    RunLibCommand(new CCmdLibInsRawData(&Gate(), 0, raw.data(), static_cast<uint32_t>(raw.size())), 0);
    EXPECT_EQ(BoxText(), "No more number.");
    EXPECT_FALSE(Gate().GetLibData()->IsUsed(0));
    EXPECT_EQ(Name(last), "LAST        ");
    EXPECT_EQ(Name(5), "OPEN        ");
}

TEST_F(LibCommandsTest, RawBytesAreTheCommandsOwnCopy)
{
    StoreGate(1, "SOURCE");
    std::vector<uint8_t> raw(Gate().GetRawEntrySize(1));
    ASSERT_EQ(Gate().ReadRawEntry(1, raw.data()), kLibDone);
    // The command must be built before the buffer is overwritten: the bytes are copied in the
    // constructor, not when the command runs.
    auto* command = new CCmdLibSetRawData(&Gate(), 7, raw.data(), static_cast<uint32_t>(raw.size()));
    std::fill(raw.begin(), raw.end(), 0xFF);  // the caller's buffer goes
    RunLibCommand(command);
    EXPECT_EQ(Name(7), "SOURCE      ");
    // Deleting entry 1 closes the gap, so the copy in entry 7 is found in entry 6 afterwards.
    RunLibCommand(new CCmdLibDelete(&Gate(), 1));
    EXPECT_EQ(Name(6), "SOURCE      ") << "later entries move down";
    RunLibCommand(new CCmdLibClear(&Gate(), 6));
    EXPECT_FALSE(Gate().GetLibData()->IsUsed(6));
}

TEST_F(LibCommandsTest, TheProgressPopupTakesTheSceneKeysAndPassesOthersOn)
{
    CLCDProgressWindow* popup = OpenCmdProgressWindow(&LibProgressPopupScript(), nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(dynamic_cast<CLCDWinPopupLibProgress*>(popup), nullptr);
    EXPECT_EQ(popup->GetWindowId(), kWinIdLibProgress);
    // Group 13 covers the keys 13 * 128 = 1664 to 1791. The checks take one key inside, the last
    // one, and 1663 just below the range.
    EXPECT_TRUE(GetLCDWindowGroup()->RouteKey(1666)) << "a scene key (group 13) is taken";
    EXPECT_TRUE(popup->OnKey(1791));
    EXPECT_FALSE(popup->OnKey(129)) << "cursor down has the plain window's handling";
    EXPECT_FALSE(popup->OnKey(1663));
}

TEST_F(LibCommandsTest, SceneClearAndLockRunWithTheProgressPopup)
{
    ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(8, "INTRO", SSceneLinkOptions{}, nullptr));
    // Cleared after the store, so that only the toggle can raise it.
    gProgressSeen = false;
    ASSERT_TRUE(gSceneCtrl.ToggleProtect(8));
    EXPECT_TRUE(gProgressSeen);
    EXPECT_TRUE(gSceneManager->IsEntryProtected(8));
    // The second toggle takes the lock off again, so the clear below works on an unlocked scene.
    ASSERT_TRUE(gSceneCtrl.ToggleProtect(8));
    EXPECT_FALSE(gSceneManager->IsEntryProtected(8));

    gProgressSeen = false;
    ASSERT_TRUE(gSceneCtrl.ClearScene(8, true));
    EXPECT_TRUE(gProgressSeen);
    EXPECT_FALSE(gSceneManager->IsEntryPresent(8));
}

TEST_F(LibCommandsTest, SceneStatusKeepsTheStoredTopBitIsMirroredAndRefusedOnALockedScene)
{
    SetSys(kSysPrmMainC, 1);  // stored in LCR mode: byte 0 bit 7
    ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(8, "INTRO", SSceneLinkOptions{}, nullptr));
    uint8_t status[kSceneStatusSize] = {kSceneStatusFilterOn, 3, 0, 0, 0x40, 0x40};
    // The reference for the comparison below, needed because status[1] is changed after the
    // command is built.
    const uint8_t copy[kSceneStatusSize] = {kSceneStatusFilterOn, 3, 0, 0, 0x40, 0x40};
    auto* command = new CCmdSceneSetStatus(gSceneManager, 8, status);
    status[1] = 9;  // the command keeps its own copy
    // Drops the edits the store left behind, so that the list holds just what this command
    // mirrors.
    link.edits.clear();
    RunLibCommand(command);
    uint8_t stored[kSceneStatusSize] = {};
    ASSERT_TRUE(gSceneManager->GetLibData()->GetEntryInfo(8, stored));
    // The filter bit comes from the command and the LCR bit from the stored scene: the command's
    // byte 0 did not carry it, and writing the status must not lose it.
    EXPECT_EQ(stored[0], kSceneStatusFilterOn | kSceneStatusLcr);
    EXPECT_TRUE(std::equal(copy + 1, copy + kSceneStatusSize, stored + 1));
    EXPECT_EQ(link.edits, (std::vector<std::tuple<int, int, int>>{{kLibKindScene, 8, 8}}));

    ASSERT_TRUE(gSceneCtrl.ToggleProtect(8));
    // status[1] is 9 by now, so a stored 3 afterwards shows that the locked scene was not written.
    RunLibCommand(new CCmdSceneSetStatus(gSceneManager, 8, status));
    EXPECT_EQ(BoxText(), "The data is locked.");
    ASSERT_TRUE(gSceneManager->GetLibData()->GetEntryInfo(8, stored));
    EXPECT_EQ(stored[1], 3);
}

}  // namespace
