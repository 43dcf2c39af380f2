// MIDI messages as small packet objects: the input parser builds one per parsed
// message and hands it to a handler; an output port's handler turns it back into
// bytes.  Constructors clamp every argument into its MIDI range, so a packet is
// always valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class LMidiSysExSendBuffer;
class LVariData;

class LMidiPacket {
public:
    explicit LMidiPacket(int channel);
    virtual ~LMidiPacket() = default;

    uint64_t mTimeStamp = 0;  // host time in nanoseconds, 0 when unknown
    uint8_t mChannel = 0;     // 0..15
};

// Parameter parts of the channel messages.
struct LMidiPacketPrm {};
struct LMidiPacketPrmNote : LMidiPacketPrm {
    uint8_t mKey = 0;
    uint8_t mVelocity = 0;  // 0xFF: no velocity (note off given as note on with 0)
};
struct LMidiPacketPrmPAF : LMidiPacketPrm {
    uint8_t mKey = 0;
    uint8_t mValue = 0;
};
struct LMidiPacketPrmCCHG : LMidiPacketPrm {
    uint8_t mNumber = 0;
    uint8_t mValue = 0;
};
struct LMidiPacketPrmPCHG : LMidiPacketPrm {
    uint8_t mProgram = 0;
    uint8_t mBankMSB = 0xFF;  // 0xFF: no bank select
    uint8_t mBankLSB = 0xFF;
};
struct LMidiPacketPrmCAF : LMidiPacketPrm {
    uint8_t mValue = 0;
};
struct LMidiPacketPrmBender : LMidiPacketPrm {
    int16_t mValue = 0;  // -8192..8191
};

inline constexpr uint8_t kMidiVelocityMissing = 0xFF;
inline constexpr uint8_t kMidiNoBank = 0xFF;

class LMidiPacketNote : public LMidiPacket, public LMidiPacketPrmNote {
public:
    LMidiPacketNote(int channel, int key, int velocity);
};

class LMidiPacketNoteOn : public LMidiPacketNote {
public:
    LMidiPacketNoteOn(int channel, int key, int velocity);
};

class LMidiPacketNoteOff : public LMidiPacketNote {
public:
    LMidiPacketNoteOff(int channel, int key, int velocity);
};

class LMidiPacketPAF : public LMidiPacket, public LMidiPacketPrmPAF {
public:
    LMidiPacketPAF(int channel, int key, int value);
};

class LMidiPacketCCHG : public LMidiPacket, public LMidiPacketPrmCCHG {
public:
    LMidiPacketCCHG(int channel, int number, int value);
};

class LMidiPacketPCHG : public LMidiPacket, public LMidiPacketPrmPCHG {
public:
    LMidiPacketPCHG(int channel, int program, int bankMSB = -1, int bankLSB = -1);
};

class LMidiPacketCAF : public LMidiPacket, public LMidiPacketPrmCAF {
public:
    LMidiPacketCAF(int channel, int value);
};

class LMidiPacketBender : public LMidiPacket, public LMidiPacketPrmBender {
public:
    LMidiPacketBender(int channel, int value);
};

// A System Exclusive message; the payload excludes F0 and F7.  Built over
// caller-owned bytes (kept only for the packet's lifetime).
class LMidiPacketSysEx : public LMidiPacket {
public:
    LMidiPacketSysEx(const uint8_t* bytes, size_t length);
    // Over a buffer that outlives the packet (a payload being sent).
    explicit LMidiPacketSysEx(const LVariData& data);

    const uint8_t* GetData() const { return mData; }
    size_t GetLength() const { return mLength; }

    // A new send buffer with F0, the payload, F7 and the packet's timestamp;
    // it deletes itself once sent.
    virtual LMidiSysExSendBuffer* CreateSendBuffer() const;

private:
    const uint8_t* mData = nullptr;
    size_t mLength = 0;
};

// Sent with a wait for the end of transmission.
class LMidiPacketSysExWaitTx : public LMidiPacketSysEx {
public:
    using LMidiPacketSysEx::LMidiPacketSysEx;
    LMidiSysExSendBuffer* CreateSendBuffer() const override;
};

class CMidiPacketSysExWithReply : public LMidiPacketSysExWaitTx {
public:
    using LMidiPacketSysExWaitTx::LMidiPacketSysExWaitTx;
    virtual int OnReply() { return 0; }
};

// A list of timestamped byte packets handed to the operating system in one go.
// Its capacity is counted in bytes like a host packet list: a 4-byte header and
// per packet a 10-byte header plus its bytes.
class LMidiPacketList {
public:
    struct Packet {
        uint64_t timestamp;
        const uint8_t* data;
        uint16_t length;
    };

    explicit LMidiPacketList(size_t capacityBytes);

    void Init();
    // False (and nothing added) when the packet does not fit any more.
    bool Add(uint64_t timestamp, const uint8_t* data, size_t length);

    size_t GetCount() const { return mPackets.size(); }
    Packet Get(size_t index) const;
    size_t GetCapacity() const { return mCapacity; }

private:
    struct Entry {
        uint64_t timestamp;
        size_t offset;
        uint16_t length;
    };
    size_t mCapacity;
    size_t mUsed = 0;
    std::vector<Entry> mPackets;
    std::vector<uint8_t> mBytes;
};
