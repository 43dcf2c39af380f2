// The effect pages in the running program: the rack's "EDIT FX1" on FX 1
// set to M.TAP DELAY shows taps DELAY1-DELAY6, its F2 "PARAM 2" taps
// DELAY7-DELAY12; on DELAY x2, F6 reads "TEMPO" and opens the tempo popup;
// on CH STRIP x2 it shows the enhancer page, and F4 the DELAY page; on
// Dual GEQ V1 F2 and F1 page the generic grid through its 92 parameters; the
// vintage units (written as a console or a project delivers them: the edit
// rules refuse selecting some) show their panels.
// Real keys and clicks on the main window, as the LCD shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmNotifiers.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/FxTarget.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/rack/RackScreen.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/ui/UILEDManager.h"
#include "support/AppPanelFixture.h"
#include "support/PaneSearch.h"
#include "support/PanelShots.h"
#include "support/ScopedGlobal.h"

// Names of its own: the test is compiled in a batch with others.
namespace rackeditfx {
namespace {

// Each case starts as a freshly started program does, on FX 1's first page
// with no remembered cursor: the pages and cursors of the FX EDIT popup are
// kept for the run, so they outlive the program a case started.
class RackEditFxInProgram : public test::AppPanelInputFixture {
protected:
    void SetUp() override
    {
        AppPanelInputFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(GetTargetFxServer().GetUnit(), 0) << "FX 1 is the target unit";
        FxEditPageServer().SelectPage(0, true);
        ASSERT_EQ(FxEditPageServer().GetPage(0), 0);
    }

    test::ScopedGlobal<CHMICrsMemo> fx1Cursor{*FxEditCrsMemo(0), CHMICrsMemo{}};
};

constexpr PrmId kFx1Algorithm = ScenePrmId::Make(kPrmBlockFx, 0, 0, kUnitPrmAlgorithm);
constexpr int kMultiTapDelay = kFxAlgoMultiTapDelay, kDelayX2 = kFxAlgoDelayX2, kChStripX2 = kFxAlgoChStripX2,
              kDextalX2 = kFxAlgoDextalX2, kDualGeqV1 = kFxAlgoDualGeqV1;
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

TEST_F(RackEditFxInProgram, ChStripEnhancerPageAndItsDelayPage)
{
    ASSERT_TRUE(gCurSceneRW->Set(kFx1Algorithm, kChStripX2));
    ASSERT_TRUE(input.Click(kRackKey));
    ASSERT_TRUE(Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; })) << "the rack";
    ASSERT_TRUE(input.Key("F5"));  // EDIT FX1
    ASSERT_TRUE(Pump([] { return ShownFxPage() == 0; }));
    EXPECT_STREQ(FxEditKeyLabelShown(3), "DELAY");
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/vfx/app_rack_edit_fx1_ch_strip1")) << "ENHANCER/DE-ESSER";
    ASSERT_TRUE(input.Key("F4"));  // DELAY
    ASSERT_TRUE(Pump([] { return ShownFxPage() == 3; }));
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/vfx/app_rack_edit_fx1_ch_strip4")) << "DELAY A and B";
}

// The vintage pages: FX 1's algorithm written as a console or a project
// delivers it (the edit rules refuse selecting these), then "EDIT FX1".
bool DeliverToFx(PrmId id, int value)
{
    SPrmHandle h;
    if (!gCurSceneRW->Resolve(id, &h)) return false;
    gCurSceneRW->WriteValue(&h, value);
    gDefaultPrmNotifier->NotifyChanged(id);
    return gCurSceneRW->Get(id) == value;
}

// "Dual GEQ V1" (delivered by a console or a project) has no pages of its
// own: the generic grid, 92 parameters twelve a page, paged by F2 NEXT PAGE
// and F1 PREV PAGE.
TEST_F(RackEditFxInProgram, GridPagesThroughDualGeqV1)
{
    ASSERT_TRUE(DeliverToFx(kFx1Algorithm, kDualGeqV1));
    ASSERT_TRUE(input.Click(kRackKey));
    ASSERT_TRUE(Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; })) << "the rack";
    ASSERT_TRUE(input.Key("F5"));  // EDIT FX1
    ASSERT_TRUE(Pump([] { return ShownFxPage() >= 0; }));
    EXPECT_STREQ(FxEditKeyLabelShown(1), "NEXT\rPAGE");
    // The unit keeps the page an earlier algorithm left when the grid has it.
    for (int page = ShownFxPage() - 1; page >= 0; --page) {
        ASSERT_TRUE(input.Key("F1"));
        ASSERT_TRUE(Pump([page] { return ShownFxPage() == page; })) << "page " << page;
    }
    for (int page = 1; page < 8; ++page) {
        ASSERT_TRUE(input.Key("F2"));
        ASSERT_TRUE(Pump([page] { return ShownFxPage() == page; })) << "page " << page;
    }
    // The last page: parameters 84-91 (the two delays' UNIT, TIME and NOTE).
    std::vector<int> shown;
    for (CLCDPaneRackEditFx* cell : test::AllPanesOfType<CLCDPaneRackEditFx>(FxEditUniWindow().FindOpenWindow()))
        shown.push_back(cell->GetParamNumber());
    EXPECT_EQ(shown, (std::vector<int>{84, 85, 86, 87, 88, 89, 90, 91}));
    ASSERT_TRUE(input.Key("F1"));
    EXPECT_TRUE(Pump([] { return ShownFxPage() == 6; }));
}

