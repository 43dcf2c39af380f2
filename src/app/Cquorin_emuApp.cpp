/*
 * Starts and ends the program and carries out its menu commands. InitInstance builds the main
 * frame and then starts the link; ExitInstance stops the link and saves the preferences. Commands
 * arrive through the message map, except the range of console keys, which OnCmdMsg picks out
 * first. The document is just a path: New and Open begin with the save question and then stop the
 * link, while loads and saves meet in RunProgress, which on success makes the file the document
 * and renames the window.
 */
#include "app/Cquorin_emuApp.h"

#include <cstdio>
#include <memory>

#include "app/dialogs/DlgAbout.h"
#include "app/dialogs/DlgInitialize.h"
#include "app/dialogs/DlgPreferences.h"
#include "app/dialogs/DlgPrjProgress.h"
#include "app/dialogs/DlgUserKeys.h"
#include "app/dialogs/DlgVeskConfig.h"
#include "app/frame/MainFrame.h"
#include "app/glue/InitializeRequest.h"
#include "app/glue/KeyGlue.h"
#include "link/midi/LMidiClient.h"
#include "link/online/OnlineManager.h"
#include "host/runtime/LExclusiveLock.h"
#include "host/ui/window/LShellDialogs.h"
#include "console/data/pmm/VeskStartup.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/screens/help/HelpWindow.h"
#include "console/screens/library/SceneMemoryWindow.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/select/SelDstPopups.h"
#include "console/screens/select/SelSrcRec.h"
#include "console/screens/system/SysScreen.h"
#include "console/widgets/ui/UIEncoderHandler.h"

// constinit rules out a run-time initialiser, so the hook can be tested from other files' static
// initialisers in whatever order they run.
constinit Hook<Cquorin_emuApp*> gTheApp;

BEGIN_MESSAGE_MAP(Cquorin_emuApp, LCmdTarget)
    ON_COMMAND(kCmdFileNew, OnFileNew)
    ON_COMMAND(kCmdFileOpen, OnFileOpen)
    ON_COMMAND(kCmdFileSave, OnFileSave)
    ON_COMMAND(kCmdFileSaveAs, OnFileSaveAs)
    ON_MESSAGE(kMsgOpenPath, OnOpenPath)
    ON_COMMAND(kCmdAbout, OnAbout)
    ON_COMMAND(kCmdPreferences, OnPreferences)
    ON_COMMAND(kCmdVeskConfig, OnVeskConfig)
    ON_COMMAND(kCmdSystemSetup, OnSystemSetup)
    ON_COMMAND(kCmdInitialize, OnInitialize)
    ON_COMMAND(kCmdConsoleSystemScreen, OnConsoleSystemScreen)
    ON_COMMAND(kCmdConsoleHelp, OnConsoleHelp)
    ON_COMMAND(kCmdConsoleRecSrc1, OnConsoleRecSrc1)
    ON_COMMAND(kCmdConsoleRecSrc2, OnConsoleRecSrc2)
    ON_COMMAND(kCmdConsoleRecDst1, OnConsoleRecDst1)
    ON_COMMAND(kCmdConsoleRecDst2, OnConsoleRecDst2)
    ON_COMMAND(kCmdConsoleSceneQuickView, OnConsoleSceneQuickView)
    ON_COMMAND(kCmdConsoleLcrSetup, OnConsoleLcrSetup)
    ON_COMMAND(kCmdConsoleQuilloInitialize, OnConsoleQuilloInitialize)
    ON_COMMAND(kCmdConsoleUserKeys, OnConsoleUserKeys)
END_MESSAGE_MAP()

Cquorin_emuApp::~Cquorin_emuApp() { delete mMainFrame; }

bool Cquorin_emuApp::InitInstance()
{
    auto* frame = new CMainFrame;
    if (!frame->IsBuilt()) {
        // No member holds the frame yet, so it has to be deleted here.
        delete frame;
        return false;
    }
    // From here the destructor deletes the frame, so a failing CreateFrame below just returns.
    mMainFrame = frame;
    mMainWnd = frame;
    if (!frame->CreateFrame()) return false;
    if (gMidiInDevices) gMidiInDevices->Update();
    if (gMidiOutDevices) gMidiOutDevices->Update();
    if (gOnlineManager) gOnlineManager->Start();
    frame->ShowWindow();
    if (gDalvoDeviceManager) gDalvoDeviceManager->Scan();
    return true;
}

