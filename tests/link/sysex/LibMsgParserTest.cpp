#include "link/sysex/LibMsgParser.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/data/library/LibManager.h"
#include "console/data/library/TargetScene.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "support/RecordingLibrary.h"
#include "support/FakePrmStore.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One received frame as the router hands it to a parser.
struct Rx {
    int kind;
    int offset;
    Bytes body;
};

// The address bytes a1 a2 a3 a4 and the body of a frame into what Receive gets.
Rx ToRx(int a2, int a3, int a4, Bytes body)
{
    return {a2 & 0x7E, ((a2 & 1) << 14) | (a3 << 7) | a4, std::move(body)};
}

// Every frame of a generator as received.
std::vector<Rx> ParserFrames(CLibDT1MsgBase& msg)
{
    std::vector<Rx> frames;
    while (msg.Step() > 0) {
        const Bytes& f = msg.GetFrame();
        frames.push_back(ToRx(f[8], f[9], f[10], Bytes(f.begin() + 11, f.end() - 2)));
    }
    return frames;
}

int Feed(CLibMsgParserBase& parser, const Rx& rx)
{
    return parser.Receive(rx.kind, rx.offset, rx.body.data(), rx.body.size());
}

// A 16-byte block: number, status nibbles (or a clear), protect, packed length.
Bytes ParserBlock(int number, const Bytes& status, int protect, uint32_t packed)
{
    Bytes b(16, 0);
    b[0] = static_cast<uint8_t>((number >> 7) & 0x7F);
    b[1] = static_cast<uint8_t>(number & 0x7F);
    for (size_t i = 0; i < 4 && i < status.size(); ++i) b[2 + i] = status[i];
    b[6] = static_cast<uint8_t>(protect);
    for (int i = 0; i < 8; ++i) b[8 + i] = static_cast<uint8_t>((packed >> (28 - 4 * i)) & 15);
    return b;
}

class LibReceive : public ::testing::Test {
protected:
    void SetUp() override
    {
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
        system.values[SysPrmId(kSysPrmLibFrameBytes)] = 127;
    }
    static Bytes Pattern(size_t n)
    {
        Bytes b(n);
        for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 13 + (i >> 8));
        return b;
    }

    test::FakePrmStore system;
    test::RecordingLibrary channels;
    ScopedMidiLinkStores linkStores{SMidiLinkStores{nullptr, &system, nullptr, nullptr}};
    CLibManagerServer::ScopedManager channelSlot{kLibKindCh, &channels};
    const CMidiDevInfo& info = GetOstraMidiDevInfoVari();
};

TEST_F(LibReceive, ThreeFramesRebuildTheEntry)
{
    channels.entries[3] = Pattern(300);
    channels.protect[3] = true;
    CLibDT1Msg msg(info, kLibKindCh, 3);
    const std::vector<Rx> frames = ParserFrames(msg);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].offset, 128);
    EXPECT_EQ(frames[2].body.size(), 103u);

    CLibMsgParser parser;
    EXPECT_EQ(Feed(parser, frames[0]), kLibRxIncomplete);
    EXPECT_EQ(Feed(parser, frames[1]), kLibRxIncomplete);
    EXPECT_EQ(Feed(parser, frames[2]), kLibRxComplete);
    EXPECT_EQ(parser.GetKind(), kLibKindCh);
    EXPECT_EQ(parser.GetNumber(), 3);
    EXPECT_TRUE(parser.IsProtected());
    EXPECT_EQ(parser.GetStatus(), 0);
    ASSERT_EQ(parser.GetReceivedLength(), 300u);
    EXPECT_EQ(Bytes(parser.GetData(), parser.GetData() + 300), channels.entries[3]);
}

