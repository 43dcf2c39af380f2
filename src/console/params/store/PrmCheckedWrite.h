// The checked writes of the system, user and network stores.
//
// CPrmCheckedRW<Base> adds to a record store: Set and ResetToDefault as
// checked writes with kPrmWriteSet, the after-write step (notify the
// store's notifier, transmit with kPrmWriteTransmit), notify-all, and the
// hooks CheckWrite (pre-write check, kPrmWriteCheck) and Transmit, both
// doing nothing here.  Base must declare a virtual NotifyAllChanged.
#pragma once

#include <algorithm>

#include "console/params/notify/PrmNotifier.h"
#include "console/params/store/PrmRW.h"
#include "console/params/store/SceneRW.h"

template <class Base>
class CPrmCheckedRW : public Base {
public:
    using Base::Base;

    bool Set(PrmId id, int value) override { return SetChecked(id, value, kPrmWriteSet); }
    bool ResetToDefault(PrmId id) override { return SetDefaultChecked(id, kPrmWriteSet); }
    void OnWritten(const SPrmHandle* handle, int value) override { AfterWrite(handle, value, kPrmWriteSet); }
    void NotifyAllChanged() override
    {
        if (CPrmNotifier* n = GetNotifier())
            n->NotifyAll();
    }

    virtual CPrmNotifier* GetNotifier() = 0;
    virtual void AfterWrite(const SPrmHandle* handle, int value, int flags)
    {
        if (CPrmNotifier* n = GetNotifier())
            n->NotifyChanged(handle->mId);
        if (flags & kPrmWriteTransmit)
            Transmit(handle->mId, value);
    }
    // false refuses the value.
    virtual bool CheckWrite(PrmId id, int value) { (void)id, (void)value; return true; }
    virtual void Transmit(PrmId id, int value) { (void)id, (void)value; }

    // false when the id does not resolve, the value is out of range without
    // kPrmWriteClamp, or CheckWrite refuses (with kPrmWriteCheck).  An
    // unchanged value answers true and does nothing else.
    bool SetChecked(PrmId id, int value, int flags) { return Write(id, &value, flags); }
    // The same with the default, without the range step.
    bool SetDefaultChecked(PrmId id, int flags) { return Write(id, nullptr, flags); }

private:
    bool Write(PrmId id, const int* value, int flags)
    {
        SPrmHandle h;
        h.mId = id;
        if (!this->Resolve(id, &h))
            return false;
        const int old = this->ReadValue(&h);
        int v = 0;
        if (value) {
            int min = 0, max = 0;
            this->ReadRange(&h, &min, &max);
            v = *value;
            if (flags & kPrmWriteClamp)
                v = std::clamp(v, min, std::max(min, max));
            else if (v < min || v > max)
                return false;
        } else {
            v = this->ReadDefault(&h);
        }
        if (v == old)
            return true;
        if ((flags & kPrmWriteCheck) && !CheckWrite(id, v))
            return false;
        this->WriteValue(&h, v);
        AfterWrite(&h, v, flags);
        return true;
    }
};
