// Scenes: selection, store and recall with their confirmations and locks,
// undo, edit tracking, the current scene through deletes and inserts, and
// the current scene number sent to the console.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/LibManagerFixture.h"

namespace {

// Scene tests over the live mixer. Parameter 8 of a channel is the fader used as the probe: a
// scene is stored, the fader moved, and its value afterwards tells which mix is live.
class SceneTest : public libtest::LibManagerTest {
protected:
    CSceneManager& scenes() { return *gSceneManager; }
    static int Fader(int ch) { return Live(ChId(ch, 8)); }
    static int FaderMin() { return GetChPrmDesc(8, 0)->mMin; }
    static int FaderMax() { return GetChPrmDesc(8, 0)->mMax; }
    // Stores the live mixer as scene n under a name, without questions.
    void Store(int n, const char* name)
    {
        // Holds only while the store confirmation is off; with it on the entry would not exist yet
        // and the next check would fail. A failed ASSERT leaves only this helper, so the calling
        // test runs on.
        ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(n, name, SSceneLinkOptions{}, nullptr));
        ASSERT_TRUE(scenes().IsEntryPresent(n)) << n;
    }
    static std::string CurrentName()
    {
        // Built with an explicit length because names are compared with their padding: "VERSE"
        // comes back as 16 characters, 11 of them spaces.
        return std::string(reinterpret_cast<const char*>(GetCurrentSceneName()), kSceneNameLength);
    }
};

// Scene numbers run from 0 to 299 without wrapping: a step past either end returns false and
// leaves the selection where it was.
TEST_F(SceneTest, SelectionStopsAtBothEnds)
{
    ASSERT_TRUE(scenes().SelectNumber(299, false));
    EXPECT_FALSE(gSceneCtrl.SelectNextScene());
    EXPECT_EQ(scenes().GetSelectedNumber(), 299);
    ASSERT_TRUE(scenes().SelectNumber(0, false));
    EXPECT_FALSE(gSceneCtrl.SelectPrevScene());
    EXPECT_EQ(scenes().GetSelectedNumber(), 0);
    EXPECT_TRUE(gSceneCtrl.SelectNextScene());
    EXPECT_EQ(scenes().GetSelectedNumber(), 1);
}

// The listener catches the moment between the two steps of a confirmed store: number 5 is already
// current while entry 5 is still absent.
TEST_F(SceneTest, AStoreConfirmationMakesTheNumberCurrentBeforeTheWrite)
{
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 1);
    // Constructing a listener is enough to be told; there is no separate registration.
    struct Watch : CTargetSceneListener {
        void OnSceneEntryChanged(int number) override
        {
            // Only the first notice is kept, since that is the one showing the order of the two
            // steps.
            if (seen.empty())
                seen.push_back({number, GetCurrentSceneNumber(), gSceneManager->IsEntryPresent(5)});
        }
        std::vector<std::tuple<int, int, bool>> seen;
    } watch;
    // True means the request was taken, not that the scene was written: entry 5 appears only after
    // OK.
    ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(5, "VERSE", SSceneLinkOptions{}, nullptr));
    EXPECT_EQ(BoxText(), "Store to SCENE #005?");
    EXPECT_EQ(BoxKey(), "STORE");
    EXPECT_FALSE(scenes().IsEntryPresent(5));
    PressOK();
    EXPECT_EQ(watch.seen, (std::vector<std::tuple<int, int, bool>>{{5, 5, false}}));
    EXPECT_TRUE(scenes().IsEntryPresent(5));
    EXPECT_EQ(CurrentName(), "VERSE           ");
    EXPECT_EQ(link.edits.back(), std::make_tuple(0, 5, 7));
}

// The scene remembers the LCR setting it was stored with. The confirmation comes first and the LCR
// question second, and the mixer is untouched until both are answered.
TEST_F(SceneTest, ARecallOfAnLcrSceneWithLcrOffAsksTwice)
{
    SetSys(0x4A, 1);
    Store(12, "LCR");
    SetSys(0x4A, 0);
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 1);
    // Scene 12 was stored before this move, so the fader leaving its maximum proves that the
    // recall took place.
    SetLive(ChId(0, 8), FaderMax());
    ASSERT_TRUE(gSceneCtrl.RecallScene(12, nullptr, false, true));
    EXPECT_EQ(BoxText(), "Recall from SCENE #012?");
    EXPECT_EQ(BoxKey(), "RECALL");
    PressOK();
    EXPECT_EQ(BoxText(), "The Scene is stored with different LCR System settings.");
    EXPECT_EQ(BoxKey(), "RECALL");
    EXPECT_EQ(Fader(0), FaderMax()) << "nothing recalled yet";
    PressOK();
    EXPECT_NE(Fader(0), FaderMax());
    EXPECT_EQ(GetCurrentSceneNumber(), 12);

    // Stored with LCR off and recalled with it on: no question.
    SetSys(0x4A, 1);
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
    // Stored once with LCR on, then overwritten with it off: the question has to go by the last
    // store, not by the first.
    Store(13, "PLAIN");
    SetSys(0x4A, 0);
    Store(13, "PLAIN");
    SetSys(0x4A, 1);
    // Closes any box left over, so that the count of 0 below speaks for this recall alone.
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    ASSERT_TRUE(gSceneCtrl.RecallScene(13, nullptr, false, true));
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_EQ(GetCurrentSceneNumber(), 13);
}

