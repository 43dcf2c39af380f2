/*
 * Implements a MIDI backend inside the process, where virtual devices take the place of hardware.
 * Plugging a device gives it endpoint refs that clients can list, connect and send to. Bytes a
 * device emits go to the input ports connected to its source, and bytes sent to its destination go
 * to its receiver. One recursive lock, mLock, guards the tables, but the callbacks are copied
 * under it and called after that scope ends, so a slow callback does not hold up other threads.
 */
#include "link/midi/LMidiBackendLocal.h"

#include <algorithm>

void LMidiVirtualDevice::SetReceiver(Receiver receiver)
{
    std::lock_guard<std::recursive_mutex> lock(mOwner->mLock);
    mReceiver = std::move(receiver);
}

bool LMidiVirtualDevice::Emit(const uint8_t* bytes, size_t length)
{
    return mOwner->EmitFrom(this, bytes, length);
}

LMidiBackendLocal::LMidiBackendLocal() = default;
LMidiBackendLocal::~LMidiBackendLocal() = default;

LMidiVirtualDevice* LMidiBackendLocal::CreateVirtualDevice(const std::string& name, uint32_t uniqueId)
{
    // The backend owns the device; the caller gets a plain pointer. The device has no endpoints
    // until it is plugged, and unplugging does not delete it.
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mDevices.push_back(std::unique_ptr<LMidiVirtualDevice>(new LMidiVirtualDevice(this, name, uniqueId)));
    return mDevices.back().get();
}

void LMidiBackendLocal::Plug(LMidiVirtualDevice* device)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        if (!device || device->IsPlugged()) return;
        // Refs come from one counter shared with clients and ports. With mNextRef at 5, a device
        // with a destination gets source 5, destination 6 and entity 7; one without gets source 5,
        // destination 0 and entity 6.
        device->mSource = mNextRef++;
        device->mDestination = device->mHasDestination ? mNextRef++ : 0;
        device->mEntity = mNextRef++;
        mPlugged.push_back(device);
    }
    // Called after the block has released the lock, when the device is fully listed, so a callback
    // that lists endpoints already sees it.
    NotifySetupChanged();
}

void LMidiBackendLocal::Unplug(LMidiVirtualDevice* device)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        if (!device || !device->IsPlugged()) return;
        // Input ports drop the source before its ref is zeroed, since the ref is needed to find
        // it. Plugging the device again gives new refs, so ports must connect again.
        for (auto& [ref, port] : mInputPorts) {
            auto& s = port->sources;
            s.erase(std::remove(s.begin(), s.end(), device->mSource), s.end());
        }
        device->mSource = device->mDestination = device->mEntity = 0;
        mPlugged.erase(std::remove(mPlugged.begin(), mPlugged.end(), device), mPlugged.end());
    }
    NotifySetupChanged();
}

void LMidiBackendLocal::NotifySetupChanged()
{
    // The callbacks are copied so that one of them may create or dispose a client without
    // disturbing the walk over the map.
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        for (auto& [ref, fn] : mClientNotify)
            if (fn) calls.push_back(fn);
    }
    for (auto& fn : calls) fn();
}

LMidiVirtualDevice* LMidiBackendLocal::FindByEndpoint(os::MidiRef endpoint) const
{
    // Zero means no endpoint. Without this test it would match a plugged device that has no
    // destination.
    if (!endpoint) return nullptr;
    for (LMidiVirtualDevice* d : mPlugged)
        if (d->mSource == endpoint || d->mDestination == endpoint) return d;
    return nullptr;
}

os::MidiRef LMidiBackendLocal::CreateClient(const std::string& name, std::function<void()> onSetupChanged)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const os::MidiRef ref = mNextRef++;
    mClients[ref] = name;
    mClientNotify[ref] = std::move(onSetupChanged);
    return ref;
}

void LMidiBackendLocal::DisposeClient(os::MidiRef client)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mClients.erase(client);
    mClientNotify.erase(client);
}

const std::string& LMidiBackendLocal::GetClientName(os::MidiRef client) const
{
    // An unknown client gets a reference to this static empty string. A known client's reference
    // points into the map, so it holds only until that client is disposed.
    static const std::string none;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    auto it = mClients.find(client);
    return it == mClients.end() ? none : it->second;
}

int LMidiBackendLocal::GetNumberOfSources()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    return static_cast<int>(mPlugged.size());
}

std::vector<LMidiVirtualDevice*> LMidiBackendLocal::PluggedWithDestination() const
{
    // Takes no lock itself; both callers hold mLock. The list keeps plug order, which gives the
    // destinations their indices.
    std::vector<LMidiVirtualDevice*> list;
    for (LMidiVirtualDevice* d : mPlugged)
        if (d->mDestination) list.push_back(d);
    return list;
}

int LMidiBackendLocal::GetNumberOfDestinations()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    return static_cast<int>(PluggedWithDestination().size());
}

os::MidiRef LMidiBackendLocal::GetSource(int index)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (index < 0 || static_cast<size_t>(index) >= mPlugged.size()) return 0;
    return mPlugged[static_cast<size_t>(index)]->mSource;
}

os::MidiRef LMidiBackendLocal::GetDestination(int index)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // The index counts only devices with a destination. If the first plugged device has none and
    // the second has one, index 0 gives the second device, while GetSource(0) gives the first.
    const std::vector<LMidiVirtualDevice*> list = PluggedWithDestination();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
    return list[static_cast<size_t>(index)]->mDestination;
}

