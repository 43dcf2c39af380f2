// An in-process MIDI system with the same operations as the operating system's:
// virtual devices (a name, a unique identifier, one source and one destination)
// are created and plugged in or out by the caller, so the whole MIDI layer and
// what stands on it can run against simulated units.
//
// Threads: set-up changes and received bytes are delivered synchronously on
// the thread that plugs a device or sends; bytes a virtual device emits reach
// the connected input ports on the emitting thread.  Once DisposePort has
// returned, the port's reader is neither running nor called again, so its
// owner may go.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/os/os_midi.h"

class LMidiBackendLocal;

class LMidiVirtualDevice {
public:
    // Receives the bytes the program sends to the device's destination.
    using Receiver = std::function<void(const uint8_t* bytes, size_t length)>;

    const std::string& GetName() const { return mName; }
    // The source carries the device's unique identifier, the destination the
    // same with bit 31 flipped (every endpoint's identifier is its own).
    uint32_t GetUniqueId() const { return mUniqueId; }
    uint32_t GetDestinationUniqueId() const { return mUniqueId ^ 0x80000000u; }
    bool IsPlugged() const { return mSource != 0; }
    // A device without destination has only a source (set before plugging).
    void SetHasDestination(bool has) { mHasDestination = has; }

    void SetReceiver(Receiver receiver);
    // Sends bytes from the device's source to every input port connected to it.
    // False while unplugged.
    bool Emit(const uint8_t* bytes, size_t length);
    bool Emit(const std::vector<uint8_t>& bytes) { return Emit(bytes.data(), bytes.size()); }

private:
    friend class LMidiBackendLocal;
    LMidiVirtualDevice(LMidiBackendLocal* owner, std::string name, uint32_t uniqueId)
        : mOwner(owner), mName(std::move(name)), mUniqueId(uniqueId)
    {
    }

    LMidiBackendLocal* mOwner;
    std::string mName;
    uint32_t mUniqueId;
    os::MidiRef mSource = 0;       // endpoint references of the current plug-in,
    os::MidiRef mDestination = 0;  // new ones at every plug
    os::MidiRef mEntity = 0;
    bool mHasDestination = true;
    Receiver mReceiver;
};

class LMidiBackendLocal : public os::MidiBackend {
public:
    LMidiBackendLocal();
    ~LMidiBackendLocal() override;

    // The device is owned by the backend and stays until the backend goes.
    LMidiVirtualDevice* CreateVirtualDevice(const std::string& name, uint32_t uniqueId);
    // Plugging and unplugging notify every client of a set-up change.
    void Plug(LMidiVirtualDevice* device);
    void Unplug(LMidiVirtualDevice* device);

    // os::MidiBackend
    os::MidiRef CreateClient(const std::string& name, std::function<void()> onSetupChanged) override;
    void DisposeClient(os::MidiRef client) override;
    int GetNumberOfSources() override;
    int GetNumberOfDestinations() override;
    os::MidiRef GetSource(int index) override;
    os::MidiRef GetDestination(int index) override;
    bool GetEndpointProps(os::MidiRef endpoint, os::MidiEndpointProps& props) override;
    os::MidiRef CreateInputPort(os::MidiRef client, const std::string& name, os::MidiReadProc read) override;
    os::MidiRef CreateOutputPort(os::MidiRef client, const std::string& name) override;
    void DisposePort(os::MidiRef port) override;
    bool ConnectSource(os::MidiRef inputPort, os::MidiRef source) override;
    void DisconnectSource(os::MidiRef inputPort, os::MidiRef source) override;
    bool Send(os::MidiRef outputPort, os::MidiRef destination, uint64_t timestamp, const uint8_t* bytes,
              size_t length) override;
    bool SendSysExAndWait(os::MidiRef outputPort, os::MidiRef destination, const uint8_t* bytes, size_t length,
                          int timeoutMs) override;

    const std::string& GetClientName(os::MidiRef client) const;

private:
    friend class LMidiVirtualDevice;
    struct InputPort {
        os::MidiReadProc read;
        std::vector<os::MidiRef> sources;
        // Held across each delivery; DisposePort takes it once the port has
        // left the table, so no delivery runs or starts after it returns.
        std::recursive_mutex delivery;
        bool disposed = false;
    };

    bool EmitFrom(LMidiVirtualDevice* device, const uint8_t* bytes, size_t length);
    bool Deliver(os::MidiRef destination, const uint8_t* bytes, size_t length);
    void NotifySetupChanged();
    LMidiVirtualDevice* FindByEndpoint(os::MidiRef endpoint) const;
    std::vector<LMidiVirtualDevice*> PluggedWithDestination() const;

    mutable std::recursive_mutex mLock;
    os::MidiRef mNextRef = 1;
    std::vector<std::unique_ptr<LMidiVirtualDevice>> mDevices;
    std::vector<LMidiVirtualDevice*> mPlugged;  // in plug order
    std::map<os::MidiRef, std::string> mClients;
    std::map<os::MidiRef, std::function<void()>> mClientNotify;
    std::map<os::MidiRef, std::shared_ptr<InputPort>> mInputPorts;
    std::map<os::MidiRef, std::string> mOutputPorts;
};
