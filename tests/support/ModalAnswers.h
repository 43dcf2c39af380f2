// Answers the alerts and file choosers that a test's code opens, as a user
// would, one prepared answer each in order, and notes what each one showed.
// It looks every 10 ms from the main loop, which keeps running inside the
// alert's or chooser's modal loop.
//
//     test::ModalAnswers answers;
//     answers.Press(IDNO);                  // the save question: No
//     answers.Choose(dir + "/Show.dlpx");   // then the save chooser
//     gTheApp->OnFileSaveAs();
//     EXPECT_EQ(answers.Alerts()[0].message, "Save changes to ...");
//     EXPECT_TRUE(answers.AllUsed());
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/os/os_dialog.h"
#include "host/os/os_runloop.h"

namespace test {

class ModalAnswers {
public:
    ModalAnswers()
        : mTimer(std::make_unique<os::RepeatingTimer>(os::MainRunLoop(), 10, [this] { Look(); }))
    {
    }

    // The next alert: press the button with this code, once `ready` holds.
    ModalAnswers& Press(int code, std::function<bool()> ready = {})
    {
        mAnswers.push_back({Kind::Press, code, std::string(), std::move(ready)});
        return *this;
    }
    // The next alert: close it (Escape).
    ModalAnswers& CloseAlert()
    {
        mAnswers.push_back({Kind::Close, 0, std::string(), {}});
        return *this;
    }
    // The next chooser: choose this path (as typed).
    ModalAnswers& Choose(const std::string& path)
    {
        mAnswers.push_back({Kind::Choose, 0, path, {}});
        return *this;
    }
    // The next chooser: Cancel.
    ModalAnswers& CancelChooser()
    {
        mAnswers.push_back({Kind::Choose, 0, std::string(), {}});
        return *this;
    }

    // What each alert showed, in order.
    const std::vector<os::AlertContent>& Alerts() const { return mAlerts; }
    // The kind of each chooser (true: save), in order.
    const std::vector<bool>& Choosers() const { return mChoosers; }
    // Every answer was given and nothing came that had no answer.
    bool AllUsed() const { return mAnswers.empty() && mUnexpected == 0; }
    int Unexpected() const { return mUnexpected; }
    // The alerts' messages joined with " | " (for failure messages).
    std::string Messages() const
    {
        std::string all;
        for (const os::AlertContent& a : mAlerts) all += (all.empty() ? "" : " | ") + a.message;
        return all;
    }

private:
    enum class Kind { Press, Close, Choose };
    struct Answer {
        Kind kind;
        int code;
        std::string path;
        std::function<bool()> ready;
    };

    void Look()
    {
        os::AlertContent alert;
        bool save = false;
        if (os::GetOpenAlert(&alert)) {
            if (!mNoted) mAlerts.push_back(alert), mNoted = true;
            if (mAnswers.empty() || mAnswers.front().kind == Kind::Choose) {
                ++mUnexpected;
                mNoted = false;
                if (!os::PressAlertButton(alert.buttons.back().code)) os::CloseOpenAlert();
                return;
            }
            Answer& a = mAnswers.front();
            if (a.ready && !a.ready()) return;
            mNoted = false;
            const Answer taken = a;
            mAnswers.pop_front();
            if (taken.kind == Kind::Close || !os::PressAlertButton(taken.code)) os::CloseOpenAlert();
        } else if (os::GetOpenFileChooser(&save)) {
            mChoosers.push_back(save);
            if (mAnswers.empty() || mAnswers.front().kind != Kind::Choose) {
                ++mUnexpected;
                os::AnswerOpenFileChooser(std::string());
                return;
            }
            const std::string path = mAnswers.front().path;
            mAnswers.pop_front();
            os::AnswerOpenFileChooser(path);
        }
    }

    std::unique_ptr<os::RepeatingTimer> mTimer;
    std::deque<Answer> mAnswers;
    std::vector<os::AlertContent> mAlerts;
    std::vector<bool> mChoosers;
    int mUnexpected = 0;
    bool mNoted = false;
};

}  // namespace test
