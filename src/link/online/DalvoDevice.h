// Finding consoles among the MIDI devices, and the named locks that keep two
// instances of the program from driving one console.
//
// For every MIDI source whose name contains "Dalvo" a checker thread opens a
// pair of ports, sends the universal identity request and, when a console of
// the family answers, asks it for its name.  The synchronise dialog lists the
// consoles found.  The checker's state is written on its own thread and read
// on the MIDI input thread and the main thread, so it is atomic; deleting a
// checker closes its ports (waiting for a delivery under way) and joins its
// thread first.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/midi/LMidiHandler.h"
#include "host/core/LObjAnchor.h"
#include "host/core/LVariString.h"
#include "host/runtime/LCFTimer.h"
#include "host/runtime/LExclusiveLock.h"
#include "host/runtime/LThread.h"

class LMidiDevice;
class LMidiPortInput;
class LMidiPortOutput;
class LDialogItemComboBox;

// The universal identity request to every device (the SysEx body).
inline constexpr uint8_t kMidiIdentityRequest[] = {0x7E, 0x7F, 0x06, 0x01};
// Where a console keeps its own name, and the name's length.
inline constexpr uint32_t kConsoleNameAddress = 0x70000030;
inline constexpr int kConsoleNameLength = 7;

// A thread with its own run loop whose timers fire on that loop.
class LMyThread : public LThreadRunLoop, public LTimerHandler {
public:
    void OnTimer(LCFTimer*) override { OnTimerTick(); }
    virtual void OnTimerTick() {}
};

// The lock of one console: unnamed until it is taken; releasing it lets the
// lock file go.
class CMutexDalvoDev : public LMutex {
public:
    CMutexDalvoDev() = default;
    ~CMutexDalvoDev() override { Release(); }
    void Release()
    {
        Unlock();
        Close();
    }
};

// The check lock: held while the console list is filled or a console is
// opened; the constructor waits as long as needed, the destructor releases.
class CMutexDalvoDevChk : public LMutex {
public:
    static constexpr const char* kName = "VelmarYubo : Device Check";
    CMutexDalvoDevChk();
    ~CMutexDalvoDevChk() override;
};

class CDalvoDevChecker : public LMyThread, public LMidiHandler, public LCFTimer, public LObjLinker<CDalvoDevChecker> {
public:
    enum : int { kWaiting = 0, kIdentitySent = 1, kNameSent = 2, kFound = 3, kNotConsole = 4 };
    // Messages of the checker's thread.
    static constexpr uint32_t kMsgTick = 0x8000;
    static constexpr uint32_t kMsgResult = 0x8001;
    static constexpr uint32_t kMsgIdentityOK = 0x8002;
    static constexpr uint32_t kMsgName = 0x8003;
    static constexpr uint32_t kFirstRequestMs = 1000;
    static constexpr uint32_t kAnswerMs = 2000;

    // Main thread: opens the ports on the source and the destination of its
    // entity and starts the check; a source that cannot be opened ends in
    // state 4 at once (unless it is the console in use: state 3).
    explicit CDalvoDevChecker(LMidiDevice* source);
    // Closes the ports, then stops and joins the thread.
    ~CDalvoDevChecker() override;

    int GetState() const { return mState.load(); }
    uint32_t GetSourceId() const { return mSourceId; }
    uint32_t GetDestinationId() const { return mDestinationId; }
    const LVariString& GetSourceName() const { return mSourceName; }
    // The console's model name and its own name, "%s (%s)", once found.
    const LVariString& GetResultText() const { return mResultText; }
    // Main thread: the check is over; the timer and the thread stop.
    void Finish();

    // MIDI input thread: answers to the requests.
    int HandleSysEx(const LMidiPacketSysEx& packet) override;

    // The checker's thread.
    bool InitInstance() override;
    void OnQuit() override;
    void OnTimerTick() override;
    LMsgResult OnTick(uintptr_t, intptr_t);
    LMsgResult OnResult(uintptr_t result, intptr_t);
    LMsgResult OnIdentityOK(uintptr_t, intptr_t);
    LMsgResult OnName(uintptr_t, intptr_t name);

    DECLARE_MESSAGE_MAP();

private:
    void ClosePorts();
    void End(int state);  // state 3 or 4, ports closed, the manager told

    std::unique_ptr<LMidiPortOutput> mOutput;
    std::unique_ptr<LMidiPortInput> mInput;
    LVariString mSourceName;
    uint32_t mSourceId = 0;
    uint32_t mDestinationId = 0;
    std::atomic<int> mState{kNotConsole};
    std::atomic<uint32_t> mStartTime{0};
    LVariString mResultText;
};

class CDalvoDevListener : public LObjLinker<CDalvoDevListener> {
public:
    virtual void OnDeviceListChanged() {}
};

class CDalvoDeviceManager : public LThreadMsgHandlerMain {
public:
    // Posted by a checker whose check ended.
    static constexpr uint32_t kMsgCheckDone = 0x8002;

    CDalvoDeviceManager() = default;
    ~CDalvoDeviceManager() override;

    // Deletes every checker, tells the listeners, then starts a checker for
    // every MIDI source whose name contains "Dalvo".
    void Scan();
    // Stops the checkers that found a console (they stay listed), deletes
    // those that did not, then tells every listener.
    void NotifyListeners();
    void DeleteAll();
    CDalvoDevChecker* FindChecker(uint32_t sourceId) const;
    // The checker at a list position (the console list's tags), or null.
    CDalvoDevChecker* GetChecker(int position) const;
    int GetCheckerCount() const;

    void AddListener(CDalvoDevListener* listener) { mListeners.AddTail(listener); }
    void RemoveListener(CDalvoDevListener* listener) { mListeners.Remove(listener); }

    LMsgResult OnCheckDone(uintptr_t, intptr_t);
    DECLARE_MESSAGE_MAP();

private:
    LObjAnchor<CDalvoDevChecker> mCheckers;
    LObjAnchor<CDalvoDevListener> mListeners;
};

// Takes the lock of the checker's console once (no retry): true when this
// instance now holds it; false when the source is gone or another instance
// holds it.
bool LockDevice(CMutexDalvoDev& lock, const CDalvoDevChecker& checker);

// The console list of the synchronise dialog: the consoles found, " - Used"
// after those another instance holds, each tagged with its checker's list
// position; the remembered text (suffix removed) is selected again, else
// with the suffix, else the first item.
struct SConsoleListItem {
    std::string text;
    int tag = 0;
};
struct SConsoleList {
    std::vector<SConsoleListItem> items;
    int selected = -1;
};
SConsoleList BuildConsoleList(const char* remembered);
void FillConsoleList(LDialogItemComboBox& combo);

// The console model name of the system ("Velmar").
const char* ConsoleModelName();

// The one device manager; built by the start-up sequence.
extern std::unique_ptr<CDalvoDeviceManager> gDalvoDeviceManager;
