// The library-synchronisation values the console reads from block 0x19.
#include "link/sysex/MidiLinkStores.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "link/sysex/MidiDevInfo.h"
#include "support/RecordingLibrary.h"
#include "support/ProjectFixture.h"
#include "support/ScopedGlobal.h"

namespace {

// The number comes first here but last in ScenePrmId::Make, after index and element, which both
// default to 0.
constexpr PrmId SyncId(int number, int index = 0, int element = 0)
{
    return ScenePrmId::Make(kPrmBlockLibSync, index, element, number);
}

class LibrarySyncValues : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The global is replaced only after the base set-up and put back before the base
        // tear-down, so neither of them runs with this fixture's scene manager.
        sceneManager.emplace(gSceneManager, &scenes);
    }
    void TearDown() override
    {
        sceneManager.reset();
        ProjectTest::TearDown();
    }
    static int Read(PrmId id) { return GetOstraMidiDevInfo().GetPrmValue(id); }

    struct SceneManager : CSceneManager {
        CLibManager* GetLibrary() override { return &memories; }
        test::RecordingLibrary memories;
    } scenes;
    test::RecordingLibrary effects, mixers;
    // Members are destroyed in reverse order, so the slots go before the libraries they point to.
    CLibManagerServer::ScopedManager effectSlot{kLibKindFx, &effects}, mixerSlot{kLibKindQuillo, &mixers};
    std::optional<test::ScopedGlobal<CSceneManager*>> sceneManager;  // from SetUp to TearDown
};

TEST_F(LibrarySyncValues, TheCurrentSceneAndTheLibrariesProtectedEntries)
{
    SetCurrentSceneNumber(12);
    EXPECT_EQ(Read(SyncId(5)), 12);
    effects.entries[4] = {1, 2, 3};
    EXPECT_EQ(Read(SyncId(7)), 0) << "an entry, not protected";
    effects.protect[4] = true;
    EXPECT_EQ(Read(SyncId(7)), 1);
    EXPECT_EQ(Read(SyncId(7, 0, 1)), 0) << "element 1 reads 0";
    EXPECT_EQ(Read(SyncId(7, 1)), 0) << "index 1 reads 0";
    // Number 6 is read while the effect library already has a protected entry, and 17 further down
    // while the effects and the scene memories both have one. The zeros show that these numbers do
    // not pick up another library's entries.
    EXPECT_EQ(Read(SyncId(6)), 0);
    scenes.memories.entries[0] = {1};
    scenes.memories.protect[0] = true;
    EXPECT_EQ(Read(SyncId(6)), 1) << "the scene memories";
    EXPECT_EQ(Read(SyncId(17)), 0);
    mixers.entries[1] = {1};
    mixers.protect[1] = true;
    EXPECT_EQ(Read(SyncId(17)), 1) << "the personal-mixer library is the last";
    for (const int number : {8, 9, 16, 18, 4}) EXPECT_EQ(Read(SyncId(number)), 0) << number;
}

}  // namespace
