#include "link/online/OnlineSyncState.h"

#include "link/online/OnlineManager.h"

void COnlineSyncState::Enter()
{
    if (mTimeoutMs != 0) mCountdown = mTimeoutMs / 100;
}

void COnlineSyncState::Reset()
{
    mStep = 0;
    mSubStep = 0;
}

void COnlineSyncState::Tick()
{
    if (mCountdown <= 0) return;
    if (--mCountdown == 0) OnTimeout();
}

void COnlineSyncState::OnTimeout() { Fail(kCommunicationError, false); }

void COnlineSyncState::Fail(const char* message, bool withName)
{
    if (!gOnlineManager) return;
    gOnlineManager->RequestStop(false);
    if (message) gOnlineManager->ShowMessage(message, withName);
}

void COnlineSyncStateWaitID::OnTimeout() { Fail(kNoResponse, true); }

COnlineSyncState& IdleSyncState()
{
    static COnlineSyncState idle;
    return idle;
}

COnlineSyncStateWaitID& WaitIdSyncState()
{
    static COnlineSyncStateWaitID wait;
    return wait;
}

// stand-in: the transfer states (both directions) and the online state are
// not built yet; these objects only hold their place, so synchronising never
// ends by itself and online receives nothing.
COnlineSyncState& ConsoleToComputerSyncState()
{
    static COnlineSyncState state;
    return state;
}

COnlineSyncState& ComputerToConsoleSyncState()
{
    static COnlineSyncState state;
    return state;
}

COnlineSyncState& OnlineSyncState()
{
    static COnlineSyncState state;
    return state;
}
