// The console link's online manager and the console-family device scan, as far
// as the application shell drives them.
#pragma once

#include <cstdint>

#include "params/system/OnlineState.h"
#include "platform/runtime/LCFTimer.h"

class LMidiHandler;

// stand-in: only the 100 ms listener, the state number, the user's
// synchronisation choices and the console output's handler slot exist; the
// state machine, the MIDI handler, port handling, synchronisation states
// (their throttle always agrees), device lock and parsers are not built yet.
class COnlineManager : public LHMIPeriodical, public COnlineStateSource {
public:
    COnlineManager() : LHMIPeriodical(true) {}

    // 100 ms period on the host periodic service; the listener starts.
    void Start();
    // Closes the console's ports and releases its device lock (none yet);
    // library, unit-list and personal-mixer series in progress are dropped.
    void Stop();
    // Rescans the MIDI devices and restarts the device scan.
    void OnDevicesChanged();
    void SetState(OnlineState state) { mState = state; }
    OnlineState GetState() const override { return mState; }
    // One step: Stopping closes the link and returns to Offline.
    void OnPeriodical(int32_t elapsed) override;
    // An alert (style 0) with the text; with the console's name, the text
    // is formatted with the chosen console's name (none is chosen yet: the
    // text is shown as it is).
    void ShowMessage(const char* text, bool withConsoleName);

    // The synchronisation's settings, kept in the preferences: what the
    // transfer takes (0..3) and whether the user libraries go with it.
    int32_t GetTransferSetting() const { return mTransferSetting; }
    void SetTransferSetting(int32_t value) { mTransferSetting = value; }
    int32_t GetSyncUserLibraries() const { return mSyncUserLibraries; }
    void SetSyncUserLibraries(int32_t value) { mSyncUserLibraries = value; }

    // What the user chose to synchronise: scene memories, libraries (both
    // chosen at construction).
    bool AreScenesChosen() const { return mScenesChosen; }
    bool AreLibrariesChosen() const { return mLibrariesChosen; }
    void SetScenesChosen(bool chosen) { mScenesChosen = chosen; }
    void SetLibrariesChosen(bool chosen) { mLibrariesChosen = chosen; }

    // The console output port's handler part: what is sent to the console
    // goes through it (the null handler while the port is closed).
    // `hasDevice`: the port is open on a device, so a send may wait for the
    // end of its transmission.
    LMidiHandler& GetConsoleOutput() const;
    bool ConsoleOutputHasDevice() const { return mConsoleOutput && mConsoleOutputHasDevice; }
    void SetConsoleOutput(LMidiHandler* handler, bool hasDevice)
    {
        mConsoleOutput = handler;
        mConsoleOutputHasDevice = hasDevice;
    }

    // The current synchronisation state's consent to send the current scene
    // now.
    bool Throttle() { return true; }

private:
    OnlineState mState = OnlineState::Offline;
    bool mScenesChosen = true;
    bool mLibrariesChosen = true;
    LMidiHandler* mConsoleOutput = nullptr;
    bool mConsoleOutputHasDevice = false;
    int32_t mTransferSetting = 0;
    int32_t mSyncUserLibraries = 1;
};

// stand-in: no device checkers are started until the MIDI device lists and
// the checker threads are built.
class CDalvoDeviceManager {
public:
    void Scan() {}
    void StopAll() {}
};

// The one online manager and device manager; built by the start-up sequence,
// which also makes the online manager the source of the online state.
extern COnlineManager* gOnlineManager;
extern CDalvoDeviceManager* gDalvoDeviceManager;
