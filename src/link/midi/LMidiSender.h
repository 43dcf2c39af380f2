// Senders turn MIDI bytes and System Exclusive packets into what the operating
// system transmits; send buffers carry one System Exclusive frame each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/midi/LMidiPacket.h"
#include "host/os/os_midi.h"

class LMidiPort;

// The null sender: swallows everything (a closed output port sends through it).
class LMidiSender {
public:
    virtual ~LMidiSender() = default;
    virtual void SendShort(uint64_t /*timestamp*/, const uint8_t* /*bytes*/, size_t /*length*/) {}
    virtual void SendPacket(const LMidiPacketSysEx& /*packet*/) {}
};

LMidiSender& MidiNullSender();

class LMidiSenderToDevice : public LMidiSender {
public:
    // listSize 0 gives 4096 bytes, anything below 256 gives 256.
    LMidiSenderToDevice(LMidiPort* owner, size_t listSize);

    void SendShort(uint64_t timestamp, const uint8_t* bytes, size_t length) override;
    void SendPacket(const LMidiPacketSysEx& packet) override;
    // Status: 0 when sent.
    virtual int SendList(const LMidiPacketList& list);

    LMidiPacketList& GetPacketList() { return mList; }
    os::MidiRef GetDestination() const { return mDestination; }
    // The owning port's system port, created when needed; 0 without one.
    os::MidiRef GetOwnerPortRef();
    void SetDestination(os::MidiRef destination) { mDestination = destination; }

private:
    LMidiPort* mOwner;
    os::MidiRef mDestination = 0;
    LMidiPacketList mList;
};

// One System Exclusive frame ready to go: F0, payload, F7.  Deletes itself when
// its Send has finished.
class LMidiSysExSendBuffer {
public:
    static constexpr size_t kChunk = 32;

    LMidiSysExSendBuffer(const uint8_t* payload, size_t length, uint64_t timestamp);
    virtual ~LMidiSysExSendBuffer() = default;

    virtual void Release() { delete this; }
    // Sends in packets of at most 32 bytes through the sender's packet list.
    virtual bool Send(LMidiSenderToDevice& sender);

    const std::vector<uint8_t>& GetFrame() const { return mFrame; }

protected:
    std::vector<uint8_t> mFrame;
    uint64_t mTimeStamp;
};

// Sent with a wait for the end of transmission (bounded by kSendTimeoutMs).
class LMidiSysExSendBufWithAck : public LMidiSysExSendBuffer {
public:
    static constexpr int kSendTimeoutMs = 5000;
    using LMidiSysExSendBuffer::LMidiSysExSendBuffer;
    bool Send(LMidiSenderToDevice& sender) override;
};
