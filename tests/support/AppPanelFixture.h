// The application in the test's process with its main window up: the images
// registered, InitInstance done, the heartbeat running and the panel's root
// pane at hand.
#pragma once

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "platform/pane/LPaneRoot.h"
#include "support/AppInProcess.h"

namespace test {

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

    LPaneRoot* root = nullptr;
};

}  // namespace test
