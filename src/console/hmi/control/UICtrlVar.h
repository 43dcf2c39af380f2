// A control bound to a plain program variable (char or short) through a
// variable listener: the control's value is the variable's, and when the
// variable changes (and its changer calls NotifyChanged) every control
// listener hears OnSourceChanged on the next tick.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/params/notify/PrmListenerKinds.h"

template <class T>
class _CUICtrlVar : public CHMIControl, public _CPrmListenerVar<T> {
    using Listener = _CPrmListenerVar<T>;

public:
    using CHMIControl::GetRange;
    using CPrmListener::GetRange;
    using CHMIControl::NotifyChanged;
    using Listener::NotifyChanged;

    // Reads the variable's 4-byte reference from the pane script; default
    // stepper, range 0..0.  The variable is bound by OnAttach.
    _CUICtrlVar(CDataStream& stream, CHMICtrlHolder* holder) : CHMIControl(holder)
    {
        uint32_t ref = 0;
        if (stream.Read(&ref, sizeof ref) != static_cast<int>(sizeof ref))
            ref = 0;
        mVarRef = ref;
    }
    // With a variable, binds the listener part to it; without one the control
    // keeps its value in the listener's cached-value word and stays unbound.
    void OnAttach() override { BindVar(); }
    void BindVar()
    {
        mOwnValue = mVarRef == 0;
        if (!mOwnValue)
            this->InitPrm(static_cast<PrmId>(mVarRef), nullptr);
    }

    // Sets the range and puts a into the cache, so that the next flush finds
    // a variable holding a unchanged.
    void SetValueQuiet(int a, int b)
    {
        CHMIControl::SetRange(a, b);
        this->mCache = a;
    }

    int GetValue() override
    {
        if (mOwnValue)
            return static_cast<T>(this->mCache);
        return Listener::GetValue();
    }
    void PutValue(int value) override
    {
        if (mOwnValue)
            this->mCache = static_cast<T>(value);
        else
            Listener::SetValue(value);
    }

    // The variable changed: every control listener is told.
    void OnChange() override
    {
        for (CHMICtrlListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
            l->OnSourceChanged();
    }

    static void WriteScript(CHMIScriptWriter& w, T* variable) { w.Ref(variable); }

    uint32_t GetVarRef() const { return mVarRef; }
    bool HasOwnValue() const { return mOwnValue; }

private:
    uint32_t mVarRef = 0;
    bool mOwnValue = false;
};
using CUICtrlVarChar = _CUICtrlVar<int8_t>;
using CUICtrlVarShort = _CUICtrlVar<int16_t>;
