/*
 * Turns addresses, numbers and 8-bit data into 7-bit bytes and back, and builds and parses the
 * frames that carry them. The free functions keep no state. CMidiExMsg collects a frame in a
 * growing vector: the constructor or BuildHeader writes the header, the caller appends command,
 * address and body, and Close ends the frame, so it has to come last. Received payloads go through
 * MidiExParseFrame, which returns a view and copies nothing.
 */
#include "link/sysex/MidiExFrame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "link/sysex/MidiDevInfo.h"

uint32_t MidiExPackAddress(int a1, int a2, int a3, int a4)
{
    return (static_cast<uint32_t>(a1 & 0x7F) << 21) | (static_cast<uint32_t>(a2 & 0x7F) << 14) |
           (static_cast<uint32_t>(a3 & 0x7F) << 7) | static_cast<uint32_t>(a4 & 0x7F);
}

// Negating modulo 128 covers the zero case without a branch: 20 06 00 00 01 sums to 39 and gives
// 89 (0x59), together 128.
uint8_t MidiExChecksum(const uint8_t* bytes, size_t count)
{
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i) sum += bytes[i];
    return static_cast<uint8_t>((0u - sum) & 0x7F);
}

uint32_t MidiExDecodeNibbles(const uint8_t* bytes, size_t count)
{
    uint32_t v = 0;
    for (size_t i = 0; i < std::min<size_t>(count, 8); ++i) v = (v << 4) | (bytes[i] & 0x0F);
    return v;
}

void MidiExEncodeNibbles(uint32_t value, size_t count, uint8_t* out)
{
    count = std::min<size_t>(count, 8);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((value >> (4 * (count - 1 - i))) & 0x0F);
}

uint32_t MidiExDecode7Bit(const uint8_t* bytes, size_t count)
{
    // Five bytes bring 35 bits into a 32-bit word, so the upper three bits of the first byte are
    // shifted out.
    uint32_t v = 0;
    for (size_t i = 0; i < std::min<size_t>(count, 5); ++i) v = (v << 7) | (bytes[i] & 0x7F);
    return v;
}

void MidiExEncode7Bit(uint32_t value, size_t count, uint8_t* out)
{
    count = std::min<size_t>(count, 5);
    for (size_t i = 0; i < count; ++i) {
        const unsigned shift = static_cast<unsigned>(7 * (count - 1 - i));
        out[i] = static_cast<uint8_t>(shift < 32 ? (value >> shift) & 0x7F : 0);
    }
}

int MidiExDecodeSigned14(const uint8_t* bytes)
{
    // Bit 13 is the sign: 7F 7F reads as 0x3FFF and gives -1, 40 00 gives -8192.
    const int v = static_cast<int>(MidiExDecode7Bit(bytes, 2));
    return (v & 0x2000) ? v - 0x4000 : v;
}

// The top bit of data byte i moves to bit 6 - i of one extra byte placed right after the data, so
// a short group stays short: 81 02 83 becomes 01 02 03 50 and returns 4.
int MidiExPackGroup(const uint8_t* data, size_t n, uint8_t group[8])
{
    std::memset(group, 0, 8);
    n = std::min<size_t>(n, 7);
    uint8_t top = 0;
    for (size_t i = 0; i < n; ++i) {
        group[i] = data[i] & 0x7F;
        if (data[i] & 0x80) top |= static_cast<uint8_t>(1u << (6 - i));
    }
    group[n] = top;
    return static_cast<int>(n + 1);
}

size_t MidiExPackedSize(size_t n)
{
    return 8 * (n / 7) + (n % 7 ? n % 7 + 1 : 0);
}

size_t MidiExUnpackedSize(size_t p)
{
    return 7 * (p / 8) + (p % 8 >= 2 ? p % 8 - 1 : 0);
}

long MidiExUnpack(const uint8_t* packed, size_t p, uint8_t* out, size_t capacity)
{
    size_t written = 0;
    // A group needs at least one data byte and its top-bit byte, so a single leftover byte is
    // ignored.
    while (p >= 2) {
        const size_t n = std::min<size_t>(p, 8) - 1;  // data bytes of this group
        if (written + n > capacity) return -1;
        const uint8_t top = packed[n];
        for (size_t i = 0; i < n; ++i)
            out[written + i] = static_cast<uint8_t>((packed[i] & 0x7F) | (((top >> (6 - i)) & 1) << 7));
        written += n;
        packed += n + 1;
        p -= n + 1;
    }
    return static_cast<long>(written);
}

bool MidiExParseFrame(const uint8_t* payload, size_t length, SMidiExFrameView& out)
{
    out = {};
    // 41 dd m1 m2 m3 12 a1 a2 a3 a4 ... checksum
    if (!payload || length < 11 || payload[0] != kMidiExManufacturer) return false;
    if (payload[2] != 0x00 || payload[3] != 0x00) return false;
    int model = kMidiExModelUnknown;
    switch (payload[4]) {
    case 0x24: model = kMidiExModelConsole; break;
    case 0x38: model = kMidiExModelQuillo; break;
    case 0x43: model = kMidiExModelOther; break;
    default: return false;
    }
    if (payload[5] != kMidiExDT1) return false;
    out.model = model;
    out.deviceId = payload[1] & 0x7F;
    out.address = MidiExPackAddress(payload[6], payload[7], payload[8], payload[9]);
    out.body = payload + 10;
    // Ten bytes precede the body and the checksum follows it, so the minimum length of 11 gives an
    // empty body. The view points into `payload`, which has to outlive it.
    out.bodyLength = length - 11;
    return true;
}

// --- CMidiExMsg ---------------------------------------------------------------

CMidiExMsg::CMidiExMsg(const CMidiDevInfo& info) : mDevInfo(info)
{
    mFrame.reserve(kGrowUnit);
    const uint8_t* h = mDevInfo.GetHeader();
    // Written here directly because a virtual BuildHeader called from a constructor would not
    // reach an override in a derived class.
    mFrame.assign(h, h + kMidiExHeaderSize);
    if (mFrame.size() > 2) mFrame[2] = static_cast<uint8_t>(mDevInfo.GetDeviceId() & 0x7F);
}

void CMidiExMsg::BuildHeader()
{
    mFrame.clear();
    const uint8_t* h = mDevInfo.GetHeader();
    for (size_t i = 0; i < kMidiExHeaderSize; ++i) Append(h[i]);
    SetDeviceId();
}

void CMidiExMsg::SetDeviceId()
{
    if (mFrame.size() >= 3) mFrame[2] = static_cast<uint8_t>(mDevInfo.GetDeviceId() & 0x7F);
}

bool CMidiExMsg::Append(uint8_t byte)
{
    try {
        if (mFrame.size() == mFrame.capacity()) mFrame.reserve(mFrame.capacity() + kGrowUnit);
        mFrame.push_back(byte);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

uint8_t CMidiExMsg::CalcChecksum(size_t from, size_t to) const
{
    if (from >= mFrame.size() || from >= to || to >= mFrame.size()) return 0;
    return MidiExChecksum(mFrame.data() + from, to - from + 1);
}

void CMidiExMsg::Close()
{
    // Byte 7 is a1, so the command byte stays outside the sum; the range ends at the last byte
    // appended so far.
    Append(CalcChecksum(kMidiExAddressOffset, mFrame.size() - 1));
    Append(0xF7);
}
