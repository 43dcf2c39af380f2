/*
 * Connects controls to the variables or parameters they edit. A change goes through SetValue,
 * which asks the lock, clamps the position, has the stepper turn it into a value and stores that
 * through the derived kind's PutValue, then informs the callback and the listeners. A holder owns
 * its control, listens to it and passes changes on to a cursor. While a stream is being read,
 * gHMIBuild.control is the control built last, and the attribute items at the end apply to it, so
 * they have to follow their control.
 */
#include "console/hmi/control/HMIControl.h"

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/hmi/subdisp/LCDSubDisp.h"

namespace {
// Its address, not its null value, marks a control without a base, which keeps that case apart
// from a base pointer that is null at the moment.
void* const kNoBase = nullptr;
}  // namespace

// One stepper serves every control that is given no other. As a local static it is built on first
// use, so controls constructed during static initialization can have it too.
CHMIValueStepper& HMIDefaultStepper()
{
    static CHMIValueStepper stepper;
    return stepper;
}

CHMICtrlLock& HMIDefaultLock()
{
    static CHMICtrlLock lock;
    return lock;
}

void CHMIValueStepper::Step(CHMIControl& control, int delta, int /*extra*/)
{
    // Counts in step positions, not values; SetValue does the clamping and the conversion.
    control.SetValue(control.GetStepValue() + delta);
}

void CUICtrlLock::ShowLocked()
{
    GetSubDispDrawDenied().Show(0);
}

// Besides answering, this shows the denial to the user, so it belongs where a change is attempted,
// not in a plain query.
int CUICtrlLock::CheckLocked(CHMICtrlLock& lock)
{
    if (!lock.IsLocked()) return 0;
    lock.ShowLocked();
    return 1;
}

// ---- listeners

void CHMICtrlListener::Attach(CHMIControl* control)
{
    // A listener is on one control's list at most, so it leaves the old list before joining the
    // new one; null just detaches it.
    if (mControl) mControl->mListeners.Remove(this);
    mControl = control;
    if (control) control->mListeners.AddTail(this);
}

// ---- control

CHMIControl::CHMIControl(CHMICtrlHolder* holder)
    : mHolder(holder), mLock(&HMIDefaultLock()), mBase(&kNoBase), mStepper(&HMIDefaultStepper())
{
    // Makes this control the target of the attribute items that follow in the stream.
    gHMIBuild.control = this;
}

CHMIControl::~CHMIControl()
{
    // Listeners can outlive the control. Clearing mControl keeps their next Attach from reaching
    // into a deleted list.
    while (CHMICtrlListener* l = mListeners.GetTop()) {
        mListeners.Remove(l);
        l->mControl = nullptr;
    }
    // mLock is not deleted, as it may be the shared default or a lock referenced from a script.
    delete mOwnedLock;
    if (gHMIBuild.control == this) gHMIBuild.control = nullptr;
}

// Takes a step position, not a value, and returns the clamped position; when locked it returns the
// current value and changes nothing.
int CHMIControl::SetValue(int position)
{
    // Read before the store, because the comparison below needs the old value.
    const int current = GetValue();
    if (CUICtrlLock::CheckLocked(*mLock)) return current;
    // The holder sees the position as requested, before the clamp.
    if (mHolder) mHolder->OnRequest(position);
    int32_t excess = 0;
    position = HMIRangeClampExcess(GetStepRange(), position, excess);
    const int value = mStepper->StepToValue(position);
    PutValue(value);
    if (value != current) NotifyChanged(position);
    // Independent of the change test above: a push against the end of the range leaves the value
    // alone but still reaches the holder.
    if (excess != 0) UpdateHolder(excess);
    return position;
}

bool CHMIControl::ResetToDefault()
{
    if (!HasDefault()) return false;
    // The default goes through the lock and the clamp like any other position, so true says that a
    // default exists, not that it was stored.
    SetValue(GetDefault());
    return true;
}

