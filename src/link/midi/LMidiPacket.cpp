/*
 * Builds MIDI message objects from plain integers and stores raw byte packets for sending. The
 * channel is limited in the base constructor, then each message type brings its own fields into
 * range. System Exclusive packets only point at their payload until CreateSendBuffer passes it to
 * a new heap-allocated buffer. The packet list keeps its bytes in one vector with an offset per
 * packet, and charges each packet against a fixed capacity.
 */
#include "link/midi/LMidiPacket.h"

#include <algorithm>

#include "link/midi/LMidiSender.h"
#include "host/core/LVariData.h"

namespace {

uint8_t Clamp7(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

// A negative input marks an absent value: -1 becomes 0xFF, while 200 is capped at 127. No real
// 7-bit value can collide with 0xFF.
uint8_t Clamp7OrMissing(int v)
{
    return v < 0 ? uint8_t{0xFF} : static_cast<uint8_t>(std::min(v, 127));
}

}  // namespace

LMidiPacket::LMidiPacket(int channel) : mChannel(static_cast<uint8_t>(std::clamp(channel, 0, 15))) {}

LMidiPacketNote::LMidiPacketNote(int channel, int key, int velocity) : LMidiPacket(channel)
{
    mKey = Clamp7(key);
    mVelocity = Clamp7OrMissing(velocity);
}

LMidiPacketNoteOn::LMidiPacketNoteOn(int channel, int key, int velocity) : LMidiPacketNote(channel, key, velocity)
{
    // On the wire a note on with velocity 0 means note off, so both 0 and a missing velocity are
    // raised to 1.
    if (mVelocity == kMidiVelocityMissing || mVelocity == 0) mVelocity = 1;
}

LMidiPacketNoteOff::LMidiPacketNoteOff(int channel, int key, int velocity) : LMidiPacketNote(channel, key, velocity) {}

LMidiPacketPAF::LMidiPacketPAF(int channel, int key, int value) : LMidiPacket(channel)
{
    mKey = Clamp7(key);
    mValue = Clamp7(value);
}

LMidiPacketCCHG::LMidiPacketCCHG(int channel, int number, int value) : LMidiPacket(channel)
{
    mNumber = Clamp7(number);
    mValue = Clamp7(value);
}

LMidiPacketPCHG::LMidiPacketPCHG(int channel, int program, int bankMSB, int bankLSB) : LMidiPacket(channel)
{
    mProgram = Clamp7(program);
    mBankMSB = Clamp7OrMissing(bankMSB);
    mBankLSB = Clamp7OrMissing(bankLSB);
}

LMidiPacketCAF::LMidiPacketCAF(int channel, int value) : LMidiPacket(channel)
{
    mValue = Clamp7(value);
}

LMidiPacketBender::LMidiPacketBender(int channel, int value) : LMidiPacket(channel)
{
    mValue = static_cast<int16_t>(std::clamp(value, -8192, 8191));
}

// A null pointer forces the length to 0, so a packet never claims bytes it cannot point at.
LMidiPacketSysEx::LMidiPacketSysEx(const uint8_t* bytes, size_t length)
    : LMidiPacket(0), mData(bytes), mLength(bytes ? length : 0)
{
}

LMidiPacketSysEx::LMidiPacketSysEx(const LVariData& data) : LMidiPacketSysEx(data.GetData(), data.GetLength()) {}

LMidiSysExSendBuffer* LMidiPacketSysEx::CreateSendBuffer() const
{
    return new LMidiSysExSendBuffer(mData, mLength, mTimeStamp);
}

LMidiSysExSendBuffer* LMidiPacketSysExWaitTx::CreateSendBuffer() const
{
    return new LMidiSysExSendBufWithAck(GetData(), GetLength(), mTimeStamp);
}

// ---------------------------------------------------------------------------

namespace {
constexpr size_t kListHeader = 4;
constexpr size_t kPacketHeader = 10;
}  // namespace

LMidiPacketList::LMidiPacketList(size_t capacityBytes) : mCapacity(capacityBytes)
{
    Init();
}

void LMidiPacketList::Init()
{
    mUsed = kListHeader;
    mPackets.clear();
    mBytes.clear();
}

bool LMidiPacketList::Add(uint64_t timestamp, const uint8_t* data, size_t length)
{
    // Entry stores the length in 16 bits, so a longer packet would be truncated.
    if (length > 0xFFFF || (length && !data)) return false;
    // Tested before anything is stored, so a refused packet leaves the list unchanged. A 3-byte
    // message in an empty list uses 4 + 10 + 3 = 17 bytes.
    if (mUsed + kPacketHeader + length > mCapacity) return false;
    mPackets.push_back({timestamp, mBytes.size(), static_cast<uint16_t>(length)});
    mBytes.insert(mBytes.end(), data, data + length);
    mUsed += kPacketHeader + length;
    return true;
}

LMidiPacketList::Packet LMidiPacketList::Get(size_t index) const
{
    if (index >= mPackets.size()) return {0, nullptr, 0};
    const Entry& e = mPackets[index];
    // The pointer is worked out from the offset on each call because mBytes may move as it grows.
    // It holds only until the next Add or Init.
    return {e.timestamp, mBytes.data() + e.offset, e.length};
}
