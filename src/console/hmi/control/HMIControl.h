// Controls: the value models behind what the user changes on the LCD (a byte
// variable, one bit of a variable, a console parameter), their holders,
// value steppers and locks.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/graph/HMIGeometry.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/notify/PrmListener.h"

class CHMIControl;
class CHMICtrlHolder;
class CHMICursor;

// Maps between values and step positions.  The default is the identity.
class CHMIValueStepper {
public:
    constexpr CHMIValueStepper() = default;
    virtual ~CHMIValueStepper() = default;
    virtual int ValueToStep(int value) const { return value; }
    virtual int StepToValue(int position) const { return position; }
    virtual CHMIRange RangeToSteps(const CHMIRange& range) const
    {
        return CHMIRange{ValueToStep(range.min), ValueToStep(range.max)};
    }
    virtual void Step(CHMIControl& control, int delta, int extra);
};
CHMIValueStepper& HMIDefaultStepper();

// Asked before every change; the default never refuses.
class CHMICtrlLock {
public:
    constexpr CHMICtrlLock() = default;
    virtual ~CHMICtrlLock() = default;
    virtual void ReadLockArgs(CDataStream& /*stream*/) {}
    virtual bool IsLocked() const { return false; }
    virtual void ShowLocked() {}
};
CHMICtrlLock& HMIDefaultLock();

// The console's lock: never refuses by itself; when a derived lock refuses,
// "OPERATION DENIED" is shown on the sub-display.
class CUICtrlLock : public CHMICtrlLock {
public:
    constexpr CUICtrlLock() = default;
    void ShowLocked() override;
    // 1 (after showing the notice) when the lock refuses, else 0.
    static int CheckLocked(CHMICtrlLock& lock);
};

class CHMICtrlListener : public CObjLinker<CHMICtrlListener> {
public:
    CHMICtrlListener() = default;
    virtual ~CHMICtrlListener() { Attach(nullptr); }
    CHMICtrlListener(const CHMICtrlListener&) = delete;
    CHMICtrlListener& operator=(const CHMICtrlListener&) = delete;

    virtual void OnValueChanged(int /*position*/) {}
    virtual void OnSourceChanged() {}
    // Leaves the previous control's list and joins the new one's at the end.
    virtual void Attach(CHMIControl* control);

    CHMIControl* GetListenedControl() const { return mControl; }

private:
    friend class CHMIControl;
    CHMIControl* mControl = nullptr;
};

// Change callback: (control, new position).
using HMICtrlCallback = void(CHMIControl* control, int position);
// Lock factory of CreateCtrlLockItem.
using HMICtrlLockFactory = CHMICtrlLock*();

class CHMIControl : public CObjLinker<CHMIControl> {
public:
    explicit CHMIControl(CHMICtrlHolder* holder);
    virtual ~CHMIControl();
    CHMIControl(const CHMIControl&) = delete;
    CHMIControl& operator=(const CHMIControl&) = delete;

    virtual void OnAttach() {}
    virtual int GetId() const { return mId; }
    // Lock, request hook, clamp, convert, store, notify; answers the position.
    virtual int SetValue(int position);
    virtual void Step(int delta, int extra) { mStepper->Step(*this, delta, extra); }
    virtual bool HasDefault() const { return mHasDefault != 0; }
    virtual int GetDefault() const { return mDefault; }
    virtual bool ResetToDefault();
    virtual int GetValue() = 0;
    virtual void PutValue(int value) = 0;
    virtual CHMIRange GetRange() { return mRange; }
    virtual void SetRange(int min, int max) { mRange = CHMIRange{min, max}; }
    virtual void NotifyChanged(int position);
    virtual void UpdateHolder(int excess);
    virtual void OnDetach() {}

    int GetStepValue() { return mStepper->ValueToStep(GetValue()); }
    CHMIRange GetStepRange() { return mStepper->RangeToSteps(GetRange()); }

    void SetId(int id) { mId = static_cast<int16_t>(id); }
    CHMICtrlHolder* GetHolder() const { return mHolder; }
    void SetHolder(CHMICtrlHolder* holder) { mHolder = holder; }
    void SetLock(CHMICtrlLock* lock) { mLock = lock ? lock : &HMIDefaultLock(); }
    CHMICtrlLock* GetLock() const { return mLock; }
    // Takes ownership; the previous owned lock is deleted.
    void SetOwnedLock(CHMICtrlLock* lock);
    void SetStepper(CHMIValueStepper* stepper) { mStepper = stepper ? stepper : &HMIDefaultStepper(); }
    CHMIValueStepper* GetStepper() const { return mStepper; }
    void SetCallback(HMICtrlCallback* callback) { mCallback = callback; }
    void SetDefault(int value)
    {
        mHasDefault = 1;
        mDefault = value;
    }
    // The value lives at *base + address (base null: address is absolute).
    void SetVariable(void* address, void* const* base = nullptr);
    void AddListener(CHMICtrlListener* listener) { listener->Attach(this); }
    CObjAnchor<CHMICtrlListener>& GetListeners() { return mListeners; }

