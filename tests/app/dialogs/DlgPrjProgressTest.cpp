// The project progress dialog: on the screen first (template 186, titled with
// text 0, its push button hidden), the work on its first timer tick at least
// 100 ms later inside its modal loop, then it ends, or without it when its
// window could not show; and the result texts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/dialogs/DlgPrjProgress.h"
#include "host/os/os_dialog.h"
#include "host/os/os_view.h"
#include "host/ui/window/LWindow.h"
#include "support/AppInProcess.h"
#include "support/ModalAnswers.h"

namespace {

class Progress : public test::AppInProcess {};

// Notes how things stood when the work ran.
class ProbeProgress : public CDlgPrjProgress {
public:
    explicit ProbeProgress(int answer) : CDlgPrjProgress("/nowhere/Show.dlpx"), mAnswer(answer) {}
    int Run() override
    {
        ++runs;
        modal = IsModal();
        title = GetWindowTitle().CStr();
        visible = GetNSWindow() && GetNSWindow()->Native()->IsVisible();
        buttonShown = os::IsControlVisible(GetControl(kButtonTag));
        timerStopped = !IsTimerRunning();
        waited = std::chrono::steady_clock::now() - mStart;
        return mAnswer;
    }
    int DoModalTimed()
    {
        mStart = std::chrono::steady_clock::now();
        return DoModal();
    }
    int runs = 0;
    bool modal = false, visible = false, buttonShown = true, timerStopped = false;
    std::string title;
    std::chrono::steady_clock::duration waited{};

private:
    int mAnswer;
    std::chrono::steady_clock::time_point mStart;
};

TEST_F(Progress, ShowsItselfThenWorksOnItsFirstTickAndEnds)
{
    ProbeProgress dialog(kPrjSuccess);
    EXPECT_EQ(dialog.DoModalTimed(), IDCANCEL) << "the caller reads the result code instead";
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_TRUE(dialog.modal);
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(dialog.title, "Progress") << "text 0 of the strings";
    EXPECT_FALSE(dialog.buttonShown);
    EXPECT_TRUE(dialog.timerStopped) << "one tick only";
    EXPECT_GE(dialog.waited, std::chrono::milliseconds(100));
    EXPECT_EQ(dialog.GetTemplateId(), 186);
    EXPECT_EQ(dialog.GetResultCode(), kPrjSuccess);
    EXPECT_EQ(dialog.GetResultText(), "");
    EXPECT_EQ(dialog.GetNSWindow(), nullptr) << "closed";
}

// Without its window (its template file can't be used) the work is done all
// the same: no save is lost to the window that shows it.
TEST_F(Progress, WithoutItsWindowTheWorkIsDoneAllTheSame)
{
    ASSERT_TRUE(StartInstance());
    const std::string folder = mDir + "/ui";  // no templates in it
    std::filesystem::create_directory(folder);
    MyWindowTemplate::ScopedFolder templates(folder);
    test::ModalAnswers answers;
    answers.Press(IDOK);
    ProbeProgress dialog(kPrjInvalidData);
    dialog.Perform();
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_FALSE(dialog.modal);
    EXPECT_EQ(dialog.GetResultCode(), kPrjInvalidData);
    EXPECT_EQ(dialog.GetResultText(), "Invalid data.\t");
    ASSERT_EQ(answers.Alerts().size(), 1u);
    EXPECT_NE(answers.Alerts()[0].message.find("DlgPrjProgress.ui"), std::string::npos) << answers.Messages();

    answers.Press(IDOK);
    const std::string show = mDir + "/Show.dlpx";
    EXPECT_EQ(gTheApp->SaveDocument(show.c_str(), false), kPrjSuccess);
    EXPECT_GT(std::filesystem::file_size(show), 0u) << "saved";
    EXPECT_EQ(gTheApp->GetDocumentPath(), show.c_str());
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
}

TEST_F(Progress, ResultTexts)
{
    struct Case {
        int code;
        const char* text;
    } cases[] = {{kPrjSuccess, ""},
                 {kPrjNotEnoughMemory, "Not enough memory.\t"},
                 {kPrjInvalidData, "Invalid data.\t"},
                 {kPrjOpenFailed, "File open failed.\t\n\n/nowhere/Show.dlpx"},
                 {kPrjCancelled, ""}};
    for (const Case& c : cases) {
        ProbeProgress dialog(c.code);
        dialog.DoModal();
        EXPECT_EQ(dialog.GetResultCode(), c.code);
        EXPECT_EQ(dialog.GetResultText(), c.text) << c.code;
    }
}

}  // namespace
