// The running program: the replica's GATE/EXP, COMP and EQ keys open their
// popups on CH 1, and each popup's LIBRARY key (LCD F3, the keyboard's F4)
// opens its library with the presets first; EQ LIBRARY has its RECALL
// PARAM box.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

struct SDynKey {
    int x, y;
    const char* golden;
};
constexpr SDynKey kGateKey{855, 203, "screens/library/app_gate_library"};
constexpr SDynKey kCompKey{855, 222, "screens/library/app_comp_library"};
constexpr SDynKey kEqKey{920, 203, "screens/library/app_eq_library"};

using DynLibApp = AppAtStart;

TEST_F(DynLibApp, EachSectionKeysLibraryOpensItsLibraryForCh1)
{
    for (const SDynKey& key : {kGateKey, kCompKey, kEqKey}) {
        ASSERT_TRUE(Click(key.x, key.y)) << key.golden;
        ASSERT_TRUE(app.SendKey("F4"));
        EXPECT_TRUE(Shows(key.golden)) << "CH 1, P000 current";
        ASSERT_TRUE(app.SendKey("F8"));  // CLOSE the library
        ASSERT_TRUE(Click(key.x, key.y)) << "the section key closes its popup";
    }
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
