// The running program: the replica's STORE key opens SCENE STORE for scene
// 000 proposing "SCENE"; its STORE (LCD F7, the keyboard's F8) asks "Store
// to SCENE #000?", whose STORE stores the scene: the screen frame then names
// scene 000.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

// The replica's STORE key (panel coordinates of its middle).
constexpr int kStoreKeyX = 921, kStoreKeyY = 356;

class SceneStoreApp : public AppAtStart {};

TEST_F(SceneStoreApp, StoreKeyOpensSceneStoreAndItsStoreStoresScene000)
{
    ASSERT_TRUE(Click(kStoreKeyX, kStoreKeyY));
    EXPECT_TRUE(Shows("screens/library/app_scene_store")) << "SCENE STORE for 000 proposing \"SCENE\"";
    ASSERT_TRUE(app.SendKey("F8"));  // STORE
    EXPECT_TRUE(Shows("screens/library/app_scene_store_question")) << "\"Store to SCENE #000?\"";
    ASSERT_TRUE(app.SendKey("F8"));  // the question's STORE
    EXPECT_TRUE(Shows("screens/library/app_scene_stored")) << "both closed, scene 000 named \"SCENE\"";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
