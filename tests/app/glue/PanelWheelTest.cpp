// The mouse wheel over the running program's panel turns the panel's value
// dial: on a screen whose focused box holds CH 1's pan, three notches up
// step the pan by three detents (fine ones with Shift held), and the LCD
// shows the value.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/MainFrame.h"
#include "hmi/task/HMITask.h"
#include "params/id/PrmNames.h"
#include "params/store/SceneRW.h"
#include "platform/os/os_image_file.h"
#include "support/AppPanelFixture.h"
#include "support/PanScreen.h"
#include "support/PanelSurfaceFixture.h"
#include "support/golden.h"
#include "surface/PaneEmuLCD.h"

namespace {

constexpr PrmId kPan = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmPan);

class PanelWheel : public test::AppPanelFixture {
protected:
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
    static bool LcdShows(const std::string& name)
    {
        os::RgbaImage golden;
        if (!os::LoadPng(std::string(YUBO_GOLDEN_DIR) + "/" + name + ".png", golden)) {
            Pump([] { return false; }, 1000);
            return false;
        }
        return Pump([&] { return Lcd().pixels == golden.pixels; }, 10000);
    }
    // Notches of the wheel over the panel beside the LCD.
    void Wheel(double notches) { root->ScrollWheel(0, notches, LPoint{900, 600}); }
};

TEST_F(PanelWheel, ThreeNotchesUpTurnTheFocusedPanByThreeDetents)
{
    ASSERT_TRUE(Pump([] { return GetHMITask() && GetHMITask()->IsStarted(); }));
    ASSERT_NE(gMainFrame->GetLCDPane(), nullptr);
    ASSERT_NE(surfacetest::OpenPanScreen(), nullptr);
    ASSERT_EQ(gCurSceneRW->Get(kPan), 64);

    Wheel(3);
    EXPECT_EQ(gCurSceneRW->Get(kPan), 79) << "five a detent";
    LcdShows("app/glue/panel_wheel_pan_r15");
    EXPECT_TRUE(test::MatchesGolden(Lcd(), "app/glue/panel_wheel_pan_r15"));

    Wheel(0.5);
    EXPECT_EQ(gCurSceneRW->Get(kPan), 79) << "half a notch is 0 detents";

    ASSERT_TRUE(gCurSceneRW->Set(kPan, 64));
    {
        surfacetest::ShiftKey keys;
        keys.shift = true;
        Wheel(3);
    }
    EXPECT_EQ(gCurSceneRW->Get(kPan), 67) << "one a detent with Shift";
    Wheel(-2);
    EXPECT_EQ(gCurSceneRW->Get(kPan), 64) << "down to the grid and the centre";
}

}  // namespace
