// The frame every exchange with the console and the personal mixers uses:
//   F0 41 dd m1 m2 m3 | cmd | a1 a2 a3 a4 | body | checksum | F7
// with 11 (request) or 12 (data set) as cmd, a 28-bit address in four 7-bit
// bytes, and a checksum that makes address, body and checksum a multiple of
// 128.  Also the small codecs of the bodies: 7-bit and nibble fields and the
// 7-in-8 packing of 8-bit data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CMidiDevInfo;

inline constexpr uint8_t kMidiExManufacturer = 0x41;
inline constexpr uint8_t kMidiExRQ1 = 0x11;
inline constexpr uint8_t kMidiExDT1 = 0x12;
inline constexpr size_t kMidiExHeaderSize = 6;
inline constexpr size_t kMidiExAddressOffset = 7;

// --- addresses ----------------------------------------------------------------
// A linear address is 28 bits; an address word holds the four 7-bit address
// bytes in one 32-bit word, in the order they are sent (20 06 00 00 is 0x20060000).

// Linear address of four address bytes (each masked to 7 bits).
uint32_t MidiExPackAddress(int a1, int a2, int a3, int a4);
constexpr uint32_t MidiExLinearToWord(uint32_t a)
{
    return ((a << 3) & 0x7F000000u) | ((a << 2) & 0x7F0000u) | ((a << 1) & 0x7F00u) | (a & 0x7Fu);
}
constexpr uint32_t MidiExWordToLinear(uint32_t w)
{
    return ((w & 0x7F000000u) >> 3) | ((w & 0x7F0000u) >> 2) | ((w & 0x7F00u) >> 1) | (w & 0x7Fu);
}
// Advances an address word by n bytes on the linear address (carries go up).
constexpr uint32_t MidiExAddressAdd(uint32_t word, uint32_t n)
{
    return MidiExLinearToWord((MidiExWordToLinear(word) + n) & 0x0FFFFFFFu);
}

// --- checksum and fields ----------------------------------------------------------

// 128 - (sum mod 128), or 0 when the sum is a multiple of 128.
uint8_t MidiExChecksum(const uint8_t* bytes, size_t count);

// k <= 8 bytes, low 4 bits each, most significant first.
uint32_t MidiExDecodeNibbles(const uint8_t* bytes, size_t count);
void MidiExEncodeNibbles(uint32_t value, size_t count, uint8_t* out);
// k <= 5 bytes, low 7 bits each, most significant first.
uint32_t MidiExDecode7Bit(const uint8_t* bytes, size_t count);
void MidiExEncode7Bit(uint32_t value, size_t count, uint8_t* out);
// A 2-byte number read as signed 14 bits.
int MidiExDecodeSigned14(const uint8_t* bytes);

// --- 7-in-8 packing -----------------------------------------------------------------

// Packs min(n, 7) bytes into `group` (8 bytes, cleared first); returns the
// packed byte count (data bytes + 1).
int MidiExPackGroup(const uint8_t* data, size_t n, uint8_t group[8]);
// Packed size of n data bytes.
size_t MidiExPackedSize(size_t n);
// Data bytes carried by packed size p.
size_t MidiExUnpackedSize(size_t p);
// Unpacks p packed bytes into `out`; -1 (and the output is not to be used)
// when the data would not fit into `capacity` bytes.
long MidiExUnpack(const uint8_t* packed, size_t p, uint8_t* out, size_t capacity);

// --- received frames -------------------------------------------------------------

enum MidiExModel : int {
    kMidiExModelUnknown = 0,
    kMidiExModelConsole = 1,  // 00 00 24
    kMidiExModelQuillo = 2,   // 00 00 38, a personal mixer
    kMidiExModelOther = 3,    // 00 00 43, received and ignored
};

// A received data set, pointing into the received bytes.
struct SMidiExFrameView {
    int model = kMidiExModelUnknown;
    uint8_t deviceId = 0;
    uint32_t address = 0;  // linear
    const uint8_t* body = nullptr;
    size_t bodyLength = 0;
};

// Checks the payload of a received System Exclusive message (without F0 and
// F7): manufacturer 41, one of the three models, command 12, address and
// checksum present.  The body is what lies between address and checksum; the
// checksum is not verified.  False for anything else.
bool MidiExParseFrame(const uint8_t* payload, size_t length, SMidiExFrameView& out);

// --- the frame object -------------------------------------------------------------

class CMidiExMsg {
public:
    static constexpr size_t kGrowUnit = 64;

    // Holds the six header bytes of the device information, byte 2 the device id.
    explicit CMidiExMsg(const CMidiDevInfo& info);
    virtual ~CMidiExMsg() = default;
    CMidiExMsg(const CMidiExMsg&) = delete;
    CMidiExMsg& operator=(const CMidiExMsg&) = delete;

    // Empties the frame (keeping its storage) and writes the header again.
    virtual void BuildHeader();
    virtual void SetDeviceId();

    // False (byte dropped) when no storage can be had.
    bool Append(uint8_t byte);
    // Checksum of bytes from..to inclusive; 0 for a range outside the frame.
    uint8_t CalcChecksum(size_t from, size_t to) const;
    // Appends the checksum of bytes 7 .. end, then F7.
    void Close();

    const uint8_t* GetData() const { return mFrame.data(); }
    size_t GetLength() const { return mFrame.size(); }
    const std::vector<uint8_t>& GetFrame() const { return mFrame; }
    const CMidiDevInfo& GetDevInfo() const { return mDevInfo; }

protected:
    const CMidiDevInfo& mDevInfo;
    std::vector<uint8_t> mFrame;
};