// A refused store still returns true; only the text of the box tells the refusal, and which of the
// two reasons it had.
TEST_F(SceneTest, LocksRefuseWithACaution)
{
    Store(1, "ONE");
    SetUser(0x1800060C, 0);
    EXPECT_TRUE(gSceneCtrl.StoreSceneNamed(1, "X", SSceneLinkOptions{}, nullptr));
    EXPECT_EQ(BoxText(), "This operation is not allowed.");
    // Allows storing again, so the next refusal can come only from the lock.
    SetUser(0x1800060C, 1);
    ASSERT_EQ(scenes().SetProtect(1, true, kLibFlagsLocal), kLibDone);
    EXPECT_TRUE(gSceneCtrl.StoreSceneNamed(1, "X", SSceneLinkOptions{}, nullptr));
    EXPECT_EQ(BoxText(), "The data is locked.");
}

// An undo can itself be undone. The fader goes from minimum (scene 4) to maximum by recalling 3,
// back to minimum with 4 current, then to maximum with 3 current again.
TEST_F(SceneTest, UndoSwapsTheRecallWithWhatWasLive)
{
    SetLive(ChId(2, 8), FaderMax());
    Store(3, "THREE");
    SetLive(ChId(2, 8), FaderMin());
    Store(4, "FOUR");
    // The two stores alone leave nothing to undo; it takes a recall.
    EXPECT_FALSE(scenes().IsUndoAvailable());
    ASSERT_TRUE(gSceneCtrl.RecallScene(3, nullptr, false, true));
    EXPECT_EQ(Fader(2), FaderMax());
    ASSERT_TRUE(scenes().IsUndoAvailable());

    // With false the undo asks first and waits for OK; with true, as further down, it is done at
    // once.
    ASSERT_TRUE(gSceneCtrl.UndoRecall(false));
    EXPECT_EQ(BoxText(), "Undo last RECALL?");
    EXPECT_EQ(BoxKey(), "UNDO");
    PressOK();
    EXPECT_EQ(Fader(2), FaderMin());
    EXPECT_EQ(GetCurrentSceneNumber(), 4);
    EXPECT_EQ(CurrentName(), "FOUR            ");

    ASSERT_TRUE(gSceneCtrl.UndoRecall(true));
    EXPECT_EQ(Fader(2), FaderMax());
    EXPECT_EQ(GetCurrentSceneNumber(), 3);
    EXPECT_EQ(CurrentName(), "THREE           ");
}

// After an undo the mark says whether the restored mix differs from the
// scene made current again, whatever the recall left behind.
TEST_F(SceneTest, UndoMarksTheRestoredMixEditedWhenItDiffers)
{
    struct Watch : CTargetSceneListener {
        void OnSceneEditedChanged() override { ++told; }
        int told = 0;
    } watch;
    Store(1, "ONE");
    SetLive(ChId(2, 8), FaderMax());
    ASSERT_TRUE(scenes().IsSceneEdited(1));
    ASSERT_TRUE(gSceneCtrl.RecallScene(1, nullptr, false, true));
    ASSERT_FALSE(scenes().IsSceneEdited(1));

    // The fader move and the recall may have been counted already, so only notices from the undo
    // on are of interest.
    watch.told = 0;
    ASSERT_TRUE(gSceneCtrl.UndoRecall(true));
    EXPECT_EQ(Fader(2), FaderMax());
    EXPECT_EQ(GetCurrentSceneNumber(), 1);
    EXPECT_TRUE(scenes().IsSceneEdited(1)) << "the moved fader is not what scene 1 holds";
    EXPECT_GT(watch.told, 0) << "the header is told to redraw its mark";

    // Undoing the undo brings the recalled scene back, unedited.
    ASSERT_TRUE(gSceneCtrl.UndoRecall(true));
    EXPECT_NE(Fader(2), FaderMax());
    EXPECT_FALSE(scenes().IsSceneEdited(1));

    // Stored again over the recalled mix: the restored mix now differs from
    // the entry, whatever the mark was when it was saved.
    SetLive(ChId(2, 8), FaderMin());
    // Entry 1 holds the minimum when it is recalled, then is stored again with the maximum. The
    // undo brings back the minimum, so the mark must come from a comparison with the entry as it
    // is now.
    Store(1, "ONE");
    ASSERT_TRUE(gSceneCtrl.RecallScene(1, nullptr, false, true));
    SetLive(ChId(2, 8), FaderMax());
    Store(1, "ONE");
    ASSERT_TRUE(gSceneCtrl.UndoRecall(true));
    EXPECT_EQ(Fader(2), FaderMin());
    EXPECT_TRUE(scenes().IsSceneEdited(1));
}

