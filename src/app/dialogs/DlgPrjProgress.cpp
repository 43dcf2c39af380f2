#include "app/dialogs/DlgPrjProgress.h"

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
#include "console/data/library/SceneManager.h"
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
    if (!file.Open(mPath.CStr(), os::kFileRead)) {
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
    std::vector<int> damaged, duplicated;
    std::vector<std::string> replaced, damagedParts;
    if (!LoadProjectImage(image, &damaged, &replaced, &duplicated, &damagedParts)) return kPrjInvalidData;
    // All in one notice: the first text as the message, its names below it,
    // then each further text with its names.
    std::string message, details;
    auto tell = [&](const char* text, const std::vector<std::string>& what) {
        if (what.empty()) return;
        std::string names;
        for (const std::string& name : what) names += (names.empty() ? "" : ", ") + name;
        if (message.empty())
            message = text;
        else
            details += std::string("\n\n") + text;
        details += (details.empty() ? "" : "\n") + names;
    };
    auto libraries = [](const std::vector<int>& kinds) {
        std::vector<std::string> names;
        for (int kind : kinds) names.emplace_back(CCmdPrmSynchronizer::LibraryTextOfKind(kind));
        return names;
    };
    tell("Damaged libraries were not loaded and keep their entries.", libraries(damaged));
    tell("Damaged parts of the file were not loaded; everything else was.", damagedParts);
    tell("Entries stored twice under one number were left out; the first of each was loaded.", libraries(duplicated));
    // By name, so that the units stand in their order ("FX3, FX4")
    // whichever part of the file gave them away first.
    std::sort(replaced.begin(), replaced.end());
    tell("The file held values this program cannot use; they were replaced by defaults.", replaced);
    if (!message.empty()) mNotice.Format("%s\n\n%s", message.c_str(), details.c_str());
    ApplyVeskUnitList(0);
    ApplyVeskUnitList(1);
    // The snake units' lists set the input ports' kinds, and each kind they
    // change marks the scene edited: whether the opened mix still equals its
    // current scene is asked again once they stand.
    if (gSceneManager) gSceneManager->CheckCurrentSceneEdited();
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
