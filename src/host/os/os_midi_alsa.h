// The parts of the ALSA sequencer backend that need no sound card: identifiers
// and names of sequencer ports, cutting System Exclusive data into events,
// pacing of output, the routes from connected sources to input ports, and the
// conversion between MIDI bytes and sequencer events.  The backend itself is os::AlsaMidiBackend (os_midi.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/os/os_midi.h"

namespace os {

// What identifies a sequencer port's hardware, independent of the client
// number the kernel hands out at each plug-in.
struct AlsaPortIdentity {
    bool hasCard = false;
    std::string cardId;        // e.g. "Dalvo"
    std::string cardName;      // short name
    std::string cardLongName;  // holds the USB location for USB devices
    std::string clientName;
    std::string portName;
    int portNumber = 0;
};

// Unique identifier, entity, device and names of one endpoint.  The unique
// identifier is a hash of the card's identity (or the client's name for
// clients without a card), the port number and the direction, never 0.
MidiEndpointProps AlsaEndpointProps(const AlsaPortIdentity& id, bool isSource);

// The largest sequencer event of System Exclusive data that is sent.
inline constexpr size_t kAlsaSysExEventMax = 256;

// Offsets and lengths of the events that carry `length` bytes.
std::vector<std::pair<size_t, size_t>> AlsaSysExChunks(size_t length, size_t maxChunk = kAlsaSysExEventMax);

// Token bucket over the bytes in flight to one destination: the kernel drops,
// without telling, what does not fit into a device's MIDI buffer, so output is
// held back to the wire rate once a burst has been sent.
class MidiPacer {
public:
    // Defaults: the MIDI wire rate (31250 baud, 3125 bytes/s) and half of the
    // kernel's usual 4096-byte buffer.
    explicit MidiPacer(uint32_t bytesPerSecond = 3125, uint32_t burstBytes = 2048);

    // Nanoseconds to wait before `bytes` may go at time `nowNs`; books them as
    // sent at the end of that wait.
    uint64_t Reserve(uint64_t nowNs, size_t bytes);
    // Nanoseconds from `nowNs` until everything booked has left.
    uint64_t DrainTime(uint64_t nowNs) const;

private:
    uint64_t BacklogNs(uint64_t nowNs) const;

    uint32_t mRate;
    uint64_t mBurstNs;
    uint64_t mBusyUntilNs = 0;  // when the booked bytes will have left
};

// How fast output may go to one destination.
struct MidiPacing {
    uint32_t bytesPerSecond = 3125;
    uint32_t burstBytes = 2048;
    bool operator==(const MidiPacing&) const = default;
};
// A port of another card, or of a client without a card: the DIN wire rate
// with a 2 KB burst.
inline constexpr MidiPacing kMidiWirePacing{3125, 2048};
// A port of a USB card: one event of at most 256 bytes per 10 ms.
inline constexpr MidiPacing kUsbMidiPacing{25600, 256};

// Whether the port belongs to a USB card (its long name tells where the
// card sits: "... at usb-0000:00:14.0-2, full speed").
bool AlsaIsUsbCard(const AlsaPortIdentity& id);
// The pacing of a destination: by the card, unless the overrides name its
// device (the endpoint's device name); an override changes the rate only.
MidiPacing AlsaPacingFor(bool usb, const std::string& deviceName);

// Per-device rates (bytes per second) that replace the default, by device
// name; a new set replaces the old.  Thread-safe.
void SetMidiRateOverrides(const std::map<std::string, uint32_t>& rates);
// The overrides from their text "name=rate; name=rate": an entry whose rate
// is not a whole number above 0 (at most 1,000,000) is left out and its text
// added to `rejected`.
std::map<std::string, uint32_t> ParseMidiRateOverrides(const std::string& text, std::vector<std::string>* rejected);

// The sources each input port was connected to.  Any local sequencer client
// may address events to any port of ours, connected or not, so the input
// thread hands a port only the events whose source was connected to it and
// drops (and counts) the others.  Thread-safe.
class AlsaInputRoutes {
public:
    void Connect(int port, int sourceClient, int sourcePort);
    void Disconnect(int port, int sourceClient, int sourcePort);
    // The input port went: none of its connections remain.
    void RemovePort(int port);
    // A client (sourcePort -1) or one of its ports went away; its number may
    // come back as another client.
    void ForgetSource(int sourceClient, int sourcePort);
    // True when the event from the source to `port` may be delivered.  Else it
    // is counted; `firstFromSender` tells whether it is the first dropped from
    // that source.
    bool Accept(int port, int sourceClient, int sourcePort, bool* firstFromSender = nullptr);
    uint64_t Dropped() const;

private:
    mutable std::mutex mLock;
    std::set<std::tuple<int, int, int>> mRoutes;  // (port, source client, source port)
    std::set<std::pair<int, int>> mReported;      // senders already reported
    uint64_t mDropped = 0;
};

// Encodes MIDI bytes into sequencer events as the output does (System
// Exclusive in events of at most kAlsaSysExEventMax bytes) and decodes them
// again as the input does.  `eventLengths` receives each event's byte count.
std::vector<uint8_t> AlsaEventRoundTrip(const uint8_t* bytes, size_t length, std::vector<size_t>* eventLengths);

}  // namespace os