bool LMidiBackendLocal::GetEndpointProps(os::MidiRef endpoint, os::MidiEndpointProps& props)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    LMidiVirtualDevice* d = FindByEndpoint(endpoint);
    if (!d) return false;
    props = {};
    // The source and the destination of a device share its names and entity and differ here only
    // in the unique id.
    props.uniqueId = endpoint == d->mSource ? d->GetUniqueId() : d->GetDestinationUniqueId();
    props.entity = d->mEntity;
    props.device = d->mEntity;
    props.deviceName = d->mName;
    props.entityName = d->mName;
    props.endpointName = d->mName;
    return true;
}

os::MidiRef LMidiBackendLocal::CreateInputPort(os::MidiRef client, const std::string&, os::MidiReadProc read)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // A port needs a known client; 0 reports that there is none.
    if (!mClients.count(client)) return 0;
    const os::MidiRef ref = mNextRef++;
    auto port = std::make_shared<InputPort>();
    port->read = std::move(read);
    mInputPorts[ref] = std::move(port);
    return ref;
}

os::MidiRef LMidiBackendLocal::CreateOutputPort(os::MidiRef client, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!mClients.count(client)) return 0;
    const os::MidiRef ref = mNextRef++;
    mOutputPorts[ref] = name;
    return ref;
}

void LMidiBackendLocal::DisposePort(os::MidiRef port)
{
    std::shared_ptr<InputPort> input;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        auto it = mInputPorts.find(port);
        if (it != mInputPorts.end()) {
            // Moved out of the map so the port outlives the erase and its delivery lock can be
            // taken once mLock is released.
            input = std::move(it->second);
            mInputPorts.erase(it);
        }
        mOutputPorts.erase(port);
    }
    if (!input) return;
    // Waits for a delivery under way on another thread (not under mLock: a
    // reader may call into the backend).
    std::lock_guard<std::recursive_mutex> wait(input->delivery);
    // A delivery on another thread may have copied this port before it was erased; it sees the
    // flag and skips the reader. The delivery lock is recursive, so a reader can dispose its own
    // port from within its call.
    input->disposed = true;
}

bool LMidiBackendLocal::ConnectSource(os::MidiRef inputPort, os::MidiRef source)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    auto it = mInputPorts.find(inputPort);
    LMidiVirtualDevice* d = FindByEndpoint(source);
    // FindByEndpoint also matches destinations, so the ref must be checked to be the device's
    // source.
    if (it == mInputPorts.end() || !d || d->mSource != source) return false;
    auto& s = it->second->sources;
    // Connecting the same source twice keeps one entry and still answers true.
    if (std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
    return true;
}

void LMidiBackendLocal::DisconnectSource(os::MidiRef inputPort, os::MidiRef source)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    auto it = mInputPorts.find(inputPort);
    if (it == mInputPorts.end()) return;
    auto& s = it->second->sources;
    s.erase(std::remove(s.begin(), s.end(), source), s.end());
}

bool LMidiBackendLocal::EmitFrom(LMidiVirtualDevice* device, const uint8_t* bytes, size_t length)
{
    // Shared pointers keep the chosen ports alive after mLock is released, even if one is disposed
    // before its turn.
    std::vector<std::shared_ptr<InputPort>> targets;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        if (!device->IsPlugged()) return false;
        for (auto& [ref, port] : mInputPorts) {
            const auto& s = port->sources;
            if (std::find(s.begin(), s.end(), device->mSource) != s.end()) targets.push_back(port);
        }
    }
    // Taken once, so every port gets the same time stamp for this message.
    const uint64_t now = os::MidiHostTime();
    for (auto& port : targets) {
        std::lock_guard<std::recursive_mutex> delivering(port->delivery);
        // Tested under the port's delivery lock, the same one DisposePort takes to set the flag,
        // so no reader is called after DisposePort has returned.
        if (!port->disposed && port->read) port->read(now, bytes, length);
    }
    // True means the device was plugged, even when no port was connected to it.
    return true;
}

bool LMidiBackendLocal::Deliver(os::MidiRef destination, const uint8_t* bytes, size_t length)
{
    LMidiVirtualDevice::Receiver receiver;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        LMidiVirtualDevice* d = FindByEndpoint(destination);
        if (!d || d->mDestination != destination) return false;
        // Copied under the lock because SetReceiver may replace it from another thread; the call
        // then uses the copy without holding mLock.
        receiver = d->mReceiver;
    }
    if (receiver) receiver(bytes, length);
    // A destination without a receiver drops the bytes and still counts as delivered.
    return true;
}

bool LMidiBackendLocal::Send(os::MidiRef outputPort, os::MidiRef destination, uint64_t, const uint8_t* bytes,
                             size_t length)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        if (!mOutputPorts.count(outputPort)) return false;
    }
    // The time stamp is not used: the bytes are delivered at once, on the calling thread. Deliver
    // takes the lock again and checks the destination itself.
    return Deliver(destination, bytes, length);
}

bool LMidiBackendLocal::SendSysExAndWait(os::MidiRef outputPort, os::MidiRef destination, const uint8_t* bytes,
                                         size_t length, int)
{
    // The receiver has already run when Send returns, so there is nothing left to wait for and the
    // last argument is not used.
    return Send(outputPort, destination, 0, bytes, length);
}
