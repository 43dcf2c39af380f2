// The operating system's MIDI services as the MIDI layer sees them: one client,
// sources and destinations with their properties, input ports that deliver raw
// bytes on an input thread, output ports, and System Exclusive sending with a
// wait for the end of transmission.
//
// Two backends implement it: the ALSA sequencer (os_midi_alsa) and an
// in-process one that tests and simulations plug virtual devices into.  The
// MIDI layer talks to whichever backend is current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace os {

using MidiRef = uint32_t;  // 0: none

struct MidiEndpointProps {
    uint32_t uniqueId = 0;  // stable for the same device and port across unplug/replug
    MidiRef entity = 0;     // the source and destination of one port share it
    MidiRef device = 0;
    std::string model;
    std::string deviceName;
    std::string entityName;
    std::string endpointName;
};

// Called on the backend's input thread with the bytes of one received packet.
using MidiReadProc = std::function<void(uint64_t timestamp, const uint8_t* bytes, size_t length)>;

class MidiBackend {
public:
    virtual ~MidiBackend() = default;

    // `onSetupChanged` is called (coalesced) whenever sources or destinations
    // come or go; see each backend for the thread.  Returns 0 on failure.
    virtual MidiRef CreateClient(const std::string& name, std::function<void()> onSetupChanged) = 0;
    virtual void DisposeClient(MidiRef client) = 0;

    virtual int GetNumberOfSources() = 0;
    virtual int GetNumberOfDestinations() = 0;
    virtual MidiRef GetSource(int index) = 0;
    virtual MidiRef GetDestination(int index) = 0;
    // False when the endpoint no longer exists.
    virtual bool GetEndpointProps(MidiRef endpoint, MidiEndpointProps& props) = 0;

    virtual MidiRef CreateInputPort(MidiRef client, const std::string& name, MidiReadProc read) = 0;
    virtual MidiRef CreateOutputPort(MidiRef client, const std::string& name) = 0;
    virtual void DisposePort(MidiRef port) = 0;
    virtual bool ConnectSource(MidiRef inputPort, MidiRef source) = 0;
    virtual void DisconnectSource(MidiRef inputPort, MidiRef source) = 0;

    // Sends the bytes of one packet (whole MIDI messages, or a part of a
    // System Exclusive message) to a destination.
    virtual bool Send(MidiRef outputPort, MidiRef destination, uint64_t timestamp, const uint8_t* bytes,
                      size_t length) = 0;
    // Sends a whole System Exclusive frame (F0..F7) from an output port and
    // returns once it has been transmitted, or false on failure or when
    // `timeoutMs` has passed.
    virtual bool SendSysExAndWait(MidiRef outputPort, MidiRef destination, const uint8_t* bytes, size_t length,
                                  int timeoutMs) = 0;
};

// The current backend: the ALSA sequencer unless another one was installed.
MidiBackend& GetMidiBackend();
// Installs a backend (null: back to the ALSA sequencer).  Not owned.
void SetMidiBackend(MidiBackend* backend);

// The ALSA sequencer backend (a process-wide object, opened on first use).
MidiBackend& AlsaMidiBackend();

// Host time for MIDI timestamps: the monotonic clock in nanoseconds.
uint64_t MidiHostTime();

}  // namespace os
