// The console's 76 LEDs: the console software's current LED manager, which
// shows every LED that changes state on the panel replica.  Main thread only.
#pragma once

#include <cstdint>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/input/HMIKey.h"

// Where the LED states go: the replica's LED table (installed by the
// application's panel glue; null: nowhere).
class CPanelLedSink {
public:
    virtual ~CPanelLedSink() = default;
    virtual void SetPanelLED(int led, int state) = 0;
};
extern Hook<CPanelLedSink*> gPanelLedSink;

class CUILEDManager : public CHMILEDManager, public CHMIPeriodical {
public:
    static constexpr int kLedCount = 76;

    // All off; becomes the current LED manager; flushes every 100 ms.
    CUILEDManager();
    ~CUILEDManager() override = default;

    void OnPeriodical() override { Flush(); }
    // A new state of an LED goes to the replica.
    void SetHardwareLED(int index, int state) override;

    int GetState(int led) const { return led >= 0 && led < kLedCount ? mStates[led] : 0; }
    // Every LED's state to the replica again (a replica built after the
    // states were set).
    void ShowAll();

private:
    uint8_t mStates[kLedCount] = {};
};

// Null outside CreateUILEDManager .. DestroyUILEDManager.
extern CUILEDManager* gUILEDManager;
void CreateUILEDManager();
void DestroyUILEDManager();
