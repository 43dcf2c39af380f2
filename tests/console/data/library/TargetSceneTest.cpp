// The scene selection and its listeners.
#include "console/data/library/TargetScene.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/data/library/SceneManager.h"
#include "support/ScopedGlobal.h"

namespace {

// Listens from construction to destruction. It reads the number back inside the notice, so the
// selection must have changed before listeners are told.
struct Listener : CTargetSceneListener {
    void OnSelectedNumberChanged() override { seen.push_back(GetSelectedSceneNumber()); }
    std::vector<int> seen;
};

TEST(TargetScene, ListenersHearSelectionChangesForAsLongAsTheyLive)
{
    // Declared before the scoped global, so the old pointer is restored before this manager is
    // destroyed.
    CSceneManager scenes;
    test::ScopedGlobal sceneManager(gSceneManager, &scenes);
    {
        Listener a;
        {
            Listener b;
            SetSelectedSceneNumber(1);
            EXPECT_EQ(a.seen, std::vector<int>{1});
            EXPECT_EQ(b.seen, std::vector<int>{1});
        }
        // Neither call changes the selection or tells the listeners, so 1 stays selected.
        SetSelectedSceneNumber(300);
        SetSelectedSceneNumber(-1);
        EXPECT_EQ(a.seen.size(), 1u) << "numbers outside 0-299 are refused";
        EXPECT_TRUE(scenes.SelectNumber(2, true));
        EXPECT_EQ(a.seen.size(), 1u) << "a quiet selection tells nobody";
        SetSelectedSceneNumber(3);  // b has left the list
        EXPECT_EQ(a.seen, (std::vector<int>{1, 3}));
    }
    // The selection lives in the manager and outlasts its listeners.
    EXPECT_EQ(GetSelectedSceneNumber(), 3);
}

}  // namespace
