// File > Open in the running program: after the save question the file
// chooser opens, and its Cancel leaves the project and the window's title as
// they were.
#include <chrono>
#include <thread>

#include "support/PanelShots.h"

namespace {

// Waits up to timeoutMs for a dialog of the program other than `other`.
unsigned long WaitForDialogOtherThan(test::RunningApp& app, unsigned long other, int timeoutMs = 30000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        const unsigned long dialog = app.Dialog();
        if (dialog && dialog != other) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it take the keyboard
            return dialog;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool WaitForNoDialog(test::RunningApp& app, int timeoutMs = 30000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (!app.Dialog()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

using OpenInTheRunningProgram = panelshots::AppAtStart;

TEST_F(OpenInTheRunningProgram, CancelInTheFileChooserChangesNeitherProjectNorTitle)
{
    ASSERT_TRUE(app.SendKey("o", os::X11Probe::kControl));
    const unsigned long question = WaitForDialogOtherThan(app, 0);
    ASSERT_NE(question, 0u) << "the save question";
    ASSERT_TRUE(app.AnswerAlert("n", os::X11Probe::kAlt));  // No
    const unsigned long chooser = WaitForDialogOtherThan(app, question);
    ASSERT_NE(chooser, 0u) << "the file chooser";
    ASSERT_TRUE(app.AnswerAlert("Escape"));  // Cancel
    ASSERT_TRUE(WaitForNoDialog(app)) << "the chooser closed";

    EXPECT_TRUE(app.HasTitle("Untitled - " YUBO_DISPLAY_NAME)) << "still the untitled project";
    EXPECT_TRUE(panelshots::WaitForPanel(app, start, panel, menuBar)) << "the panel of the same project";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
