#include "app/Cquorin_emuApp.h"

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
        // Another instance saving at the same time is waited for; a lock file
        // that cannot be had at all is given up, and the preferences are
        // saved anyway.
        LMutex lock;
        lock.SetRetry(-1, 100);
        lock.LockWithRetry(kSavePreferenceLock);
        SavePreferences(this);
    }
    return 0;
}