TEST_F(LibReceive, SeriesCrossingIntoTheNextAddressByteKeepsItsKind)
{
    channels.entries[9] = Pattern(15052);
    CLibDT1Msg msg(info, kLibKindCh, 9);
    const std::vector<Rx> frames = ParserFrames(msg);
    CLibMsgParser parser;
    int result = kLibRxError;
    bool crossed = false;
    for (const Rx& rx : frames) {
        crossed |= rx.offset == 16384;
        EXPECT_EQ(rx.kind, kLibKindCh);
        result = Feed(parser, rx);
        if (&rx != &frames.back()) {
            ASSERT_EQ(result, kLibRxIncomplete) << "offset " << rx.offset;
        }
    }
    EXPECT_TRUE(crossed) << "a frame addressed 20 07 00 00";
    EXPECT_EQ(result, kLibRxComplete);
    EXPECT_EQ(Bytes(parser.GetData(), parser.GetData() + parser.GetReceivedLength()), channels.entries[9]);
}

TEST_F(LibReceive, BrokenSeriesAreDropped)
{
    channels.entries[3] = Pattern(300);
    CLibDT1Msg msg(info, kLibKindCh, 3);
    std::vector<Rx> frames = ParserFrames(msg);

    CLibMsgParser parser;
    // A second frame one byte late resets; the rest of the series is ignored.
    EXPECT_EQ(Feed(parser, frames[0]), kLibRxIncomplete);
    Rx late = frames[1];
    late.offset = 129;
    EXPECT_EQ(Feed(parser, late), kLibRxError);
    EXPECT_EQ(parser.GetKind(), CLibMsgParserGen::kKindIdle);
    EXPECT_EQ(Feed(parser, frames[1]), kLibRxError);
    EXPECT_EQ(Feed(parser, frames[2]), kLibRxError);

    // A series without its first frame, a frame of another kind, a repeated frame.
    CLibMsgParser fresh;
    EXPECT_EQ(Feed(fresh, frames[1]), kLibRxError);
    EXPECT_EQ(Feed(fresh, frames[0]), kLibRxIncomplete);
    Rx foreign = frames[1];
    foreign.kind = kLibKindFx;
    EXPECT_EQ(Feed(fresh, foreign), kLibRxError);
    EXPECT_EQ(Feed(fresh, frames[0]), kLibRxIncomplete) << "a first frame starts again";
    EXPECT_EQ(Feed(fresh, frames[1]), kLibRxIncomplete);
    EXPECT_EQ(Feed(fresh, frames[1]), kLibRxError);

    // A first frame shorter than its block.
    EXPECT_EQ(fresh.Receive(kLibKindCh, 0, frames[0].body.data(), 15), kLibRxError);
}

TEST_F(LibReceive, BlockAnnouncementsAreChecked)
{
    CLibMsgParser parser;
    // 7F 7F 7F 7F: a clear, complete at once whatever follows.
    Bytes clear = ParserBlock(5, {0x7F, 0x7F, 0x7F, 0x7F}, 0, 0);
    clear.resize(40, 0x11);
    EXPECT_EQ(parser.Receive(kLibKindCh, 0, clear.data(), clear.size()), kLibRxComplete);
    EXPECT_TRUE(parser.IsClear());
    EXPECT_EQ(parser.GetNumber(), 5);

    // A length no series can carry is refused before anything is allocated.
    for (uint32_t packed : {0xFFFFFFFFu, 0x8000u - 15, 0x10000u}) {
        const Bytes huge = ParserBlock(1, {0, 0, 0, 1}, 0, packed);
        EXPECT_EQ(parser.Receive(kLibKindCh, 0, huge.data(), huge.size()), kLibRxError) << packed;
        EXPECT_EQ(parser.GetData(), nullptr);
    }
    const Bytes largest = ParserBlock(1, {0, 0, 0, 1}, 0, 0x8000u - 16);
    EXPECT_EQ(parser.Receive(kLibKindCh, 0, largest.data(), largest.size()), kLibRxIncomplete);
    EXPECT_EQ(parser.GetDataLength(), 28658u);

    // A packed length of 1 announces no data: the block alone completes;
    // packed bytes behind it have nowhere to go.
    const Bytes none = ParserBlock(2, {0, 0, 0, 0}, 1, 1);
    EXPECT_EQ(parser.Receive(kLibKindCh, 0, none.data(), none.size()), kLibRxComplete);
    Bytes extra = none;
    extra.insert(extra.end(), {0x01, 0x02});
    EXPECT_EQ(parser.Receive(kLibKindCh, 0, extra.data(), extra.size()), kLibRxError);

    // More packed bytes than announced.
    Bytes over = ParserBlock(2, {0, 0, 0, 0}, 0, 3);
    over.insert(over.end(), {1, 2, 3, 4, 5, 0});
    EXPECT_EQ(parser.Receive(kLibKindCh, 0, over.data(), over.size()), kLibRxError);
    EXPECT_EQ(parser.Receive(kLibKindCh, 0, nullptr, 0), kLibRxError);
}

