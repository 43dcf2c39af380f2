#include "app/dialogs/DlgPrjProgress.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <new>
#include <string>
#include <vector>

#include "app/glue/ProjectImage.h"
#include "host/core/LVariData.h"
#include "host/runtime/HostFiles.h"
#include "console/data/library/LibSynchronizer.h"
#include "console/data/pmm/VeskStartup.h"

BEGIN_MESSAGE_MAP(CDlgPrjProgress, LFrameDialog)
    ON_WM_TIMER(OnTimer)
END_MESSAGE_MAP()

CDlgPrjProgress::CDlgPrjProgress(const char* path) : LFrameDialog(kTemplateId, nullptr), mPath(path) {}

bool CDlgPrjProgress::OnInitDialog()
{
    LFrameDialog::OnInitDialog();
    LVariString title;
    title.LoadLocalizedByNumber(0);
    SetWindowTitle(title.CStr());
    mButton.Attach(this, kButtonTag);
    mButton.Show(false);
    SetTimer(1, 100);
    return true;
}

void CDlgPrjProgress::Perform()
{
    DoModal();
    if (!mWorked) Work();
}

void CDlgPrjProgress::Work()
{
    mWorked = true;
    mResultCode = Run();
    SetResultText();
}

void CDlgPrjProgress::OnTimer(uintptr_t*)
{
    if (!IsTimerRunning()) return;  // a tick posted before the timer stopped
    KillTimer(1);
    Work();
    // The caller reads the result code, not the dialog's answer.
    EndDialog(IDCANCEL);
}

void CDlgPrjProgress::SetResultText()
{
    switch (mResultCode) {
    case kPrjNotEnoughMemory: mResultText.SetString("Not enough memory.\t"); break;
    case kPrjInvalidData: mResultText.SetString("Invalid data.\t"); break;
    case kPrjOpenFailed: {
        const std::string reason = mError != 0 ? std::string(": ") + std::strerror(mError) : std::string();
        mResultText.Format("File open failed.\t\n\n%s%s", mPath.CStr(), reason.c_str());
        break;
    }
    default: mResultText.SetString(""); break;
    }
}

int CDlgPrjProgressLoad::Run()
{
    CFile file;
    if (!file.Open(mPath.CStr(), O_RDONLY)) {
        mError = errno;
        return kPrjOpenFailed;
    }
    uint64_t size = 0;
    if (!file.GetSize64(&size) || size == 0) return kPrjInvalidData;
    if (size >= kPrjMaxFileSize) return kPrjNotEnoughMemory;
    LVariData image;
    try {
        image.SetLength(uint32_t(size));
    } catch (const std::bad_alloc&) {
        return kPrjNotEnoughMemory;
    }
    // A file that gives fewer bytes than it claims (it shrank, or a read
    // failed) is not loaded.
    if (file.Read(image.GetData(), uint32_t(size)) != size) return kPrjInvalidData;
    file.Close();
    ClearPendingVeskUnitList(0);
    ClearPendingVeskUnitList(1);
    std::vector<int> damaged;
    std::vector<std::string> replaced;
    if (!LoadProjectImage(image, &damaged, &replaced)) return kPrjInvalidData;
    // Both in one notice: the first as the message, all the names below it.
    std::string message, details;
    if (!damaged.empty()) {
        std::string names;
        for (int kind : damaged) names += (names.empty() ? "" : ", ") + std::string(CCmdPrmSynchronizer::LibraryTextOfKind(kind));
        message = "Damaged libraries were not loaded and keep their entries.";
        details = names;
    }
    if (!replaced.empty()) {
        // By name, so that the units stand in their order ("FX3, FX4")
        // whichever part of the file gave them away first.
        std::sort(replaced.begin(), replaced.end());
        std::string names;
        for (const std::string& what : replaced) names += (names.empty() ? "" : ", ") + what;
        const std::string text = "The file held values this program cannot use; they were replaced by defaults.";
        if (message.empty())
            message = text;
        else
            details += "\n\n" + text;
        details += (details.empty() ? "" : "\n") + names;
    }
    if (!message.empty()) mNotice.Format("%s\n\n%s", message.c_str(), details.c_str());
    ApplyVeskUnitList(0);
    ApplyVeskUnitList(1);
    return kPrjSuccess;
}

int CDlgPrjProgressSave::Run()
{
    LVariData image;
    if (!SaveProjectImage(image)) return kPrjInvalidData;
    if (!ReplaceFileContents(mPath.CStr(), image.GetData(), image.GetLength())) {
        mError = errno;
        return kPrjOpenFailed;
    }
    return kPrjSuccess;
}
