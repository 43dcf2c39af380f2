// The global parameter-change notifiers: one per kind of store, built and
// destroyed in one order by the start-up.
#pragma once

#include "host/core/Hook.h"
#include "console/params/notify/PrmNotifier.h"

// Notifiers whose changes are remembered for power-off: their NotifyChanged
// and NotifyAll also call gPrmSettingsChangedHook.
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

// Called by every change and notify-all of the scene, system, user and
// network notifiers: the start-up installs the power manager's
// settings-changed flag; null: nobody hears of it.
extern Hook<void (*)()> gPrmSettingsChangedHook;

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
