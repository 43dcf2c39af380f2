/*
 * Runs the connection to the console as a state machine. SetState applies a state's side effects,
 * tells the listeners and installs the matching synchronisation object, while OnPeriodical does
 * the work of opening and closing the link. The System Exclusive handler posts identity replies to
 * the main thread and hands received data to the current synchronisation object. Failures pass
 * through Stopping, and the tick that finds this state closes the ports and goes to Offline.
 */
#include "link/online/OnlineManager.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "console/data/library/LibSynchronizer.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "link/midi/LMidiClient.h"
#include "link/online/ConsoleOutput.h"
#include "link/online/LibraryRouting.h"
#include "link/online/OnlineGlue.h"
#include "link/online/OnlineSyncState.h"
#include "link/online/SyncDialogs.h"
#include "link/online/UnitRouting.h"
#include "link/online/VariDataSysExOstra.h"
#include "link/sysex/MidiDevInfo.h"
#include "host/ui/window/LShellDialogs.h"

constinit Hook<COnlineManager*> gOnlineManager;

namespace {

constexpr uint8_t kConsoleIdentity[] = {0x06, 0x02, 0x41, 0x24, 0x02, 0x00, 0x03};

constexpr const char* kAlreadyUsed = "This unit is already used.\t";
constexpr const char* kVersionMismatch =
    "The software version of the console and this software does not match. \n\n- Update to the latest version of "
    "the console.\n- Use the latest version of this software.";
constexpr const char* kConnectionBroken = "The USB connection was broken.\t";
constexpr const char* kOverwriteConsole = "Data in the CONSOLE will be overwritten.\nAre you sure?";

}  // namespace

constinit Hook<SaveQuestion> gSaveQuestion;

int CheckIdentityReply(const uint8_t* p, size_t n, uint32_t* revision)
{
    if (!p || n <= 2 || p[0] != 0x7E) return kNotIdentity;
    const int deviceId = p[1];
    // The seven fixed bytes sit at 2 to 8 and the revision at 9 to 12; 00 00 01 02 there gives
    // 0x0102. *revision is written only on this full match.
    if (n == 13 && std::equal(std::begin(kConsoleIdentity), std::end(kConsoleIdentity), p + 2)) {
        if (revision)
            *revision = (uint32_t(p[9]) << 24) | (uint32_t(p[10]) << 16) | (uint32_t(p[11]) << 8) | uint32_t(p[12]);
        return deviceId;
    }
    if (n >= 4 && p[2] == 0x06 && p[3] == 0x02) return kIdentityOfAnother;
    return kNotIdentity;
}

// ---- ports and handler --------------------------------------------------------------------------

void CMidiPortOutputOstra::ResetAll()
{
    // The record goes out before the base class resets the port; without a device there is nobody
    // to tell.
    if (GetDevice()) {
        // The console stops sending meter data.
        CVariDataSysExOstraDT1 record(kMeterRequestAddress);
        const uint8_t zeros[kMeterRequestBytes] = {};
        record.AppendBytes(zeros, kMeterRequestBytes);
        record.Close();
        HandleSysEx(CMidiPacketSysExWithReply(record));
    }
    LMidiPortOutput::ResetAll();
}

int CMidiHandlerOstra::HandleSysEx(const LMidiPacketSysEx& packet)
{
    const std::vector<uint8_t> payload(packet.GetData(), packet.GetData() + packet.GetLength());
    const uint8_t* p = payload.data();
    const size_t n = payload.size();
    uint32_t revision = 0;
    const int identity = CheckIdentityReply(p, n, &revision);
    // Both failure codes are negative and fall through; a payload starting with 7E is then turned
    // away by the 0x41 test. A match is posted because acting on it changes the state and may show
    // an alert, which belongs on the main thread.
    if (identity >= 0) {
        PostMainFrameMessage(kMsgConsoleIdentity, static_cast<uintptr_t>(identity), static_cast<intptr_t>(revision));
        return 1;
    }
    if (n < 7 || p[0] != 0x41) return 0;
    const int deviceId = p[1];
    const uint32_t model = (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 8) | p[4];
    // Other commands are taken without effect. Eleven bytes hold a complete address and checksum,
    // so count is then 0; 14 bytes give a count of 3.
    if (p[5] != 0x12 || n < 11) return 1;
    const uint32_t address = (uint32_t(p[6]) << 24) | (uint32_t(p[7]) << 16) | (uint32_t(p[8]) << 8) | p[9];
    const uint8_t* data = p + 10;
    const size_t count = n - 11;  // the checksum is the last byte
    COnlineSyncState* state = gOnlineManager ? gOnlineManager->GetSyncState() : nullptr;
    if (!state) return 1;
    switch (model) {
    case 0x000024:
        // For this model a foreign device identifier leaves the message unhandled; the other two
        // models pass the identifier on for the state object to judge.
        if (deviceId != GetConsoleDeviceId()) return 0;
        state->OnDataReceived(address, data, count);
        break;
    case 0x000038: state->OnMessageReceived(deviceId, address, data, count); break;
    case 0x000043: state->OnOtherUnitMessage(deviceId, address, data, count); break;
    default: break;
    }
    return 1;
}

