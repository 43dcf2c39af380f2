/*
 * Turns a requested step into a clamped stored number: SetValue limits it in step units, WriteRaw
 * puts it in the own cell or an outside variable, and callback, primary owner and listeners are
 * told. Owners call through a control even when given none, because null is replaced by the shared
 * dummy. StartHostControls has to run before controls and owners are built, since their
 * constructors copy the global pointers. The parameter store resolves an id to a handle before it
 * reads or writes.
 */
#include "host/ui/pane/LValueCtrl.h"

#include <cstring>

#include "host/core/RefRegistry.h"
#include "host/core/LDataStream.h"

namespace {
const int kZeroOffset = 0;
LValueCtrlDummy* gDummy;
LValueStepper* gIdentity;
LPrmRW* gNullStore;

void NoChange(LValueCtrlOwner*, int) {}

template <class T>
struct StreamForm {
    T* variable = nullptr;
    int minimum = 0;
    int maximum = 0;
};

// Reads {variable reference, minimum, maximum} of a control's stream form.
template <class T>
StreamForm<T> ReadStreamForm(LDataStream& stream)
{
    uint8_t ref[4] = {0, 0, 0, 0};
    stream.ReadExact(ref, 4);
    // Little-endian; index 0 skips the registry and leaves the variable null, which makes the cell
    // use its own storage.
    const RefIndex index = uint32_t(ref[0]) | uint32_t(ref[1]) << 8 | uint32_t(ref[2]) << 16 | uint32_t(ref[3]) << 24;
    StreamForm<T> form;
    form.variable = index ? RefRegistry::Resolve<T>(index) : nullptr;
    uint8_t b[2 * sizeof(T)] = {};
    stream.ReadExact(b, sizeof b);
    if constexpr (sizeof(T) == 2) {
        // Going through the signed type keeps negative limits: bytes FE FF make 0xFFFE, which
        // becomes -2.
        form.minimum = int16_t(uint16_t(b[0] | b[1] << 8));
        form.maximum = int16_t(uint16_t(b[2] | b[3] << 8));
    } else {
        form.minimum = int8_t(b[0]);
        form.maximum = int8_t(b[1]);
    }
    return form;
}
}  // namespace

void LValueStepper::Step(LValueCtrl* control, int delta) { control->SetValue(control->GetValue(0) + delta); }

// --- LValueCtrl --------------------------------------------------------------------------------

LValueCtrl::LValueCtrl() : mOffset(&kZeroOffset), mStepper(IdentityStepper()) {}

LValueCtrl::~LValueCtrl()
{
    while (LValueCtrlListener* l = mListeners.GetTop()) mListeners.Remove(l);
}