TEST_F(LibReceive, EditsCarryTheirOperation)
{
    channels.entries[4] = Pattern(20);
    CLibEditDT1Msg replace(info, kLibKindCh, 4, 2);
    const std::vector<Rx> frames = ParserFrames(replace);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, kLibKindCh);
    CLibEditMsgParser parser;
    EXPECT_EQ(Feed(parser, frames[0]), kLibRxComplete);
    EXPECT_EQ(parser.GetOperation(), 2);
    EXPECT_EQ(parser.GetNumber(), 4);
    EXPECT_EQ(Bytes(parser.GetData(), parser.GetData() + parser.GetReceivedLength()), channels.entries[4]);

    // Without data (delete): complete at once, no buffer; no clear pattern.
    CLibEditDT1Msg del(info, kLibKindCh, 7, 1);
    const std::vector<Rx> deletion = ParserFrames(del);
    ASSERT_EQ(deletion.size(), 1u);
    EXPECT_EQ(Feed(parser, deletion[0]), kLibRxComplete);
    EXPECT_EQ(parser.GetOperation(), 1);
    EXPECT_EQ(parser.GetNumber(), 7);
    EXPECT_EQ(parser.GetData(), nullptr);
    const Bytes clearLike = ParserBlock(3, {0x7F, 0x7F, 0x7F, 0x7F}, 0, 0);
    EXPECT_EQ(parser.Receive(kLibKindCh, 0, clearLike.data(), clearLike.size()), kLibRxComplete);
    EXPECT_EQ(parser.GetOperation(), 0x7F);
    EXPECT_FALSE(parser.IsClear());
}

TEST_F(LibReceive, ResetIfKind)
{
    const Bytes block = ParserBlock(1, {0, 0, 0, 0}, 0, 9);
    struct Case {
        int holding;  // -1: idle
        int asked;
        bool reset;
    };
    const Case cases[] = {{6, 6, true}, {6, 8, false}, {6, 254, true}, {-1, 254, false}, {-1, 255, true}};
    for (const Case& c : cases) {
        CLibMsgParser parser;
        if (c.holding >= 0) {
            ASSERT_EQ(parser.Receive(c.holding, 0, block.data(), block.size()), kLibRxIncomplete);
        }
        parser.ResetIfKind(c.asked);
        const bool kept = c.holding >= 0 && !c.reset;
        EXPECT_EQ(parser.GetKind(), kept ? c.holding : CLibMsgParserGen::kKindIdle) << c.holding << " asked " << c.asked;
        EXPECT_EQ(parser.GetDataLength(), kept ? 7u : 0u);
    }
}

}  // namespace

namespace {

// Send -> receive -> apply: the entries come from one library and land in
// another registered for the same kind once the series is complete.
class LibApply : public LibReceive {
protected:
    // Every frame of the message into the parser; the result of the last one.
    int Receive(CLibDT1MsgBase& msg, CLibMsgParserBase& parser)
    {
        int result = kLibRxError;
        for (const Rx& rx : ParserFrames(msg)) result = Feed(parser, rx);
        return result;
    }
    // Applies what the parser received with `to` in the kind's place.
    template <class Parser>
    static bool ApplyTo(Parser& parser, int kind, CLibManager* to)
    {
        CLibManagerServer::ScopedManager destination(kind, to);
        return parser.Apply();
    }

