#include "app/Cquorin_emuApp.h"

#include <cstdio>

#include "app/frame/MainFrame.h"
#include "app/prefs/Preferences.h"
#include "app/startup/Startup.h"
#include "link/midi/LMidiClient.h"
#include "link/online/OnlineManager.h"
#include "platform/runtime/LExclusiveLock.h"

Cquorin_emuApp* gTheApp = nullptr;

Cquorin_emuApp::~Cquorin_emuApp() { delete mMainWnd; }

bool Cquorin_emuApp::InitInstance()
{
    auto* frame = new CMainFrame;
    if (!frame->IsBuilt()) {
        delete frame;
        return false;
    }
    mMainWnd = frame;
    if (!frame->Create()) return false;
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
