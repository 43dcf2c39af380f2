// Clearing the user libraries and the scene memories.
#include <gtest/gtest.h>

#include <utility>
#include <memory>
#include <vector>

#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "support/ScopedGlobal.h"

namespace {

// Every ClearAllEntries call as (library kind, includeProtected).
std::vector<std::pair<int, bool>> gCleared;

class RecordingLibrary : public CLibManager {
public:
    explicit RecordingLibrary(int kind = -1) : mKind(kind) {}
    int GetEntryCount() const override { return 0; }
    bool IsEntryPresent(int) const override { return false; }
    bool IsEntryProtected(int) const override { return false; }
    uint32_t GetRawEntrySize(int) const override { return 0; }
    int ReadRawEntry(int, uint8_t*, uint32_t) const override { return -3; }
    int ClearAllEntries(bool includeProtected) override
    {
        gCleared.push_back({mKind, includeProtected});
        return kLibDone;
    }

    int mKind;
};

class SceneManagerWithLibrary : public CSceneManager {
public:
    CLibManager* GetLibrary() override { return &mLibrary; }
    RecordingLibrary mLibrary{0};
};

// Managers for every kind 0..68 that has one, so that a clear of a wrong
// kind shows up in the log.
class LibraryClearTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCleared.clear();
        for (int k = 0; k < kLibKindCount; ++k) {
            libraries.push_back(std::make_unique<RecordingLibrary>(k));
        }
        for (int k = 0; k < kLibKindCount; ++k)
            slots.push_back(std::make_unique<CLibManagerServer::ScopedManager>(k, libraries[static_cast<size_t>(k)].get()));
    }
    void TearDown() override
    {
        slots.clear();
        gCleared.clear();
    }

    std::vector<std::unique_ptr<RecordingLibrary>> libraries;
    std::vector<std::unique_ptr<CLibManagerServer::ScopedManager>> slots;  // each library in its kind's, from SetUp to TearDown
};

TEST_F(LibraryClearTest, AllLibrariesAreClearedInTheirOrderWithTheFlagPassedOn)
{
    // FX, GEQ, gate, compressor, EQ, output EQ, limiter, input patchbay,
    // output patchbay, channel, output channel, personal mixer.
    const int order[] = {2, 4, 10, 12, 16, 18, 14, 20, 22, 6, 8, 24};
    for (bool includeProtected : {false, true}) {
        SCOPED_TRACE(includeProtected);
        gCleared.clear();
        ClearAllLibraries(includeProtected);
        std::vector<std::pair<int, bool>> expected;
        for (int kind : order) expected.push_back({kind, includeProtected});
        EXPECT_EQ(gCleared, expected) << "no scene (0), preset (34..60) or current-unit (64..68) manager is cleared";
    }
}

TEST_F(LibraryClearTest, ALibraryWithoutManagerIsPassedOver)
{
    CLibManagerServer::ScopedManager noGate(kLibKindGate, nullptr), noPersonalMixers(kLibKindQuillo, nullptr);
    ClearAllLibraries(true);
    const std::vector<std::pair<int, bool>> expected = {{2, true},  {4, true},  {12, true}, {16, true}, {18, true},
                                                        {14, true}, {20, true}, {22, true}, {6, true},  {8, true}};
    EXPECT_EQ(gCleared, expected);
}

TEST_F(LibraryClearTest, SceneMemoriesClearOnlyTheSceneLibrary)
{
    ClearSceneMemories(true);
    EXPECT_TRUE(gCleared.empty()) << "no scene manager: nothing happens";

    CSceneManager withoutLibrary;
    test::ScopedGlobal sceneManager(gSceneManager, &withoutLibrary);
    ClearSceneMemories(true);
    EXPECT_TRUE(gCleared.empty()) << "a scene manager without library: nothing happens";

    SceneManagerWithLibrary scenes;
    scenes.mLibrary.mKind = 100;  // tell it apart from the kind-0 entry of the server
    test::ScopedGlobal withLibrary(gSceneManager, &scenes);
    ClearSceneMemories(false);
    ClearSceneMemories(true);
    const std::vector<std::pair<int, bool>> expected = {{100, false}, {100, true}};
    EXPECT_EQ(gCleared, expected);
}

}  // namespace