// With range 0 to 10, a request of 13 stores 10 and reports overflow 3; -2 stores 0 and reports
// -2. Change is judged on raw values, so a step that maps to the raw value already stored gives no
// change notice.
int LValueCtrl::SetValue(int v)
{
    const int old = ReadRaw(0);
    const auto [lo, hi] = GetStepRange();
    const int c = v > hi ? hi : (v < lo ? lo : v);
    const int d = v > hi ? v - hi : (v < lo ? v - lo : 0);
    WriteRaw(mStepper->StepToValue(c));
    if (ReadRaw(0) != old) NotifyChanged(c);
    // The cast requires that whatever joins this list is an LValueCtrlOwner.
    if (d != 0)
        for (LValueCtrlListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
            static_cast<LValueCtrlOwner*>(l)->OnOverflow(d);
    return c;
}

bool LValueCtrl::StepBy(double delta)
{
    // The sum is cut toward zero: 5 plus 1.7 gives 6.
    SetValue(static_cast<int>(GetValue(0) + delta));
    return true;
}

bool LValueCtrl::SetRawValue(int value)
{
    const int old = ReadRaw(0);
    WriteRaw(value);
    // Reading back takes the cell's narrowing into account: 300 written to an int8_t cell that
    // holds 44 is stored as 44, so the answer is false.
    return ReadRaw(0) != old;
}

void LValueCtrl::NotifyChanged(int value)
{
    if (mCallback) mCallback(this, value);
    if (mPrimary) mPrimary->OnValueChanged(value);
}

void LValueCtrl::RemoveListener(LValueCtrlListener* listener)
{
    mListeners.Remove(listener);
    // Keeps NotifyChanged from calling an owner that has left.
    if (listener && static_cast<LValueCtrlListener*>(mPrimary) == listener) mPrimary = nullptr;
}

void LValueCtrl::SetValueDirect(int v)
{
    const int old = GetValue(0);
    const auto [lo, hi] = GetStepRange();
    v = v > hi ? hi : (v < lo ? lo : v);
    WriteRaw(v);
    if (v != old)
        for (LValueCtrlListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
            static_cast<LValueCtrlOwner*>(l)->OnValueStored();
}

// --- storage ---------------------------------------------------------------------------------

template <class T>
LValueCtrlCell<T>::LValueCtrlCell(T* variable, int minimum, int maximum)
{
    // An outside variable keeps its present content, even beyond the range; the own cell starts at
    // the minimum.
    mData = variable ? variable : &mCell;
    mMinimum = minimum;
    mMaximum = maximum;
    mCell = T(minimum);
}

template <class T>
LValueCtrlCell<T>::LValueCtrlCell(LDataStream& stream) : LValueCtrlCell(nullptr, 0, 0)
{
    const StreamForm<T> f = ReadStreamForm<T>(stream);
    mData = f.variable ? f.variable : &mCell;
    mMinimum = f.minimum;
    mMaximum = f.maximum;
    mCell = T(f.minimum);
}

template <class T>
int LValueCtrlCell<T>::ReadRaw(int index)
{
    // The own cell holds one value; other indexes only exist in outside variables.
    if (mData == &mCell) return index == 0 ? mCell : 0;
    T v;
    // Copying bytes allows an unaligned address. Index 2 of an int16_t variable lies 4 bytes past
    // the offset.
    std::memcpy(&v, static_cast<uint8_t*>(mData) + ByteOffset() + int(sizeof(T)) * index, sizeof(T));
    return v;
}

template <class T>
void LValueCtrlCell<T>::WriteRaw(int value)
{
    // Narrowing drops the high bits and no range is tested, so the caller has to clamp first, as
    // SetValue does.
    const T v = T(value);
    if (mData == &mCell)
        mCell = v;
    else
        std::memcpy(static_cast<uint8_t*>(mData) + ByteOffset(), &v, sizeof(T));
}

// The members are defined in this file, so a further cell type needs its own line here.
template class LValueCtrlCell<int16_t>;
template class LValueCtrlCell<int8_t>;

LValueCtrl* NewValueCtrlShort(LDataStream& stream) { return new LValueCtrlShort(stream); }
LValueCtrl* NewValueCtrlChar(LDataStream& stream) { return new LValueCtrlChar(stream); }

// --- owner -------------------------------------------------------------------------------------

LValueCtrlOwner::LValueCtrlOwner(LPaneValueCtrl* pane)
    : mControl(DummyValueCtrl()), mPaneOwner(pane), mChangeCallback(&NoChange)
{
}

LValueCtrlOwner::~LValueCtrlOwner()
{
    // Unlinked before Destroy, because mControl may be the owned control itself.
    if (mControl) mControl->RemoveListener(this);
    if (mOwned) mOwned->Destroy();
    mOwned = nullptr;
}

void LValueCtrlOwner::AttachControl(LValueCtrl* control)
{
    if (mControl) mControl->RemoveListener(this);
    // The dummy keeps mControl non-null, which SetValue and GetValue rely on.
    mControl = control ? control : DummyValueCtrl();
    mControl->AddListener(this);
    Sync();
}

void LValueCtrlOwner::BindOwnedControl(LDataStream& stream, LValueCtrl* control)
{
    if (mOwned) {
        // Moves to the dummy first, so mControl doesn't point at a destroyed control.
        if (mControl == mOwned) AttachControl(nullptr);
        mOwned->Destroy();
    }
    mOwned = control;
    if (!control) return;
    // The control finishes reading its stream before AttachControl syncs with it. The primary
    // listener is set last, since RemoveListener inside AttachControl would clear it on a control
    // that was already attached.
    control->ReadRest(stream);
    AttachControl(control);
    control->SetPrimaryListener(this);
}

// --- the null parameter store ------------------------------------------------------------------

int LPrmRW::Get(int id)
{
    int h;
    return Resolve(id, h) ? ReadValue(h) : 0;
}

int LPrmRW::GetDefault(int id)
{
    int h;
    if (!Resolve(id, h)) return 0;
    int lo, hi;
    ReadRange(h, lo, hi);
    const int d = ReadDefault(h);
    return d < lo ? lo : (d > hi ? hi : d);
}

// True means that the id resolved; OnWritten follows only when the clamped value is new and
// WriteValue succeeded.
bool LPrmRW::Set(int id, int value)
{
    int h;
    if (!Resolve(id, h)) return false;
    const int old = ReadValue(h);
    const int v = Clamp(h, value);
    if (v == old) return true;
    if (WriteValue(h, v)) OnWritten(h, v);
    return true;
}

bool LPrmRW::ResetToDefault(int id)
{
    int h;
    if (!Resolve(id, h)) return false;
    const int d = GetDefault(id);
    if (ReadValue(h) == d) return true;
    WriteValue(h, d);
    OnWritten(h, d);
    return true;
}

bool LPrmRW::GetRange(int id, int& minimum, int& maximum)
{
    int h;
    if (!Resolve(id, h)) return false;
    ReadRange(h, minimum, maximum);
    return true;
}

bool LPrmRW::GetText(int id, char* text, int size)
{
    int h;
    if (!Resolve(id, h)) return false;
    return FormatValue(h, text, size);
}

int LPrmRW::Clamp(int handle, int value)
{
    int lo, hi;
    ReadRange(handle, lo, hi);
    return value < lo ? lo : (value > hi ? hi : value);
}

bool LPrmRW::FormatValue(int, char* text, int size)
{
    if (text && size > 0) text[0] = 0;
    return false;
}

// --- globals -------------------------------------------------------------------------------------

LValueCtrlDummy* DummyValueCtrl() { return gDummy; }
LValueStepper* IdentityStepper() { return gIdentity; }
LPrmRW* NullPrmStore() { return gNullStore; }

void StartHostControls()
{
    // A second start changes nothing. The stepper is made first because the dummy's constructor
    // takes it.
    if (gIdentity) return;
    gIdentity = new LValueStepper();
    gDummy = new LValueCtrlDummy();
    gNullStore = new LPrmRW();
}

void StopHostControls()
{
    // Owners must be gone by now, as their destructor calls through mControl, which may be the
    // dummy. Null pointers let StartHostControls build everything again.
    delete gNullStore;
    gNullStore = nullptr;
    delete gDummy;
    gDummy = nullptr;
    delete gIdentity;
    gIdentity = nullptr;
}
