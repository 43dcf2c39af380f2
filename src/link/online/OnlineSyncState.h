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

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "host/core/Hook.h"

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

// The state of a running transfer: the synchronisation sequence of steps
// that copies the console's data to the computer or the other way, for a
// full connection or for a partial transfer while online.  The progress
// dialog runs modally inside Enter; the steps advance on the online
// manager's ticks and on the messages the receivers post.
class COnlineSyncStateAll : public COnlineSyncState {
public:
    // What a transfer wants.
    struct Choices {
        uint8_t current = 0, system = 0, scenes = 0, libraries = 0;
    };

    void Enter() override;
    void Reset() override;
    void Tick() override;
    int NextStep(int step) override;
    void OnDataReceived(uint32_t address, const uint8_t* data, size_t count) override;
    void OnMessageReceived(int deviceId, uint32_t address, const uint8_t* data, size_t count) override;
    void OnPrmNotify(uint32_t address, int value) override;
    void OnLockedMask(int mask) override;
    void OnSnakeUnitInfo(int port) override;
    void OnSnakeListDone(int kind, CLibMsgParserGen* parser) override;
    void OnBlockReceived() override;
    void OnLibEntryReceived(int kind, CLibMsgParserGen* parser) override;
    void OnQuilloDataDone() override;
    void OnLibAck(int result, int kind, int number) override;
    void PerformStep() override;
    void OnTimeout() override;

    // 0 console to computer, 1 the same asked for by the console while
    // online, 2 computer to console, 3 the same after an initialisation.
    virtual int GetDirectionCode() const = 0;
    virtual void InitChoices() = 0;
    // The console-to-computer sweeps read one range more.
    virtual bool GetExtraRange(uint32_t* first, uint32_t* last) const;

    // Moves on: the step through NextStep until it stays, then PerformStep
    // unless it is the current step already.
    void GoToStep(int step);

    const Choices& GetChoices() const { return mChoices; }
    void SetChoices(const Choices& choices) { mChoices = choices; }
    int GetMode() const { return mMode; }
    uint32_t GetLockedMask() const { return mLockedMask; }
    // The progress total and how much of it is done.
    int GetProgressTotal() const { return mProgressTotal; }
    int GetProgressDone() const { return mProgressDone; }
    const char* GetCategoryText() const { return mCategoryText; }

    static constexpr int kTimeoutMs = 30000;
    static constexpr const char* kRefusedBusy =
        "The %s console refused the connection.\n\n- The console is busy. Please try again later.\t";
    static constexpr const char* kRefused = "The %s console refused the connection.\t";

protected:
    // The progress dialog, run modally; the lock question, answering the
    // dialog's result (1 OK).  Tests replace them.
    virtual void RunProgressDialog();
    virtual int RunLockConfirm(const char* text);

    // Everything, the scenes and libraries as the user chose.
    void ChooseAsTheUser();
    bool IsFetching() const;
    bool IsCurrent() const;
    void RestartTimeout() { mCountdown = mTimeoutMs / 100; }
    void ShowCategory(const char* text, bool suffix);
    void StartCategory(int kind, int count, const char* text, bool suffix);
    void NextItem();
    void StepProgress();
    void ItemDone();
    void NextPimbo();
    void SendSweepRange();
    bool SweepRange(int pass, uint32_t* first, uint32_t* last) const;

    Choices mChoices;
    int mMode = -1;
    std::atomic<int64_t> mExpectedBlock{-1};
    std::atomic<int64_t> mExpectedEntry{-1};
    uint32_t mCategoryBase = 0;
    int mIndex = 0;
    int mCount = 0;
    uint32_t mLockedMask = 0;
    int mKind = 0;
    int mProgressTotal = 0;
    int mProgressDone = 0;
    const char* mCategoryText = "";
};

class COnlineSyncStateC2P : public COnlineSyncStateAll {
public:
    int GetDirectionCode() const override { return 0; }
    void InitChoices() override { ChooseAsTheUser(); }
};

class COnlineSyncStateC2Pi : public COnlineSyncStateC2P {
public:
    int GetDirectionCode() const override { return 1; }
    // The online state has set the choices.
    void InitChoices() override {}
};

class COnlineSyncStateP2C : public COnlineSyncStateAll {
public:
    int GetDirectionCode() const override { return 2; }
    void InitChoices() override { ChooseAsTheUser(); }
    bool GetExtraRange(uint32_t*, uint32_t*) const override { return false; }
};

class COnlineSyncStateP2Ci : public COnlineSyncStateP2C {
public:
    int GetDirectionCode() const override { return 3; }
    // The initialisation's sections; scenes and libraries only when chosen.
    void InitChoices() override;
    void SetRequest(const Choices& request) { mRequest = request; }

private:
    Choices mRequest;
};

// The state while the link is up: the console's changes are mirrored, the
// current scene goes to the console at most once per 20 ticks (the last
// change never lost), and the console or the initialise command start
// partial transfers.
class COnlineSyncStateOnline : public COnlineSyncState {
public:
    static constexpr int kThrottleTicks = 20;

    void Enter() override;
    void Reset() override;
    void Tick() override;
    void OnDataReceived(uint32_t address, const uint8_t* data, size_t count) override;
    void OnMessageReceived(int deviceId, uint32_t address, const uint8_t* data, size_t count) override;
    void OnPrmNotify(uint32_t address, int value) override;
    void OnLibAck(int result, int kind, int number) override;
    void OnInitializeRequest(int current, int system, int scenes, int libraries) override;
    bool Throttle() override;

    int GetThrottleCounter() const { return mThrottle; }
    bool IsScenePending() const { return mPending != 0; }

private:
    void SendPendingScene();

    int mThrottle = 0;
    uint8_t mPending = 0;
};

// What the transfer states ask of the application, installed at start-up:
// the local locked-data mask (bit 0 the scene memories, one bit per library
// kind), the system settings sent to the console, and the project's current
// scene number.
struct SOnlineSyncHost {
    uint32_t (*localLockedMask)() = nullptr;
    void (*sendSystemSetup)() = nullptr;
    int (*currentSceneNumber)() = nullptr;
};
extern Hook<const SOnlineSyncHost*> gOnlineSyncHost;

// The global state objects.
COnlineSyncState& IdleSyncState();
COnlineSyncStateWaitID& WaitIdSyncState();
COnlineSyncStateC2P& ConsoleToComputerSyncState();
COnlineSyncStateC2Pi& ConsoleToComputerPartialSyncState();
COnlineSyncStateP2C& ComputerToConsoleSyncState();
COnlineSyncStateP2Ci& ComputerToConsolePartialSyncState();
COnlineSyncStateOnline& OnlineSyncState();
