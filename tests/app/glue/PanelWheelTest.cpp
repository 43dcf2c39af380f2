// The mouse wheel over the running program's panel turns the panel's value
// dial: on a screen whose focused box holds CH 1's pan, three notches up
// (real wheel events on the window) step the pan by three detents, fine ones
// with Shift held, and the LCD shows the value.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/MainFrame.h"
#include "hmi/task/HMITask.h"
#include "params/id/PrmNames.h"
#include "params/store/SceneRW.h"
#include "platform/os/os_image_file.h"
#include "support/AppPanelFixture.h"
#include "support/PanScreen.h"
#include "support/PanelInput.h"
#include "support/golden.h"
#include "surface/PaneEmuLCD.h"

namespace {

constexpr PrmId kPan = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmPan);
// A place of the panel beside the LCD (panel coordinates).
constexpr LRect kBesideLcd{860, 280, 900, 320};

class PanelWheel : public test::AppPanelFixture {
protected:
    void SetUp() override
    {
        AppPanelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(input.Open()) << "the main window on the display";
        ASSERT_TRUE(Pump([] { return GetHMITask() && GetHMITask()->IsStarted(); }));
        ASSERT_NE(gMainFrame->GetLCDPane(), nullptr);
    }
    // The LCD as the panel shows it, the title bar's clock blanked.
    static os::RgbaImage Lcd()
    {
        LCGImageARGB& lcd = gMainFrame->GetLCDPane()->Image();
        os::RgbaImage shot(800, 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool clock = y < 45 && x >= 477 && x < 564;
                shot.at(x, y) = clock ? 0xFF000000u : (lcd.Pixels()[y * (lcd.RowBytes() / 4) + x] | 0xFF000000u);
            }
        return shot;
    }
    // Waits (up to 10 s) for the LCD to show the golden picture `name`.
    static void WaitForLcd(const std::string& name)
    {
        os::RgbaImage golden;
        if (!os::LoadPng(std::string(YUBO_GOLDEN_DIR) + "/" + name + ".png", golden)) {
            Pump([] { return false; }, 1000);
            return;
        }
        Pump([&] { return Lcd().pixels == golden.pixels; }, 10000);
    }
    static bool PanBecomes(int value)
    {
        return Pump([value] { return gCurSceneRW->Get(kPan) == value; }, 10000);
    }
    test::PanelInput input;
};

TEST_F(PanelWheel, ThreeNotchesUpTurnTheFocusedPanByThreeDetents)
{
    ASSERT_NE(surfacetest::OpenPanScreen(), nullptr);
    ASSERT_EQ(gCurSceneRW->Get(kPan), 64);

    ASSERT_TRUE(input.Scroll(kBesideLcd, 3));
    EXPECT_TRUE(PanBecomes(79)) << "five a detent: " << gCurSceneRW->Get(kPan);
    WaitForLcd("app/glue/panel_wheel_pan_r15");
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "app/glue/panel_wheel_pan_r15"));

    ASSERT_TRUE(gCurSceneRW->Set(kPan, 64));
    ASSERT_TRUE(input.Scroll(kBesideLcd, 3, os::X11Probe::kShift));
    EXPECT_TRUE(PanBecomes(67)) << "one a detent with Shift: " << gCurSceneRW->Get(kPan);
    ASSERT_TRUE(input.Scroll(kBesideLcd, -2));
    EXPECT_TRUE(PanBecomes(64)) << "down to the centre, where it stops: " << gCurSceneRW->Get(kPan);
}

}  // namespace
