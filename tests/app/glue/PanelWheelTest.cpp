// The mouse wheel over the running program's panel turns the panel's value
// dial: on a screen whose focused box holds CH 1's pan, three notches up
// (real wheel events on the window) step the pan by three detents, fine ones
// with Shift held, and the LCD shows the value.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/MainFrame.h"
#include "console/task/HMITask.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "host/os/os_image_file.h"
#include "support/AppPanelFixture.h"
#include "support/PanScreen.h"
#include "support/PanelInput.h"
#include "support/golden.h"
#include "console/panel/PaneEmuLCD.h"

namespace {

using surfacetest::kCh1Pan;
using test::kBesideLcd;

class PanelWheel : public test::AppPanelInputFixture {
protected:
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
        return Pump([value] { return gCurSceneRW->Get(kCh1Pan) == value; }, 10000);
    }
};

TEST_F(PanelWheel, ThreeNotchesUpTurnTheFocusedPanByThreeDetents)
{
    ASSERT_NE(surfacetest::OpenPanScreen(), nullptr);
    ASSERT_EQ(gCurSceneRW->Get(kCh1Pan), 64);

    ASSERT_TRUE(input.Scroll(kBesideLcd, 3));
    EXPECT_TRUE(PanBecomes(79)) << "five a detent: " << gCurSceneRW->Get(kCh1Pan);
    WaitForLcd("app/glue/panel_wheel_pan_r15");
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "app/glue/panel_wheel_pan_r15"));

    ASSERT_TRUE(gCurSceneRW->Set(kCh1Pan, 64));
    ASSERT_TRUE(input.Scroll(kBesideLcd, 3, os::X11Probe::kShift));
    EXPECT_TRUE(PanBecomes(67)) << "one a detent with Shift: " << gCurSceneRW->Get(kCh1Pan);
    ASSERT_TRUE(input.Scroll(kBesideLcd, -2));
    EXPECT_TRUE(PanBecomes(64)) << "down to the centre, where it stops: " << gCurSceneRW->Get(kCh1Pan);
}

}  // namespace
