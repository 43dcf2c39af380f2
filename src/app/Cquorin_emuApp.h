// The application object: builds the main frame when launching has finished,
// receives the menu commands and owns the document, the project file the
// user opened or saved last (New, Open, Save, Save As, with a save question
// before the project is left), and stops the link and saves the preferences
// when the program ends.
#pragma once

#include <cstdint>

#include "app/CWinApp.h"
#include "app/prefs/Preferences.h"
#include "host/core/Hook.h"
#include "host/core/LVariString.h"

class CMainFrame;
class CDlgPrjProgress;

// Menu commands of the application.
constexpr uint32_t kCmdFileNew = 0x8003;
constexpr uint32_t kCmdFileOpen = 0x8004;
constexpr uint32_t kCmdFileSave = 0x8005;
constexpr uint32_t kCmdFileSaveAs = 0x8006;
constexpr uint32_t kCmdPreferences = 0x8007;
constexpr uint32_t kCmdVeskConfig = 0x8008;
constexpr uint32_t kCmdInitialize = 0x8009;
constexpr uint32_t kCmdSystemSetup = 0x800C;
// The Console menu: openers of the console's screens that no replica key reaches.
constexpr uint32_t kCmdConsoleSystemScreen = 0x8020;
constexpr uint32_t kCmdConsoleHelp = 0x8021;
constexpr uint32_t kCmdConsoleRecSrc1 = 0x8022;  // RECORDER SOURCE SELECT of input 1, 2
constexpr uint32_t kCmdConsoleRecSrc2 = 0x8023;
constexpr uint32_t kCmdConsoleRecDst1 = 0x8024;
constexpr uint32_t kCmdConsoleRecDst2 = 0x8025;
constexpr uint32_t kCmdConsoleSceneQuickView = 0x8026;
constexpr uint32_t kCmdConsoleLcrSetup = 0x8027;
constexpr uint32_t kCmdConsoleQuilloInitialize = 0x8028;
constexpr uint32_t kCmdConsoleUserKeys = 0x8029;  // the user defined keys' functions
// The keys of the computer keyboard's Alt column (kAltConsoleKey), pressed
// and released: the user defined keys 1-8, PREV, NEXT, PLAY and REC, then
// the panel's direct keys.
constexpr uint32_t kCmdConsoleKeyFirst = 0x8030;
constexpr uint32_t kCmdConsoleKeyLast = 0x8041;
constexpr uint32_t kCmdAbout = 0xE140;
// Opens the project file whose path (a heap LVariString, taken over) is lParam.
constexpr uint32_t kMsgOpenPath = 0x8000;

class Cquorin_emuApp : public CWinApp {
public:
    static constexpr const char* kFileType = "dlpx";
    static constexpr const char* kUntitledName = "Untitled.dlpx";

    Cquorin_emuApp() = default;
    ~Cquorin_emuApp() override;

    // Builds the main frame, opens its window and starts the link; false when
    // the frame could not be built.
    virtual bool InitInstance();
    // Stops the link, then saves the preferences under the preference lock;
    // the save is skipped when another process holds the lock for longer
    // than kSaveLockWaitMs.
    virtual int ExitInstance();

    CMainFrame* GetMainWnd() const { return mMainFrame; }

    // The document's path (null: none) and the window title that goes with it:
    // the file's name without folder and extension, or "Untitled", then " - "
    // and the main frame's template title.
    void SetDocumentPath(const char* path);
    const LVariString& GetDocumentPath() const { return mDocumentPath; }
    // "Save changes to "<name>"?" with Yes, No and Cancel: 1 when saved, 7 for
    // No, 2 to stop (Cancel, or a save that failed).
    int QuerySaveChanges();
    // Saves to `path` (the save chooser first when asked or when there is no
    // path); the result code (0, 8, 13, 110, 1223), its text shown unless 0 or
    // 1223.
    int SaveDocument(const char* path, bool ask);
    // Loads `path`; the result code, its text shown unless 0.
    int OpenDocument(const char* path);

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    LMsgResult OnOpenPath(uintptr_t wParam, intptr_t lParam);
    // The host dialogs, each run modally; the snake configuration only
    // while offline (else "Offline Mode Only.").
    void OnAbout();
    void OnPreferences();
    void OnVeskConfig();
    void OnSystemSetup();
    void OnConsoleSystemScreen();
    // Opens the HELP window on the page of the screen shown, or closes it.
    void OnConsoleHelp();
    void OnConsoleRecSrc1();
    void OnConsoleRecSrc2();
    // RECORDER DESTINATION SELECT of the recorder's L (1) or R (2) output;
    // nothing while the console is locked.
    void OnConsoleRecDst1();
    void OnConsoleRecDst2();
    // SCENE QUICKVIEW (brought to the front when open) and LCR SETUP (the
    // aux used as MAIN C); nothing while the console is locked.
    void OnConsoleSceneQuickView();
    void OnConsoleLcrSetup();
    // Pimbo INITIALIZE of the selected personal mixer (nothing without one).
    void OnConsoleQuilloInitialize();
    // The functions of the user defined keys (nothing while the console
    // software is not running).
    void OnConsoleUserKeys();
    // The key items of the Console menu, then the message map.
    LMsgResult OnCmdMsg(LCmdMessage& message) override;
    void OnInitialize();
    DECLARE_MESSAGE_MAP();

    // The preferences as loaded at start-up (what the save at quit compares with).
    PreferenceRecord& Preferences() { return mPreferences; }

    static constexpr const char* kSavePreferenceLock = "VelmarYubo : Save Preference";
    static constexpr int kSaveLockWaitMs = 2000;
    static constexpr int kSaveLockRetryMs = 100;

private:
    // Stops the console link at once (before a project is replaced); a link
    // already offline is left alone.
    void StopLink();
    // Runs a load or save; its result's text is shown, or its file becomes the document.
    int RunProgress(CDlgPrjProgress& progress);

    CMainFrame* mMainFrame = nullptr;
    LVariString mDocumentPath;
    PreferenceRecord mPreferences;
};

// The application object; built by the start-up sequence.
extern Hook<Cquorin_emuApp*> gTheApp;
