// The level-meter manager: the 439 meter slots the console feeds, and the set
// of meters the program asks the console for.
//
// Every third 10 ms tick of the HMI periodic service the manager sends a new
// meter request when the set of listened meters (or the selection) changed,
// resets the kinds asked for, ticks every active meter and tells the pane
// listeners of the meters whose shown level, peak or over state changed.
// The console's meter data arrive on the MIDI input thread (OnMeterData,
// SetLevelFromWord) and only store the pending level of a meter.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/widgets/meters/LevelMeter.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/CenterBus.h"
#include "console/params/target/TargetCh.h"

// The host's switch of the level meters: on at start, set whenever the
// preferences are applied; while it is off no meter is asked for and meter
// data are taken and ignored.  The MIDI input thread reads it: atomic.
extern std::atomic<uint8_t> LevelMeterSwitch;

// Every meter kind: what a reset of all meters passes.
constexpr uint32_t kLevelMeterKindsAll = 0x7FFFFF;

// Addresses of the meter request and of the meter data (address words).
constexpr uint32_t kMeterRequestAddress = 0x10100000u;
constexpr uint32_t kMeterDataAddress = 0x10100100u;
constexpr int kMeterRequestBytes = 66;

// How the manager sends a data set to the console (the console-output
// bridge installs itself at start-up; null sends nothing).  `wait`: return
// once the record has gone out.
using LevelMeterSender = void (*)(uint32_t addressWord, const uint8_t* bytes, size_t count, bool wait);
extern Hook<LevelMeterSender> gLevelMeterSender;
// The millisecond clock of the peak and over hold times (tests replace it).
using LevelMeterClock = uint32_t (*)();
extern LevelMeterClock gLevelMeterClock;

class CLevelMeterManager : public CHMIPeriodical, public CTargetChListener, public CUICenterBusListener, public CPrmListenerSys {
public:
    static constexpr int kPeriodMs = 32;

    CLevelMeterManager();
    ~CLevelMeterManager() override;

    // HMI task start: binds the settings, applies them, fills the table and
    // asks for a request.
    void CreateMeters();
    // HMI task end: deletes every meter.
    void ReleaseMeters();

    // MIDI input thread.  Meter data at address 10 10 01 00 (false for any
    // other address): 3-byte groups of slot and level code.
    bool OnMeterData(uint32_t address, const uint8_t* data, size_t length);
    // The polyphonic-key-pressure form: slot = key | channel << 7 from bits
    // 8-14 and 16-, code in the low 10 bits.
    void SetLevelFromWord(uint32_t word);

    // Reset of every meter whose kind mask meets `mask`.
    virtual void ResetByKind(uint32_t mask);
    // Clears every meter's peak and over indication (or of the kinds of `mask`).
    void ClearPeaks();
    void ClearPeaksByKind(uint32_t mask);
    // Kinds reset on the next tick.
    void AddResetMask(uint32_t mask) { mResetMask |= mask; }
    uint32_t GetResetMask() const { return mResetMask; }

    // The request is built anew on the next tick.
    void SetRequestDirty() { mRequestDirty = true; }
    bool IsRequestDirty() const { return mRequestDirty; }
    // Builds and sends the request now.
    void SendRequest();
    const uint8_t* GetRequest() const { return mRequest; }
    int GetSelCategory() const { return mSelCategory; }

    // Re-reads the five meter settings.
    void ApplySettings();
    // The channel and bus metering points.
    const uint8_t* GetPointCodes() const { return mPointCodes; }

    // One manager tick (what the periodic service runs every 32 ms).
    void OnPeriodical() override;

    CLevelMeter* GetMeter(int slot) const
    {
        return slot >= 0 && slot < kLevelMeterCount ? mTable[slot] : nullptr;
    }
    CLevelMeter* (&GetTable())[kLevelMeterCount] { return mTable; }
    CObjAnchor<CLevelMeterLinker>& GetActiveList() { return mActive; }
    CObjAnchor<CLevelMeterLinker>& GetNotifyList() { return mNotify; }

    // The listener slots of the bases.
    void OnTargetChChanged() override { mRequestDirty = true; }
    void OnTargetKindChanged() override { mRequestDirty = true; }
    void OnTargetLinkChanged() override { mRequestDirty = true; }
    void OnCenterBusChanged() override { mRequestDirty = true; }
    void OnChange() override { ApplySettings(); }
    void OnSubChange(CPrmListener*) override { ApplySettings(); }

private:
    void BindSettings();
    // The reset of ResetByKind (also the tick's reset of the kinds asked for).
    void ResetMeters(uint32_t mask);
    void SelChannelReset(int kind, int index, uint32_t flags);

    CObjAnchor<CLevelMeterLinker> mActive;
    CObjAnchor<CLevelMeterLinker> mNotify;
    CLevelMeter* mTable[kLevelMeterCount] = {};
    CPrmListenerSysSub mChPoint;
    CPrmListenerSysSub mBusPoint;
    CPrmListenerSysSub mHoldTime;
    CPrmListenerSysSub mOverLevel;
    uint8_t mPointCodes[3] = {7, 8, 8};
    uint8_t mRequest[kMeterRequestBytes] = {};
    bool mRequestDirty = false;
    uint32_t mResetMask = 0;
    int mSelCategory = 0;
    // The pair last asked for in each selected-channel category 1-3.
    int8_t mLastPair[3][2] = {};
};

// The one manager; null outside CreateLevelMeterManager .. DestroyLevelMeterManager.
// Creating it switches the meters on.
extern CLevelMeterManager* gLevelMeterManager;
void CreateLevelMeterManager();
void DestroyLevelMeterManager();

// The entries other parts use on the global manager (nothing without one).
// A meter request of 66 zero bytes: the console stops sending meter data
// (a synchronisation starts with it).
void SendStopRequest(bool wait);
// The next manager tick sends the request again.
void RequestMeterUpdate();
// Function-key action: clears every peak of the manager passed; 1 when there is one.
int ClearPeaksAction(CLevelMeterManager* manager, int command);
