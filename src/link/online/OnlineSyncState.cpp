/*
 * Implements the countdown of the base synchronisation state and the single objects the online
 * manager switches between. Enter loads the countdown, Tick lowers it, and running out stops the
 * link with a message. The objects are built on first use and outlive a connection.
 */
#include "link/online/OnlineSyncState.h"

#include "link/online/OnlineManager.h"

void COnlineSyncState::Enter()
{
    // Whole ticks only: 950 ms gives 9. A time-out of 0 leaves the countdown as it was.
    if (mTimeoutMs != 0) mCountdown = mTimeoutMs / 100;
}

void COnlineSyncState::Reset()
{
    mStep = 0;
    mSubStep = 0;
}

void COnlineSyncState::Tick()
{
    // Zero means nothing is running, so OnTimeout fires once per countdown.
    if (mCountdown <= 0) return;
    if (--mCountdown == 0) OnTimeout();
}

void COnlineSyncState::OnTimeout() { Fail(kCommunicationError, false); }

void COnlineSyncState::Fail(const char* message, bool withName)
{
    if (!gOnlineManager) return;
    // Only marks the link as stopping; a later tick closes the ports.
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

COnlineSyncStateC2P& ConsoleToComputerSyncState()
{
    static COnlineSyncStateC2P state;
    return state;
}

COnlineSyncStateC2Pi& ConsoleToComputerPartialSyncState()
{
    static COnlineSyncStateC2Pi state;
    return state;
}

COnlineSyncStateP2C& ComputerToConsoleSyncState()
{
    static COnlineSyncStateP2C state;
    return state;
}

COnlineSyncStateP2Ci& ComputerToConsolePartialSyncState()
{
    static COnlineSyncStateP2Ci state;
    return state;
}

COnlineSyncStateOnline& OnlineSyncState()
{
    static COnlineSyncStateOnline state;
    return state;
}