template <class PanelBg>
bool FxEditShowsPanel()
{
    CHMIWindow* popup = FxEditUniWindow().FindOpenWindow();
    return popup && test::FindPaneOfType<PanelBg>(popup) != nullptr;
}

struct VintagePageRow {
    int algorithm;
    bool (*shown)();
    const char* golden;  // null: the panel alone is checked
};
const VintagePageRow kVintagePageRows[] = {
    {kFxAlgoHalvern, &FxEditShowsPanel<CVFxHalvernPaneBg>, "screens/vfx/vintage/app_rack_edit_halvern"},
    {kFxAlgoDimmo, &FxEditShowsPanel<CVFxDimmoPaneBg>, nullptr},
    {kFxAlgoVeltroX2, &FxEditShowsPanel<CVFxVeltroPaneBg>, nullptr},
    {kFxAlgoSweepo, &FxEditShowsPanel<CVFxSweepoPaneBg>, nullptr},
};

TEST_F(RackEditFxInProgram, VintagePagesShowTheirPanels)
{
    for (const VintagePageRow& row : kVintagePageRows) {
        ASSERT_TRUE(DeliverToFx(kFx1Algorithm, row.algorithm)) << row.algorithm;
        if (!FxEditUniWindow().FindOpenWindow()) {
            if (gUILEDManager->GetState(kRackScreenLed) == 0) {
                ASSERT_TRUE(input.Click(kRackKey));
                ASSERT_TRUE(Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; })) << "the rack";
            }
            ASSERT_TRUE(input.Key("F5"));  // EDIT FX1
        }
        ASSERT_TRUE(Pump(row.shown, 10000)) << row.algorithm;
        if (row.golden) {
            EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, row.golden)) << row.algorithm;
        }
    }
}

TEST_F(RackEditFxInProgram, DextalPage)
{
    ASSERT_TRUE(DeliverToFx(kFx1Algorithm, kDextalX2));
    // TIME 0 on both channels: the rate lamps stay lit, so the picture holds still.
    for (int time : {7, 23}) ASSERT_TRUE(DeliverToFx(ScenePrmId::Make(kPrmBlockFx, 0, time, kUnitPrmValues), 0));
    // FX 1 remembers no cursor: the focus starts on the first, and leaves
    // the same picture behind.
    ASSERT_TRUE(input.Click(kRackKey));
    ASSERT_TRUE(Pump([] { return gUILEDManager->GetState(kRackScreenLed) != 0; })) << "the rack";
    ASSERT_TRUE(input.Key("F5"));  // EDIT FX1
    ASSERT_TRUE(Pump(&FxEditShowsPanel<CVFxDextalPaneBg>, 10000));
    // The page drawn with the focus frame around its first button, as the
    // user sees it before clicking: the click then erases that frame in the
    // button's colour.  Clicking before the first draw would leave no frame
    // to erase, and another picture.
    ASSERT_TRUE(Pump([] {
        auto* frame = dynamic_cast<CLCDCursorFrame*>(GetFocusedCursor());
        return frame && dynamic_cast<CVFxDextalCrsBtn*>(frame->GetPane()) &&
               frame->GetLastDrawnState() == CHMICursor::kFocused;
    }));
    // The LCD mouse on channel A's TIME window.
    CHMIPane* time = test::FindPaneOfType<CVFxCrsValueBoxVFD4RV>(FxEditUniWindow().FindOpenWindow());
    ASSERT_NE(time, nullptr);
    const CHMIRect r = time->GetGlobalRect();
    ASSERT_TRUE(input.Click(LRect{r.left + panelshots::kLcdLeft, r.top + panelshots::kLcdLeft, r.right + panelshots::kLcdLeft,
                                  r.bottom + panelshots::kLcdLeft}));
    ASSERT_TRUE(Pump([time] { return GetFocusedCursor() == time->GetCursor(); }));
    EXPECT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockFx, 0, 7, kUnitPrmValues)), 0) << "a click edits nothing";
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "screens/vfx/vintage/app_rack_edit_dextal"));
}

}  // namespace
}  // namespace rackeditfx
