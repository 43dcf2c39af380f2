#include "link/online/OnlineManager.h"

#include "link/midi/LMidiClient.h"
#include "link/midi/LMidiHandler.h"
#include "link/online/LibraryRouting.h"
#include "link/online/UnitRouting.h"
#include "platform/window/LShellDialogs.h"

COnlineManager* gOnlineManager = nullptr;
CDalvoDeviceManager* gDalvoDeviceManager = nullptr;

void COnlineManager::Start()
{
    SetPeriod(100);
    Reattach();
    LPeriodicalListener::Start();
}

void COnlineManager::Stop()
{
    DeleteLibraryParser();
    DeleteVeskUnitListParser();
    DeletePimboParser();
}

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

LMidiHandler& COnlineManager::GetConsoleOutput() const
{
    return mConsoleOutput ? *mConsoleOutput : MidiNullHandler();
}

void COnlineManager::ShowMessage(const char* text, bool)
{
    ShowAlert(text ? text : "", 0);
}
