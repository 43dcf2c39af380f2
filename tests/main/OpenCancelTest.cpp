// File > Open in the running program: after the save question the file
// chooser opens, and its Cancel leaves the project and the window's title as
// they were; a path typed quickly into the first chooser of a run reaches it
// whole.
#include <cctype>
#include <chrono>
#include <fstream>
#include <string>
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

// File > Open by its shortcut and No to the save question: the file
// chooser's window, or 0.
unsigned long OpenFileChooser(test::RunningApp& app)
{
    if (!app.SendKey("o", os::X11Probe::kControl)) return 0;
    const unsigned long question = WaitForDialogOtherThan(app, 0);
    if (!question || !app.AnswerAlert("n", os::X11Probe::kAlt)) return 0;
    return WaitForDialogOtherThan(app, question);
}

// Types one character of a path into the open dialog as a keyboard does.
bool TypeIntoDialog(test::RunningApp& app, char c)
{
    switch (c) {
    case '/': return app.AnswerAlert("slash");
    case '.': return app.AnswerAlert("period");
    case '-': return app.AnswerAlert("minus");
    case '_': return app.AnswerAlert("minus", os::X11Probe::kShift);
    default: break;
    }
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    const std::string key(1, char(std::tolower(static_cast<unsigned char>(c))));
    return app.AnswerAlert(key, std::isupper(static_cast<unsigned char>(c)) ? os::X11Probe::kShift : 0);
}

using OpenInTheRunningProgram = panelshots::AppAtStart;

TEST_F(OpenInTheRunningProgram, CancelInTheFileChooserChangesNeitherProjectNorTitle)
{
    const unsigned long chooser = OpenFileChooser(app);
    ASSERT_NE(chooser, 0u) << "the save question answered No, then the file chooser";
    ASSERT_TRUE(app.AnswerAlert("Escape"));  // Cancel
    ASSERT_TRUE(app.WaitForNoDialog()) << "the chooser closed";

    EXPECT_TRUE(app.HasTitle("Untitled - " YUBO_DISPLAY_NAME)) << "still the untitled project";
    EXPECT_TRUE(panelshots::WaitForPanel(app, start, panel, menuBar)) << "the panel of the same project";
    EXPECT_TRUE(app.CloseAndWait());
}

// The first key typed into an open chooser shows its location entry, which
// the toolkit makes a moment later: the keys that came before were lost (the
// chooser kept "/" of a whole path) and each was reported on standard error.
TEST(OpenATypedPath, APathTypedQuicklyIntoTheFirstChooserOfARunReachesItWhole)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    app.CaptureErrorOutput();
    ASSERT_TRUE(app.Start());
    const std::string path = app.ConfigDir() + "/Damaged_1.dlpx";
    std::ofstream(path, std::ios::binary) << "not a project";

    const unsigned long chooser = OpenFileChooser(app);
    ASSERT_NE(chooser, 0u) << "the save question answered No, then the file chooser";
    for (const char c : path) {  // without waiting between keys
        ASSERT_TRUE(TypeIntoDialog(app, c)) << c;
    }
    ASSERT_TRUE(app.AnswerAlert("Return"));
    const unsigned long refused = WaitForDialogOtherThan(app, chooser);
    ASSERT_NE(refused, 0u) << "the file typed was opened and refused: the chooser had the whole path";
    EXPECT_TRUE(app.AnswerAlert("Return"));
    EXPECT_TRUE(app.WaitForNoDialog());
    EXPECT_TRUE(app.CloseAndWait());
    const std::string errors = app.ErrorOutput();
    EXPECT_EQ(errors.find("-CRITICAL"), std::string::npos) << errors;
}

}  // namespace
