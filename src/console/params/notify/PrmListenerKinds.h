// The listener kinds that bind a listener to a given store and notifier, and
// listeners of plain program variables.
#pragma once

#include <cstdint>

#include "console/params/notify/PrmListener.h"
#include "console/params/notify/PrmNotifiers.h"
#include "host/core/RefRegistry.h"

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