    // A control's item function: (stream, holder) -> control.
    template <class U>
    static CHMIControl* CtrlFactory(CDataStream& stream, CHMICtrlHolder* holder)
    {
        return new U(stream, holder);
    }

protected:
    friend class CHMICtrlListener;
    // The variable's address now, null when there is none.
    uint8_t* VariableAddress() const;

    int16_t mId = -1;
    CHMICtrlHolder* mHolder;
    CHMICtrlLock* mLock;
    CHMICtrlLock* mOwnedLock = nullptr;
    CHMIRange mRange{0, 0};
    uintptr_t mAddress = 0;
    void* const* mBase;
    CHMIValueStepper* mStepper;
    HMICtrlCallback* mCallback = nullptr;
    uint8_t mHasDefault = 0;
    int32_t mDefault = 0;
    CObjAnchor<CHMICtrlListener> mListeners;
};

using HMICtrlFactory = CHMIControl*(CDataStream& stream, CHMICtrlHolder* holder);

// A signed byte: a variable (int8_t) or the control's own byte.
class CHMICtrlChar : public CHMIControl {
public:
    // Variable reference (0 = own byte), signed byte min, signed byte max.
    CHMICtrlChar(CDataStream& stream, CHMICtrlHolder* holder);
    // Own byte, range {0, 0}.
    explicit CHMICtrlChar(CHMICtrlHolder* holder);

    int GetValue() override;
    void PutValue(int value) override;

    static void WriteScript(CHMIScriptWriter& w, int8_t* variable, int min, int max)
    {
        w.Ref(variable).I8(static_cast<int8_t>(min)).I8(static_cast<int8_t>(max));
    }

private:
    int8_t mOwn = 0;
};

class CHMICtrlBit : public CHMIControl {
public:
    // Variable reference, bit number.
    CHMICtrlBit(CDataStream& stream, CHMICtrlHolder* holder);

    virtual uint32_t GetRaw() = 0;
    virtual void PutRaw(uint32_t value) = 0;
    int GetValue() override { return static_cast<int>((GetRaw() >> mBit) & 1); }
    void PutValue(int value) override;
    int GetBit() const { return mBit; }

protected:
    uint8_t mBit = 0;
};

class CHMICtrlBitChar : public CHMICtrlBit {
public:
    CHMICtrlBitChar(CDataStream& stream, CHMICtrlHolder* holder);
    uint32_t GetRaw() override;
    void PutRaw(uint32_t value) override;

    static void WriteScript(CHMIScriptWriter& w, uint8_t* variable, int bit)
    {
        w.Ref(variable).U8(static_cast<uint8_t>(bit));
    }

private:
    uint8_t mOwn = 0;
};

class CHMICtrlBitLong : public CHMICtrlBit {
public:
    CHMICtrlBitLong(CDataStream& stream, CHMICtrlHolder* holder);
    uint32_t GetRaw() override;
    void PutRaw(uint32_t value) override;

    static void WriteScript(CHMIScriptWriter& w, uint32_t* variable, int bit)
    {
        w.Ref(variable).U8(static_cast<uint8_t>(bit));
    }

private:
    uint32_t mOwn = 0;
};

// A control bound to a console parameter through its listener part.
class CHMICtrlPrm : public CHMIControl, public CPrmListener {
public:
    explicit CHMICtrlPrm(CHMICtrlHolder* holder);
    CHMICtrlPrm(CHMICtrlHolder* holder, const SPrmRef& ref);

    int GetValue() override { return CPrmListener::GetValue(); }
    void PutValue(int value) override { CPrmListener::SetValue(value); }
    CHMIRange GetRange() override;
    // The parameter changed: every control listener hears OnSourceChanged.
    virtual void NotifySourceChanged();
    void OnChange() override { NotifySourceChanged(); }
};

// Reads a reference to an SPrmRef and binds to it.
class CHMICtrlPrmPtrID : public CHMICtrlPrm {
public:
    CHMICtrlPrmPtrID(CDataStream& stream, CHMICtrlHolder* holder);

    static void WriteScript(CHMIScriptWriter& w, const SPrmRef* ref) { w.Ref(ref); }
};

