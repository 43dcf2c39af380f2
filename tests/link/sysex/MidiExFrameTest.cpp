/*
 * Checks the byte-level coding of MIDI exclusive messages, mostly by comparing hex text, which
 * shows the differing bytes on a mismatch. The lower-level tests cover the parts: 7-bit bytes with
 * a closing checksum, addresses that count in base 128, seven data bytes packed into eight, and
 * numbers split into nibbles or 7-bit digits. CMidiExMsg then joins header, data, checksum and end
 * byte, and MidiExParseFrame takes a payload apart into model, device id, address and body. The
 * tests share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/midi/LVariDataSysEx.h"
#include "support/RecordingHandler.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiExFrame.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Contents(const LVariData& d)
{
    return Bytes(d.GetData(), d.GetData() + d.GetLength());
}

TEST(LVariDataSysEx, ChecksumFromTheMark)
{
    // The checksum brings the sum of the covered bytes to a multiple of 128: 0x40 + 0x00 + 0x7F is
    // 191, which needs 65 (0x41) to reach 256. Bytes before the mark stay out of the sum.
    struct Case {
        Bytes before, covered, expected;
    } cases[] = {
        {{0x41, 0x10}, {0x40, 0x00, 0x7F}, {0x41}},
        {{}, {0x7F, 0x01}, {0x00}},              // 128: 0, never 0x80
        {{0x12}, {0x7F, 0x7F, 0x02}, {0x00}},    // 256
        {{}, {0x10, 0x00, 0x00, 0x01}, {0x6F}},  // 17 -> 111
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Hex(c.covered));
        LVariDataSysEx d;
        d.AppendBytes(c.before.data(), static_cast<uint32_t>(c.before.size()));
        d.SetChecksumMark();
        d.AppendBytes(c.covered.data(), static_cast<uint32_t>(c.covered.size()));
        d.Close();
        Bytes want = c.before;
        want.insert(want.end(), c.covered.begin(), c.covered.end());
        want.insert(want.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(test::Hex(Contents(d)), test::Hex(want));
        // Close also uses up the mark, so a second Close cannot append another checksum.
        EXPECT_EQ(d.GetChecksumMark(), -1);
    }
    // Without a mark (or a mark at the end) Close adds nothing.
    LVariDataSysEx d;
    d.AppendByte(1);
    d.Close();
    d.SetChecksumMark();
    d.Close();
    EXPECT_EQ(d.GetLength(), 1u);
}

TEST(LVariDataSysEx, SplitsValuesAndAddressesInto7BitBytes)
{
    LVariDataSysEx d;
    d.AppendPacked32(0x20068180);  // each byte masked to 7 bits
    d.AppendPacked24(0x00010203);
    d.AppendPacked16(0x00000405);
    // 300 is 2 * 128 + 44, giving 02 2C; -1 keeps only its low 14 bits, all set, giving 7F 7F.
    d.AppendValue14(300);
    d.AppendValue14(-1);
    d.AppendValue28(0x0ABCDEF);
    EXPECT_EQ(test::Hex(Contents(d)), "20 06 01 00 01 02 03 04 05 02 2C 7F 7F 05 2F 1B 6F");
}

TEST(MidiExAddress, ArithmeticCarriesOnTheLinearAddress)
{
    // An address word holds four 7-bit bytes, so a byte carries at 0x80, not at 0x100: 343 is 2 *
    // 128 + 87 and adds 02 57. Past 7F 7F 7F 7F the address wraps to 0.
    struct Case {
        uint32_t word, add, expected;
    } cases[] = {
        {0x20060000, 128, 0x20060100},
        {0x20067F7F, 1, 0x20070000},
        {0x20060000, 343, 0x20060257},
        {0x00007F7F, 1, 0x00010000},
        {0x7F7F7F7F, 1, 0x00000000},
    };
    for (const Case& c : cases) EXPECT_EQ(MidiExAddressAdd(c.word, c.add), c.expected) << std::hex << c.word;
    EXPECT_EQ(MidiExPackAddress(0x20, 0x06, 0x01, 0x00), (0x20u << 21) | (6u << 14) | 128u);
    EXPECT_EQ(MidiExPackAddress(0xA0, 0x86, 0x81, 0x80), MidiExPackAddress(0x20, 0x06, 0x01, 0x00));
    for (uint32_t a : {0u, 1u, 127u, 128u, 0x0FFFFFFFu, 0x04000016u})
        EXPECT_EQ(MidiExWordToLinear(MidiExLinearToWord(a)), a);
}

TEST(MidiExPacking, SevenInEight)
{
    const Bytes data{0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0xFF};
    uint8_t group[8];
    ASSERT_EQ(MidiExPackGroup(data.data(), data.size(), group), 8);
    // The last byte collects the top bits, from the first data byte in bit 6 to the seventh in bit
    // 0: 0x80 and 0xFF give 0x40 + 0x01. A short group keeps these places, so its first byte still
    // uses 0x40.
    EXPECT_EQ(test::Hex(group, 8), "00 01 02 03 04 05 7F 41");
    ASSERT_EQ(MidiExPackGroup(data.data(), 3, group), 4);
    EXPECT_EQ(test::Hex(group, 4), "00 01 02 40");
    EXPECT_EQ(MidiExPackGroup(data.data(), 20, group), 8);  // at most 7
    EXPECT_EQ(MidiExPackGroup(data.data(), 0, group), 1);   // only the (empty) top-bit byte

    // 343 packed bytes are 42 groups of 8 and 7 more, one of them for top bits: 42 * 7 + 6 = 300.
    // A single leftover byte carries no data, so 9 gives 7 just as 8 does.
    struct Sizes {
        size_t packed, data;
    } sizes[] = {{8, 7}, {9, 7}, {10, 8}, {4, 3}, {0, 0}, {1, 0}, {343, 300}, {16, 14}};
    for (const Sizes& s : sizes) EXPECT_EQ(MidiExUnpackedSize(s.packed), s.data) << s.packed;
    for (size_t n : {0u, 1u, 3u, 7u, 8u, 14u, 300u}) EXPECT_EQ(MidiExUnpackedSize(MidiExPackedSize(n)), n);
    EXPECT_EQ(MidiExPackedSize(300), 343u);
}

TEST(MidiExPacking, UnpackRestoresTheDataAndRefusesOverflow)
{
    Bytes data(20);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 0x80 * (i & 1));
    Bytes packed;
    // The 20 bytes go in groups of 7, 7 and 6, which pack to 8 + 8 + 7 = 23 bytes.
    for (size_t pos = 0; pos < data.size(); pos += 7) {
        uint8_t g[8];
        const int n = MidiExPackGroup(data.data() + pos, data.size() - pos, g);
        packed.insert(packed.end(), g, g + n);
    }
    ASSERT_EQ(packed.size(), MidiExPackedSize(20));
    Bytes out(20);
    EXPECT_EQ(MidiExUnpack(packed.data(), packed.size(), out.data(), out.size()), 20);
    EXPECT_EQ(out, data);
    EXPECT_EQ(MidiExUnpack(packed.data(), packed.size(), out.data(), 19), -1);
    // A trailing single byte after full groups carries nothing.
    Bytes two(packed.begin(), packed.begin() + 16);
    two.push_back(0x00);
    EXPECT_EQ(MidiExUnpack(two.data(), two.size(), out.data(), out.size()), 14);
}

TEST(MidiExFields, NibblesAnd7BitNumbers)
{
    const uint8_t nib[10] = {0, 0, 0, 0, 0, 0, 1, 2, 0x0F, 0x0F};
    EXPECT_EQ(MidiExDecodeNibbles(nib, 8), 0x12u);
    EXPECT_EQ(MidiExDecodeNibbles(nib, 10), 0x12u);  // never more than 8
    uint8_t out[8];
    MidiExEncodeNibbles(343, 8, out);
    EXPECT_EQ(test::Hex(out, 8), "00 00 00 00 00 01 05 07");
    const uint8_t sev[2] = {0x02, 0x2C};
    EXPECT_EQ(MidiExDecode7Bit(sev, 2), 300u);
    const uint8_t neg[2] = {0x7F, 0x7F};
    // All 14 bits set is 16383; read as a signed number it is 16383 - 16384 = -1.
    EXPECT_EQ(MidiExDecodeSigned14(neg), -1);
    MidiExEncode7Bit(10, 2, out);
    EXPECT_EQ(test::Hex(out, 2), "00 0A");
}

TEST(CMidiExMsg, HeaderTakesTheDeviceIdAndChecksumGuardsItsRange)
{
    CMidiExMsg placeholder(GetMidiDevInfoDummy());
    EXPECT_EQ(test::Hex(placeholder.GetFrame()), "00 00 7F 00 00 00");

    CQuilloMidiDevInfoBase mixer(1, 5);
    CMidiExMsg msg(mixer);
    EXPECT_EQ(test::Hex(msg.GetFrame()), "F0 41 05 00 00 38");
    msg.Append(0x12);
    for (uint8_t b : {0x40, 0x00, 0x7F}) msg.Append(b);
    // Both indexes are inclusive and count from the F0 byte, so 7 to 9 is the data after 0x12. A
    // range past the last byte, or a reversed one, gives 0.
    EXPECT_EQ(msg.CalcChecksum(7, 9), 0x41);
    EXPECT_EQ(msg.CalcChecksum(7, 10), 0);  // beyond the frame
    EXPECT_EQ(msg.CalcChecksum(9, 7), 0);
    msg.Close();
    EXPECT_EQ(test::Hex(msg.GetFrame()), "F0 41 05 00 00 38 12 40 00 7F 41 F7");
    for (int i = 0; i < 200; ++i) msg.Append(0);
    const size_t capacity = msg.GetFrame().capacity();
    msg.BuildHeader();  // empties, keeps the storage
    EXPECT_EQ(msg.GetLength(), 6u);
    EXPECT_EQ(msg.GetFrame().capacity(), capacity);
}

}  // namespace

namespace {

TEST(MidiExParseFrame, AcceptsOnlyDataSetsOfTheThreeModels)
{
    // A payload is a frame without its F0 and F7: maker at 0, device id at 1, model at 4, command
    // at 5, address at 6 to 9, then the body and one checksum byte. The shortest accepted one
    // therefore has 11 bytes and an empty body; the first row has 13, which leaves 2.
    struct Case {
        Bytes payload;
        bool ok;
        int model;
        size_t body;
    } cases[] = {
        {{0x41, 0x10, 0, 0, 0x24, 0x12, 0x04, 0x00, 0x00, 0x16, 0x7F, 0x1C, 0x4B}, true, kMidiExModelConsole, 2},
        {{0x41, 0x05, 0, 0, 0x38, 0x12, 0x01, 0x10, 0x00, 0x00, 0x00}, true, kMidiExModelQuillo, 0},
        {{0x41, 0x05, 0, 0, 0x43, 0x12, 0x01, 0x10, 0x00, 0x00, 0x00}, true, kMidiExModelOther, 0},
        {{0x41, 0x10, 0, 0, 0x24, 0x11, 0x04, 0x00, 0x00, 0x16, 0x00}, false, 0, 0},  // request
        {{0x42, 0x10, 0, 0, 0x24, 0x12, 0x04, 0x00, 0x00, 0x16, 0x00}, false, 0, 0},  // maker
        {{0x41, 0x10, 0, 0, 0x25, 0x12, 0x04, 0x00, 0x00, 0x16, 0x00}, false, 0, 0},  // model
        {{0x41, 0x10, 0, 0, 0x24, 0x12, 0x04, 0x00, 0x00, 0x16}, false, 0, 0},        // no checksum
        {{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Hex(c.payload));
        SMidiExFrameView v;
        EXPECT_EQ(MidiExParseFrame(c.payload.data(), c.payload.size(), v), c.ok) << test::Hex(c.payload);
        if (!c.ok) continue;
        EXPECT_EQ(v.model, c.model);
        EXPECT_EQ(v.bodyLength, c.body);
        EXPECT_EQ(v.deviceId, c.payload[1]);
        EXPECT_EQ(v.address, MidiExPackAddress(c.payload[6], c.payload[7], c.payload[8], c.payload[9]));
    }
}

}  // namespace
