/*
 * Feeds raw bytes to LMidiParser and checks which handler calls come out, in which order and with
 * which timestamp. The table cases share one test body with a fresh parser for each case; the
 * later tests look at the SysEx buffer limit, messages spread over several packets and the note
 * counters that decide whether a note reaches its handler. A handler is bound to a slot before
 * bytes are parsed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/midi/LMidiParser.h"
#include "support/RecordingHandler.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One row: the name goes into the test's name through the lambda below, so it must be unique and
// made of letters, digits or underscores.
struct ParserCase {
    const char* name;
    Bytes input;
    std::vector<std::string> expected;
};

class MidiParserCases : public ::testing::TestWithParam<ParserCase> {};

TEST_P(MidiParserCases, DeliversMessagesInOrder)
{
    const ParserCase& c = GetParam();
    LMidiParser parser(512);
    test::RecordingHandler h;
    // Slot -1 binds the handler to the channels and the system slot together, as the rows mix both
    // sorts of message.
    parser.SetHandler(&h, -1);
    parser.ParseBytes(7, c.input.data(), c.input.size());
    EXPECT_EQ(h.log, c.expected);
}

// FF in an expected line stands for a value the message did not give: the velocity of a note off
// made from velocity 0, or the bank of a program change. The sysex number counts payload without
// F0 and F7; a SysEx is delivered at its end, so the realtime byte inside it comes out first.
INSTANTIATE_TEST_SUITE_P(
    Table, MidiParserCases,
    ::testing::Values(
        ParserCase{"RunningStatusNoteOffByVelocityZero", {0x90, 0x3C, 0x64, 0x3E, 0x00}, {"on 0 3C 64", "off 0 3E FF"}},
        ParserCase{"NoteOffKeepsVelocity", {0x83, 0x40, 0x22}, {"off 3 40 22"}},
        ParserCase{"ControlChangeRunningStatus", {0xB2, 0x07, 0x7F, 0x0A, 0x40}, {"cc 2 07 7F", "cc 2 0A 40"}},
        ParserCase{"ProgramChangeEachByteOneMessage", {0xC1, 0x05, 0x06}, {"pc 1 05 FF", "pc 1 06 FF"}},
        ParserCase{"ChannelAftertouch", {0xD4, 0x11}, {"caf 4 11 00"}},
        ParserCase{"PolyAftertouch", {0xA0, 0x3C, 0x10}, {"paf 0 3C 10"}},
        // 0x2000 - 8192 = 0; bytes are LSB then MSB
        ParserCase{"BenderCentre", {0xE0, 0x00, 0x40}, {"bend 0 00 00"}},
        ParserCase{"RealtimeInsideSysExFirst", {0xF0, 0x01, 0xF8, 0x02, 0xF7}, {"rt F8", "sysex 2"}},
        ParserCase{"SysExEndedByChannelStatus", {0xF0, 0x41, 0x10, 0x90, 0x3C, 0x01}, {"sysex 2", "on 0 3C 01"}},
        ParserCase{"SystemCommonIgnoredWithData", {0xF2, 0x10, 0x20, 0xF3, 0x01}, {}},
        ParserCase{"DataWithoutStatusIgnored", {0x10, 0x20}, {}},
        ParserCase{"EndWithoutStartDeliversNothing", {0xF7, 0x01}, {}}),
    [](const ::testing::TestParamInfo<ParserCase>& i) { return std::string(i.param.name); });

Bytes SysEx(size_t payload)
{
    Bytes b{0xF0};
    // The mask keeps the payload below 0x80; a byte above would be read as a status and end the
    // SysEx early.
    for (size_t i = 0; i < payload; ++i) b.push_back(static_cast<uint8_t>(i & 0x7F));
    b.push_back(0xF7);
    return b;
}

TEST(MidiParser, SysExLimitIs512PayloadBytes)
{
    LMidiParser parser(512);
    test::RecordingHandler h;
    parser.SetHandler(&h, LMidiParser::kSystemSlot);

    const Bytes ok = SysEx(512);
    parser.ParseBytes(1, ok.data(), ok.size());
    ASSERT_EQ(h.sysex.size(), 1u);
    EXPECT_EQ(h.sysex[0], Bytes(ok.begin() + 1, ok.end() - 1));

    // One byte over the limit drops the whole message; it is not delivered cut short.
    const Bytes tooLong = SysEx(513);
    parser.ParseBytes(2, tooLong.data(), tooLong.size());
    EXPECT_EQ(h.sysex.size(), 1u);

    // The parser recovers for the next message.
    const Bytes next = SysEx(3);
    parser.ParseBytes(3, next.data(), next.size());
    EXPECT_EQ(h.sysex.size(), 2u);
}

TEST(MidiParser, SysExAssembledAcrossPacketsWithStartTimestamp)
{
    LMidiParser parser(512);
    struct TsHandler : test::RecordingHandler {
        uint64_t ts = 0;
        int HandleSysEx(const LMidiPacketSysEx& p) override
        {
            ts = p.mTimeStamp;
            return RecordingHandler::HandleSysEx(p);
        }
    } h;
    parser.SetHandler(&h, LMidiParser::kSystemSlot);
    LMidiPacketList list(4096);
    const Bytes a{0xF0, 0x41, 0x10}, b{0x00, 0x00}, c{0x24, 0xF7};
    // The F0 lies in the packet stamped 100, so the message keeps 100 although it is completed by
    // bytes stamped 300.
    list.Add(100, a.data(), a.size());
    list.Add(200, b.data(), b.size());
    parser.Parse(list);
    EXPECT_TRUE(h.sysex.empty());
    parser.ParseBytes(300, c.data(), c.size());
    ASSERT_EQ(h.sysex.size(), 1u);
    EXPECT_EQ(h.sysex[0], (Bytes{0x41, 0x10, 0x00, 0x00, 0x24}));
    EXPECT_EQ(h.ts, 100u);
}

TEST(MidiParser, WithoutBufferSysExIsIgnored)
{
    LMidiParser parser(0);
    test::RecordingHandler h;
    parser.SetHandler(&h, -1);
    const Bytes b = SysEx(4);
    parser.ParseBytes(0, b.data(), b.size());
    EXPECT_TRUE(h.log.empty());
}

TEST(MidiParser, NotesRefusedWithoutCounterAndFlushedOnReplace)
{
    LMidiParser parser(512);
    // LMidiHandlerNC starts without counters, and a note on that no counter accepts is not passed
    // on.
    struct NC : LMidiHandlerNC {
        std::vector<std::string> log;
        int HandleNoteOn(const LMidiPacketNoteOn&) override
        {
            log.push_back("on");
            return 1;
        }
    } noCounters;
    parser.SetHandler(&noCounters, 0);
    const Bytes notes{0x90, 0x3C, 0x64};
    parser.ParseBytes(0, notes.data(), notes.size());
    EXPECT_TRUE(noCounters.log.empty());

    struct NC16 : LMidiHandlerNC16 {
        std::vector<int> offs;
        int HandleNoteOff(const LMidiPacketNoteOff& p) override
        {
            offs.push_back(p.mKey);
            return 1;
        }
    } counted;
    parser.SetHandler(&counted, 0);
    parser.ParseBytes(0, notes.data(), notes.size());
    // The same key twice brings its count to two; the single note off below leaves one still held
    // for the release at the end.
    parser.ParseBytes(0, notes.data(), notes.size());
    const Bytes off{0x80, 0x3C, 0x00};
    parser.ParseBytes(0, off.data(), off.size());
    EXPECT_EQ(counted.offs, (std::vector<int>{0x3C}));
    // A note off without a held note is refused.
    const Bytes stray{0x80, 0x40, 0x00};
    parser.ParseBytes(0, stray.data(), stray.size());
    EXPECT_EQ(counted.offs.size(), 1u);
    // Replacing the handler releases the note still held.
    parser.SetHandler(nullptr, 0);
    EXPECT_EQ(counted.offs, (std::vector<int>{0x3C, 0x3C}));
}

}  // namespace
