// Turns an incoming MIDI byte stream into packets for the handlers: slots 0..15
// take the channel messages of their channel, slot 16 the System Exclusive and
// real-time messages.  Messages may be split across packets and lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/midi/LMidiHandler.h"

class LMidiParser {
public:
    static constexpr int kSlotCount = 17;
    static constexpr int kSystemSlot = 16;

    // sysExLimit 0: System Exclusive messages are ignored.
    explicit LMidiParser(size_t sysExLimit);
    virtual ~LMidiParser() = default;
    LMidiParser(const LMidiParser&) = delete;
    LMidiParser& operator=(const LMidiParser&) = delete;

    virtual void Parse(const LMidiPacketList& list);
    // One packet's bytes with its timestamp.
    void ParseBytes(uint64_t timestamp, const uint8_t* bytes, size_t length);

    // index < 0 sets every slot.  The handler that held the slot is reset first
    // (its hanging notes are released).  A null handler means the do-nothing one.
    void SetHandler(LMidiHandler* handler, int index);

private:
    enum class DataAction { None, NoteOff, NoteOn, PAF, CCHG, PCHG, CAF, Bender, SysEx };
    enum class StatusAction { None, DeliverSysEx };

    void OnStatus(uint8_t status);
    void OnData(uint8_t data);
    void DeliverTwoByte(uint8_t first, uint8_t second);
    void DeliverSysEx();

    LMidiHandler mNullHandler;
    LMidiHandler* mHandlers[kSlotCount];
    uint64_t mTimeStamp = 0;
    uint64_t mSysExTimeStamp = 0;
    uint8_t mChannel = 0;
    bool mHeld = false;
    uint8_t mHeldByte = 0;
    DataAction mDataAction = DataAction::None;
    StatusAction mStatusAction = StatusAction::None;
    size_t mSysExLimit;
    std::vector<uint8_t> mSysEx;
};
