// The scene message popup and the panel's scene keys, as the console's keys
// reach them through the key manager: the recall and store questions
// answered (or not) by the RECALL and STORE keys and by user buttons, the
// popup closing when the selection moves, and one scene question at a time.
#include "console/data/library/SceneMsgWin.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/hmi/input/HMIFKey.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "support/LibManagerFixture.h"

namespace {

class SceneMsgTest : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        LibManagerTest::SetUp();
        CreateUIManagers();
        CreateLCDFKeyManager();
        currentFKeys.emplace(GetLCDFKeyManager());
        CreateSceneKeyHandlers();
        // SCENE STORE answered at once: its STORE stores the selected scene.
        storePopup.emplace(gOpenSceneStore, [](CHMIPane* window) {
            return gSceneCtrl.StoreSceneNamed(GetSelectedSceneNumber(), "STORED", SSceneLinkOptions{}, window);
        });
        Store(5, "FIVE");
        Store(6, "SIX");
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        storePopup.reset();
        DestroySceneKeyHandlers();
        currentFKeys.reset();
        DestroyLCDFKeyManager();
        DestroyUIManagers();
        LibManagerTest::TearDown();
    }
    static void Store(int n, const char* name)
    {
        ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(n, name, SSceneLinkOptions{}, nullptr));
        ASSERT_TRUE(gSceneManager->IsEntryPresent(n)) << n;
    }
    static void Key(int code)
    {
        gUIKeyManager->KeyDown(code);
        gUIKeyManager->KeyUp(code);
    }
    static constexpr int UserKey(int index) { return kUIKeyGroupUserButton << 7 | index; }
    // User button u: function "scene" with a sub-function and scene number.
    static void SceneButton(int u, int sub, int number = 0)
    {
        SetUser(0x18000010 + (u << 8), 1);
        SetUser(0x18000011 + (u << 8), sub);
        SetUser(0x18000012 + (u << 8), number);
    }
    static bool IsSceneMsg() { return dynamic_cast<CLCDWinPopupSceneMsg*>(Box()) != nullptr; }
    // Selects `selected`, then asks to recall `number`.
    void AskRecall(int selected, int number)
    {
        ASSERT_TRUE(gSceneManager->SelectNumber(selected, false));
        SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 1);
        ASSERT_TRUE(gSceneCtrl.RecallScene(number, nullptr, false, true));
        ASSERT_TRUE(IsSceneMsg());
    }

    std::optional<HookInstaller<OpenSceneStoreProc>> storePopup;  // from SetUp to TearDown
    std::optional<ScopedFKeyManager> currentFKeys;                // the LCD's, likewise
};

TEST_F(SceneMsgTest, PanelKeysAnswerTheRecallQuestion)
{
    ASSERT_EQ(GetCurrentSceneNumber(), 6);
    ASSERT_TRUE(gSceneManager->SelectNumber(5, false));
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 1);
    Key(kUIKeySceneRecall);
    ASSERT_EQ(BoxText(), "Recall from SCENE #005?");
    EXPECT_TRUE(IsSceneMsg());

    Key(kUIKeySceneStore);  // swallowed
    EXPECT_EQ(BoxText(), "Recall from SCENE #005?");
    EXPECT_EQ(GetCurrentSceneNumber(), 6);

    Key(kUIKeySceneRecall);  // the OK key
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_EQ(GetCurrentSceneNumber(), 5);

    // The scene-up key moves the selection, and the question goes.
    Key(kUIKeySceneRecall);
    ASSERT_EQ(BoxCount(), 1);
    Key(kUIKeySceneNext);
    EXPECT_EQ(gSceneManager->GetSelectedNumber(), 6);
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_EQ(GetCurrentSceneNumber(), 5);
    Key(kUIKeyScenePrev);
    EXPECT_EQ(gSceneManager->GetSelectedNumber(), 5);
}

