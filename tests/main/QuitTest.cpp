// The running program asks whether to save before it ends, whichever way it
// is asked to end: its window's close button, Ctrl+Q, or SIGTERM, SIGINT or
// SIGHUP from the system (the same alert each way: "Save changes to
// "Untitled.dlpx"?" with Cancel, No and Yes), and a request that comes while
// a dialog is open once that dialog has closed.  Cancel keeps it running;
// No ends it with exit code 0 after its shut-down (the preference lock file
// is its trace).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "host/runtime/LExclusiveLock.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace {

struct Way {
    const char* name;
    std::function<bool(test::RunningApp&)> ask;
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class Quitting : public ::testing::TestWithParam<Way> {};

TEST_P(Quitting, AsksTheSaveQuestionThenCancelKeepsRunningAndNoEndsCleanly)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());
    const Way& way = GetParam();

    ASSERT_TRUE(way.ask(app));
    ASSERT_TRUE(app.WaitForAlert()) << "the save question";
    const auto alert = [&] {
        os::RgbaImage shot;
        app.DialogShot(shot);
        return shot;
    };
    EXPECT_TRUE(test::BecomesGolden(alert, "app/main/save_question", test::SleepUntil)) << "Cancel, No and Yes";
    // A quit request while the question is open changes nothing.
    ASSERT_TRUE(app.Signal(SIGTERM));
    EXPECT_EQ(app.WaitExit(500), -1);
    EXPECT_TRUE(app.AlertOpen());
    ASSERT_TRUE(app.AnswerAlert("Escape"));  // Cancel
    EXPECT_EQ(app.WaitExit(1000), -1) << "Cancel keeps the program";
    EXPECT_FALSE(app.AlertOpen());

    ASSERT_TRUE(way.ask(app));
    ASSERT_TRUE(app.WaitForAlert()) << "asked again";
    ASSERT_TRUE(app.AnswerAlert("n", os::X11Probe::kAlt));  // No
    EXPECT_EQ(app.WaitExit(30000), 0);
    setenv("XDG_RUNTIME_DIR", app.ConfigDir().c_str(), 1);  // the program's lock directory
    const std::string lock = LockDirectory() + "/" + LockFileName("VelmarYubo : Save Preference");
    EXPECT_TRUE(std::filesystem::exists(lock)) << "shut down through the preference save";
}

// A quit request while a dialog of the editor is open is kept: the save
// question comes once the dialog has closed (here with Cancel, Escape), and
// the request is used up by it.
struct OpenDialog {
    const char* name;
    const char* menuKey;
    const char* itemKey;
    const char* title;
};

void PrintTo(const OpenDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

class QuittingDuringADialog : public ::testing::TestWithParam<OpenDialog> {};

TEST_P(QuittingDuringADialog, SigtermIsAskedWhenTheDialogClosesWithCancel)
{
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
    test::RunningApp app;
    ASSERT_TRUE(app.Start());
    const OpenDialog& dialog = GetParam();
    ASSERT_TRUE(app.ChooseMenuItem(dialog.menuKey, dialog.itemKey));
    ASSERT_TRUE(app.WaitUntil([&] { return app.HasWindow(dialog.title); })) << dialog.title;
    ASSERT_TRUE(app.WaitForAlert()) << "the dialog has the keyboard";

    ASSERT_TRUE(app.Signal(SIGTERM));
    EXPECT_EQ(app.WaitExit(500), -1);
    EXPECT_TRUE(app.HasWindow(dialog.title)) << "the dialog stays, no question over it";
    ASSERT_TRUE(app.AnswerAlert("Escape"));  // the dialog's Cancel
    ASSERT_TRUE(app.WaitUntil([&] { return !app.HasWindow(dialog.title) && app.AlertOpen(); }))
        << "the save question once the dialog has closed";
    ASSERT_TRUE(app.WaitForAlert());
    ASSERT_TRUE(app.AnswerAlert("Escape"));  // Cancel: the request is answered
    EXPECT_EQ(app.WaitExit(1000), -1) << "Cancel keeps the program";
    EXPECT_FALSE(app.AlertOpen()) << "asked once";
    EXPECT_TRUE(app.CloseAndWait());
}

INSTANTIATE_TEST_SUITE_P(EditorDialogs, QuittingDuringADialog,
                         ::testing::Values(OpenDialog{"Preferences", "e", "p", "Preferences"},
                                           OpenDialog{"UserDefinedKeys", "c", "k", "User Defined Keys"}),
                         [](const ::testing::TestParamInfo<OpenDialog>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EveryWay, Quitting,
    ::testing::Values(Way{"CloseButton", [](test::RunningApp& a) { return a.RequestClose(); }},
                      Way{"ControlQ", [](test::RunningApp& a) { return a.SendKey("q", os::X11Probe::kControl); }},
                      Way{"SIGTERM", [](test::RunningApp& a) { return a.Signal(SIGTERM); }},
                      Way{"SIGINT", [](test::RunningApp& a) { return a.Signal(SIGINT); }},
                      Way{"SIGHUP", [](test::RunningApp& a) { return a.Signal(SIGHUP); }}),
    [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
