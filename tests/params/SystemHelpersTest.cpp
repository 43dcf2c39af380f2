// The system helpers: resetting the user parameters, clearing the user
// libraries and the scene memories.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "ProjectFixture.h"
#include "library/LibManager.h"
#include "library/PackDate.h"
#include "library/SceneManager_standin.h"
#include "params/MemDataStream.h"

namespace {

using projtest::SysId;
using projtest::UserId;

// Every ClearAllEntries call as (library kind, includeProtected).
std::vector<std::pair<int, bool>> gCleared;

// Holds no entries and does nothing but log: ClearAllEntries appends its kind and flag to
// gCleared, so one vector comparison checks which libraries were cleared, in what order and with
// which flag.
class RecordingLibrary : public CLibManager {
public:
    explicit RecordingLibrary(int kind = -1) : mKind(kind) {}
    int GetEntryCount() const override { return 0; }
    bool IsEntryPresent(int) const override { return false; }
    bool IsEntryProtected(int) const override { return false; }
    uint32_t GetRawEntrySize(int) const override { return 0; }
    int ReadRawEntry(int, uint8_t*, uint32_t) const override { return -3; }
    void ClearAllEntries(bool includeProtected) override { gCleared.push_back({mKind, includeProtected}); }

    // Public and not const, so that a test can relabel a library after construction, as the scene
    // test does with 100.
    int mKind;
};

// Hands out its own member, so the library pointer is good only while this manager lives.
class SceneManagerWithLibrary : public CSceneManager {
public:
    CLibManager* GetLibrary() override { return &mLibrary; }
    RecordingLibrary mLibrary{0};
};

// Managers for every kind 0..68 that has one, so that a clear of a wrong
// kind shows up in the log.
class LibraryClearTest : public ::testing::Test {
protected:
    static constexpr int kKinds = 69;
    void SetUp() override
    {
        gCleared.clear();
        // Fill the vector completely before registering: emplace_back may move the elements, and
        // an address taken during this loop could then dangle in the server.
        for (int k = 0; k < kKinds; ++k) {
            libraries.emplace_back(k);
        }
        for (int k = 0; k < kKinds; ++k) CLibManagerServer::SetManager(k, &libraries[static_cast<size_t>(k)]);
    }
    void TearDown() override
    {
        // The server holds raw pointers into libraries, which dies with the fixture, so the slots
        // are emptied first. gSceneManager may likewise still point to a local of the test body
        // that has just ended.
        for (int k = 0; k < kKinds; ++k) CLibManagerServer::SetManager(k, nullptr);
        gSceneManager = nullptr;
        gCleared.clear();
    }