// Checks the edit mark alongside a direct comparison of the live mixer with the scene: the solo
// switch, parameter 7, counts in neither, while the fader counts in both.
TEST_F(SceneTest, SoloSwitchesAreNoEditFadersAre)
{
    Store(0, "ZERO");
    ASSERT_TRUE(gSceneCtrl.RecallScene(0, nullptr, false, true));
    EXPECT_FALSE(scenes().IsSceneEdited(0));
    SetLive(ChId(1, 7), 1);  // solo
    EXPECT_FALSE(scenes().IsSceneEdited(0));
    // True means equal here, the opposite of what the name suggests.
    EXPECT_TRUE(scenes().CheckCurrentSceneEdited()) << "the live mixer still equals the scene";
    SetLive(ChId(1, 8), FaderMax());
    EXPECT_TRUE(scenes().IsSceneEdited(0));
    EXPECT_FALSE(scenes().CheckCurrentSceneEdited());
}

// Deleting a scene closes the gap, so with 7 current, removing 4 makes it 6. Removing the current
// scene itself leaves none, which is -1.
TEST_F(SceneTest, TheCurrentSceneFollowsDeletesAndInserts)
{
    for (int n : {4, 6, 7}) Store(n, "S");
    scenes().PostCurrentScene(7, kLibFlagsLocal, false);
    ASSERT_EQ(scenes().Delete(4, kLibFlagsLocal), kLibDone);
    EXPECT_EQ(GetCurrentSceneNumber(), 6);
    ASSERT_EQ(scenes().Delete(6, kLibFlagsLocal), kLibDone);
    EXPECT_EQ(GetCurrentSceneNumber(), -1);

    // Entry 5 is the former scene 6, moved down when 4 was deleted, and the only one of the three
    // left.
    std::vector<uint8_t> raw(scenes().GetRawEntrySize(5));
    ASSERT_EQ(scenes().ReadRawEntry(5, raw.data()), kLibDone);
    scenes().PostCurrentScene(299, kLibFlagsLocal, false);
    // The number travels as two 7-bit halves, high one first: 299 = 2 * 128 + 43, giving 0x02 and
    // 0x2B.
    EXPECT_EQ(link.sceneBytes.back(), std::make_pair(0x02, 0x2B));
    // An insert at 0 moves the later scenes up by one, so the current 299 would become 300, which
    // does not exist.
    ASSERT_EQ(scenes().InsertRawData(0, raw.data(), static_cast<uint32_t>(raw.size()), 0x1000), kLibDone);
    EXPECT_EQ(GetCurrentSceneNumber(), -1) << "pushed past the last scene";
}

TEST_F(SceneTest, AStoreTheFullFlashRefusesLeavesTheSceneEdited)
{
    // Fill the flash with large entries of the other libraries.
    const std::vector<uint8_t> big(60000, 0x11);
    // Counts up to the first write that is refused. The limit of 200 ends the loop should the
    // flash never fill, and the assertion then reports it.
    int slot = 0;
    while (slot < 200 && GetLibDataInfoMemory(kLibStoreCh)->WriteEntry(slot, big.data(), 60000, nullptr)) ++slot;
    ASSERT_LT(slot, 200) << "the flash filled up";
    // The number becomes current before the write, so a failed write leaves 8 current without an
    // entry. The edit flag is what shows that the mix was not saved.
    EXPECT_EQ(scenes().Store(8, 0, 8, nullptr, kLibFlagsLocal), kLibErrWrite);
    EXPECT_EQ(GetCurrentSceneNumber(), 8);
    EXPECT_TRUE(IsCurrentSceneEditedFlag()) << "the live mixer is not what scene 8 holds";
    EXPECT_FALSE(scenes().IsEntryPresent(8));
}

}  // namespace
