// Value controls: a bounded integer stored in a 16- or 8-bit variable, mapped
// through a stepper, with listeners told of changes and of requests beyond the
// range.  Buttons and sliders own one through LValueCtrlOwner.  Also the host
// parameter read/write interface LPrmRW (only a null store exists).
// Main thread only.
#pragma once

#include <cstdint>
#include <utility>

#include "host/core/LObjAnchor.h"

class LDataStream;
class LValueCtrl;
class LValueCtrlOwner;
class LPaneValueCtrl;

class LValueStepper {
public:
    virtual ~LValueStepper() = default;
    virtual int ValueToStep(int value) { return value; }
    virtual int StepToValue(int step) { return step; }
    virtual std::pair<int, int> StepRange(std::pair<int, int> range)
    {
        return {ValueToStep(range.first), ValueToStep(range.second)};
    }
    virtual void Step(LValueCtrl* control, int delta);
};

class LValueCtrlListener : public LObjLinker<LValueCtrlListener> {};

class LValueCtrl {
public:
    using Callback = void (*)(LValueCtrl* control, int value);
    // An id that no control of the program uses.
    static constexpr int kNoId = -0x7FFFFFFF;

    LValueCtrl();
    virtual ~LValueCtrl();
    LValueCtrl(const LValueCtrl&) = delete;
    LValueCtrl& operator=(const LValueCtrl&) = delete;

    virtual void SetPrimaryListener(LValueCtrlOwner* listener) { mPrimary = listener; }
    virtual void ReadRest(LDataStream& stream) { (void)stream; }
    virtual void Destroy() { delete this; }
    virtual int GetValue(int index) { return mStepper->ValueToStep(ReadRaw(index)); }
    // Clamps, stores and notifies; returns the value stored (as a step).
    virtual int SetValue(int value);
    virtual bool StepBy(double delta);
    virtual int ReadRaw(int index) = 0;
    virtual void WriteRaw(int value) = 0;
    virtual std::pair<int, int> GetStepRange() { return mStepper->StepRange(GetRange()); }
    virtual int GetRawValue() { return ReadRaw(0); }
    virtual bool SetRawValue(int value);
    virtual std::pair<int, int> GetRange() { return {mMinimum, mMaximum}; }
    virtual void SetRange(std::pair<int, int> range)
    {
        mMinimum = range.first;
        mMaximum = range.second;
    }
    virtual void OnSync() {}
    virtual void NotifyChanged(int value);
    virtual void AddListener(LValueCtrlListener* listener) { mListeners.AddTail(listener); }
    virtual void RemoveListener(LValueCtrlListener* listener);

    // Sets a value without the stepper and without the change callbacks
    // (the pane tree's SetCtrlValue); listeners get OnValueStored.
    void SetValueDirect(int value);
    void SetCallback(Callback cb) { mCallback = cb; }

    int mId = kNoId;

protected:
    int ByteOffset() const { return *mOffset; }

    LValueCtrlOwner* mPrimary = nullptr;
    LObjAnchor<LValueCtrlListener> mListeners;
    int mMinimum = 0;
    int mMaximum = 0;
    void* mData = nullptr;
    const int* mOffset;
    Callback mCallback = nullptr;
    LValueStepper* mStepper;
};

// A control over a variable of type T (int16_t or int8_t), or over its own
// cell when the stream names no variable.  Stream form: variable reference
// (4 bytes, 0 = own cell), minimum, maximum (each of T's width).
template <class T>
class LValueCtrlCell : public LValueCtrl {
public:
    explicit LValueCtrlCell(LDataStream& stream);
    LValueCtrlCell(T* variable, int minimum, int maximum);
    int ReadRaw(int index) override;
    void WriteRaw(int value) override;

private:
    T mCell = 0;
};

class LValueCtrlShort : public LValueCtrlCell<int16_t> {
public:
    using LValueCtrlCell<int16_t>::LValueCtrlCell;
};

class LValueCtrlChar : public LValueCtrlCell<int8_t> {
public:
    using LValueCtrlCell<int8_t>::LValueCtrlCell;
};

// The control of every owner that has none: reads 0 and ignores everything.
class LValueCtrlDummy : public LValueCtrl {
public:
    void Destroy() override {}
    int ReadRaw(int) override { return 0; }
    void WriteRaw(int) override {}
    void AddListener(LValueCtrlListener*) override {}
    void RemoveListener(LValueCtrlListener*) override {}
};

class LValueCtrlOwner : public LValueCtrlListener {
public:
    using ChangeCallback = void (*)(LValueCtrlOwner* owner, int value);

    explicit LValueCtrlOwner(LPaneValueCtrl* pane = nullptr);
    ~LValueCtrlOwner() override;

    virtual int SetValue(int value) { return mControl->SetValue(value); }
    virtual int GetValue(int index) { return mControl->GetValue(index); }
    virtual int GetDisplayValue() { return GetValue(0) + mDisplayOffset; }
    virtual void Sync() { mControl->OnSync(); }
    virtual void OnValueStored() {}
    virtual void OnOverflow(int amount) { (void)amount; }
    virtual void EmptyHook() {}
    virtual void OnValueChanged(int value) { mChangeCallback(this, value); }

    void AttachControl(LValueCtrl* control);
    // Takes `control` (may be null) as the owned one, after it read the rest of its stream.
    void BindOwnedControl(LDataStream& stream, LValueCtrl* control);
    LValueCtrl* GetControl() const { return mControl; }
    void SetChangeCallback(ChangeCallback cb) { mChangeCallback = cb; }

protected:
    LValueCtrl* mControl;
    int mDisplayOffset = 0;
    LPaneValueCtrl* mPaneOwner;
    LValueCtrl* mOwned = nullptr;
    ChangeCallback mChangeCallback;
};

// The host parameter read/write interface; the base is the null store.
class LPrmRW {
public:
    virtual ~LPrmRW() = default;
    virtual int Get(int id);
    virtual int GetDefault(int id);
    virtual bool Set(int id, int value);
    virtual bool ResetToDefault(int id);
    virtual bool GetRange(int id, int& minimum, int& maximum);
    virtual bool GetText(int id, char* text, int size);
    virtual bool Resolve(int id, int& handle) { (void)id, (void)handle; return false; }
    virtual int ReadValue(int handle) { (void)handle; return 0; }
    virtual int ReadDefault(int handle) { (void)handle; return 0; }
    virtual bool WriteValue(int handle, int value) { (void)handle, (void)value; return false; }
    virtual int Clamp(int handle, int value);
    virtual void ReadRange(int handle, int& minimum, int& maximum)
    {
        (void)handle;
        minimum = maximum = 0;
    }
    virtual void OnWritten(int handle, int value) { (void)handle, (void)value; }
    virtual bool FormatValue(int handle, char* text, int size);
};

// Globals made by StartHostControls (dummy control, identity stepper, null store).
LValueCtrlDummy* DummyValueCtrl();
LValueStepper* IdentityStepper();
LPrmRW* NullPrmStore();
void StartHostControls();
void StopHostControls();

// Control factories as pane tables name them (through RefRegistry).
LValueCtrl* NewValueCtrlShort(LDataStream& stream);
LValueCtrl* NewValueCtrlChar(LDataStream& stream);