int Cquorin_emuApp::ExitInstance()
{
    if (gOnlineManager) gOnlineManager->Stop();
    {
        // Another instance saving at the same time is waited for, but not for
        // long: the window stays frozen meanwhile.  When the lock stays taken,
        // this save is skipped (the file is untouched); a lock file that
        // cannot be had at all is given up, and the preferences are saved
        // anyway.
        LMutex lock;
        // 2000 / 100 gives 20 retries, 100 ms apart: about two seconds in all.
        lock.SetRetry(kSaveLockWaitMs / kSaveLockRetryMs, kSaveLockRetryMs);
        if (!lock.LockWithRetry(kSavePreferenceLock) && !lock.LockFileOpenFailed()) {
            std::fprintf(stderr,
                         "%s: another process held the preference lock for %d s; the preferences were not saved "
                         "this time (the file is unchanged)\n",
                         YUBO_DISPLAY_NAME, kSaveLockWaitMs / 1000);
            return 0;
        }
        SavePreferences(this);
    }
    return 0;
}

// ---- the document ------------------------------------------------------------------------------

void Cquorin_emuApp::SetDocumentPath(const char* path)
{
    // The path is stored before the title is made, so it is kept even without a main frame. A path
    // ending in tour.dlpx gives the title "tour - " followed by the template title.
    mDocumentPath.SetString(path);
    LVariString title;
    if (mDocumentPath.GetLength()) {
        char name[1024];
        SplitPath(mDocumentPath.CStr(), nullptr, name, nullptr);
        title.SetString(name);
    } else {
        title.SetString("Untitled");
    }
    if (mMainFrame) {
        title.Append(" - ");
        title.AppendString(mMainFrame->GetTemplateTitle());
        mMainFrame->SetWindowTitle(title.CStr());
    }
}

int Cquorin_emuApp::QuerySaveChanges()
{
    LVariString name;
    if (mDocumentPath.GetLength())
        GetFileName(mDocumentPath.CStr(), name);
    else
        name.SetString(kUntitledName);
    LVariString text;
    text.Format("Save changes to \"%s\"?", name.CStr());
    switch (ShowAlert(text.CStr(), 0x33)) {
    case IDYES: {
        const LVariString path(mDocumentPath);  // the save may change the path
        // Without a path SaveDocument opens its chooser in spite of the false; cancelling it
        // returns kPrjCancelled, which stops the caller with no alert.
        const int result = SaveDocument(path.CStr(), false);
        if (result != kPrjSuccess) {
            if (result != kPrjCancelled) ShowAlert("Save Error.\t", 16);
            return IDCANCEL;
        }
        // The show is the file just saved until something replaces it: an
        // open that is cancelled or refused next leaves it so.
        return IDOK;
    }
    case IDNO: return IDNO;
    default: return IDCANCEL;
    }
}

int Cquorin_emuApp::SaveDocument(const char* path, bool ask)
{
    // Null and empty both mean an unnamed document, and the default name then forces the chooser.
    LVariString name(path ? path : "");
    if (name.GetLength() == 0) {
        name.SetString(kUntitledName);
        ask = true;
    }
    if (ask) {
        FileDialog chooser(false, kFileType, name.CStr());
        if (chooser.Run() != IDOK) return kPrjCancelled;
        name.Assign(chooser.GetPath());
    }
    CDlgPrjProgressSave progress(name.CStr());
    return RunProgress(progress);
}

int Cquorin_emuApp::OpenDocument(const char* path)
{
    CDlgPrjProgressLoad progress(path ? path : "");
    return RunProgress(progress);
}

int Cquorin_emuApp::RunProgress(CDlgPrjProgress& progress)
{
    // Perform runs the job, and the code, text, path and notice are read from the object
    // afterwards. On failure the old document path and title stay.
    progress.Perform();
    const int result = progress.GetResultCode();
    if (result != kPrjSuccess) {
        ShowAlert(progress.GetResultText().CStr(), 16);
        return result;
    }
    SetDocumentPath(progress.GetPath().CStr());
    // The notice goes with a success and is shown last, when the window already has its new title.
    if (progress.GetNotice().GetLength()) ShowAlert(progress.GetNotice().CStr(), 0x30);
    return result;
}

void Cquorin_emuApp::StopLink()
{
    if (gOnlineManager) gOnlineManager->RequestStop(true);
}

void Cquorin_emuApp::OnFileNew()
{
    // The question comes first, as Cancel has to leave the link and the project as they are.
    if (QuerySaveChanges() == IDCANCEL) return;
    StopLink();
    // The new project's personal mixer: the virtual unit as at start (a link
    // stopped here has put it back already; offline nothing else does).
    StartVeskVirtualSplitUnitManager();
    // Clearing the path makes the next Save ask for a name.
    SetDocumentPath(nullptr);
    // All four sections, in the order of the Initialize dialog's ticks: current settings, system
    // settings, scenes, libraries.
    const int32_t everything[4] = {1, 1, 1, 1};
    RequestInitialize(everything, true);  // locked data included
    ResetVeskUnitList(0);
    ResetVeskUnitList(1);
}

