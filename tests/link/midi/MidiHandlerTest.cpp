/*
 * Checks what the MIDI handlers do with packets: encode them to wire bytes, split a long SysEx
 * over packet lists, count held notes and print diagnostics. The sending tests put a
 * RecordingSender where a device would be, so packets end up as hex text or packet sizes. The
 * counter tests derive a local handler from LMidiHandlerNC16 and record the note offs it gets when
 * counters are reset, deleted or made anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/midi/LMidiHandler.h"
#include "link/midi/LMidiParser.h"
#include "link/midi/LMidiSender.h"
#include "support/RecordingHandler.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Overrides the step that would hand a list to the device, so encoding and splitting run as usual
// with a null device. The bytes are copied out of the list, since the sender starts its list again
// after sending.
class RecordingSender : public LMidiSenderToDevice {
public:
    RecordingSender() : LMidiSenderToDevice(nullptr, 0) {}
    std::vector<std::vector<Bytes>> lists;  // each sent list, as its packets
    int SendList(const LMidiPacketList& list) override
    {
        std::vector<Bytes> packets;
        for (size_t i = 0; i < list.GetCount(); ++i) {
            const auto p = list.Get(i);
            packets.emplace_back(p.data, p.data + p.length);
        }
        lists.push_back(packets);
        return 0;
    }
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> s;
        for (const auto& l : lists)
            for (const auto& p : l) s.push_back(test::Hex(p));
        return s;
    }
};

class ToSender : public LMidiHandlerToSender {
public:
    RecordingSender sender;
    LMidiSender& GetSender() override { return sender; }
};

TEST(MidiHandlerToSender, EncodesEveryMessageKind)
{
    ToSender h;
    h.HandleNoteOn(LMidiPacketNoteOn(1, 0x3C, 0));  // velocity 0 becomes 1
    h.HandleNoteOff(LMidiPacketNoteOff(1, 0x3C, 0x40));
    h.HandleNoteOff(LMidiPacketNoteOff(1, 0x3C, -1));  // velocity missing
    // Data out of range is clamped to 0..127: key 300 goes out as 7F and pressure -5 as 00.
    h.HandlePAF(LMidiPacketPAF(2, 300, -5));
    h.HandleCCHG(LMidiPacketCCHG(3, 7, 100));
    h.HandlePCHG(LMidiPacketPCHG(4, 9));
    // With a bank, the two bank control changes go ahead of the program change, and all three
    // share one packet, hence one string below.
    h.HandlePCHG(LMidiPacketPCHG(4, 9, 1, 2));
    h.HandleCAF(LMidiPacketCAF(5, 200));
    // The value is clamped to -8192..8191, shifted by 8192 and sent as low then high 7 bits: -9000
    // gives 0, so 00 00; 8191 gives 16383, so 7F 7F; 0 gives 8192, so 00 40.
    h.HandleBender(LMidiPacketBender(6, -9000));
    h.HandleBender(LMidiPacketBender(6, 8191));
    h.HandleBender(LMidiPacketBender(17, 0));  // channel clamped to 15
    EXPECT_EQ(h.sender.Sent(), (std::vector<std::string>{
                                   "91 3C 01", "81 3C 40", "91 3C 00", "A2 7F 00", "B3 07 64", "C4 09",
                                   "B4 00 01 B4 20 02 C4 09", "D5 7F", "E6 00 00", "E6 7F 7F", "EF 00 40"}));
}

TEST(MidiHandlerToSender, ParsedNoteOnWithZeroVelocityGoesOutAsNoteOnZero)
{
    ToSender out;
    LMidiParser parser(512);
    parser.SetHandler(&out, -1);
    // The parser turns velocity 0 into a note off without velocity, which the sender writes as a
    // note on with velocity 0, so the bytes survive the round trip.
    const Bytes in{0x92, 0x30, 0x00};
    parser.ParseBytes(0, in.data(), in.size());
    EXPECT_EQ(out.sender.Sent(), (std::vector<std::string>{"92 30 00"}));
}

TEST(MidiSysExSendBuffer, HundredByteFrameGoesAsFourPacketsInOneList)
{
    RecordingSender s;
    // 98 payload bytes plus F0 and F7 make 100, which is 3 * 32 + 4.
    Bytes payload(98, 0x11);
    LMidiPacketSysEx packet(payload.data(), payload.size());
    s.SendPacket(packet);
    ASSERT_EQ(s.lists.size(), 1u);
    std::vector<size_t> sizes;
    for (const auto& p : s.lists[0]) sizes.push_back(p.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{32, 32, 32, 4}));
    EXPECT_EQ(s.lists[0].front().front(), 0xF0);
    EXPECT_EQ(s.lists[0].back().back(), 0xF7);
}

TEST(MidiSysExSendBuffer, FullListIsSentAndRestarted)
{
    // A 256-byte list holds 6 packets of 32 bytes (4 + 6 * 42 = 256).
    struct SmallSender : RecordingSender {
        SmallSender() { GetPacketList() = LMidiPacketList(256); }
    } s;
    // 302 bytes with the framing: the first list takes 6 * 32 = 192, the remaining 110 go into a
    // second one. The total shows that no bytes are lost or repeated at the change of lists.
    Bytes payload(300, 0x22);
    s.SendPacket(LMidiPacketSysEx(payload.data(), payload.size()));
    ASSERT_EQ(s.lists.size(), 2u);
    EXPECT_EQ(s.lists[0].size(), 6u);
    size_t total = 0;
    for (const auto& l : s.lists)
        for (const auto& p : l) total += p.size();
    EXPECT_EQ(total, 302u);
}

TEST(MidiNoteCounter, FlushReleasesEveryHeldNote)
{
    struct H : LMidiHandlerNC16 {
        std::vector<int> offs;
        int HandleNoteOff(const LMidiPacketNoteOff& p) override
        {
            offs.push_back(p.mKey);
            EXPECT_EQ(p.mVelocity, 0);
            return 1;
        }
    } h;
    LMidiNoteCount* c = h.GetNoteCounter(3);
    ASSERT_TRUE(c->NoteOn(10));
    ASSERT_TRUE(c->NoteOn(10));
    ASSERT_TRUE(c->NoteOn(5));
    // Key 10 was counted twice, so one release leaves it held once; the flush then reports 5 and
    // 10, in key order.
    ASSERT_TRUE(c->NoteOff(10));
    h.ResetChannel(3);
    EXPECT_EQ(h.offs, (std::vector<int>{5, 10}));
    EXPECT_FALSE(c->NoteOff(10));
    EXPECT_FALSE(h.GetNoteCounter(16)->NoteOn(1));  // the system slot has no counter
}

TEST(MidiNoteCounter, RemovingACounterReleasesItsNotesAndRemakingItStartsAfresh)
{
    struct H : LMidiHandlerNC16 {
        std::vector<std::pair<int, int>> offs;  // channel, key
        int HandleNoteOff(const LMidiPacketNoteOff& p) override
        {
            offs.push_back({p.mChannel, p.mKey});
            return 1;
        }
    } h;
    ASSERT_TRUE(h.GetNoteCounter(3)->NoteOn(10));
    ASSERT_TRUE(h.GetNoteCounter(5)->NoteOn(20));
    h.DeleteCounter(3);
    EXPECT_EQ(h.offs, (std::vector<std::pair<int, int>>{{3, 10}})) << "the held note is let go";
    EXPECT_FALSE(h.GetNoteCounter(3)->NoteOn(11)) << "a channel without counter refuses notes";
    h.CreateCounter(3);
    EXPECT_TRUE(h.GetNoteCounter(3)->NoteOn(11));
    EXPECT_TRUE(h.GetNoteCounter(3)->NoteOff(11));
    EXPECT_FALSE(h.GetNoteCounter(3)->NoteOff(10)) << "the old note is not in the new counter";

    // Key 20 on channel 5 has been held since the start, while channel 3 holds nothing, so
    // remaking all counters gives one note off.
    h.offs.clear();
    h.CreateCounter(-1);  // every channel afresh, 0 first
    EXPECT_EQ(h.offs, (std::vector<std::pair<int, int>>{{5, 20}}));
    h.DeleteCounter(-1);
    for (int ch = 0; ch < 16; ++ch) EXPECT_FALSE(h.GetNoteCounter(ch)->NoteOn(1)) << ch;
    h.CreateCounter(16);  // no such channel: nothing
    h.DeleteCounter(16);
}

TEST(MidiHandlerPrint, PrintsTheDiagnosticFormats)
{
    LMidiHandlerPrint h;
    LMidiPacketNoteOn on(2, 0x3C, 0x64);
    on.mTimeStamp = 0x123456789ull;
    LMidiPacketPCHG pc(0, 5);
    Bytes shortSx{0x41, 0x10};
    // A long payload is printed in part, ending in dots without F7, yet Length still gives all 13
    // bytes.
    Bytes longSx(13, 0x7F);
    testing::internal::CaptureStdout();
    h.HandleNoteOn(on);
    h.HandlePCHG(pc);
    h.HandleBender(LMidiPacketBender(1, -100));
    h.HandleSysEx(LMidiPacketSysEx(shortSx.data(), shortSx.size()));
    h.HandleSysEx(LMidiPacketSysEx(longSx.data(), longSx.size()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "Handle Note On\t(23456789) : Ch= 2,Note=3C,Velocity=64\n"
              "Handle PCHG\t\t(00000000) : Ch= 0,Number=05,BankH=-1,BankL=-1\n"
              "Handle Bender\t\t(00000000) : Ch= 1,Value= -100\n"
              "Handle SysEx\t(00000000) : Length=2 [ F0 41 10 F7 ]\n"
              "Handle SysEx\t(00000000) : Length=13 [ F0 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F ... ]\n");
}

}  // namespace
