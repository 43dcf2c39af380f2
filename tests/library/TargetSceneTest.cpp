// The scene selection and its listeners.
#include "library/TargetScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads the selection inside the notice, so the new number must be in place before listeners are
// told. Being constructed is enough to be on the list.
struct Listener : CTargetSceneListener {
    void OnTargetSceneChanged() override { seen.push_back(GetSelectedSceneNumber()); }
    std::vector<int> seen;
};

TEST(TargetScene, ListenersHearSelectionChangesForAsLongAsTheyLive)
{
    // The selection outlives this test, so the numbers are taken relative to it and it is put back
    // at the end.
    const int start = GetSelectedSceneNumber();
    {
        Listener a;
        {
            Listener b;
            SetSelectedSceneNumber(start + 1);
            EXPECT_EQ(a.seen, std::vector<int>{start + 1});
            EXPECT_EQ(b.seen, std::vector<int>{start + 1});
        }
        SetSelectedSceneNumber(start + 1);
        EXPECT_EQ(a.seen.size(), 1u) << "no change, no notice";
        SetSelectedSceneNumber(start + 2);  // b has left the list
        EXPECT_EQ(a.seen, (std::vector<int>{start + 1, start + 2}));
    }
    SetSelectedSceneNumber(start);
    EXPECT_EQ(GetSelectedSceneNumber(), start);
}

}  // namespace
