// The progress dialog of loading and saving a project file: it shows itself,
// does the work on its first timer tick (100 ms later, so that it is on the
// screen) and ends; the caller reads the result code and its text.
#pragma once

#include <cstdint>

#include "host/core/LVariString.h"
#include "host/ui/window/LFrameDialog.h"

// Result codes of the project file operations.
constexpr int kPrjSuccess = 0;
constexpr int kPrjNotEnoughMemory = 8;
constexpr int kPrjInvalidData = 13;
constexpr int kPrjOpenFailed = 110;
constexpr int kPrjCancelled = 1223;  // the file chooser was cancelled

// Project files of this size or more are refused.
constexpr uint64_t kPrjMaxFileSize = 24000000;

class CDlgPrjProgress : public LFrameDialog {
public:
    static constexpr int32_t kTemplateId = 186;
    static constexpr int kButtonTag = 2;

    explicit CDlgPrjProgress(const char* path);

    // The work: load or save; answers the result code.
    virtual int Run() = 0;
    // The text of the result code (empty for success and cancel); a failed
    // open or write adds the file and the system's reason as the alert's
    // second text.
    virtual void SetResultText();

    // The dialog (DoModal), and the work in it; when the dialog did not get
    // to the work (its window could not be made, or was closed first) the
    // work is done without it: a load or save never silently stays undone.
    void Perform();

    // Title from the strings, push button hidden, the 100 ms timer started.
    bool OnInitDialog() override;
    // The first tick: the work, then the dialog ends.
    void OnTimer(uintptr_t* timerId);

    int GetResultCode() const { return mResultCode; }
    const LVariString& GetResultText() const { return mResultText; }
    // What the user is told after a success (empty: nothing): the damaged
    // libraries a load left as they were.
    const LVariString& GetNotice() const { return mNotice; }
    const LVariString& GetPath() const { return mPath; }

    DECLARE_MESSAGE_MAP();

protected:
    LDialogItemButton mButton;
    LVariString mPath;
    LVariString mResultText;
    LVariString mNotice;
    int32_t mResultCode = kPrjSuccess;
    int mError = 0;  // the system's error number of a failed open or write

private:
    // Run and the result's text.
    void Work();

    bool mWorked = false;
};

// Reads the file whole (at most kPrjMaxFileSize - 1 bytes) and loads the
// project from it.
class CDlgPrjProgressLoad : public CDlgPrjProgress {
public:
    using CDlgPrjProgress::CDlgPrjProgress;
    int Run() override;
};

// Writes the whole project into memory, then replaces the file with it (the
// old file stays as it was when anything fails).
class CDlgPrjProgressSave : public CDlgPrjProgress {
public:
    using CDlgPrjProgress::CDlgPrjProgress;
    int Run() override;
};
