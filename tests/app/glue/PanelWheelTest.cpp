// The mouse wheel over the running program's panel turns the panel's value
// dial: on a screen whose focused box holds CH 1's pan, three notches up
// (real wheel events on the window) step the pan by three detents, fine ones
// with Shift held, and the LCD shows the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/task/HMITask.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "support/AppPanelFixture.h"
#include "support/ModalAnswers.h"
#include "support/PanScreen.h"
#include "support/PanelInput.h"
#include "console/panel/PaneEmuLCD.h"

namespace {

using surfacetest::kCh1Pan;
using test::kBesideLcd;

class PanelWheel : public test::AppPanelInputFixture {
protected:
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
    EXPECT_TRUE(BecomesGolden([] { return Lcd(); }, "app/glue/panel_wheel_pan_r15"));

    ASSERT_TRUE(gCurSceneRW->Set(kCh1Pan, 64));
    ASSERT_TRUE(input.Scroll(kBesideLcd, 3, os::X11Probe::kShift));
    EXPECT_TRUE(PanBecomes(67)) << "one a detent with Shift: " << gCurSceneRW->Get(kCh1Pan);
    ASSERT_TRUE(input.Scroll(kBesideLcd, -2));
    EXPECT_TRUE(PanBecomes(64)) << "down to the centre, where it stops: " << gCurSceneRW->Get(kCh1Pan);
}

TEST_F(PanelWheel, AfterMenuShortcutsAndTheirDialogsNoModifierStaysHeld)
{
    // Ctrl+S saves through the progress dialog; Shift+Ctrl+S opens the save
    // chooser, cancelled.  Each dialog takes the modifiers' release.
    const std::string show = mDir + "/Show.dlpx";
    gTheApp->SetDocumentPath(show.c_str());
    ASSERT_TRUE(input.Key("s", os::X11Probe::kControl));
    ASSERT_TRUE(Pump([&] { return std::filesystem::exists(show); }, 10000)) << "saved";
    {
        test::ModalAnswers answers;
        answers.CancelChooser();
        ASSERT_TRUE(input.Key("s", os::X11Probe::kShift | os::X11Probe::kControl));
        ASSERT_TRUE(Pump([&] { return answers.AllUsed(); }, 10000)) << "the chooser, cancelled";
    }
    ASSERT_TRUE(Pump([&] { return !input.DialogOpen(); }, 10000));

    // A click on a screen key works: the METER key replaces the screen.
    CHMIWindow* pan = surfacetest::OpenPanScreen() ? GetLCDWindowGroup()->FindWindow(kWinIdScreen) : nullptr;
    ASSERT_NE(pan, nullptr);
    auto* meter = test::PanelInput::Find<CPanePanelSwLEDwTS>(
        root, [](CPanePanelSwLEDwTS& k) { return k.GetLabel() && std::string(k.GetLabel()) == "METER"; });
    ASSERT_NE(meter, nullptr);
    ASSERT_TRUE(input.Click(meter->GetRootRect()));
    EXPECT_TRUE(Pump([pan] { return GetLCDWindowGroup()->FindWindow(kWinIdScreen) != pan; })) << "the meter screen";

    // A notch of the wheel is a coarse step.
    ASSERT_NE(surfacetest::OpenPanScreen(), nullptr);
    ASSERT_EQ(gCurSceneRW->Get(kCh1Pan), 64);
    ASSERT_TRUE(input.Scroll(kBesideLcd, 1));
    EXPECT_TRUE(PanBecomes(69)) << "five a detent: " << gCurSceneRW->Get(kCh1Pan);
}

}  // namespace
