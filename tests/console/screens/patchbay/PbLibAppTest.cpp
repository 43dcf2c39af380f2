// The running program: PATCHBAY's F5 "LIBRARY" (the keyboard's F6) opens
// "INPUT PATCHBAY LIBRARY" on its INPUT page and "OUTPUT PATCHBAY LIBRARY"
// on its OUTPUT page; on AUX 1 (AUX layer, SEL) the COMP key's popup with
// TYPE on LIMITER opens "LIMITER LIBRARY".
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;

// Panel points: the PATCHBAY and COMP keys, the AUX layer key, the first
// strip's SEL key, and the LIMITER button of the popup's TYPE box.
constexpr int kPatchbayKeyX = 855, kPatchbayKeyY = 168;
constexpr int kPbLibCompKeyX = 855, kPbLibCompKeyY = 222;
constexpr int kPbLibAuxLayerX = 930, kPbLibAuxLayerY = 479;
constexpr int kPbLibStrip1SelX = 180, kPbLibStrip1SelY = 535;
constexpr int kLimiterX = 52, kLimiterY = 396;

using LibraryApp = AppAtStart;

TEST_F(LibraryApp, PatchbaysLibraryKeyOpensTheLibraryOfItsPage)
{
    ASSERT_TRUE(Click(kPatchbayKeyX, kPatchbayKeyY));
    ASSERT_TRUE(Shows("screens/routing/app_patchbay_input"));
    ASSERT_TRUE(app.SendKey("F6"));
    EXPECT_TRUE(Shows("screens/library/app_in_patchbay_library")) << "P000 current, no PREVIEW key";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE
    ASSERT_TRUE(Shows("screens/routing/app_patchbay_input"));
    ASSERT_TRUE(app.SendKey("F2"));  // OUTPUT
    ASSERT_TRUE(Shows("screens/routing/app_patchbay_output"));
    ASSERT_TRUE(app.SendKey("F6"));
    EXPECT_TRUE(Shows("screens/library/app_out_patchbay_library"));
    EXPECT_TRUE(app.CloseAndWait());
}

TEST_F(LibraryApp, AnAuxWithLimiterDynamicsOpensTheLimiterLibrary)
{
    ASSERT_TRUE(Click(kPbLibCompKeyX, kPbLibCompKeyY));
    ASSERT_TRUE(Click(kPbLibAuxLayerX, kPbLibAuxLayerY));
    ASSERT_TRUE(Click(kPbLibStrip1SelX, kPbLibStrip1SelY));
    ASSERT_TRUE(Shows("screens/channel/app_comp_aux_handover"));
    ASSERT_TRUE(Click(kLimiterX, kLimiterY)) << "TYPE: LIMITER";
    ASSERT_TRUE(app.SendKey("F4"));  // LIBRARY
    EXPECT_TRUE(Shows("screens/library/app_aux1_limiter_library"));
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
