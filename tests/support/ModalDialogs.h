// Works the host dialogs that a test's code opens, as a user would: each
// prepared step runs once, when the innermost modal dialog is of the step's
// template and no alert is open over it.  A step works the dialog's controls
// (os::WorkControl) and may check what it shows; the commands it causes are
// handled before the next step runs.  Use it with test::ModalAnswers for the
// alerts the dialogs open.
//
//     test::ModalDialogs dialogs;
//     dialogs.Then(163, [](LFrameDialog& d) {
//         os::WorkControl(d.GetControl(1043), 1);
//         os::WorkControl(d.GetControl(1), 0);   // OK
//     });
//     gTheApp->OnInitialize();
//     EXPECT_TRUE(dialogs.AllUsed());
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/os/os_dialog.h"
#include "host/os/os_runloop.h"
#include "host/ui/window/LFrameDialog.h"

namespace test {

class ModalDialogs {
public:
    using Step = std::function<void(LFrameDialog&)>;

    ModalDialogs() : mTimer(std::make_unique<os::RepeatingTimer>(os::MainRunLoop(), 10, [this] { Look(); })) {}

    // The next step, for a dialog of this template.
    ModalDialogs& Then(int templateId, Step step)
    {
        mSteps.push_back({templateId, std::move(step)});
        return *this;
    }
    // Every step ran.
    bool AllUsed() const { return mSteps.empty(); }
    // The template of each modal dialog seen, in the order they came.
    const std::vector<int>& Seen() const { return mSeen; }

private:
    void Look()
    {
        LFrameDialog* dialog = LFrameDialog::GetModalDialog();
        if (dialog != mLast) {
            mLast = dialog;
            if (dialog) mSeen.push_back(dialog->GetTemplateId());
        }
        os::AlertContent alert;
        if (!dialog || mSteps.empty() || os::GetOpenAlert(&alert)) return;
        // A step's commands are queued; they are handled before the next step.
        if (std::chrono::steady_clock::now() < mPauseUntil) return;
        if (mSteps.front().first != dialog->GetTemplateId()) return;
        Step step = std::move(mSteps.front().second);
        mSteps.pop_front();
        mPauseUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
        step(*dialog);
    }

    std::unique_ptr<os::RepeatingTimer> mTimer;
    std::deque<std::pair<int, Step>> mSteps;
    std::vector<int> mSeen;
    LFrameDialog* mLast = nullptr;
    std::chrono::steady_clock::time_point mPauseUntil{};
};

}  // namespace test
