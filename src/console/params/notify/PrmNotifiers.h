// The global parameter-change notifiers: one per kind of store, built and
// destroyed in one order by the start-up.
#pragma once

#include <cstdint>

#include "console/params/notify/PrmNotifier.h"

// Notifiers whose changes are remembered for power-off: their NotifyChanged
// and NotifyAll also set the settings-changed flag.
class CPrmNotifierScene : public CPrmNotifier32 {
public:
    void NotifyChanged(PrmId id) override;
    void NotifyAll() override;
};
class CPrmNotifierSys : public CPrmNotifier32 {
public:
    void NotifyChanged(PrmId id) override;
    void NotifyAll() override;
};
class CPrmNotifierParam : public CPrmNotifier32 {
public:
    void NotifyChanged(PrmId id) override;
    void NotifyAll() override;
};

// stand-in: the power manager is not built yet; it takes this flag over as
// its settings-changed flag.  Set to 1 by every change and notify-all of the
// scene, system, user and network notifiers.
extern uint8_t gPrmSettingsChanged;

// The global notifiers, null outside CreatePrmNotifiers .. DestroyPrmNotifiers.
extern CPrmNotifierScene* gPrmNotifierScene;   // scene stores; default of every CPrmListener
extern CPrmNotifierScene* gPrmNotifierScene2;  // constructed and destroyed only
extern CPrmNotifierSys* gPrmNotifierSys;
extern CPrmNotifierParam* gPrmNotifierUser;
extern CPrmNotifier32* gPrmNotifierTmpUser;
extern CPrmNotifierParam* gPrmNotifierNet;
extern CPrmNotifier32* gPrmNotifierVar;        // variable listeners

// Start-up: the notifiers in the order above (the default listener notifier
// becomes the scene notifier), the temporary user store and the centre-bus
// watcher; then the variable notifier.  Destroy in reverse.
void CreatePrmNotifiers();
void DestroyPrmNotifiers();
