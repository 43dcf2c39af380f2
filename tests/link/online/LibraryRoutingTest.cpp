/*
 * Routes library frames, built by the message classes for outgoing data, into the parser slot and
 * checks when a finished parser is posted to the main frame. A series must begin with its first
 * frame; the last one takes the parser out of the slot and posts it through gMainFramePoster,
 * which the fixture replaces with RecordPost. From then on the receiver owns the parser, here
 * gPosted. Both the slot and gPosted outlive a test, so TearDown empties them.
 */
#include "host/core/Hook.h"
#include "link/online/LibraryRouting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "console/data/library/LibManager.h"
#include "link/online/OnlineManager.h"
#include "link/sysex/LibDT1Msg.h"
#include "link/sysex/LibMsgParser.h"
#include "link/sysex/MidiDevInfo.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "support/RecordingLibrary.h"
#include "support/FakePrmStore.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Posted {
    uint32_t message;
    CLibMsgParserGen* parser;
};
std::vector<Posted> gPosted;

bool RecordPost(uint32_t message, uintptr_t, intptr_t parser)
{
    gPosted.push_back({message, reinterpret_cast<CLibMsgParserGen*>(parser)});
    return true;
}

// A received data set: address word and body.
struct Frame {
    uint32_t address;
    Bytes body;
};

std::vector<Frame> Frames(CLibDT1MsgBase& msg)
{
    std::vector<Frame> frames;
    while (msg.Step() > 0) {
        // Frame layout: F0, 41, device, three model bytes and the command fill 0 to 6, the address
        // 7 to 10, the body follows from 11, and the checksum and F7 end it. Body bytes are
        // copied, as the next Step makes a new frame.
        const Bytes& f = msg.GetFrame();
        frames.push_back({uint32_t(f[7]) << 24 | uint32_t(f[8]) << 16 | uint32_t(f[9]) << 8 | f[10],
                          Bytes(f.begin() + 11, f.end() - 2)});
    }
    return frames;
}

class LibraryRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
        system.values[SysPrmId(kSysPrmLibFrameBytes)] = 127;
        Bytes entry(300);
        // Values run past 7F and wrap at 256, so the entry needs the 7-bit packing; 300 bytes take
        // three frames at 127 bytes, the 30-byte effect entry one.
        for (size_t i = 0; i < entry.size(); ++i) entry[i] = static_cast<uint8_t>(i * 3);
        channels.entries[3] = entry;
        effects.entries[1] = Bytes(30, 7);
        hooks.Install(gMainFramePoster, &RecordPost);
        hooks.Install(gOnlineManager, &manager);
    }
    void TearDown() override
    {
        // The hooks go first, so nothing more can be posted to the recorder; then the parser left
        // in the slot and the posted ones are deleted.
        hooks.Release();
        DeleteLibraryParser();
        for (const Posted& p : gPosted) delete p.parser;
        gPosted.clear();
    }
    static bool Route(const Frame& f) { return RouteLibraryTransfer(f.address, f.body.data(), f.body.size()); }
    static bool RouteEdit(const Frame& f) { return RouteLibraryEdit(f.address, f.body.data(), f.body.size()); }

    test::FakePrmStore system;
    test::RecordingLibrary channels, effects;
    ScopedMidiLinkStores linkStores{SMidiLinkStores{nullptr, &system, nullptr, nullptr}};
    CLibManagerServer::ScopedManager channelSlot{kLibKindCh, &channels}, effectSlot{kLibKindFx, &effects};
    COnlineManager manager;
    HookList hooks;  // RecordPost and manager, from SetUp to TearDown
    const CMidiDevInfo& info = GetOstraMidiDevInfoVari();
};

