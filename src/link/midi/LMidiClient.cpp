/*
 * Registers the program with the MIDI backend, passes set-up notifications on to listeners, and
 * keeps reference-counted lists of sources and destinations. Update rescans a list: the current
 * devices move aside, the backend's endpoints are wrapped one by one, and an endpoint whose unique
 * identifier is already known hands its reference to the existing object. Objects left over are
 * invalidated and released, so one still held by a listener stays allocated but refers to no
 * endpoint.
 */
#include "link/midi/LMidiClient.h"

#include <algorithm>

constinit std::unique_ptr<LMidiInDevices> gMidiInDevices;
constinit std::unique_ptr<LMidiOutDevices> gMidiOutDevices;

namespace {

LMidiClient* sCurrentClient = nullptr;

#ifdef YUBO_DISPLAY_NAME
constexpr const char* kDisplayName = YUBO_DISPLAY_NAME;
#else
constexpr const char* kDisplayName = "";
#endif

}  // namespace

// --- LMidiClient --------------------------------------------------------------

LMidiClient::LMidiClient(const char* name)
{
    if (name && *name)
        mName = name;
    else if (*kDisplayName)
        mName = kDisplayName;
    else
        mName = "Client";
    // The client heads its own list, so its own OnSetupChanged runs before those of the listeners
    // that AddListener puts at the tail.
    mListeners.AddHead(this);
    mClientRef = os::GetMidiBackend().CreateClient(mName, [this] { OnNotify(kNotifySetupChanged); });
    sCurrentClient = this;
}

LMidiClient::~LMidiClient()
{
    // The backend's callback captured this, so the registration is withdrawn while mListeners
    // still exists.
    if (mClientRef) os::GetMidiBackend().DisposeClient(mClientRef);
    mClientRef = 0;
    // An earlier client is not restored: once the current one goes, GetCurrent gives null until
    // another is constructed.
    if (sCurrentClient == this) sCurrentClient = nullptr;
}

LMidiClient* LMidiClient::GetCurrent()
{
    return sCurrentClient;
}

void LMidiClient::AddListener(LMidiNotifyListener* listener)
{
    mListeners.AddTail(listener);
}

void LMidiClient::RemoveListener(LMidiNotifyListener* listener)
{
    mListeners.Remove(listener);
}

