// The console link's state holder: the ports to the chosen console, the
// console's System Exclusive handler, the console's device lock, the user's
// synchronisation choices and the current synchronisation state.  Ticked
// every 100 ms on the main thread, it walks offline -> connect requested ->
// waiting for the identity -> synchronising -> online, and stopping / link
// lost back to offline.  Everything from the console arrives on the MIDI
// input thread and is checked by the console handler, which posts what must
// run on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/midi/LMidiPort.h"
#include "link/online/DalvoDevice.h"
#include "console/params/system/OnlineState.h"
#include "host/core/Hook.h"
#include "host/core/LObjAnchor.h"
#include "host/core/LVariString.h"
#include "host/runtime/LCFTimer.h"

class COnlineSyncState;
class CDlgOnlineSync;

// Messages of the console handler to the main frame.
inline constexpr uint32_t kMsgConsoleScene = 0x8005;     // scene number, 0
inline constexpr uint32_t kMsgConsoleIdentity = 0x8008;  // device identifier, revision

inline constexpr const char* kCannotFindConsole =
    "Cannot find %s console.\n\n- Check the Dalvo driver works correctly.\t\n- Make sure the console is turned "
    "on.\t\n- Check the USB connection.\t\n- Make sure the USB cable is not damaged.\t";

// The identity reply check on a payload without F0 and F7: the replying
// device's identifier for a reply of the supported console (the revision,
// bytes 9-12 big-endian, in *revision), kIdentityOfAnother for a well-formed
// identity reply of something else, kNotIdentity otherwise.
inline constexpr int kNotIdentity = -1;
inline constexpr int kIdentityOfAnother = -2;
int CheckIdentityReply(const uint8_t* payload, size_t length, uint32_t* revision);

// The application's save-changes question (1 saved, 7 no, 2 cancel),
// installed at start-up; none: going online asks nothing.
using SaveQuestion = int (*)();
extern Hook<SaveQuestion> gSaveQuestion;

// The console output port: closing it first turns the console's meter
// sending off (the meter request with all 66 bytes 0, waited for).
class CMidiPortOutputOstra : public LMidiPortOutput {
public:
    void ResetAll() override;
};

class CMidiPortInputOstra : public LMidiPortInput {
public:
    virtual int GetPortKind() const { return 0; }
    virtual void OnPortEvent() {}
};

// The console's System Exclusive messages and its meter data.
class CMidiHandlerOstra : public LMidiHandler {
public:
    int HandleSysEx(const LMidiPacketSysEx& packet) override;
    int HandlePAF(const LMidiPacketPAF& packet) override;
};

class COnlineListener : public LObjLinker<COnlineListener> {
public:
    // Joins the online manager's list (when there is one) / leaves it.
    COnlineListener();
    ~COnlineListener() override;
    // After every state change; the listener reads the state.
    virtual void OnOnlineStateChanged() {}
};

class COnlineManager : public LHMIPeriodical, public COnlineStateSource {
public:
    static constexpr int kWaitIdentityMs = 1000;

    COnlineManager();
    ~COnlineManager() override;

    // 100 ms period; the console handler goes on every slot of the input port.
    void Start();
    // At quit: Close.
    void Stop();
    // Closes both ports (the meter-off record first), forgets the console's
    // name, releases its lock and drops the library, unit-list and
    // personal-mixer series in progress.
    void Close();

    OnlineState GetState() const override { return mState; }
    // See the state table: each state's side effects, the listeners told,
    // then the synchronisation state given or chosen.
    void SetState(OnlineState state, COnlineSyncState* syncState = nullptr);
    void SetSyncState(COnlineSyncState* syncState);
    COnlineSyncState* GetSyncState() const { return mSyncState; }

    void OnPeriodical(int32_t elapsed) override;
    // 0 opened, 1 not found or not openable, 2 locked by another instance.
    int OpenConsole();
    // Main thread (message 0x8008).
    void OnIdentityReply(int deviceId, uint32_t revision);
    // Main thread (message 0x8005).
    void OnConsoleSceneNumber(int number);
    // After a MIDI set-up change and on wake: rescans, and a console whose
    // device vanished while in use is reported as lost.
    void OnDeviceChange();
    // The system is about to sleep: an online link is closed first; the
    // checkers go.
    void OnSleep();
    // State 5 (now: and the step that closes the link at once); nothing at
    // all while offline.
    void RequestStop(bool now);
    // State 5, then the message (none: nothing shown).
    void Fail(const char* message, bool withName);
    // An alert (style 0); with name, %s in the text is the console model name.
    void ShowMessage(const char* text, bool withName);
    void ShowOfflineOnlyMessage();
    // Every alert of the manager goes through here (the host's alert).
    virtual int Alert(const char* text, int style);
    // Direction 1: the overwrite question; direction 0: the save question.
    bool ConfirmStart();
    // Connect to the console of that MIDI source (state 2).
    void Connect(uint32_t sourceId);