    test::RecordingLibrary scenes, target;
    CLibManagerServer::ScopedManager sceneSlot{0, &scenes};
};

TEST_F(LibApply, EntriesAndClearsLandInTheLibrary)
{
    channels.entries[3] = Pattern(300);
    channels.protect[3] = true;
    CLibDT1Msg msg(info, kLibKindCh, 3);
    CLibMsgParser parser;
    ASSERT_EQ(Receive(msg, parser), kLibRxComplete);
    EXPECT_TRUE(ApplyTo(parser, kLibKindCh, &target));
    EXPECT_EQ(target.entries[3], Pattern(300));
    EXPECT_TRUE(target.protect[3]);
    EXPECT_EQ(target.log, (std::vector<std::string>{"raw 3 1000", "protect 3 1000"}));

    // An empty entry goes as a clear.
    CLibDT1Msg empty(info, kLibKindCh, 3 + 1);
    ASSERT_EQ(Receive(empty, parser), kLibRxComplete);
    EXPECT_TRUE(parser.IsClear());
    target.entries[4] = {1, 2};
    EXPECT_TRUE(ApplyTo(parser, kLibKindCh, &target));
    EXPECT_EQ(target.entries.count(4), 0u);

    // A kind without library applies nothing.
    EXPECT_FALSE(ApplyTo(parser, kLibKindCh, nullptr));
}

TEST_F(LibApply, EditOperationsSurviveTheTrip)
{
    channels.entries[2] = Pattern(40);
    channels.protect[2] = true;
    scenes.count = 300;
    Bytes status(16, 0);  // the library's record holds its status word little-endian
    status[2] = 0x34;
    status[3] = 0x12;
    scenes.status[7] = status;
    struct Case {
        int kind, number, operation;
        const char* logged;
    };
    const Case cases[] = {
        {kLibKindCh, 2, 0, "rename 2 1100"}, {kLibKindCh, 2, 1, "delete 2 1100"}, {kLibKindCh, 2, 2, "raw 2 1100"},
        {kLibKindCh, 2, 3, "insert 2 1100"}, {kLibKindCh, 2, 4, "clear 2 1100"},  {kLibKindCh, 2, 5, "protect 2 1100"},
        {kLibKindCh, 2, 7, "op10 2 1100"},   {0, 7, 8, "status 7 1100"},
    };
    for (const Case& c : cases) {
        CLibEditDT1Msg msg(info, c.kind, c.number, c.operation);
        CLibEditMsgParser parser;
        ASSERT_EQ(Receive(msg, parser), kLibRxComplete) << "operation " << c.operation;
        test::RecordingLibrary received;
        EXPECT_TRUE(ApplyTo(parser, c.kind, &received)) << "operation " << c.operation;
        if (c.logged) {
            EXPECT_EQ(received.log, (std::vector<std::string>{c.logged}));
        }
        if (c.operation == 0) {
            EXPECT_EQ(received.names[2], "NAME");
        }
        if (c.operation == 2 || c.operation == 3 || c.operation == 7) {
            EXPECT_EQ(received.entries[2], Pattern(40));
        }
        if (c.operation == 8) {
            EXPECT_EQ(received.status[7], status) << "the whole record, its word back in host order";
        }
    }
}

TEST_F(LibApply, EditsWithoutTheirBytesAreNotApplied)
{
    // A replace whose data never came, a protect without its byte, a status
    // of another kind than the scenes': built by hand, 16-byte block only.
    for (int operation : {0, 2, 3, 5, 7, 8}) {
        const Bytes block = ParserBlock(2, {static_cast<uint8_t>(operation), 0, 0, 0}, 0, 0);
        CLibEditMsgParser parser;
        ASSERT_EQ(parser.Receive(kLibKindCh, 0, block.data(), block.size()), kLibRxComplete);
        test::RecordingLibrary received;
        EXPECT_FALSE(ApplyTo(parser, kLibKindCh, &received)) << "operation " << operation;
        EXPECT_TRUE(received.log.empty());
    }
    // The current data are never edited.
    const Bytes block = ParserBlock(0, {1, 0, 0, 0}, 0, 0);
    CLibEditMsgParser current;
    ASSERT_EQ(current.Receive(kLibKindCurrentFx, 0, block.data(), block.size()), kLibRxComplete);
    EXPECT_FALSE(current.Apply());
}

}  // namespace