int CMidiHandlerOstra::HandlePAF(const LMidiPacketPAF& packet)
{
    // Channel 2, key 5 and value 100 pack to 0x020564, which feeds meter 261.
    FeedLevelMeter(uint32_t(packet.mChannel) << 16 | uint32_t(packet.mKey) << 8 | packet.mValue);
    return 1;
}

// ---- listeners ----------------------------------------------------------------------------------

COnlineListener::COnlineListener()
{
    if (gOnlineManager) gOnlineManager->AddListener(this);
}

COnlineListener::~COnlineListener()
{
    // Leaves through the list it is linked to, not through gOnlineManager, so this does not depend
    // on that pointer still being set.
    if (LObjAnchor<COnlineListener>* anchor = GetAnchor()) anchor->Remove(this);
}

// ---- the manager --------------------------------------------------------------------------------

COnlineManager::COnlineManager() : LHMIPeriodical(true), mSyncState(&IdleSyncState()) {}

COnlineManager::~COnlineManager()
{
    Close();
    while (COnlineListener* l = mListeners.GetTop()) mListeners.Remove(l);
}

void COnlineManager::Start()
{
    SetPeriod(100);
    Reattach();
    LPeriodicalListener::Start();
    mInput.SetHandler(&mHandler, -1);
}

void COnlineManager::Stop() { Close(); }

// Also clears up after a half-finished OpenConsole. mState is left alone, so the caller has to
// move it on.
void COnlineManager::Close()
{
    mOutput.Close();
    mInput.Close();
    mConsoleName.SetString("");
    mDeviceLock.Release();
    DeleteLibraryParser();
    DeleteVeskUnitListParser();
    DeletePimboParser();
}

void COnlineManager::SetState(OnlineState state, COnlineSyncState* syncState)
{
    // Asking for the present state does nothing at all, even when another syncState is given.
    if (state == mState) return;
    mState = state;
    COnlineSyncState* chosen = nullptr;
    switch (state) {
    case OnlineState::Offline:
        ClearOnlineSystemParams();
        chosen = &IdleSyncState();
        break;
    case OnlineState::Online:
        RequestMeterUpdate();
        chosen = &OnlineSyncState();
        break;
    case OnlineState::Synchronising:
        SetConsoleDeviceIdPrm(GetConsoleDeviceId());
        chosen = mDirection == 1 ? static_cast<COnlineSyncState*>(&ComputerToConsoleSyncState())
                                 : static_cast<COnlineSyncState*>(&ConsoleToComputerSyncState());
        break;
    case OnlineState::Stopping: chosen = &IdleSyncState(); break;
    // The states not listed choose no object: the current one stays unless the caller gives its
    // own, as the wait for the identity does.
    default: break;
    }
    // If a side effect above has already moved the state on, that inner call told the listeners,
    // and telling them again would repeat it.
    if (mState == state) {
        for (COnlineListener* l = mListeners.GetTop(); l;) {
            // Fetched before the call so that a listener may leave the list while it is being
            // told.
            COnlineListener* next = l->GetNextObject();
            l->OnOnlineStateChanged();
            l = next;
        }
    }
    // A state object given by the caller goes before the one the state chose.
    if (syncState) chosen = syncState;
    if (chosen) SetSyncState(chosen);
}

void COnlineManager::SetSyncState(COnlineSyncState* syncState)
{
    if (!syncState || syncState == mSyncState) return;
    EndSyncDialogs(mSyncDialogs);
    COnlineSyncState* old = mSyncState;
    // Replaced before Reset and Enter run. A transfer state runs its progress dialog modally
    // inside Enter, so ticks and received data can arrive before Enter returns and must find the
    // new object here.
    mSyncState = syncState;
    old->Reset();
    syncState->Enter();
}

void COnlineManager::OnPeriodical(int32_t)
{
    switch (mState) {
    case OnlineState::Stopping:
        // The closing work sits in this step, not in SetState; RequestStop and OnSleep call
        // OnPeriodical directly when they cannot wait for the tick.
        Close();
        ResetLevelMeters();
        SetState(OnlineState::Offline);
        break;
    case OnlineState::LinkLost: Fail(kConnectionBroken, false); break;
    case OnlineState::ConnectRequested:
        switch (OpenConsole()) {
        case 0:
            // Must come before SetState, whose Enter turns the 1000 ms into a countdown of 10
            // ticks.
            WaitIdSyncState().SetTimeout(kWaitIdentityMs);
            SetState(OnlineState::WaitingForIdentity, &WaitIdSyncState());
            mOutput.HandleSysEx(LMidiPacketSysEx(kMidiIdentityRequest, sizeof kMidiIdentityRequest));
            break;
        case 1: Fail(kCannotFindConsole, true); break;
        default:
            // The state changes before the alert, so a tick arriving while it is shown does not
            // try to connect again.
            SetState(OnlineState::Stopping);
            Alert(kAlreadyUsed, 48);
            break;
        }
        break;
    default: break;
    }
    // Uses whichever object the switch left current, so a wait begun above spends the first of its
    // 10 counts in this same call.
    mSyncState->Tick();
}

