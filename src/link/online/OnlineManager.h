// The console link's online manager and the console-family device scan, as far
// as the application shell drives them.
#pragma once

#include <cstdint>

#include "params/system/OnlineState.h"
#include "platform/runtime/LCFTimer.h"

// stand-in: only the 100 ms listener and the state number exist; the state
// machine, the MIDI handler, port handling, synchronisation states, device
// lock and parsers are not built yet.
class COnlineManager : public LHMIPeriodical, public COnlineStateSource {
public:
    COnlineManager() : LHMIPeriodical(true) {}

    // 100 ms period on the host periodic service; the listener starts.
    void Start();
    // Closes the console's ports and releases its device lock (none yet).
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

private:
    OnlineState mState = OnlineState::Offline;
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