    // The synchronisation choices.
    int32_t GetDirection() const { return mDirection; }
    void SetDirection(int32_t direction) { mDirection = direction; }
    bool AreScenesChosen() const { return mScenesChosen != 0; }
    bool AreLibrariesChosen() const { return mLibrariesChosen != 0; }
    void SetScenesChosen(bool chosen) { mScenesChosen = chosen; }
    void SetLibrariesChosen(bool chosen) { mLibrariesChosen = chosen; }
    int32_t GetTransferSetting() const { return mTransferSetting; }
    void SetTransferSetting(int32_t value) { mTransferSetting = value; }
    int32_t GetSyncUserLibraries() const { return mLibrariesChosen; }
    void SetSyncUserLibraries(int32_t value) { mLibrariesChosen = value; }
    // The synchronise dialog's variables.
    int32_t* DirectionVariable() { return &mDirection; }
    int32_t* ScenesVariable() { return &mScenesChosen; }
    int32_t* LibrariesVariable() { return &mLibrariesChosen; }
    int32_t* UnusedCheckVariable() { return &mUnusedCheck; }
    int32_t* TransferVariable() { return &mTransferSetting; }
    uint32_t GetChosenSourceId() const { return mChosenSourceId; }
    void SetChosenSourceId(uint32_t id) { mChosenSourceId = id; }

    // What is sent to the console goes through the output port (the
    // do-nothing handler while it is closed); with a device a send may wait
    // for the end of its transmission.
    LMidiHandler& GetConsoleOutput()
    {
        if (mOutputOverride) return *mOutputOverride;
        return mOutput.GetDevice() ? static_cast<LMidiHandler&>(mOutput) : MidiNullHandler();
    }
    bool ConsoleOutputHasDevice() const
    {
        return mOutputOverride ? mOverrideHasDevice : mOutput.GetDevice() != nullptr;
    }
    // Another handler takes the output port's place (null: the port again).
    void SetConsoleOutput(LMidiHandler* handler, bool hasDevice)
    {
        mOutputOverride = handler;
        mOverrideHasDevice = hasDevice;
    }
    // Whether the console ports are open on exactly these devices.
    bool HoldsDevices(const LMidiDevice* source, const LMidiDevice* destination) const
    {
        return source && destination && mInput.GetDevice() == source && mOutput.GetDevice() == destination;
    }
    const LVariString& GetConsoleName() const { return mConsoleName; }

    // The current synchronisation state's consent to send the current scene now.
    bool Throttle();

    void AddListener(COnlineListener* listener) { mListeners.AddTail(listener); }
    void RemoveListener(COnlineListener* listener) { mListeners.Remove(listener); }
    LObjAnchor<CDlgOnlineSync>& SyncDialogs() { return mSyncDialogs; }

private:
    OnlineState mState = OnlineState::Offline;
    COnlineSyncState* mSyncState;
    LObjAnchor<CDlgOnlineSync> mSyncDialogs;
    uint32_t mChosenSourceId = 0;
    CMidiPortOutputOstra mOutput;
    LMidiHandler* mOutputOverride = nullptr;
    bool mOverrideHasDevice = false;
    CMidiPortInputOstra mInput;
    CMidiHandlerOstra mHandler;
    LObjAnchor<COnlineListener> mListeners;
    CMutexDalvoDev mDeviceLock;
    LVariString mConsoleName;
    int32_t mDirection = 0;
    int32_t mScenesChosen = 1;
    int32_t mLibrariesChosen = 1;
    int32_t mUnusedCheck = 0;
    int32_t mTransferSetting = 0;
};

// The one online manager; built by the start-up sequence, which also makes
// it the source of the online state.
extern Hook<COnlineManager*> gOnlineManager;
