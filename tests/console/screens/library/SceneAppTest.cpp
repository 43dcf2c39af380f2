// The running program: the replica's STORE, confirmed with STORE, stores
// scene 000; the SCENE key shows the SCENE screen with its lamp lit and row
// 000 named; LIST EDIT (LCD F2, the keyboard's F3) opens SCENE LIST EDIT;
// NEXT moves the cursor to 001 and PREV back; RECALL asks "Recall from
// SCENE #000?" and RECALL confirms.  The stored date is masked.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::InSceneNumber;
using panelshots::kLcdLeft;
using panelshots::Rgb;

// Panel points of the scene keys.
constexpr int kSceneX = 855, kSceneY = 297;
constexpr int kPrevX = 855, kNextX = 920, kPrevNextY = 328;
constexpr int kRecallX = 855, kStoreX = 920, kRecallStoreY = 355;
// The SCENE screen's list: at (3, 36) of the group at (7, 11) of the screen
// area at (1, 46); rows 20 apart; the date column from x 212 to the line at 342.
constexpr int kListX = kLcdLeft + 1 + 7 + 3, kListY = kLcdLeft + 46 + 11 + 36;
constexpr int kRowPitch = 20;

bool InScreenDate(int x, int y)
{
    return x >= kListX + 212 && x < kListX + 342 && y >= kListY && y < kListY + kRowPitch;
}

class SceneApp : public AppAtStart {
protected:
    ::testing::AssertionResult ShowsScene(const std::string& golden, bool (*date)(int, int))
    {
        return panelshots::PanelShowsSoon(app, menuBar, panel, golden,
                                          [date](int x, int y) { return date(x, y) || InSceneNumber(x, y); });
    }
    // The colour of a row's number cell in the last panel seen.
    uint32_t RowColor(int row) const { return Rgb(panel.at(kListX + 30, kListY + row * kRowPitch + 2)); }
};

TEST_F(SceneApp, SceneShowsTheStoredSceneListEditOpensAndTheSceneKeysWorkTheList)
{
    ASSERT_TRUE(Click(kStoreX, kRecallStoreY));  // SCENE STORE for 000, named "SCENE"
    ASSERT_TRUE(app.SendKey("F8"));              // its STORE: "Store to SCENE #000?"
    ASSERT_TRUE(Click(kStoreX, kRecallStoreY));  // the replica's STORE confirms

    ASSERT_TRUE(Click(kSceneX, kSceneY));
    EXPECT_TRUE(ShowsScene("screens/library/app_scene", &InScreenDate)) << "SCENE, lamp lit, row 000 stored";
    const uint32_t current = RowColor(0), other = RowColor(1);
    ASSERT_NE(current, other);

    // The date of SCENE LIST EDIT's row 000.
    auto inPopupDate = [](int x, int y) { return x >= 335 && x < 473 && y >= 158 && y < 181; };
    ASSERT_TRUE(app.SendKey("F3"));  // LIST EDIT
    EXPECT_TRUE(ShowsScene("screens/library/app_scene_list_edit", inPopupDate)) << "SCENE LIST EDIT over SCENE";
    ASSERT_TRUE(app.SendKey("F1"));  // NAME EDIT
    EXPECT_TRUE(ShowsScene("screens/library/app_scene_name_edit", inPopupDate)) << "NAME EDIT for 000";
    ASSERT_TRUE(app.SendKey("F7"));  // CANCEL
    ASSERT_TRUE(app.SendKey("F8"));  // LIST EDIT's CLOSE
    EXPECT_TRUE(ShowsScene("screens/library/app_scene", &InScreenDate));

    ASSERT_TRUE(app.SendKey("F4"));  // PARAM EDIT
    EXPECT_TRUE(ShowsScene("screens/library/app_scene_param_edit", &InScreenDate)) << "RECALL PARAMETER EDIT";
    ASSERT_TRUE(app.SendKey("F7"));  // CANCEL
    ASSERT_TRUE(app.SendKey("F6"));  // GLOBAL SCOPE
    EXPECT_TRUE(ShowsScene("screens/library/app_scene_global_scope", &InScreenDate)) << "GLOBAL SCOPE, CH 1-32";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    EXPECT_TRUE(ShowsScene("screens/library/app_scene", &InScreenDate));

    ASSERT_TRUE(Click(kNextX, kPrevNextY));
    EXPECT_EQ(RowColor(1), current) << "NEXT: the cursor on 001";
    EXPECT_EQ(RowColor(0), other);
    ASSERT_TRUE(Click(kPrevX, kPrevNextY));
    EXPECT_EQ(RowColor(0), current) << "PREV: back on 000";

    ASSERT_TRUE(Click(kRecallX, kRecallStoreY));
    EXPECT_TRUE(ShowsScene("screens/library/app_scene_recall_question", &InScreenDate))
        << "\"Recall from SCENE #000?\"";
    ASSERT_TRUE(Click(kRecallX, kRecallStoreY));  // RECALL confirms
    EXPECT_TRUE(ShowsScene("screens/library/app_scene", &InScreenDate)) << "the question gone";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