// A control's script fields with the reference to its factory, for the
// holder that reads them: HMICtrl<CHMICtrlChar>(&var, -5, 5).
struct SHMICtrlFields {
    std::vector<uint8_t> bytes;
};
template <class C, class... A>
SHMICtrlFields HMICtrl(A&&... args)
{
    CHMIScriptWriter w;
    w.Function(&C::template CtrlFactory<C>);
    C::WriteScript(w, std::forward<A>(args)...);
    return SHMICtrlFields{w.TakeBytes()};
}
// A CHMICtrlChar read without factory reference (the factory word is 0).
inline SHMICtrlFields HMICtrlCharInline(int8_t* variable, int min, int max)
{
    CHMIScriptWriter w;
    w.Word(0);
    CHMICtrlChar::WriteScript(w, variable, min, max);
    return SHMICtrlFields{w.TakeBytes()};
}

class CHMICtrlHolder : public CHMICtrlListener {
public:
    // Reads the control factory reference and builds the control (0: a
    // CHMICtrlChar read from the same stream).
    explicit CHMICtrlHolder(CDataStream& stream);
    // A holder made by code, holding `control` (may be null).
    explicit CHMICtrlHolder(CHMIControl* control = nullptr);
    ~CHMICtrlHolder() override;

    void OnValueChanged(int position) override;
    void OnSourceChanged() override {}
    virtual CHMIControl* GetControl() const { return mControl; }
    // Deletes the control held before and holds the new one.
    virtual void SetControl(CHMIControl* control);
    virtual int SetValue(int position) { return mControl ? mControl->SetValue(position) : 0; }
    virtual int GetStepValue() { return mControl ? mControl->GetStepValue() : 0; }
    virtual bool ResetToDefault() { return mControl ? mControl->ResetToDefault() : false; }
    virtual void OnRequest(int& /*position*/) {}
    virtual void Refresh(int excess);
    virtual void Step(int delta, int extra)
    {
        if (mControl) mControl->Step(delta * mMultiplier, extra);
    }

    void SetControlId(int id)
    {
        if (mControl) mControl->SetId(id);
    }
    void SetMultiplier(int m) { mMultiplier = static_cast<int16_t>(m); }
    int GetMultiplier() const { return mMultiplier; }
    CHMICursor* GetCursor() const { return mCursor; }
    void SetCursor(CHMICursor* cursor) { mCursor = cursor; }

protected:
    int16_t mMultiplier = 1;
    CHMIControl* mControl = nullptr;
    CHMICursor* mCursor = nullptr;
};

class CHMIPaneCtrlHolder : public CHMIPane, public CHMICtrlHolder {
public:
    // Pane fields, then the holder's (control factory and the control's fields).
    CHMIPaneCtrlHolder(CDataStream& stream, CHMIPane* parent);

    void OnValueChanged(int position) override;
    void OnSourceChanged() override { CHMIPane::Draw(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        w.Point(position).Raw(control.bytes);
    }
};

// Attribute items of the control built last.
CHMIPane* SetCtrlLockItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* SetCtrlCallbackItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* SetCtrlIdItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* SetCtrlStepperItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* SetCtrlDefaultItem(CDataStream& stream, CHMIPane* parent);
CHMIPane* CreateCtrlLockItem(CDataStream& stream, CHMIPane* parent);

struct CtrlLock {
    static constexpr HMIItemProc* kItem = &SetCtrlLockItem;
    static void WriteScript(CHMIScriptWriter& w, const CHMICtrlLock* lock) { w.Ref(lock); }
};
struct CtrlCallback {
    static constexpr HMIItemProc* kItem = &SetCtrlCallbackItem;
    static void WriteScript(CHMIScriptWriter& w, HMICtrlCallback* fn) { w.Function(fn); }
};
struct CtrlId {
    static constexpr HMIItemProc* kItem = &SetCtrlIdItem;
    static void WriteScript(CHMIScriptWriter& w, int id) { w.I16(static_cast<int16_t>(id)); }
};
struct CtrlStepper {
    static constexpr HMIItemProc* kItem = &SetCtrlStepperItem;
    static void WriteScript(CHMIScriptWriter& w, const CHMIValueStepper* stepper) { w.Ref(stepper); }
};
struct CtrlDefault {
    static constexpr HMIItemProc* kItem = &SetCtrlDefaultItem;
    static void WriteScript(CHMIScriptWriter& w, int32_t value) { w.I32(value); }
};
// The lock's own arguments follow; `args` writes them.
struct CtrlCreateLock {
    static constexpr HMIItemProc* kItem = &CreateCtrlLockItem;
    static void WriteScript(CHMIScriptWriter& w, HMICtrlLockFactory* factory) { w.Function(factory); }
    template <class F>
    static void WriteScript(CHMIScriptWriter& w, HMICtrlLockFactory* factory, F&& args)
    {
        w.Function(factory);
        args(w);
    }
};
