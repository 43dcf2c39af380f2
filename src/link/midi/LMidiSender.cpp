/*
 * Carries MIDI bytes from handlers to the operating system's MIDI backend. Short messages go
 * through the sender's reusable packet list, while a System Exclusive packet makes its own send
 * buffer, which frames the payload and drives the sender. Both use the same list, so each send
 * begins by clearing it.
 */
#include "link/midi/LMidiSender.h"

#include <algorithm>

#include "link/midi/LMidiPort.h"

LMidiSender& MidiNullSender()
{
    static LMidiSender sender;
    return sender;
}

namespace {
size_t ListSize(size_t requested)
{
    if (requested == 0) return 4096;
    return std::max<size_t>(requested, 256);
}
}  // namespace

LMidiSenderToDevice::LMidiSenderToDevice(LMidiPort* owner, size_t listSize) : mOwner(owner), mList(ListSize(listSize))
{
}

void LMidiSenderToDevice::SendShort(uint64_t timestamp, const uint8_t* bytes, size_t length)
{
    mList.Init();
    if (!mList.Add(timestamp, bytes, length)) return;
    SendList(mList);
}

void LMidiSenderToDevice::SendPacket(const LMidiPacketSysEx& packet)
{
    // Send ends by releasing the buffer, so the pointer must not be used afterwards.
    if (LMidiSysExSendBuffer* buffer = packet.CreateSendBuffer()) buffer->Send(*this);
}

os::MidiRef LMidiSenderToDevice::GetOwnerPortRef()
{
    return mOwner ? mOwner->GetPortRef() : 0;
}

int LMidiSenderToDevice::SendList(const LMidiPacketList& list)
{
    const os::MidiRef port = GetOwnerPortRef();
    if (!port || !mDestination) return -1;
    os::MidiBackend& backend = os::GetMidiBackend();
    for (size_t i = 0; i < list.GetCount(); ++i) {
        const LMidiPacketList::Packet p = list.Get(i);
        // Stops at the first failure; packets already passed to the backend are not taken back.
        if (!backend.Send(port, mDestination, p.timestamp, p.data, p.length)) return -1;
    }
    return 0;
}

// ---------------------------------------------------------------------------

LMidiSysExSendBuffer::LMidiSysExSendBuffer(const uint8_t* payload, size_t length, uint64_t timestamp)
    : mTimeStamp(timestamp)
{
    mFrame.reserve(length + 2);
    mFrame.push_back(0xF0);
    // A null payload still gives a valid two-byte frame, F0 F7.
    if (payload) mFrame.insert(mFrame.end(), payload, payload + length);
    mFrame.push_back(0xF7);
}

// Each full chunk costs 10 + 32 = 42 bytes of list space. A 4096-byte list therefore holds 97
// chunks after its 4-byte header, and a 256-byte list holds 6.
bool LMidiSysExSendBuffer::Send(LMidiSenderToDevice& sender)
{
    LMidiPacketList& list = sender.GetPacketList();
    list.Init();
    for (size_t pos = 0; pos < mFrame.size(); pos += kChunk) {
        const size_t n = std::min(kChunk, mFrame.size() - pos);
        if (list.Add(mTimeStamp, mFrame.data() + pos, n)) continue;
        // The list is full: send it and start a fresh one with this chunk.
        if (sender.SendList(list) != 0) {
            // Release deletes this object, so no member may be touched after it on either exit
            // path.
            Release();
            return false;
        }
        list.Init();
        // This cannot fail: the smallest list is 256 bytes, far more than one chunk needs.
        list.Add(mTimeStamp, mFrame.data() + pos, n);
    }
    // The frame has at least two bytes, so the list holds at least one chunk here.
    const bool ok = sender.SendList(list) == 0;
    Release();
    return ok;
}

bool LMidiSysExSendBufWithAck::Send(LMidiSenderToDevice& sender)
{
    const os::MidiRef port = sender.GetOwnerPortRef();
    const os::MidiRef destination = sender.GetDestination();
    // The whole frame goes out in one call, bypassing the packet list and the timestamp. mFrame
    // must stay alive until the call returns, so Release follows it.
    const bool ok =
        port && destination &&
        os::GetMidiBackend().SendSysExAndWait(port, destination, mFrame.data(), mFrame.size(), kSendTimeoutMs);
    Release();
    return ok;
}
