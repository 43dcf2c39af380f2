// Listeners of the recorder units' parameters.
#pragma once

#include "params/PrmListener.h"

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
