// The level-meter manager: the meters the console feeds, and the set of
// meters the program asks the console for.
#pragma once

#include <cstdint>

// The host's switch of the level meters: on at start, set whenever the
// preferences are applied; while it is off no meter data is asked for or
// taken.
extern uint8_t LevelMeterSwitch;

// Every meter kind: what a reset of all meters passes.
constexpr uint32_t kLevelMeterKindsAll = 0x7FFFFF;

// stand-in: the meter table, the request builder and the meter data are not
// built yet; a reset touches no meter and the request flag is only kept.
class CLevelMeterManager {
public:
    virtual ~CLevelMeterManager() = default;

    // Resets every meter whose kind bits match the mask.
    virtual void Reset(uint32_t kindMask) { (void)kindMask; }
    // The set of requested meters is built anew on the manager's next tick
    // (it depends on LevelMeterSwitch).
    void SetRequestDirty() { mRequestDirty = true; }
    bool IsRequestDirty() const { return mRequestDirty; }

private:
    bool mRequestDirty = false;
};

// The one manager; null outside CreateLevelMeterManager .. DestroyLevelMeterManager.
// Creating it switches the meters on.
extern CLevelMeterManager* gLevelMeterManager;
void CreateLevelMeterManager();
void DestroyLevelMeterManager();
