// The global notifiers and the listener kinds that bind a listener to a given
// store and notifier; variable listeners; the centre-bus watcher; local-time
// helpers.
#pragma once

#include <cstdint>
#include <ctime>

#include "hmi/core/ObjList.h"
#include "params/notify/PrmListener.h"
#include "platform/RefRegistry.h"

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

class CUICenterBusWatcher;
extern CUICenterBusWatcher* gCenterBusWatcher;

// Start-up: the notifiers in the order above (the default listener notifier
// becomes the scene notifier), the temporary user store and the centre-bus
// watcher; then the variable notifier.  Destroy in reverse.
void CreatePrmNotifiers();
void DestroyPrmNotifiers();

// The stores the listener kinds read through.  Each starts as the
// parameterless store; the system, user and network stores point them at
// their local instances when they are built.
extern CPrmRW* gLocalSysPrmRW;
extern CPrmRW* gLocalUsrPrmRW;
extern CPrmRW* gNetPrmRW;

class CPrmListenerSys : public CPrmListener {
public:
    CPrmListenerSys();
    explicit CPrmListenerSys(CPrmListener* owner);
    explicit CPrmListenerSys(CPrmDrawTarget* pane);
    CPrmRW* GetPrmRW() override { return gLocalSysPrmRW; }
};

class CPrmListenerSysSub : public CPrmListenerSub {
public:
    explicit CPrmListenerSysSub(CPrmListener* owner);
    CPrmRW* GetPrmRW() override { return gLocalSysPrmRW; }
};

class CPrmListenerUser : public CPrmListener {
public:
    CPrmListenerUser();
    explicit CPrmListenerUser(CPrmListener* owner);
    explicit CPrmListenerUser(CPrmDrawTarget* pane);
    CPrmRW* GetPrmRW() override { return gLocalUsrPrmRW; }
};

class CPrmListenerNet : public CPrmListener {
public:
    CPrmListenerNet();
    explicit CPrmListenerNet(CPrmListener* owner);
    explicit CPrmListenerNet(CPrmDrawTarget* pane);
    CPrmRW* GetPrmRW() override { return gNetPrmRW; }
};

// A text of count characters whose ids lie step apart (256: character k is
// sub k).  It listens to the notifier-wide anchor, so it re-reads after every
// change its notifier reports.
class CPrmListenerName : public CPrmListener {
public:
    CPrmListenerName(int count, int step, CPrmDrawTarget* pane = nullptr);
    ~CPrmListenerName() override;

    void AttachTo(CPrmNotifier* notifier) override;
    bool RefreshCache() override { return RefreshText(); }

    // Reads every character; true when any differed from the buffer.
    bool RefreshText();
    const char* GetText() const { return mText; }
    int GetCount() const { return mCount; }

private:
    int mCount;
    int mStep;
    char* mText;
};

// A listener of a plain program variable (char or short).  The reference id
// names the variable by its reference index (RefRegistry), which pane scripts
// carry in their 4-byte variable field.  Its store is the parameterless store
// and its notifier the variable notifier; code that changes the variable
// calls NotifyChanged.
template <class T>
class _CPrmListenerVar : public CPrmListener {
public:
    _CPrmListenerVar() { mNotifier = gPrmNotifierVar; }
    explicit _CPrmListenerVar(CPrmDrawTarget* pane) : CPrmListener(pane) { mNotifier = gPrmNotifierVar; }

    // The id of a variable: its reference index (registered on first use).
    static PrmId VarId(T* variable) { return static_cast<PrmId>(RefRegistry::Register(variable)); }
    // Binds to a variable without calling OnChange.
    void BindVar(T* variable) { InitPrm(VarId(variable), nullptr); }

    // The variable, or null when the reference is invalid or names none.
    T* GetVarAddress() const
    {
        const PrmId id = mRef.GetId();
        return id == kNoPrmId ? nullptr : RefRegistry::Resolve<T>(static_cast<RefIndex>(id));
    }
    void NotifyChanged()
    {
        if (gPrmNotifierVar)
            gPrmNotifierVar->NotifyChanged(mRef.GetId());
    }

    CPrmRW* GetPrmRW() override { return &GetNullPrmRW(); }
    // The variable's value, sign-extended; 0 without a variable.
    int GetValue() override
    {
        const T* v = GetVarAddress();
        return v ? static_cast<int>(*v) : 0;
    }
    // Stores a different value and notifies; answers the value passed.
    int SetValue(int value) override
    {
        T* v = GetVarAddress();
        if (v && *v != static_cast<T>(value)) {
            *v = static_cast<T>(value);
            NotifyChanged();
        }
        return value;
    }
};
using CPrmListenerVarChar = _CPrmListenerVar<int8_t>;
using CPrmListenerVarShort = _CPrmListenerVar<int16_t>;

// Centre bus: system prm 74 switches MAIN C on, prm 75 names the aux used as
// centre bus (-1 none).
class CUICenterBusListener : public CObjLinker<CUICenterBusListener> {
public:
    explicit CUICenterBusListener(bool join = false);
    virtual ~CUICenterBusListener();
    CUICenterBusListener(const CUICenterBusListener&) = delete;
    CUICenterBusListener& operator=(const CUICenterBusListener&) = delete;

    virtual void OnCenterBusChanged() {}

    // Joins the global list unless already joined.
    void Join();
    void Leave();
    bool IsJoined() const { return mJoined; }

private:
    bool mJoined = false;
};

// The global list of centre-bus listeners (empty while there is no watcher).
CObjAnchor<CUICenterBusListener>& GetCenterBusListeners();
// Last seen state: MAIN C on (prm 74 != 0) and the centre aux (prm 75).
extern bool gCenterBusMainC;
extern int gCenterBusAux;

class CUICenterBusWatcher : public CPrmListenerSys {
public:
    CUICenterBusWatcher();

    // Binds to prms 74 and 75 and records their current state.
    void Start();
    // Recomputes the state; tells every centre-bus listener when it changed.
    void OnChange() override;

private:
    CPrmListenerSysSub mAux;
};

// Broken-down local time of now (localtime_r).
void GetCurrentTm(struct tm* out);
// Second, minute, hour, day in bits 0-31 (8 bits each, second lowest),
// month 0-11 in bits 32-39, years since 1900 from bit 40.
uint64_t GetPackedLocalTime();
uint64_t PackLocalTime(const struct tm& t);