void CHMIControl::NotifyChanged(int position)
{
    if (mCallback) mCallback(this, position);
    for (CHMICtrlListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnValueChanged(position);
}

void CHMIControl::UpdateHolder(int excess)
{
    if (mHolder) mHolder->Refresh(excess);
}

// Takes ownership of a lock made with new. The old owned lock may be the one mLock points to, so
// SetLock has to follow at once.
void CHMIControl::SetOwnedLock(CHMICtrlLock* lock)
{
    delete mOwnedLock;
    mOwnedLock = lock;
    SetLock(lock);
}

// Without a base, address is the variable itself; with one it is an offset from the object *base
// points to, so offset 8 and an object at 0x1000 give 0x1008.
void CHMIControl::SetVariable(void* address, void* const* base)
{
    mAddress = reinterpret_cast<uintptr_t>(address);
    mBase = base ? base : &kNoBase;
}

uint8_t* CHMIControl::VariableAddress() const
{
    if (mBase == &kNoBase) return reinterpret_cast<uint8_t*>(mAddress);
    // A followed object that is gone reads as 0 and ignores writes.
    if (!*mBase) return nullptr;
    // The base is read again at each access, so the control follows when the pointer is set to
    // another object.
    return static_cast<uint8_t*>(*mBase) + mAddress;
}

// ---- byte and bit controls

CHMICtrlChar::CHMICtrlChar(CDataStream& stream, CHMICtrlHolder* holder) : CHMIControl(holder)
{
    // The stream order is fixed: variable reference, minimum, maximum. The limits are signed
    // bytes, so 0xFF means -1.
    int8_t* variable = HMIReadRef<int8_t>(stream);
    const int8_t min = static_cast<int8_t>(HMIReadU8(stream));
    const int8_t max = static_cast<int8_t>(HMIReadU8(stream));
    SetRange(min, max);
    SetVariable(variable ? variable : &mOwn);
    // Without a variable the control edits mOwn, which thus starts inside the range.
    mOwn = min;
}

CHMICtrlChar::CHMICtrlChar(CHMICtrlHolder* holder) : CHMIControl(holder)
{
    SetVariable(&mOwn);
}

int CHMICtrlChar::GetValue()
{
    const uint8_t* p = VariableAddress();
    // The cast restores the sign: a stored 0xFE reads as -2.
    return p ? static_cast<int8_t>(*p) : 0;
}

void CHMICtrlChar::PutValue(int value)
{
    if (uint8_t* p = VariableAddress()) *p = static_cast<uint8_t>(value);
}

CHMICtrlBit::CHMICtrlBit(CDataStream& stream, CHMICtrlHolder* holder) : CHMIControl(holder)
{
    SetRange(0, 1);
    // The variable reference is read by the derived kind, which knows its type.
    (void)stream;
}

void CHMICtrlBit::PutValue(int value)
{
    // Bit numbers from 32 up would make the shift undefined; they get an empty mask, and the write
    // then puts back the same bits.
    const uint32_t mask = mBit < 32 ? (1u << mBit) : 0u;
    const uint32_t raw = GetRaw();
    // Only the masked bit changes: raw 5 with bit 1 becomes 7 when set and 5 again when cleared.
    PutRaw(value ? (raw | mask) : (raw & ~mask));
}

CHMICtrlBitChar::CHMICtrlBitChar(CDataStream& stream, CHMICtrlHolder* holder) : CHMICtrlBit(stream, holder)
{
    // The reference comes before the bit number in the stream; the base constructor has consumed
    // nothing.
    uint8_t* variable = HMIReadRef<uint8_t>(stream);
    mBit = HMIReadU8(stream);
    SetVariable(variable ? variable : &mOwn);
}

uint32_t CHMICtrlBitChar::GetRaw()
{
    const uint8_t* p = VariableAddress();
    return p ? *p : 0;
}

void CHMICtrlBitChar::PutRaw(uint32_t value)
{
    if (uint8_t* p = VariableAddress()) *p = static_cast<uint8_t>(value);
}

CHMICtrlBitLong::CHMICtrlBitLong(CDataStream& stream, CHMICtrlHolder* holder) : CHMICtrlBit(stream, holder)
{
    uint32_t* variable = HMIReadRef<uint32_t>(stream);
    mBit = HMIReadU8(stream);
    SetVariable(variable ? variable : &mOwn);
}

uint32_t CHMICtrlBitLong::GetRaw()
{
    const uint8_t* p = VariableAddress();
    // Reads a whole uint32_t, so the variable must be four bytes long and aligned for that type.
    return p ? *reinterpret_cast<const uint32_t*>(p) : 0;
}

void CHMICtrlBitLong::PutRaw(uint32_t value)
{
    if (uint8_t* p = VariableAddress()) *reinterpret_cast<uint32_t*>(p) = value;
}

// ---- parameter controls

CHMICtrlPrm::CHMICtrlPrm(CHMICtrlHolder* holder) : CHMIControl(holder), CPrmListener() {}

CHMICtrlPrm::CHMICtrlPrm(CHMICtrlHolder* holder, const SPrmRef& ref) : CHMIControl(holder), CPrmListener()
{
    // The parameter must be chosen before RefreshCache can fetch anything for it.
    InitPrm(ref.mId, ref.mOffset);
    RefreshCache();
}

CHMIRange CHMICtrlPrm::GetRange()
{
    int min = 0, max = 0;
    // Qualified because this class's own GetRange hides the listener's; limits the call leaves
    // alone stay 0.
    CPrmListener::GetRange(&min, &max);
    return CHMIRange{min, max};
}

void CHMICtrlPrm::NotifySourceChanged()
{
    // Only listeners hear of a new source; the callback is for value changes.
    for (CHMICtrlListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnSourceChanged();
}

CHMICtrlPrmPtrID::CHMICtrlPrmPtrID(CDataStream& stream, CHMICtrlHolder* holder) : CHMICtrlPrm(holder)
{
    if (const SPrmRef* ref = HMIReadRef<const SPrmRef>(stream)) {
        InitPrm(ref->mId, ref->mOffset);
        RefreshCache();
    }
}

// ---- holders

CHMICtrlHolder::CHMICtrlHolder(CDataStream& stream)
{
    uint32_t index = 0;
    stream.Read(&index, 4);
    CHMIControl* control = nullptr;
    // Index 0 stands for the plain byte control; other indexes name a factory. Either way the
    // control reads its own fields right after the index.
    if (index == 0) {
        control = new CHMICtrlChar(stream, this);
    } else if (HMICtrlFactory* factory = RefRegistry::ResolveFunction<HMICtrlFactory>(index)) {
        control = factory(stream, this);
    } else {
        // An unknown factory: the control's fields can't be read.
        stream.SetResult(kHMIScriptBadItem);
    }
    SetControl(control);
}

CHMICtrlHolder::CHMICtrlHolder(CHMIControl* control)
{
    SetControl(control);
}

CHMICtrlHolder::~CHMICtrlHolder()
{
    CHMIControl* control = mControl;
    // The holder leaves the control's listener list before deleting it, so the control's
    // destructor no longer finds the holder there.
    mControl = nullptr;
    Attach(nullptr);
    delete control;
    // The cursor may have moved to another holder meanwhile, and that link must stay.
    if (mCursor && mCursor->GetHolder() == this) mCursor->ForgetHolder();
    mCursor = nullptr;
}

void CHMICtrlHolder::OnValueChanged(int position)
{
    if (mCursor) mCursor->Update(position);
}

// Takes ownership. The test for the same control keeps it from being deleted below, and the old
// one goes last, after Attach has left its list.
void CHMICtrlHolder::SetControl(CHMIControl* control)
{
    if (control == mControl) return;
    CHMIControl* old = mControl;
    mControl = control;
    Attach(control);
    if (control) {
        control->SetHolder(this);
        control->OnAttach();
    }
    delete old;
}

void CHMICtrlHolder::Refresh(int excess)
{
    if (mCursor) mCursor->OnFocus(excess);
}

CHMIPaneCtrlHolder::CHMIPaneCtrlHolder(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CHMICtrlHolder(stream)
{
}

void CHMIPaneCtrlHolder::OnValueChanged(int position)
{
    CHMICtrlHolder::OnValueChanged(position);
    // The qualified call runs the pane's own Draw even when a derived class overrides it; the
    // cursor has been updated by then.
    CHMIPane::Draw();
}

// ---- attribute items

CHMIPane* SetCtrlLockItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    // The reference is read even without a control, so the stream stands at the next item; the
    // other attribute items do the same. The lock stays the property of its owner. Null is
    // returned because no pane is made.
    CHMICtrlLock* lock = HMIReadRef<CHMICtrlLock>(stream);
    if (gHMIBuild.control) gHMIBuild.control->SetLock(lock);
    return nullptr;
}

CHMIPane* SetCtrlCallbackItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    HMICtrlCallback* fn = HMIReadFunction<HMICtrlCallback>(stream);
    if (gHMIBuild.control) gHMIBuild.control->SetCallback(fn);
    return nullptr;
}

CHMIPane* SetCtrlIdItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    const int16_t id = HMIReadI16(stream);
    if (gHMIBuild.control) gHMIBuild.control->SetId(id);
    return nullptr;
}

CHMIPane* SetCtrlStepperItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    CHMIValueStepper* stepper = HMIReadRef<CHMIValueStepper>(stream);
    if (gHMIBuild.control) gHMIBuild.control->SetStepper(stepper);
    return nullptr;
}

CHMIPane* SetCtrlDefaultItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    const int32_t value = HMIReadI32(stream);
    if (gHMIBuild.control) gHMIBuild.control->SetDefault(value);
    return nullptr;
}

CHMIPane* CreateCtrlLockItem(CDataStream& stream, CHMIPane* /*parent*/)
{
    HMICtrlLockFactory* factory = HMIReadFunction<HMICtrlLockFactory>(stream);
    if (!factory) {
        stream.SetResult(kHMIScriptBadItem);  // the lock's arguments can't be skipped
        return nullptr;
    }
    CHMICtrlLock* lock = factory();
    if (!lock) return nullptr;
    // The arguments are read before an owner is looked for, since they must leave the stream in
    // any case; without a control the new lock is then deleted.
    lock->ReadLockArgs(stream);
    if (gHMIBuild.control)
        gHMIBuild.control->SetOwnedLock(lock);
    else
        delete lock;
    return nullptr;
}
