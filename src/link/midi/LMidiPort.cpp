/*
 * Ties a device from the device lists to a system MIDI port. Opening first closes the old
 * connection, then attaches to the device; the system port itself is created on first need and
 * kept across Close until destruction. The input port connects the device's endpoint as a source
 * and feeds its bytes to the parser. The output port switches between itself and the null sender
 * as it opens and closes.
 */
#include "link/midi/LMidiPort.h"

LMidiPort::LMidiPort(const char* name) : mName(name && *name ? name : "Port") {}

LMidiPort::~LMidiPort()
{
    if (mPortRef) os::GetMidiBackend().DisposePort(mPortRef);
    mPortRef = 0;
}

bool LMidiPort::Open(LMidiDevice* device)
{
    // Close is virtual, so a derived port drops its old connection before the new device is
    // attached.
    Close();
    return Attach(device);
}

bool LMidiPort::Close()
{
    return Detach();
}

os::MidiRef LMidiPort::GetPortRef()
{
    // While the ref is 0, each call tries again, so a port used before a client exists can still
    // be created later.
    if (!mPortRef) {
        if (LMidiClient* client = GetClient()) CreatePort(*client);
    }
    return mPortRef;
}

// --- input ------------------------------------------------------------------

LMidiPortInput::LMidiPortInput(const char* name) : LMidiPort(name), LMidiParser(kSysExLimit) {}

LMidiPortInput::~LMidiPortInput()
{
    // Stop the input thread's deliveries before the parser goes away.
    LMidiPortInput::Close();
    // Disposed here because the LMidiParser base is destroyed before LMidiPort. Zeroing the ref
    // keeps the base destructor from disposing it twice.
    if (mPortRef) os::GetMidiBackend().DisposePort(mPortRef);
    mPortRef = 0;
}

void LMidiPortInput::CreatePort(LMidiClient& client)
{
    if (!client.GetClientRef()) return;
    // The callback captures this, so the system port must not outlive the object.
    mPortRef = os::GetMidiBackend().CreateInputPort(
        client.GetClientRef(), mName,
        [this](uint64_t timestamp, const uint8_t* bytes, size_t length) { ParseBytes(timestamp, bytes, length); });
}

bool LMidiPortInput::Open(LMidiDevice* device)
{
    if (!LMidiPort::Open(device)) return false;
    const os::MidiRef port = GetPortRef();
    mSource = device->GetEndpoint();
    if (!port || !mSource || !os::GetMidiBackend().ConnectSource(port, mSource)) {
        // Cleared so that Close does not disconnect a source that was never connected.
        mSource = 0;
        return false;
    }
    return true;
}

bool LMidiPortInput::Close()
{
    if (mSource && mPortRef) os::GetMidiBackend().DisconnectSource(mPortRef, mSource);
    mSource = 0;
    return LMidiPort::Close();
}

void LMidiPortInput::OnDeviceChanged()
{
    LMidiDevice* device = GetDevice();
    const os::MidiRef endpoint = device ? device->GetEndpoint() : 0;
    // An unchanged endpoint keeps its connection. Otherwise the old source is dropped first, and
    // mSource is set only once the new one connects.
    if (endpoint == mSource) return;
    os::MidiBackend& backend = os::GetMidiBackend();
    if (mSource && mPortRef) backend.DisconnectSource(mPortRef, mSource);
    mSource = 0;
    const os::MidiRef port = GetPortRef();
    if (endpoint && port && backend.ConnectSource(port, endpoint)) mSource = endpoint;
}

// --- output -----------------------------------------------------------------

LMidiPortOutput::LMidiPortOutput(const char* name)
    : LMidiPort(name), LMidiSenderToDevice(this, 0), mSender(&MidiNullSender())
{
}

void LMidiPortOutput::CreatePort(LMidiClient& client)
{
    if (!client.GetClientRef()) return;
    mPortRef = os::GetMidiBackend().CreateOutputPort(client.GetClientRef(), mName);
}

bool LMidiPortOutput::Open(LMidiDevice* device)
{
    if (!LMidiPort::Open(device)) return false;
    SetDestination(device->GetEndpoint());
    // If attaching fails, this is not reached and the null sender set by Close stays in place.
    mSender = this;
    return true;
}

bool LMidiPortOutput::Close()
{
    // Reset comes first, while the sender and destination are still set, so anything it sends can
    // still go to the device.
    ResetAll();
    mSender = &MidiNullSender();
    SetDestination(0);
    return LMidiPort::Close();
}

void LMidiPortOutput::OnDeviceChanged()
{
    LMidiDevice* device = GetDevice();
    // With destination 0 the port stays its own sender, but SendList refuses to send.
    SetDestination(device ? device->GetEndpoint() : 0);
}