    std::vector<RecordingLibrary> libraries;
};

TEST_F(LibraryClearTest, AllLibrariesAreClearedInTheirOrderWithTheFlagPassedOn)
{
    // FX, GEQ, gate, compressor, EQ, output EQ, limiter, input patchbay,
    // output patchbay, channel, output channel, personal mixer.
    const int order[] = {2, 4, 10, 12, 16, 18, 14, 20, 22, 6, 8, 24};
    for (bool includeProtected : {false, true}) {
        SCOPED_TRACE(includeProtected);
        // Each pass needs an empty log, or the second comparison would also see the twelve calls
        // of the first.
        gCleared.clear();
        ClearAllLibraries(includeProtected);
        std::vector<std::pair<int, bool>> expected;
        for (int kind : order) expected.push_back({kind, includeProtected});
        EXPECT_EQ(gCleared, expected) << "no scene (0), preset (34..60) or current-unit (64..68) manager is cleared";
    }
}

TEST_F(LibraryClearTest, ALibraryWithoutManagerIsPassedOver)
{
    CLibManagerServer::SetManager(kLibKindGate, nullptr);
    CLibManagerServer::SetManager(kLibKindQuillo, nullptr);
    ClearAllLibraries(true);
    // The full order with kinds 10 and 24 left out: a missing manager shortens the sequence but
    // does not stop it or reorder the rest.
    const std::vector<std::pair<int, bool>> expected = {{2, true},  {4, true},  {12, true}, {16, true}, {18, true},
                                                        {14, true}, {20, true}, {22, true}, {6, true},  {8, true}};
    EXPECT_EQ(gCleared, expected);
}

TEST_F(LibraryClearTest, SceneMemoriesClearOnlyTheSceneLibrary)
{
    // Relies on gSceneManager being null at the start. The server still has a manager for kind 0
    // here, so the empty log also shows that it is not used as a fallback.
    ClearSceneMemories(true);
    EXPECT_TRUE(gCleared.empty()) << "no scene manager: nothing happens";

    CSceneManager withoutLibrary;
    gSceneManager = &withoutLibrary;
    ClearSceneMemories(true);
    EXPECT_TRUE(gCleared.empty()) << "a scene manager without library: nothing happens";

    SceneManagerWithLibrary scenes;
    scenes.mLibrary.mKind = 100;  // tell it apart from the kind-0 entry of the server
    gSceneManager = &scenes;
    ClearSceneMemories(false);
    ClearSceneMemories(true);
    const std::vector<std::pair<int, bool>> expected = {{100, false}, {100, true}};
    EXPECT_EQ(gCleared, expected);
}

// ---------------------------------------------------------------------------

class ResetUserPrmsTest : public projtest::ProjectTest {
protected:
    static int User(int group, int e = 0) { return gPrmUsrPrmRW->Get(UserId(group, e)); }
    // A failing ASSERT_TRUE returns from this helper alone; the calling test is marked as failed
    // but runs on.
    static void SetUser(int group, int e, int v) { ASSERT_TRUE(gPrmUsrPrmRW->Set(UserId(group, e), v)); }
    // Looks for the exact pair of id and value anywhere in the log; order and repeats do not
    // matter.
    static bool WasSent(const std::vector<std::pair<PrmId, int>>& sent, PrmId id, int v)
    {
        return std::find(sent.begin(), sent.end(), std::make_pair(id, v)) != sent.end();
    }
};

TEST_F(ResetUserPrmsTest, ResetsThePreferencesKeepsTheAccountAndSavesItIntoTheLoggedInSlot)
{
    // Preferences away from their defaults.
    for (int e = 0; e < 32; ++e) SetUser(15, e, 54 - e);
    SetUser(16, 3, 7);
    SetUser(17, 0, 9);
    SetUser(18, 7, 1);
    SetUser(19, 1, 0);
    SetUser(20, 0, 1);
    SetUser(21, 0, 1);
    SetUser(22, 0, 1);
    SetUser(23, 0, 0);
    SetUser(27, 0, 120);
    SetUser(28, 0, 3);
    // What the reset keeps: name, password, admin flag, access switches and
    // the SOF master preference.
    SetUser(0, 0, 'Q');
    SetUser(1, 0, 'p');
    SetUser(2, 0, 0);
    SetUser(4, 5, 0);
    SetUser(13, 2, 0);
    SetUser(26, 0, 1);
    // The value 1 is the number of the account whose stored record is compared at the end.
    ASSERT_TRUE(gPrmSysPrmRW->Set(SysId(53), 1));
    // Drops the writes of the setup, so that what follows finds nothing but what the reset sent.
    sent.clear();

    // The clock may move on during the reset, so the date word is taken on both sides of the call
    // and either one is accepted.
    const uint32_t before = CurrentDateWord();
    ResetUserPrms();
    const uint32_t after = CurrentDateWord();

    for (int e = 0; e < 32; ++e) EXPECT_EQ(User(15, e), e) << "group 15 element " << e;
    // Groups 24 and 25 were not changed above, so for them this shows that the reset leaves the
    // defaults in place. Group 15 has its own check, where the element's index is the expected
    // value.
    for (int group : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28}) {
        const SPrmDesc* desc = GetUserPrmDesc(group);
        ASSERT_NE(desc, nullptr);
        for (int e = 0; e < desc->mCount; ++e)
            EXPECT_EQ(User(group, e), gPrmUsrPrmRW->GetDefault(UserId(group, e))) << "group " << group << " element " << e;
    }
    // Literal values for two of the groups, because the loop above compares with GetDefault and
    // would agree with a wrong default.
    EXPECT_EQ(User(19, 1), 1);
    EXPECT_EQ(User(27), -1);

    EXPECT_EQ(User(0, 0), 'Q');
    EXPECT_EQ(User(1, 0), 'p');
    EXPECT_EQ(User(2), 0);
    EXPECT_EQ(User(4, 5), 0);
    EXPECT_EQ(User(13, 2), 0);
    EXPECT_EQ(User(26), 1);

    const uint32_t date = static_cast<uint32_t>(User(3));
    EXPECT_TRUE(date == before || date == after) << std::hex << date;

    // The writes went through the checked store that transmits.
    EXPECT_TRUE(WasSent(sent, UserId(15, 0), 0));
    EXPECT_TRUE(WasSent(sent, UserId(27), -1));
    EXPECT_TRUE(WasSent(sent, UserId(3), static_cast<int>(date)));
    EXPECT_FALSE(WasSent(sent, UserId(15, 27), 27)) << "an unchanged value (54 - 27) is not sent";

    // Saved into account 1 (the logged-in one); the others are untouched.
    const uint8_t* record = Block()->GetUserRecord();
    EXPECT_EQ(std::memcmp(gSysUserPrm->GetUserAccount(1), record, kUserRecordSize), 0);
    EXPECT_NE(std::memcmp(gSysUserPrm->GetUserAccount(0), record, kUserRecordSize), 0);
    EXPECT_NE(std::memcmp(gSysUserPrm->GetUserAccount(2), record, kUserRecordSize), 0);
}

}  // namespace
