#include "link/online/OnlineManager.h"

#include "link/midi/LMidiClient.h"
#include "platform/window/LShellDialogs.h"

COnlineManager* gOnlineManager = nullptr;
CDalvoDeviceManager* gDalvoDeviceManager = nullptr;

void COnlineManager::Start()
{
    SetPeriod(100);
    Reattach();
    LPeriodicalListener::Start();
}

void COnlineManager::Stop() {}

void COnlineManager::OnDevicesChanged()
{
    if (gMidiInDevices) gMidiInDevices->Update();
    if (gMidiOutDevices) gMidiOutDevices->Update();
    if (gDalvoDeviceManager) gDalvoDeviceManager->Scan();
}

void COnlineManager::OnPeriodical(int32_t)
{
    if (mState == OnlineState::Stopping) mState = OnlineState::Offline;
}

void COnlineManager::ShowMessage(const char* text, bool)
{
    ShowAlert(text ? text : "", 0);
}
