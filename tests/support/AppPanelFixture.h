// The application in the test's process with its main window up: the images
// registered, InitInstance done, the heartbeat running and the panel's root
// pane at hand.
#pragma once

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "console/task/HMITask.h"
#include "host/os/os_image_file.h"
#include "host/ui/pane/LPaneRoot.h"
#include "support/AppInProcess.h"
#include "support/PanelInput.h"
#include "support/golden.h"
#include "console/panel/PaneEmuLCD.h"

namespace test {

// A place of the panel beside the LCD (panel coordinates).
constexpr LRect kBesideLcd{860, 280, 900, 320};

class AppPanelFixture : public AppInProcess {
protected:
    void SetUp() override
    {
        AppInProcess::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ImageBank()->RegisterResourceImages();
        ASSERT_TRUE(gTheApp->InitInstance());
        ASSERT_TRUE(Pump([] { return gMainFrame->IsTimerRunning(); }));
        root = gMainFrame->GetRoot();
        ASSERT_NE(root, nullptr);
    }
    // That rectangle of the panel (the whole panel: none) as the window
    // draws it.
    os::RgbaImage PanelPicture(LRect r = {}) const
    {
        LCGImageARGB* image = root->Image();
        if (r.IsEmpty()) r = LRect{0, 0, image->IntWidth(), image->IntHeight()};
        os::RgbaImage out(r.Width(), r.Height());
        const size_t stride = image->RowBytes() / 4;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                out.at(x, y) = image->Pixels()[size_t(r.top + y) * stride + size_t(r.left + x)] | 0xFF000000u;
        return out;
    }
    // Takes pictures with `take` until one is the reviewed picture `name`
    // (the program draws on its own ticks; at most 10 s, 3 s while there is
    // no such picture yet), then compares the last one taken.
    static ::testing::AssertionResult BecomesGolden(const std::function<os::RgbaImage()>& take, const std::string& name)
    {
        return test::BecomesGolden(take, name, [](const std::function<bool()>& done, int ms) { Pump(done, ms); });
    }

    LPaneRoot* root = nullptr;
};

// The same with the main window found on the display for real input and the
// console software started.
class AppPanelInputFixture : public AppPanelFixture {
protected:
    void SetUp() override
    {
        AppPanelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(input.Open()) << "the main window on the display";
        ASSERT_TRUE(Pump([] { return GetHMITask() && GetHMITask()->IsStarted(); }, 10000));
        ASSERT_NE(gMainFrame->GetLCDPane(), nullptr);
    }
    // The LCD as the panel shows it; with blankClock the title bar's clock
    // is black.
    static os::RgbaImage Lcd(bool blankClock = true)
    {
        const LRect at = gMainFrame->GetLCDPane()->GetRootRect();
        const LCGImageARGB& panel = *gMainFrame->GetRoot()->Image();
        const size_t row = panel.RowBytes() / 4;
        os::RgbaImage shot(800, 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool clock = blankClock && y < 45 && x >= 477 && x < 564;
                const uint32_t shown = panel.Pixels()[size_t(at.top + y) * row + size_t(at.left + x)];
                shot.at(x, y) = clock ? 0xFF000000u : (shown | 0xFF000000u);
            }
        return shot;
    }

    PanelInput input;
};

}  // namespace test
