/*
 * Handles the link while it is online: it paces the sending of the current scene, starts partial
 * synchronisations and routes incoming data. Throttle() grants a send and starts a countdown; a
 * request refused meanwhile is remembered and sent when the countdown or an acknowledgement ends
 * the wait. Requests from the console and from the program each prepare a partial state and make
 * it the manager's current one.
 */
#include "console/data/library/LibManager.h"
#include "link/online/LibraryRouting.h"
#include "link/online/MidiTxHub.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncAddresses.h"
#include "link/online/SyncReceivers.h"
#include "link/online/UnitRouting.h"

namespace {
}  // namespace

void COnlineSyncStateOnline::Enter()
{
    mThrottle = 0;
    mPending = 0;
}

void COnlineSyncStateOnline::Reset()
{
    COnlineSyncState::Reset();
    mThrottle = 0;
    // A scene still waiting is sent now instead of being lost with the countdown.
    if (mPending) {
        mPending = 0;
        gMidiTxHub.SendLibEntry(kLibKindCurrentScene, 0);
    }
}

bool COnlineSyncStateOnline::Throttle()
{
    if (mThrottle > 0) {
        // Refused requests share one flag, so three refusals during a countdown lead to one later
        // send.
        mPending = 1;
        return false;
    }
    mThrottle = kThrottleTicks;
    return true;
}

void COnlineSyncStateOnline::SendPendingScene()
{
    // Cleared before sending, so that a request refused during the send is not wiped out
    // afterwards.
    mPending = 0;
    gMidiTxHub.SendCurrentScene(0);  // starts the counter again
}

void COnlineSyncStateOnline::Tick()
{
    COnlineSyncState::Tick();
    // Sends only on the tick that takes the counter from 1 to 0; a counter already at 0 stays
    // there.
    if (mThrottle > 0 && --mThrottle == 0 && mPending) SendPendingScene();
}

void COnlineSyncStateOnline::OnLibAck(int, int kind, int number)
{
    // Only the acknowledgement for kind 0, number 0 ends the wait early, whatever its result.
    if (kind != 0 || number != 0) return;
    mThrottle = 0;
    if (mPending) SendPendingScene();
}

void COnlineSyncStateOnline::OnPrmNotify(uint32_t address, int value)
{
    // Bit 0 marks a request, bit 2 asks for scenes and bit 3 for libraries. The value 13 (binary
    // 1101) asks for both, each granted only if chosen in the manager; 12 lacks bit 0 and is
    // ignored.
    if (address != kSyncRequestAddress || !(value & 1) || !gOnlineManager) return;
    COnlineSyncStateC2Pi& partial = ConsoleToComputerPartialSyncState();
    COnlineSyncStateAll::Choices choices;
    if (gOnlineManager->AreScenesChosen()) choices.scenes = (value >> 2) & 1;
    if ((value & 8) && gOnlineManager->AreLibrariesChosen()) choices.libraries = 1;
    partial.SetChoices(choices);
    gOnlineManager->SetSyncState(&partial);
}

void COnlineSyncStateOnline::OnInitializeRequest(int current, int system, int scenes, int libraries)
{
    if (!gOnlineManager) return;
    COnlineSyncStateP2Ci& partial = ComputerToConsolePartialSyncState();
    COnlineSyncStateAll::Choices request;
    request.current = current ? 1 : 0;
    request.system = system ? 1 : 0;
    request.scenes = scenes ? 1 : 0;
    request.libraries = libraries ? 1 : 0;
    // The request is set before the state becomes current, so the state has it from the start.
    partial.SetRequest(request);
    gOnlineManager->SetSyncState(&partial);
}

void COnlineSyncStateOnline::OnDataReceived(uint32_t address, const uint8_t* data, size_t count)
{
    // The first receiver that returns true ends the chain. PostConsoleDataSet must stay last,
    // since it takes data of any address.
    if (ReceiveConsoleAlarm(address, data, count)) return;
    if (ReceiveSnakeUnitInfo(address, data, count)) return;
    if (RouteLibraryTransfer(address, data, count)) return;
    if (RouteLibraryEdit(address, data, count)) return;
    if (ReceiveSyncNotification(address, data, count)) return;
    if (ReceiveMeterData(address, data, count)) return;
    if (RouteVeskUnitList(address, data, count)) return;
    PostConsoleDataSet(address, data, count);
}

void COnlineSyncStateOnline::OnMessageReceived(int deviceId, uint32_t address, const uint8_t* data, size_t count)
{
    if (RoutePimboLibMessage(deviceId, address, data, count)) return;
    if (RoutePimboLibReply(deviceId, address, data, count)) return;
    DecodeQuilloDataSet(deviceId, address, data, count);
}