void LMidiClient::OnNotify(int messageId)
{
    if (messageId != kNotifySetupChanged) return;
    // A listener may leave the list while it is told.
    for (LMidiNotifyListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnSetupChanged();
}

// --- LMidiObject / LMidiEndpoint --------------------------------------------

void LMidiObject::Release()
{
    if (--mRetainCount <= 0) delete this;
}

void LMidiEndpoint::Invalidate()
{
    LMidiObject::Invalidate();
    mUniqueId = 0;
    mEntity = 0;
    mDevice = 0;
}

void LMidiEndpoint::Refresh()
{
    os::MidiEndpointProps props;
    if (mRef && os::GetMidiBackend().GetEndpointProps(mRef, props)) {
        mUniqueId = props.uniqueId;
        mEntity = props.entity;
        mDevice = props.device;
    } else {
        mUniqueId = 0;
        mEntity = 0;
        mDevice = 0;
    }
}

// --- LMidiDeviceListener ----------------------------------------------------

LMidiDeviceListener::~LMidiDeviceListener()
{
    Detach();
}

bool LMidiDeviceListener::Attach(LMidiDevice* device)
{
    Detach();
    if (!device) return false;
    device->mListeners.AddTail(this);
    device->Retain();
    mDevice = device;
    return true;
}

bool LMidiDeviceListener::Detach()
{
    LMidiDevice* device = mDevice;
    if (!device) return false;
    // Cleared and unlinked before Release, because Release may delete the device together with its
    // list; the device's destructor then no longer finds this listener.
    mDevice = nullptr;
    device->mListeners.Remove(this);
    device->Release();
    return true;
}

// --- LMidiDevice ------------------------------------------------------------

LMidiDevice::LMidiDevice(os::MidiRef endpoint) : LMidiEndpoint(endpoint)
{
    Refresh();
}

LMidiDevice::~LMidiDevice()
{
    // Listeners hold a retain, so normally none is left; one that is must not
    // reach back into the device being deleted.
    for (LMidiDeviceListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->mDevice = nullptr;
    // A second pass, so that every listener already has a null device when the first callback
    // runs; a Detach from inside a callback then returns false instead of releasing the device
    // again.
    for (LMidiDeviceListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnDeviceDeleted();
}

void LMidiDevice::Invalidate()
{
    LMidiEndpoint::Invalidate();
}

void LMidiDevice::Refresh()
{
    LMidiEndpoint::Refresh();
}

void LMidiDevice::TakeOver(os::MidiRef endpoint)
{
    mRef = endpoint;
    // Must follow the new mRef, since the query goes by it. The name is cleared so that the next
    // GetName rebuilds it from the new endpoint.
    Refresh();
    mName.clear();
}

void LMidiDevice::NotifyChanged()
{
    for (LMidiDeviceListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnDeviceChanged();
}

const std::string& LMidiDevice::GetName()
{
    if (mName.empty()) BuildName();
    return mName;
}

// Leaves out an entity name equal to the model or device name, and an endpoint name equal to the
// entity name: model "Keys", entity "Port 1" and endpoint "Port 1" give "Keys Port 1".
std::string LMidiDevice::ComposeName(const std::string& model, const std::string& deviceName,
                                     const std::string& entityName, const std::string& endpointName)
{
    auto append = [](std::string& s, const std::string& part) {
        if (part.empty()) return;
        if (!s.empty()) s += ' ';
        s += part;
    };
    std::string name = model;
    if (name.empty()) name = deviceName;
    if (entityName != name) append(name, entityName);
    if (endpointName != entityName) append(name, endpointName);
    return name;
}

void LMidiDevice::BuildName()
{
    const std::string model = GetModel();
    mName = ComposeName(model, model.empty() ? GetDeviceName() : std::string(), GetEntityName(), GetEndpointName());
}

namespace {
os::MidiEndpointProps PropsOf(os::MidiRef endpoint)
{
    os::MidiEndpointProps props;
    if (endpoint) os::GetMidiBackend().GetEndpointProps(endpoint, props);
    return props;
}
}  // namespace

std::string LMidiDevice::GetModel()
{
    return PropsOf(mRef).model;
}

std::string LMidiDevice::GetDeviceName()
{
    return PropsOf(mRef).deviceName;
}

std::string LMidiDevice::GetEntityName()
{
    return PropsOf(mRef).entityName;
}

std::string LMidiDevice::GetEndpointName()
{
    return PropsOf(mRef).endpointName;
}

// --- LArrayMidiDevice -------------------------------------------------------

void LArrayMidiDevice::Add(LMidiDevice* device)
{
    if (!device) return;
    device->Retain();
    mItems.push_back(device);
}

void LArrayMidiDevice::RemoveAt(size_t index)
{
    if (index >= mItems.size()) return;
    LMidiDevice* d = mItems[index];
    // Taken out of the array before Release, which may delete the device and call its listeners.
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(index));
    d->Release();
}

void LArrayMidiDevice::RemoveAll()
{
    while (!mItems.empty()) RemoveAt(mItems.size() - 1);
}

void LArrayMidiDevice::MoveAllTo(LArrayMidiDevice& to)
{
    to.mItems.insert(to.mItems.end(), mItems.begin(), mItems.end());
    mItems.clear();
}

// --- LMidiDevices -----------------------------------------------------------

void LMidiDevices::Update()
{
    mCurrent.MoveAllTo(mPrevious);
    Rescan();
    // What Rescan left here matched no accepted endpoint. It is invalidated before RemoveAll
    // because a holder elsewhere may keep the object alive.
    for (size_t i = 0; i < mPrevious.GetCount(); ++i) mPrevious.GetAt(i)->Invalidate();
    mPrevious.RemoveAll();
}

void LMidiDevices::Rescan()
{
    const int count = GetEndpointCount();
    for (int i = 0; i < count; ++i) {
        LMidiDevice* fresh = CreateDevice(i);
        if (!fresh) continue;
        if (!Accepts(*fresh)) {
            fresh->Release();
            continue;
        }
        LMidiDevice* old = nullptr;
        size_t oldIndex = 0;
        for (size_t k = 0; k < mPrevious.GetCount(); ++k) {
            // Endpoint references can change at a replug, so the unique identifier decides. A
            // match leaves mPrevious at once, so a second endpoint with the same identifier gets a
            // fresh object.
            if (mPrevious.GetAt(k)->GetUniqueId() == fresh->GetUniqueId()) {
                old = mPrevious.GetAt(k);
                oldIndex = k;
                break;
            }
        }
        if (old) {
            old->TakeOver(fresh->GetEndpoint());
            old->Retain();  // held across the move between the arrays
            // With no listener attached the count runs 2 after Retain, 1 here, 2 after Add and 1
            // after Release; without the extra retain the device would be deleted here.
            mPrevious.RemoveAt(oldIndex);
            mCurrent.Add(old);
            old->Release();
            // Told only after the move, so a listener finds the device in mCurrent, though
            // endpoints with higher indexes are not listed yet.
            old->NotifyChanged();
        } else {
            mCurrent.Add(fresh);
        }
        // Drops the creation retain: a fresh object that was added lives on through the array's
        // retain, one that matched an old device is deleted.
        fresh->Release();
    }
}

// Bit 0 rejects endpoints without an entity, bit 1 those with one; mask 0 accepts everything and
// mask 3 nothing.
bool LMidiDevices::Accepts(const LMidiDevice& device) const
{
    if ((mFilterMask & 1) && device.GetEntity() == 0) return false;
    if ((mFilterMask & 2) && device.GetEntity() != 0) return false;
    return true;
}

LMidiDevice* LMidiDevices::FindByUniqueId(uint32_t uniqueId) const
{
    for (size_t i = 0; i < mCurrent.GetCount(); ++i)
        if (mCurrent.GetAt(i)->GetUniqueId() == uniqueId) return mCurrent.GetAt(i);
    return nullptr;
}

LMidiDevice* LMidiDevices::FindByEntity(os::MidiRef entity) const
{
    for (size_t i = 0; i < mCurrent.GetCount(); ++i)
        if (mCurrent.GetAt(i)->GetEntity() == entity) return mCurrent.GetAt(i);
    return nullptr;
}

int LMidiInDevices::GetEndpointCount()
{
    return os::GetMidiBackend().GetNumberOfSources();
}

LMidiDevice* LMidiInDevices::CreateDevice(int index)
{
    return new LMidiDevice(os::GetMidiBackend().GetSource(index));
}

int LMidiOutDevices::GetEndpointCount()
{
    return os::GetMidiBackend().GetNumberOfDestinations();
}

LMidiDevice* LMidiOutDevices::CreateDevice(int index)
{
    return new LMidiDevice(os::GetMidiBackend().GetDestination(index));
}