int COnlineManager::OpenConsole()
{
    CDalvoDevChecker* checker = gDalvoDeviceManager ? gDalvoDeviceManager->FindChecker(mChosenSourceId) : nullptr;
    if (!checker) return 1;
    {
        // This guard covers only the taking of the device lock and is gone before the ports are
        // opened.
        CMutexDalvoDevChk check;
        if (!LockDevice(mDeviceLock, *checker)) return 2;
    }
    LMidiDevice* source = gMidiInDevices ? gMidiInDevices->FindByUniqueId(checker->GetSourceId()) : nullptr;
    LMidiDevice* destination = gMidiOutDevices ? gMidiOutDevices->FindByUniqueId(checker->GetDestinationId()) : nullptr;
    if (source && destination && mOutput.Open(destination) && mInput.Open(source)) {
        mConsoleName.SetString(checker->GetResultText().CStr());
        return 0;
    }
    // The output may be open although the input failed, and the device lock is already held; Close
    // gives both back.
    Close();
    return 1;
}

void COnlineManager::OnIdentityReply(int deviceId, uint32_t revision)
{
    // Stored whatever the state, and before Synchronising is entered, which writes it to the
    // system parameter. A late reply therefore changes only the identifier.
    SetConsoleDeviceId(deviceId);
    if (mState != OnlineState::WaitingForIdentity) return;
    // Any revision other than 0 counts as a version mismatch.
    if (revision != 0)
        Fail(kVersionMismatch, false);
    else
        SetState(OnlineState::Synchronising);
}

void COnlineManager::OnConsoleSceneNumber(int number)
{
    // While the console sends its libraries, its scene number becomes
    // current when they are written.
    if (gPrmSyncManager.GetCommand())
        gPrmSyncManager.SetCurrentSceneNumber(number);
    else if (mState == OnlineState::Online)
        PostConsoleScene(number);
}

void COnlineManager::OnDeviceChange()
{
    if (gMidiInDevices) gMidiInDevices->Update();
    if (gMidiOutDevices) gMidiOutDevices->Update();
    if (gDalvoDeviceManager) gDalvoDeviceManager->Scan();
    // Only these states are expected to hold open ports; elsewhere a port without a device is
    // normal and must not be reported as a lost link.
    if (mState != OnlineState::Online && mState != OnlineState::WaitingForIdentity &&
        mState != OnlineState::Synchronising)
        return;
    const auto vanished = [](const LMidiPort& port) {
        const LMidiDevice* device = port.GetDevice();
        return !device || device->GetEndpoint() == 0;
    };
    if (vanished(mInput) || vanished(mOutput)) SetState(OnlineState::LinkLost);
}

void COnlineManager::OnSleep()
{
    if (mState == OnlineState::Online) {
        // The closing step is run by hand instead of being left to a tick, so the ports are closed
        // before the checkers are deleted.
        RequestStop(false);
        OnPeriodical(0);
    }
    if (gDalvoDeviceManager) gDalvoDeviceManager->DeleteAll();
}

void COnlineManager::RequestStop(bool now)
{
    // Nothing to stop: no state passes, so no listener acts on one.
    if (mState == OnlineState::Offline) return;
    SetState(OnlineState::Stopping);
    if (now) OnPeriodical(0);
}

void COnlineManager::Fail(const char* message, bool withName)
{
    // Stopping is set first, so the shutdown does not depend on the message being answered.
    SetState(OnlineState::Stopping);
    ShowMessage(message, withName);
}

void COnlineManager::ShowMessage(const char* text, bool withName)
{
    if (!text) return;
    if (!withName) {
        Alert(text, 0);
        return;
    }
    LVariString message;
    // With the name, the text is a format string and must hold exactly one %s; without it the text
    // is shown as it stands.
    message.Format(text, ConsoleModelName());
    Alert(message.CStr(), 0);
}

void COnlineManager::ShowOfflineOnlyMessage() { Alert("Offline Mode Only.\t\t", 0); }

int COnlineManager::Alert(const char* text, int style) { return ShowAlert(text, style); }

bool COnlineManager::ConfirmStart()
{
    if (mDirection == 1) return Alert(kOverwriteConsole, 49) == IDOK;
    // Only cancel holds the connection back: both saved and no let it go ahead, and so does having
    // no question installed.
    return !gSaveQuestion || gSaveQuestion() != IDCANCEL;
}

void COnlineManager::Connect(uint32_t sourceId)
{
    // Set before the state, because the tick that finds ConnectRequested looks the console up by
    // this identifier.
    mChosenSourceId = sourceId;
    SetState(OnlineState::ConnectRequested);
}

// Only the online state's object limits this; the others inherit the base's answer, true.
bool COnlineManager::Throttle() { return mSyncState->Throttle(); }