void Cquorin_emuApp::OnFileOpen()
{
    if (QuerySaveChanges() == IDCANCEL) return;
    StopLink();
    // The link has been told to stop before the chooser opens, so cancelling here keeps the
    // project but does not start the link again.
    FileDialog chooser(true, kFileType, nullptr);
    if (chooser.Run() != IDOK) return;
    OpenDocument(chooser.GetPath().CStr());
}

// A copy is passed because a successful save writes mDocumentPath; the temporary lives until the
// call returns.
void Cquorin_emuApp::OnFileSave() { SaveDocument(LVariString(mDocumentPath).CStr(), false); }

void Cquorin_emuApp::OnFileSaveAs() { SaveDocument(LVariString(mDocumentPath).CStr(), true); }

LMsgResult Cquorin_emuApp::OnOpenPath(uintptr_t, intptr_t lParam)
{
    // The sender passed ownership in lParam; the unique_ptr frees the string however the load
    // ends.
    std::unique_ptr<LVariString> path(reinterpret_cast<LVariString*>(lParam));
    if (path) OpenDocument(path->CStr());
    return 0;
}

// ---- the host dialogs ----------------------------------------------------------------------------

void Cquorin_emuApp::OnAbout()
{
    CDlgAbout dialog;
    dialog.DoModal();
}

void Cquorin_emuApp::OnPreferences()
{
    CDlgPreferences dialog;
    dialog.DoModal();
}

void Cquorin_emuApp::OnVeskConfig()
{
    // Without a manager the dialog opens too; with one, each state but Offline is refused.
    if (gOnlineManager && gOnlineManager->GetState() != OnlineState::Offline) {
        gOnlineManager->ShowOfflineOnlyMessage();
        return;
    }
    CDlgVeskConfig dialog(GetVeskInfo(0));
    dialog.DoModal();
}

void Cquorin_emuApp::OnSystemSetup()
{
    CDlgSystemSetup dialog;
    dialog.DoModal();
}

// The SYSTEM key (console key 264), pressed and released as a panel key is:
// a console-lock window swallows it.
void Cquorin_emuApp::OnConsoleSystemScreen()
{
    OnHostKeyDown(kHostWordSystemKey);
    OnHostKeyUp(kHostWordSystemKey);
}

void Cquorin_emuApp::OnConsoleHelp()
{
    OpenHelpWindow();
}

void Cquorin_emuApp::OnConsoleRecSrc1() { OpenRecSrcSelect(0); }

void Cquorin_emuApp::OnConsoleRecSrc2() { OpenRecSrcSelect(1); }
void Cquorin_emuApp::OnConsoleRecDst1() { OpenRecDstSelectPopup(0); }

void Cquorin_emuApp::OnConsoleRecDst2() { OpenRecDstSelectPopup(1); }

void Cquorin_emuApp::OnConsoleSceneQuickView()
{
    if (!IsUIConsoleLocked()) SceneMemoryWindow().Open(nullptr, 0);
}

void Cquorin_emuApp::OnConsoleLcrSetup()
{
    if (!IsUIConsoleLocked()) OpenWindowScriptWithArg(&LcrSetupScript(), nullptr);
}

void Cquorin_emuApp::OnConsoleQuilloInitialize()
{
    if (!IsUIConsoleLocked()) OpenQuilloInitialize();
}

void Cquorin_emuApp::OnConsoleUserKeys()
{
    CDlgUserKeys dialog;
    dialog.DoModal();
}

LMsgResult Cquorin_emuApp::OnCmdMsg(LCmdMessage& message)
{
    // The table is indexed by the tag's offset, so the range must have as many ids as the table
    // has entries: 0x8041 - 0x8030 + 1 = 18.
    static_assert(kCmdConsoleKeyLast - kCmdConsoleKeyFirst + 1 == kAltConsoleKeys);
    const uint32_t id = message.mId;
    // Another message or code with a key's id goes on to the message map, as do ids outside the
    // range.
    if (message.mMessage != WM_COMMAND || message.mCode != kCmdCodeCommand || id < kCmdConsoleKeyFirst ||
        id > kCmdConsoleKeyLast)
        return CWinApp::OnCmdMsg(message);
    // 0x8033 taps the key in entry 3; the 1 returned below reports the command as handled.
    ConsoleKeyTap(kAltConsoleKey[id - kCmdConsoleKeyFirst].code);
    return 1;
}

void Cquorin_emuApp::OnInitialize()
{
    CDlgInitialize dialog;
    dialog.DoModal();
}
