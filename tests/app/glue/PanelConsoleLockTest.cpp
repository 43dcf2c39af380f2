// The console lock in the running program: while the lock window covers the
// LCD, dragging a fader, clicking a SEL key and turning the mouse wheel over
// the panel change nothing (real input on the window); Return unlocks a user
// without password.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame/MainFrame.h"
#include "console/frame/LCDScreen.h"
#include "console/task/HMITask.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "host/os/os_image_file.h"
#include "support/AppPanelFixture.h"
#include "support/PaneSearch.h"
#include "support/PanScreen.h"
#include "support/PanelInput.h"
#include "support/golden.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/screens/system/UIConsoleLock.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

using surfacetest::kCh1Pan;
using test::kBesideLcd;

class PanelConsoleLock : public test::AppPanelInputFixture {
protected:
    static bool Locked() { return gUIManager && gUIManager->GetConsoleLock() != nullptr; }
    // Lets the program take the input (the lock must hold meanwhile).
    static void Settle() { Pump([] { return false; }, 700); }
};

TEST_F(PanelConsoleLock, NothingOnThePanelWorksUntilEnterUnlocks)
{
    ASSERT_NE(surfacetest::OpenPanScreen(), nullptr);
    CPanePanelFader* fader = nullptr;
    CPanePanelChSelSwLED* sel = nullptr;
    ASSERT_TRUE(Pump([&] {
        return (fader = test::PanelInput::Fader(root, 0)) != nullptr &&
               (sel = test::PanelInput::SelKey(root, 3)) != nullptr;
    }));
    const PrmId level = CTargetCh(kTargetChCh, 0).GetPrmId(0, kChPrmFader, 0);
    const int levelBefore = gCurSceneRW->Get(level);
    const int selected = gSelTargetCh->GetIndex();

    ASSERT_TRUE(LockConsole());
    ASSERT_TRUE(Pump([] { return Locked(); }));
    os::RgbaImage golden;
    ASSERT_TRUE(os::LoadPng(YUBO_GOLDEN_DIR "/surface/console_locked.png", golden));
    Pump([&] { return Lcd(false).pixels == golden.pixels; }, 10000);
    EXPECT_TRUE(test::MatchesGolden(Lcd(false), "surface/console_locked")) << "the LCD shows the lock";

    const LRect knob = test::PanelInput::Knob(*fader);
    ASSERT_TRUE(input.DragTo(knob, input.X(knob), knob.top - 80));
    ASSERT_TRUE(input.Click(sel->GetRootRect()));
    ASSERT_TRUE(input.Scroll(kBesideLcd, 3));
    Settle();
    EXPECT_EQ(gCurSceneRW->Get(level), levelBefore) << "the fader is inert";
    EXPECT_EQ(gSelTargetCh->GetIndex(), selected) << "SEL swallowed";
    EXPECT_EQ(gCurSceneRW->Get(kCh1Pan), 64) << "the wheel turns nothing";
    EXPECT_TRUE(Locked());

    ASSERT_TRUE(input.Key("Return"));
    EXPECT_TRUE(Pump([] { return !Locked(); }, 10000)) << "ENTER unlocks a user without password";
}

TEST_F(PanelConsoleLock, AfterTheUnlockTheHeaderShowsTheSceneAsBefore)
{
    auto* scene = test::FindPaneOfType<CLCDPaneCurScene>(GetHMITask()->GetBackground());
    ASSERT_NE(scene, nullptr);
    const auto shown = [scene] {
        const CHMIRect r = scene->GetGlobalRect();
        const os::RgbaImage lcd = Lcd();
        std::vector<uint32_t> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(lcd.at(x, y));
        return pixels;
    };
    // The header as drawn once the start-up drawing has settled: the same on
    // two looks 300 ms apart (a loaded machine draws the first frames late).
    std::vector<uint32_t> before = shown();
    bool settled = false;
    for (int look = 0; look < 30 && !settled; ++look) {
        Pump([] { return false; }, 300);
        std::vector<uint32_t> now = shown();
        settled = now == before;
        before = std::move(now);
    }
    ASSERT_TRUE(settled) << "the header keeps changing at start";

    ASSERT_TRUE(LockConsole());
    ASSERT_TRUE(Pump([] { return Locked(); }));
    Settle();
    ASSERT_TRUE(input.Key("Return"));
    ASSERT_TRUE(Pump([] { return !Locked(); }, 10000));
    // The program redraws on its own ticks: it has 10 s to bring it back.
    Pump([&] { return shown() == before; }, 10000);
    EXPECT_EQ(shown(), before) << "number, name and marks as before the lock";
}

}  // namespace