TEST_F(LibraryRouting, CompleteEntryGoesToTheMainFrame)
{
    CLibDT1Msg msg(info, kLibKindCh, 3);
    const std::vector<Frame> frames = Frames(msg);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(Route(frames[0]));
    EXPECT_TRUE(Route(frames[1]));
    EXPECT_TRUE(gPosted.empty());
    EXPECT_TRUE(Route(frames[2]));
    ASSERT_EQ(gPosted.size(), 1u);
    EXPECT_EQ(gPosted[0].message, kMsgLibEntryReceived);
    auto* parser = dynamic_cast<CLibMsgParser*>(gPosted[0].parser);
    ASSERT_NE(parser, nullptr);
    // Compares with the stored entry itself, so building, packing and parsing must undo each
    // other.
    EXPECT_EQ(Bytes(parser->GetData(), parser->GetData() + parser->GetReceivedLength()), channels.entries[3]);
    EXPECT_FALSE(Route(frames[2])) << "the parser left the slot";

    // Stopping the link drops a series in progress.
    EXPECT_TRUE(Route(frames[0]));
    manager.Stop();
    EXPECT_FALSE(Route(frames[1]));
}

TEST_F(LibraryRouting, SeriesWithoutFirstFrameOrOfAnotherBankIsRefused)
{
    CLibDT1Msg msg(info, kLibKindCh, 3);
    const std::vector<Frame> frames = Frames(msg);
    EXPECT_FALSE(Route(frames[1]));
    Frame other = frames[0];
    // Replaces the top address byte, 20 for whole entries, by 22; the body stays a proper first
    // frame.
    other.address = (other.address & 0x00FFFFFF) | 0x22000000;
    EXPECT_FALSE(Route(other));
    EXPECT_FALSE(RouteEdit(frames[0])) << "a data frame is not an edit";
    // An edit frame does not continue a data series.
    EXPECT_TRUE(Route(frames[0]));
    Frame edit = frames[1];
    edit.address = (edit.address & 0x00FFFFFF) | 0x23000000;
    EXPECT_FALSE(RouteEdit(edit));
    // The refused edit left the series as it was, so its second frame is still accepted.
    EXPECT_TRUE(Route(frames[1]));
    // Expected address.
    EXPECT_TRUE(RouteLibraryTransferAt(frames[0].address, frames[0].address, frames[0].body.data(), frames[0].body.size()));
    // Expected address 0 does not match, so this last frame is refused and the series stays
    // incomplete.
    EXPECT_FALSE(RouteLibraryTransferAt(0, frames[2].address, frames[2].body.data(), frames[2].body.size()));
    EXPECT_TRUE(gPosted.empty());
}

TEST_F(LibraryRouting, EditsOfUnmirroredKindsAreNotStarted)
{
    manager.SetState(OnlineState::Online);
    manager.SetLibrariesChosen(false);
    CLibEditDT1Msg fx(info, kLibKindFx, 1, 1);
    const std::vector<Frame> frames = Frames(fx);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(RouteEdit(frames[0]));
    EXPECT_TRUE(gPosted.empty());
    // The same frame is now accepted: kind and content are unchanged, the choice alone decides.
    manager.SetLibrariesChosen(true);
    EXPECT_TRUE(RouteEdit(frames[0]));
    ASSERT_EQ(gPosted.size(), 1u);
    EXPECT_EQ(gPosted[0].message, kMsgLibEditDone);
    EXPECT_NE(dynamic_cast<CLibEditMsgParser*>(gPosted[0].parser), nullptr);
}

TEST_F(LibraryRouting, WithoutMainFrameTheParserIsDropped)
{
    HookInstaller noMainFrame(gMainFramePoster, nullptr);
    CLibDT1Msg msg(info, kLibKindFx, 1);
    const std::vector<Frame> frames = Frames(msg);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(Route(frames[0]));  // complete, deleted (the sanitiser would see a leak)
    EXPECT_TRUE(gPosted.empty());
}

TEST_F(LibraryRouting, DeletingTheParserNeverMeetsTheInputThread)
{
    CLibDT1Msg msg(info, kLibKindCh, 3);
    const std::vector<Frame> frames = Frames(msg);
    std::atomic<bool> stop{false};
    std::thread input([&] {
        // Sends two of the three frames, so no series completes. The results are ignored: a
        // deletion in between makes the second frame a refused one.
        while (!stop)
            for (const Frame& f : {frames[0], frames[1]}) Route(f);
    });
    for (int i = 0; i < 2000; ++i) DeleteLibraryParser();
    stop = true;
    input.join();
    EXPECT_TRUE(gPosted.empty());
}

}  // namespace
