// The phase of the connection as objects: the online manager delegates
// everything that depends on it to its current synchronisation state.  The
// base does nothing but count its time-out down; the idle state is the base
// itself; the wait-for-identity state fails with the does-not-respond
// message when its time-out runs out.
//
// The receiving operations (OnDataReceived, OnMessageReceived,
// OnOtherUnitMessage) run on the MIDI input thread; the others on the main
// thread.
#pragma once

#include <cstddef>
#include <cstdint>

class CDlgOnlineSync;
class CLibMsgParserGen;

class COnlineSyncState {
public:
    COnlineSyncState() = default;
    virtual ~COnlineSyncState() = default;
    COnlineSyncState(const COnlineSyncState&) = delete;
    COnlineSyncState& operator=(const COnlineSyncState&) = delete;

    // The countdown starts when there is a time-out.
    virtual void Enter();
    // Back to step 0.
    virtual void Reset();
    // One 100 ms tick of the countdown; OnTimeout when it runs out.
    virtual void Tick();
    virtual int NextStep(int step) { return step; }
    virtual void OnDataReceived(uint32_t /*address*/, const uint8_t* /*data*/, size_t /*count*/) {}
    virtual void OnMessageReceived(int /*deviceId*/, uint32_t /*address*/, const uint8_t* /*data*/, size_t /*count*/) {}
    virtual void OnOtherUnitMessage(int /*deviceId*/, uint32_t /*address*/, const uint8_t* /*data*/, size_t /*count*/) {}
    virtual void OnPrmNotify(uint32_t /*address*/, int /*value*/) {}
    virtual void OnLockedMask(int /*mask*/) {}
    virtual void OnSnakeUnitInfo(int /*port*/) {}
    virtual void OnSnakeListDone(int /*kind*/, CLibMsgParserGen* /*parser*/) {}
    virtual void OnBlockReceived() {}
    virtual void OnLibEntryReceived(int /*kind*/, CLibMsgParserGen* /*parser*/) {}
    virtual void OnQuilloDataDone() {}
    virtual void OnLibAck(int /*result*/, int /*kind*/, int /*number*/) {}
    virtual void OnInitializeRequest(int /*current*/, int /*system*/, int /*scenes*/, int /*libraries*/) {}
    virtual bool Throttle() { return true; }
    virtual void SetOwnerDialog(CDlgOnlineSync* dialog) { mOwnerDialog = dialog; }
    virtual void ClearOwnerDialog(CDlgOnlineSync* dialog)
    {
        if (mOwnerDialog == dialog) mOwnerDialog = nullptr;
    }
    virtual void PerformStep() {}
    // The communication-error message.
    virtual void OnTimeout();

    // Online state 5 (closing on the next tick), then the message if any.
    static void Fail(const char* message, bool withName);

    void SetTimeout(int milliseconds) { mTimeoutMs = milliseconds; }
    int GetTimeout() const { return mTimeoutMs; }
    int GetCountdown() const { return mCountdown; }
    int GetStep() const { return mStep; }
    CDlgOnlineSync* GetOwnerDialog() const { return mOwnerDialog; }

    static constexpr const char* kCommunicationError =
        "Communication error.\n\n- Check the system requirements.\t\n- Make sure the USB cable is not damaged.\t";
    static constexpr const char* kNoResponse =
        "The %s console does not respond.\n\n- Make sure the console is set to receive SysEx message from USB "
        "MIDI.\t\n- Make sure the console is set to send SysEx message to USB MIDI.\t";

protected:
    int mStep = 0;
    int mSubStep = 0;
    int mCountdown = 0;
    int mTimeoutMs = 0;
    CDlgOnlineSync* mOwnerDialog = nullptr;
};

class COnlineSyncStateWaitID : public COnlineSyncState {
public:
    void OnTimeout() override;
};

// The global state objects.
COnlineSyncState& IdleSyncState();
COnlineSyncStateWaitID& WaitIdSyncState();
// The transfer states (console to computer, computer to console) and the
// online state are the idle state until the synchronisation is built.
COnlineSyncState& ConsoleToComputerSyncState();
COnlineSyncState& ComputerToConsoleSyncState();
COnlineSyncState& OnlineSyncState();
