// The effect pages in the running program: the rack's "EDIT FX1" on FX 1
// set to M.TAP DELAY shows taps DELAY1-DELAY6, its F2 "PARAM 2" taps
// DELAY7-DELAY12; on DELAY x2, F6 reads "TEMPO" and opens the tempo popup.
// Real keys and clicks on the main window, as the LCD shows them.
#include <gtest/gtest.h>

#include <string>

#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/vfx/RackScreen.h"
#include "console/screens/vfx/vintage/VFxPanels.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/ui/UILEDManager.h"
#include "support/AppPanelFixture.h"
#include "support/PaneSearch.h"

// Names of its own: the test is compiled in a batch with others.
namespace rackeditfx {
namespace {

using RackEditFxInProgram = test::AppPanelInputFixture;

constexpr PrmId kFx1Algorithm = ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm);
constexpr int kMultiTapDelay = 5, kDelayX2 = 3;
// The replica's EFFECTS/GEQ key (panel coordinates).
constexpr LRect kRackKey{853, 137, 857, 141};

int ShownFxPage()
{
    CHMIWindow* popup = FxEditUniWindow().FindOpenWindow();
    auto* block = popup ? test::FindPaneOfType<CLCDPanePrmBlkEditFxPrms>(popup) : nullptr;
    return block ? block->GetState() & 0xFFFF : -1;
}

const char* FxEditKeyLabelShown(int k)
{
    CHMIWindow* popup = FxEditUniWindow().FindOpenWindow();
    CHMIFKeyCmdr* key = popup ? popup->FindCmdr(k, -1) : nullptr;
    return key ? key->GetLabel() : "";
}

TEST_F(RackEditFxInProgram, MultiTapPagesAndTheDelayTempoKey)
{
    ASSERT_TRUE(gCurSceneRW->Set(kFx1Algorithm, kMultiTapDelay));
    ASSERT_TRUE(input.Click(kRackKey));
    ASSERT_TRUE(Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; })) << "the rack";
    ASSERT_TRUE(input.Key("F5"));  // EDIT FX1
    ASSERT_TRUE(Pump([] { return ShownFxPage() == 0; }));
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/vfx/app_rack_edit_fx1_mtap1")) << "DELAY1-DELAY6";
    ASSERT_TRUE(input.Key("F2"));  // PARAM 2
    ASSERT_TRUE(Pump([] { return ShownFxPage() == 1; }));
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/vfx/app_rack_edit_fx1_mtap2")) << "DELAY7-DELAY12";

    ASSERT_TRUE(gCurSceneRW->Set(kFx1Algorithm, kDelayX2));
    ASSERT_TRUE(Pump([] { return std::string(FxEditKeyLabelShown(5)) == "TEMPO"; })) << "F6 of DELAY x2";
    ASSERT_TRUE(input.Key("F6"));
    EXPECT_TRUE(Pump([] {
        CHMIWindow* top = GetLCDWindowGroup()->GetFocusWindow();
        return top && std::string(top->GetTitle()) == "TEMPO";
    })) << "the tempo popup";
}

// The chorus, phaser and flanger panels: FX 1 set to each in turn while
// the rack's FX EDIT is open shows that unit's page.
template <class Panel>
bool VintagePanelShown()
{
    CHMIWindow* popup = FxEditUniWindow().FindOpenWindow();
    return popup && test::FindPaneOfType<Panel>(popup) != nullptr;
}

TEST_F(RackEditFxInProgram, VintagePagesOfDimmoVeltroAndSweepo)
{
    struct Case {
        int algorithm;
        const char* name;
        bool (*shown)();
    } const cases[] = {
        {16, "Dimmo", &VintagePanelShown<CVFxDimmoPaneBg>},
        {17, "Veltro x2", &VintagePanelShown<CVFxVeltroPaneBg>},
        {18, "Sweepo", &VintagePanelShown<CVFxSweepoPaneBg>},
    };
    ASSERT_TRUE(input.Click(kRackKey));
    ASSERT_TRUE(Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; })) << "the rack";
    ASSERT_TRUE(input.Key("F5"));  // EDIT FX1
    ASSERT_TRUE(Pump([] { return FxEditUniWindow().FindOpenWindow() != nullptr; }));
    for (const Case& c : cases) {
        ASSERT_TRUE(gCurSceneRW->Set(kFx1Algorithm, c.algorithm)) << c.name;
        EXPECT_TRUE(Pump(c.shown, 10000)) << c.name;
    }
}

}  // namespace
}  // namespace rackeditfx
