// The MONITOR and SYSTEM screens in the running program, worked with real
// input on the panel: a linked pair's source button takes a click anywhere
// on its face, and PANEL BLACKOUT opens showing the exclude switches as they
// stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame/MainFrame.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/screens/system/MonitorScreen.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "host/os/os_x11_probe.h"
#include "support/AppPanelFixture.h"
#include "support/PaneSearch.h"

namespace {

class SystemScreensInProgram : public test::AppPanelInputFixture {
protected:
    // A click on this point of the LCD.
    bool ClickLcd(int x, int y)
    {
        const LRect at = gMainFrame->GetLCDPane()->GetRootRect();
        return input.Click(LRect{at.left + x, at.top + y, at.left + x + 1, at.top + y + 1});
    }
    // The panel's key with this caption, clicked.
    bool ClickPanelKey(const char* caption)
    {
        auto* key = test::PanelInput::Find<CPanePanelSwLEDwTS>(
            root, [&](CPanePanelSwLEDwTS& k) { return k.GetLabel() && std::string(k.GetLabel()) == caption; });
        return key && input.Click(key->GetRootRect());
    }
    static CHMIWindow* Focus() { return GetLCDWindowGroup()->GetFocusWindow(); }
    static bool Titled(const char* title)
    {
        return Focus() && Focus()->GetTitle() && std::string(Focus()->GetTitle()) == title;
    }
    static int Sys(int prm, int element = 0) { return gLocalSysPrmRW->Get(SysPrmId(prm, 0, element)); }
    static PrmId MonSource() { return ScenePrmId::Make(kPrmBlockMon, 0, 0, kMonPrmSource); }
};

TEST_F(SystemScreensInProgram, ALinkedPairsSourceButtonTakesAClickOnItsFace)
{
    // AUX 3/4 linked: one button over the pair's two lines.
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockAux, 2, 0, kChPrmLink), 1, kPrmWriteEdit));
    ASSERT_TRUE(ClickPanelKey("MONITOR"));
    ASSERT_TRUE(Pump([] { return Titled(kMonitorTitle); }));
    CLCDCrsRadioOutLinkChNameBox* pair = nullptr;
    ASSERT_TRUE(Pump([&] {
        for (auto* b : test::AllPanesOfType<CLCDCrsRadioOutLinkChNameBox>(Focus()))
            if (b->GetRadioValue() == kMonSourceAux1 + 2) pair = b;
        return pair != nullptr;
    }));
    ASSERT_EQ(gCurSceneRW->Get(MonSource()), kMonSourceMainLR);
    // The radio image sits between the two names, 10 pixels down: its
    // middle, its top row and its bottom row.
    const CHMIRect r = pair->GetGlobalRect();
    const int imageTop = r.top + CLCDCrsRadioOutLinkChNameBox::kImageDrop;
    for (int dy : {8, 1, 14}) {
        ASSERT_TRUE(gCurSceneRW->SetChecked(MonSource(), kMonSourceMainLR, kPrmWriteEdit));
        ASSERT_TRUE(ClickLcd(r.left + 8, imageTop + dy));
        EXPECT_TRUE(Pump([] { return gCurSceneRW->Get(MonSource()) == kMonSourceAux1 + 2; }))
            << "AUX 3/4 by a click " << dy << " pixels into its button";
    }
}

TEST_F(SystemScreensInProgram, PanelBlackoutShowsTheExcludeSwitchesOfANewProject)
{
    // A new system record keeps the layer keys lit in a blackout; the other
    // groups go dark.
    const int expected[4] = {1, 0, 0, 0};  // layer, MUTE, SOLO, SEL
    for (int e = 0; e < 4; ++e) ASSERT_EQ(Sys(kSysPrmLedBlackoutParts, e), expected[e]) << "element " << e;
    gUIKeyManager->KeyDown(kKeySystem);
    gUIKeyManager->KeyUp(kKeySystem);
    ASSERT_TRUE(Pump([] { return Titled("SYSTEM"); }));
    // The PANEL dial (at (5, 32) of the brightness pane at (420, 47) of the
    // screen's frame at (16, 17); the screen area at (1, 46)), then Shift
    // with Return: key code 6018.
    ASSERT_TRUE(ClickLcd(1 + 16 + 420 + 5 + 9, 46 + 17 + 47 + 32 + 9));
    Pump([] { return false; }, 200);
    ASSERT_TRUE(input.Key("Return", os::X11Probe::kShift));
    ASSERT_TRUE(Pump([] { return Titled("PANEL BLACKOUT"); }));
    Pump([] { return false; }, 300);
    // "Layer buttons", "[SEL] buttons", "[SOLO] buttons", "[MUTE] buttons".
    const std::vector<CLCDCrsSelBtnBlue*> buttons = test::AllPanesOfType<CLCDCrsSelBtnBlue>(Focus());
    ASSERT_EQ(buttons.size(), 4u);
    const int element[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[size_t(i)]->GetImageIndex(), expected[element[i]]) << buttons[size_t(i)]->GetText();
        EXPECT_EQ(Sys(kSysPrmLedBlackoutParts, element[i]), expected[element[i]]) << "opening changed nothing";
    }
}

}  // namespace
