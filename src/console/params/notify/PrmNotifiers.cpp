/*
 * Builds and tears down the global change notifiers, and gives three of their classes an extra
 * call to the settings-changed hook. A change reported to one of those marks its bucket through
 * CPrmNotifier32 and then calls the hook at once, while the listeners wait for the next tick.
 * Teardown mirrors the build order, so an object goes before those built ahead of it.
 */
#include "console/params/notify/PrmNotifiers.h"

#include "console/params/store/TmpUsrPrmRW.h"
#include "console/params/target/CenterBus.h"

Hook<void (*)()> gPrmSettingsChangedHook;

CPrmNotifierScene* gPrmNotifierScene = nullptr;
CPrmNotifierScene* gPrmNotifierScene2 = nullptr;
CPrmNotifierSys* gPrmNotifierSys = nullptr;
CPrmNotifierParam* gPrmNotifierUser = nullptr;
CPrmNotifier32* gPrmNotifierTmpUser = nullptr;
CPrmNotifierParam* gPrmNotifierNet = nullptr;
CPrmNotifier32* gPrmNotifierVar = nullptr;

namespace {

// Nulling after the delete makes a second destroy harmless and lets CreatePrmNotifiers build the
// set again.
template <class T>
void Drop(T*& p)
{
    delete p;
    p = nullptr;
}

}  // namespace

#define PRM_SETTINGS_NOTIFIER(Class)          \
    void Class::NotifyChanged(PrmId id)       \
    {                                         \
        CPrmNotifier32::NotifyChanged(id);    \
        if (gPrmSettingsChangedHook)          \
            gPrmSettingsChangedHook();        \
    }                                         \
    void Class::NotifyAll()                   \
    {                                         \
        CPrmNotifier32::NotifyAll();          \
        if (gPrmSettingsChangedHook)          \
            gPrmSettingsChangedHook();        \
    }
PRM_SETTINGS_NOTIFIER(CPrmNotifierScene)
PRM_SETTINGS_NOTIFIER(CPrmNotifierSys)
PRM_SETTINGS_NOTIFIER(CPrmNotifierParam)
#undef PRM_SETTINGS_NOTIFIER

void CreatePrmNotifiers()
{
    // The scene notifier stands for the whole set: while it exists, a repeated call builds
    // nothing.
    if (gPrmNotifierScene)
        return;
    gPrmNotifierScene = new CPrmNotifierScene;
    gDefaultPrmNotifier = gPrmNotifierScene;
    gPrmNotifierScene2 = new CPrmNotifierScene;
    gPrmNotifierSys = new CPrmNotifierSys;
    gPrmNotifierUser = new CPrmNotifierParam;
    gPrmNotifierTmpUser = new CPrmNotifier32;
    gPrmNotifierNet = new CPrmNotifierParam;
    gTmpUsrPrmRW = new CTmpUsrPrmRW;
    gCenterBusWatcher = new CUICenterBusWatcher;
    gPrmNotifierVar = new CPrmNotifier32;
}

void DestroyPrmNotifiers()
{
    Drop(gPrmNotifierVar);
    Drop(gCenterBusWatcher);
    Drop(gTmpUsrPrmRW);
    Drop(gPrmNotifierNet);
    Drop(gPrmNotifierTmpUser);
    Drop(gPrmNotifierUser);
    Drop(gPrmNotifierSys);
    Drop(gPrmNotifierScene2);
    // Cleared before the scene notifier is deleted, so the default never points at a destroyed
    // object.
    gDefaultPrmNotifier = nullptr;
    Drop(gPrmNotifierScene);
}
