// The recorder units' parameter memory: its listeners and the units'
// connection state.
#pragma once

#include "params/notify/PrmListener.h"

// stand-in: the recorder parameter memory and its notifier are not built
// yet.  Recorder listeners read through gCorvanPrmRW (the parameterless
// store until one is installed) and attach to gCorvanPrmNotifier (none
// until one is installed).
extern CPrmRW* gCorvanPrmRW;
extern CPrmNotifier* gCorvanPrmNotifier;

class CPrmListenerCorvan : public CPrmListener {
public:
    explicit CPrmListenerCorvan(CPrmListener* owner) : CPrmListener(owner) { mNotifier = gCorvanPrmNotifier; }
    CPrmRW* GetPrmRW() override { return gCorvanPrmRW; }
};

// stand-in: the recorder parameter memory is not built yet; the manager
// keeps the connected flag of each of the four units and nothing else.
class CCorvanPrmInfoManager {
public:
    virtual ~CCorvanPrmInfoManager() = default;
    // Unit 0..3; other units are ignored.
    virtual void SetConnected(int unit, bool connected);
    bool IsConnected(int unit) const { return unit >= 0 && unit < 4 && mConnected[unit]; }

private:
    bool mConnected[4] = {};
};

// The global manager (null while none is installed).
extern CCorvanPrmInfoManager* gCorvanPrmInfoManager;