TEST_F(SceneMsgTest, UserButtonsAnswerTheStoreQuestionByTheirSubFunction)
{
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 1);
    SceneButton(0, 7);     // STORE
    SceneButton(1, 2, 3);  // DIRECT RECALL #3
    SceneButton(2, 7);
    ASSERT_TRUE(gSceneManager->SelectNumber(9, false));
    Key(kUIKeySceneStore);
    ASSERT_EQ(BoxText(), "Store to SCENE #009?");
    EXPECT_TRUE(IsSceneMsg());

    Key(UserKey(1));  // swallowed
    Key(kUIKeySceneRecall);  // swallowed
    EXPECT_EQ(BoxText(), "Store to SCENE #009?");

    // SHIFT + button 2 is button 10, which has no function: not taken.
    gUIKeyManager->KeyDown(kUIKeyShift);
    EXPECT_FALSE(SceneStoreMsgKeys(Box(), UserKey(2) | kUIKeyShiftFlag));
    Key(UserKey(2));
    gUIKeyManager->KeyUp(kUIKeyShift);
    EXPECT_EQ(BoxText(), "Store to SCENE #009?");
    EXPECT_FALSE(gSceneManager->IsEntryPresent(9));

    Key(UserKey(0));
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_TRUE(gSceneManager->IsEntryPresent(9));

    // The panel's STORE key confirms as well.
    Key(kUIKeySceneStore);
    ASSERT_EQ(BoxText(), "Store to SCENE #009?");
    Key(kUIKeySceneStore);
    EXPECT_EQ(BoxCount(), 0);
}

TEST_F(SceneMsgTest, UserButtonsAnswerTheRecallQuestionWhenTheyMeanItsScene)
{
    struct Case {
        int selected, asked, sub, number;
        bool recalls;
    };
    const Case cases[] = {
        {6, 5, 0, 0, true},   // previous: the selection is one above
        {5, 5, 0, 0, false},
        {5, 6, 1, 0, true},   // next: the question is one above
        {6, 6, 1, 0, false},
        {6, 5, 2, 5, true},   // direct recall of the asked scene
        {6, 5, 2, 4, false},
        {5, 5, 6, 0, true},   // recall the selected scene
        {6, 5, 6, 0, false},
        {5, 5, 7, 0, false},  // store: swallowed
        {5, 5, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub " << c.sub << " asked " << c.asked << " selected " << c.selected);
        SetCurrentSceneNumber(-1);
        AskRecall(c.selected, c.asked);
        SceneButton(0, c.sub, c.number);
        Key(UserKey(0));
        EXPECT_EQ(GetCurrentSceneNumber(), c.recalls ? c.asked : -1);
        EXPECT_EQ(BoxCount(), c.recalls ? 0 : 1);
        GetLCDWindowGroup()->CloseWindows(-1, -1);
    }
}

TEST_F(SceneMsgTest, ASecondQuestionClosesTheFirstTheUndoQuestionIsStandard)
{
    AskRecall(5, 5);
    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmStore), 1);
    ASSERT_TRUE(gSceneCtrl.StoreSceneNamed(6, "SIX", SSceneLinkOptions{}, nullptr));
    EXPECT_EQ(BoxCount(), 1);
    EXPECT_EQ(BoxText(), "Store to SCENE #006?");

    ASSERT_TRUE(gSceneCtrl.ClearScene(6, false));
    EXPECT_EQ(BoxCount(), 1);
    EXPECT_TRUE(IsSceneMsg());
    Key(kUIKeySceneStore);  // the clear question has no scene keys
    EXPECT_EQ(BoxCount(), 1);

    SetUser(UserPrmId(kUserPrmConfirm, kUserConfirmRecall), 0);
    GetLCDWindowGroup()->CloseWindows(-1, -1);
    Key(kUIKeySceneRecall);
    ASSERT_EQ(GetCurrentSceneNumber(), 5);
    ASSERT_TRUE(gSceneCtrl.UndoRecall(false));
    EXPECT_EQ(BoxText(), "Undo last RECALL?");
    EXPECT_EQ(BoxCount(), 1);
    EXPECT_FALSE(IsSceneMsg());
}

}  // namespace
