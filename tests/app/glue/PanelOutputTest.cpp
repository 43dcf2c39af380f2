// The console software's side of the panel replica: the LED table, lamps and
// faders set by control id, the strip frame's mode and the sends-on-fader
// buttons frame, in the running application; nothing without a main frame.
#include "host/core/Hook.h"
#include "console/panel/PanelOutput.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/frame/MainFrame.h"
#include "host/ui/pane/LValueCtrl.h"
#include "support/AppPanelFixture.h"
#include "support/golden.h"
#include "console/panel/PaneEmuChStripFrame.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

TEST(PanelLedTable, FiftyOneLedsInRuns)
{
    const std::pair<int, int> known[] = {{0, 400},  {5, 405},  {12, 412}, {13, 413}, {17, 417}, {71, 418},
                                         {23, 0},   {30, 7},   {31, 600}, {38, 607}, {39, 700}, {42, 703},
                                         {43, 500}, {50, 507}, {67, 800}, {70, 803}};
    for (const auto& [led, value] : known) EXPECT_EQ(PanelLedTableValue(led), value) << "LED " << led;
    for (int led : {-1, 18, 20, 22, 51, 66, 72, 255}) EXPECT_EQ(PanelLedTableValue(led), -1) << "LED " << led;
    int entries = 0;
    for (int led = -10; led < 300; ++led) entries += PanelLedTableValue(led) >= 0;
    EXPECT_EQ(entries, 51);
}

TEST(PanelOutputWithoutFrame, EveryFunctionDoesNothing)
{
    ASSERT_EQ(gMainFrame, nullptr);
    SetPanelFader(0, 10);
    SetPanelLED(5, 1);
    SetPanelChSelLED(0, 1);
    SetPanelChSoloLED(0, 1);
    SetPanelChMuteLED(0, 1);
    SetPanelStripFrameMode(2);
    SetPanelSendsOnFader(true);
    UpdatePanelLayerPanes();
    UpdatePanelStripPane(0);
    EXPECT_EQ(gMainFrame, nullptr);
}

class PanelOutput : public test::AppPanelFixture {
protected:
    int CtrlValue(int id)
    {
        LValueCtrl* ctrl = root->FindValueCtrl(id);
        return ctrl ? ctrl->GetValue(0) : -1;
    }
};

TEST_F(PanelOutput, LedsLightTheirKeysThroughTheTable)
{
    ASSERT_NE(root->FindValueCtrl(11405), nullptr);
    SetPanelLED(5, 1);
    EXPECT_EQ(CtrlValue(11405), 1);
    SetPanelLED(5, 0);
    EXPECT_EQ(CtrlValue(11405), 0);
    const int before = CtrlValue(11020);
    SetPanelLED(20, 1);
    EXPECT_EQ(CtrlValue(11020), before) << "LED 20 is not in the table";
}

TEST_F(PanelOutput, StripFrameModeAndSendsOnFader)
{
    auto* frame = dynamic_cast<CPaneEmuChStripFrame*>(root->FindPaneById(1001));
    ASSERT_NE(frame, nullptr);
    SetPanelStripFrameMode(2);
    EXPECT_EQ(frame->GetFrameMode(), 2);

    SetPanelSendsOnFader(true);
    EXPECT_FALSE(root->FindPaneById(1003)->IsVisible());
    EXPECT_TRUE(root->FindPaneById(1004)->IsVisible());
    SetPanelSendsOnFader(false);
    EXPECT_TRUE(root->FindPaneById(1003)->IsVisible());
    EXPECT_FALSE(root->FindPaneById(1004)->IsVisible());
    UpdatePanelLayerPanes();
    UpdatePanelStripPane(0);
}

// The console software's LED manager and its handler swaps reach the
// replica through the glue that the start-up installs.
TEST_F(PanelOutput, ConsoleLedsAndHandlerSwapsReachTheReplica)
{
    ASSERT_NE(gUILEDManager, nullptr);
    gUILEDManager->SetLED(5, 1);
    EXPECT_EQ(CtrlValue(11405), 1);
    gUILEDManager->SetLED(5, 0);
    EXPECT_EQ(CtrlValue(11405), 0);
    gUILEDManager->SetLED(72, 1);
    EXPECT_EQ(gUILEDManager->GetState(72), 1) << "no replica key, but the state is kept";
    struct Strips : CUIPanelChStripHandler {
        int GetFrameMode() override { return 2; }
    } strips;
    std::optional<HookInstaller<CUIPanelChStripHandler*>> layer;
    layer.emplace(gPanelLayerStripHandler, &strips);
    SelectCurrentPanelHandlers(false);
    auto* frame = dynamic_cast<CPaneEmuChStripFrame*>(root->FindPaneById(1001));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameMode(), 2);
    layer.reset();
    SelectCurrentPanelHandlers(false);
    EXPECT_EQ(frame->GetFrameMode(), 4) << "no handler: the model's";
}

TEST_F(PanelOutput, SendsOnFaderShowsTheBusKeysInTheWindow)
{
    LPane* normal = root->FindPaneById(1003);
    LPane* sof = root->FindPaneById(1004);
    ASSERT_TRUE(normal && sof);
    const LRect area = sof->GetRootRect();
    ASSERT_EQ(area, normal->GetRootRect()) << "the two frames share their place";
    // The first layer's lamp and the selected bus's lamp (AUX 1) are lit once
    // the console software has started.
    ASSERT_TRUE(Pump([&] { return CtrlValue(11000) == 1 && CtrlValue(11600) == 1; }));
    const auto showing = [&](LPane* shown, LPane* hidden) {
        return Pump([&] { return shown->IsVisible() && !hidden->IsVisible(); }, 10000);
    };
    ASSERT_TRUE(showing(normal, sof));
    const os::RgbaImage keys = PanelPicture(area);
    // Twice there and back (a busy machine may draw a swap some ticks
    // later): the bus keys' frame matches its picture and every key of the
    // first frame comes back as it was, lit ones included.
    for (int round = 0; round < 2; ++round) {
        SetPanelSendsOnFader(true);
        ASSERT_TRUE(showing(sof, normal)) << round;
        EXPECT_TRUE(test::MatchesGolden(PanelPicture(area), "app/glue/panel_sends_on_fader")) << round;
        SetPanelSendsOnFader(false);
        ASSERT_TRUE(showing(normal, sof)) << round;
        EXPECT_TRUE(Pump([&] { return PanelPicture(area).pixels == keys.pixels; }, 10000)) << "the first frame again, " << round;
    }
}

}  // namespace
