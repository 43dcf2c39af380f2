// The application object: builds the main frame when launching has finished
// and stops the link and saves the preferences when the program ends.
#pragma once

#include "platform/runtime/LThread.h"

class CMainFrame;

class Cquorin_emuApp : public LThreadMsgHandler {
public:
    Cquorin_emuApp() = default;
    ~Cquorin_emuApp() override;

    // Builds the main frame, opens its window and starts the link; false when
    // the frame could not be built.
    virtual bool InitInstance();
    // Stops the link, then saves the preferences under the preference lock;
    // the save is skipped when another process holds the lock for longer
    // than kSaveLockWaitMs.
    virtual int ExitInstance();

    CMainFrame* GetMainWnd() const { return mMainWnd; }

    static constexpr const char* kSavePreferenceLock = "VelmarYubo : Save Preference";
    static constexpr int kSaveLockWaitMs = 2000;
    static constexpr int kSaveLockRetryMs = 100;

private:
    CMainFrame* mMainWnd = nullptr;
};

// The application object; built by the start-up sequence.
extern Cquorin_emuApp* gTheApp;
