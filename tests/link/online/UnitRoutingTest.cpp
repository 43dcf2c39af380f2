// Personal mixers' series on the link: sent from the all-units store, routed
// back to their parsers and applied where the main frame applies them.
#include "link/online/UnitRouting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "link/online/MidiTxHub.h"
#include "link/sysex/MidiExFrame.h"
#include "link/sysex/QuilloLibMsg.h"
#include "support/PersonalMixers.h"
#include "support/UnitLinkFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The fixture closes a loop. A message sent through gMidiTxHub lands in out.sysex, SentFrames()
// splits it into frames, and RouteSentBack() feeds those to the routers as if a unit had sent
// them. A finished series shows up in test::PostedParsers(), and nothing reaches the stores until
// ApplyPosted() runs the parser. Each step leaves its queue empty for the next, so the tests call
// them in that order.
class PimboRouting : public test::UnitLinkTest {
protected:
    // A listed unit of port `port` with an image of its own; with `waiting`
    // its synchronizer still waits for the unit's image.
    static Bytes AddUnit(int port, int unit, bool waiting = false)
    {
        CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(port);
        // The record has to come before the Rebuild, which makes the unit list from the records
        // known by then.
        manager->OnDeviceRecord(test::QuilloRecord(unit, 0x100 + unit), waiting);
        manager->GetQuilloUnits().Rebuild(false);
        Bytes image(kQuilloImageSize);
        // Neighbouring bytes differ by 7 and the pattern repeats after 256 bytes, so data that
        // lands a few bytes off is noticed. The unit number shifts it, which keeps the images of
        // two units apart. For unit 3 the first two bytes are 0x03 and 0x0A.
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + unit);
        SetImage(port, unit, image);
        return image;
    }
    static void SetImage(int port, int unit, const Bytes& image) { gQuilloRemoteStore->SetUnitImage(port, unit, image.data()); }
    static Bytes Image(int port, int unit)
    {
        // A unit without an image gives an empty vector, so a comparison with an expected image
        // fails instead of reading through null.
        const uint8_t* image = gQuilloCurStore->GetUnitImage(port, unit);
        return image ? Bytes(image, image + kQuilloImageSize) : Bytes{};
    }
    // Routes what was sent as if the units sent it back; answers the last
    // router's result.
    bool RouteSentBack()
    {
        bool taken = false;
        for (const test::SentFrame& f : SentFrames()) {
            // The second address byte tells the two directions apart: 0x1k carries data of kind k,
            // 0x2k is the reply to it. With 0x01140000 the masked value is 0x10, a message; with
            // 0x01240000 it is 0x20, a reply.
            const bool reply = ((f.address >> 16) & 0x70) == 0x20;
            taken = reply ? RoutePimboLibReply(f.device, f.address, f.body.data(), f.body.size())
                          : RoutePimboLibMessage(f.device, f.address, f.body.data(), f.body.size());
        }
        // Without this the next SentFrames() would return the old frames as well and the tests'
        // frame counts would be off.
        out.sysex.clear();
        return taken;
    }
    // Applies the one parser posted so far with that message.
    bool ApplyPosted(uint32_t message)
    {
        auto& posted = test::PostedParsers();
        EXPECT_EQ(posted.size(), 1u);
        // EXPECT_EQ records a failure but goes on, so this return is what keeps posted[0] from
        // being read in an empty list.
        if (posted.size() != 1) return false;
        EXPECT_EQ(posted[0].message, message);
        // Apply has to run before the clear, since the list holds the parser.
        const bool applied = posted[0].parser->Apply();
        posted.clear();
        return applied;
    }
};

TEST_F(PimboRouting, AUnitImageAndItsSettingsSurviveSendAndReceive)
{
    const Bytes image = AddUnit(1, 3);
    gMidiTxHub.SendQuilloLibMessage(1, 3, kQuilloLibImage, 0, 0);
    const auto frames = SentFrames();
    // Even unpacked, 2042 / 128 is nearly 16 frames, so more than ten proves that the image was
    // split without pinning the exact count.
    ASSERT_GT(frames.size(), 10u) << "2042 bytes in frames of at most 128 body bytes";
    // Port 1 is the top byte and 0x14 is 0x10 plus the image's kind, 4. The low half is the offset
    // in the series, 0 for the first frame.
    EXPECT_EQ(frames[0].address, 0x01140000u);
    EXPECT_EQ(test::Hex(Bytes(frames[0].body.begin() + 2, frames[0].body.begin() + 6)), "00 0A 00 03")
        << "the status word is the image's first 16-bit word as it lies in memory";
    for (const auto& f : frames) ASSERT_EQ(f.device, 3) << "the unit is the device id";
    // The stored image is zeroed first, so the comparison below can hold only if the received
    // series wrote it back.
    SetImage(1, 3, Bytes(kQuilloImageSize));
    EXPECT_TRUE(RouteSentBack());
    EXPECT_TRUE(ApplyPosted(kMsgQuilloLibDone));
    EXPECT_EQ(Image(1, 3), image);

    // The settings alone: only their 32 bytes come back.
    Bytes changed = image;
    for (int i = 0; i < kQuilloUnitSectionSize; ++i) changed[kQuilloUnitSectionOffset + i] = uint8_t(0x40 + i);
    SetImage(1, 3, changed);
    gMidiTxHub.SendQuilloLibMessage(1, 3, kQuilloLibSystem, 0, 0);
    ASSERT_EQ(SentFrames().size(), 1u);
    EXPECT_EQ(SentFrames()[0].address, 0x01120000u);
    // The old image goes back in before the frame is routed. The expected result therefore needs
    // both halves to be right: the settings taken from the frame and the bytes before them left
    // alone.
    SetImage(1, 3, image);
    EXPECT_TRUE(RouteSentBack());
    EXPECT_TRUE(ApplyPosted(kMsgQuilloLibDone));
    EXPECT_EQ(Image(1, 3), changed);
}

// Number 0 names the current memory and takes its name from bytes 2 to 17 of the unit's image.
// Number n above 0 takes the name the memory manager holds for memory n - 1, so number 1 gives the
// one stored here for memory 0.
TEST_F(PimboRouting, MemoryNamesComeFromTheImageOrTheMemoryManager)
{
    const Bytes image = AddUnit(0, 9);
    const uint8_t stored[16] = {'S', 'T', 'A', 'G', 'E', ' ', 'L', 'E', 'F', 'T', 0, 0, 0, 0, 0, 0};
    GetQuilloMemoryManager().RequestMemoryName(0, 9, 0);
    GetQuilloMemoryManager().OnMemoryInfoReceived(0, 9, 0, stored);
    // Drops whatever the name request sent, so that the count of one frame below covers the name
    // message alone.
    out.sysex.clear();
    struct Case {
        int number;
        Bytes name;
    };
    for (const Case& c : {Case{0, Bytes(image.begin() + 2, image.begin() + 18)}, Case{1, Bytes(stored, stored + 16)}}) {
        gMidiTxHub.SendQuilloLibMessage(0, 9, kQuilloLibMemoryName, c.number, 0);
        ASSERT_EQ(SentFrames().size(), 1u) << c.number;
        const Bytes body = SentFrames()[0].body;
        // The block in front of the data starts with the number in two 7-bit bytes, followed by
        // the status word as four nibbles.
        EXPECT_EQ(MidiExDecode7Bit(body.data(), 2), uint32_t(c.number));
        EXPECT_EQ(MidiExDecodeNibbles(body.data() + 2, 4), 1u) << "status word 1";
        EXPECT_TRUE(RouteSentBack());
        auto& posted = test::PostedParsers();
        ASSERT_EQ(posted.size(), 1u);
        // The parser is inspected but not applied, so the received bytes are compared as they came
        // and the posted entry has to be cleared by hand.
        const auto* parser = static_cast<CQuilloLibMsgParser*>(posted[0].parser.get());
        EXPECT_EQ(Bytes(parser->GetData(), parser->GetData() + parser->GetReceivedLength()), c.name) << c.number;
        posted.clear();
    }
    // Memory 2 has no name: nothing is sent.
    gMidiTxHub.SendQuilloLibMessage(0, 9, kQuilloLibMemoryName, 3, 0);
    EXPECT_TRUE(out.sysex.empty());
}

// Covers the requests that must stay silent, then the two that look alike but differ in source:
// the current memory comes from the unit's image, while kind 5 takes a memory from the project
// being loaded.
TEST_F(PimboRouting, KindsWithoutDataAndModeOneSendNothing)
{
    AddUnit(0, 4);
    gMidiTxHub.SendQuilloLibMessage(0, 4, 1, 0, 0);
    gMidiTxHub.SendQuilloLibMessage(0, 4, 6, 0, 0);
    gMidiTxHub.SendQuilloLibMessage(0, 4, kQuilloLibAllMemory, 0, 0);  // no project being loaded
    gMidiTxHub.SendQuilloLibMessage(0, 4, kQuilloLibImage, 0, 1);
    EXPECT_TRUE(out.sysex.empty());
    // The current memory: the first 2010 bytes of the image.
    gMidiTxHub.SendQuilloLibMessage(0, 4, kQuilloLibMemory, 0, 0);
    ASSERT_FALSE(SentFrames().empty());
    EXPECT_EQ(SentFrames()[0].address, 0x00100000u);
    // The eight nibbles at offset 8 announce the length of the data after packing, not its 2010
    // bytes.
    EXPECT_EQ(MidiExDecodeNibbles(SentFrames()[0].body.data() + 8, 8), MidiExPackedSize(kQuilloMemorySize));
    out.sysex.clear();
    // A memory of the project being loaded goes as it is, and coming back it
    // is the memory the project being saved asked the unit for.
    Bytes memory(kQuilloMemorySize, 0x11);
    // Loading and saving run at once on the same unit, so one series can serve both ways: the load
    // manager supplies the memory sent, the save manager takes it when it comes back.
    CQuilloProjData loaded, saved;
    loaded.SetUnitImage(Image(0, 4).data());
    loaded.SetMemory(0, memory.data());
    CVeskSplitDevMap units;
    units.Set(CVeskSplitDevMap::IndexOf(0, 4));
    GetQuilloProjLoadManager()->Start(&loaded, false, units, nullptr, nullptr);
    GetQuilloProjSaveManager()->Start(&saved, units, nullptr, nullptr);
    // Anything the two Start calls put on the link is dropped, so the first frame below belongs to
    // the memory.
    out.sysex.clear();
    gMidiTxHub.SendQuilloLibMessage(0, 4, kQuilloLibAllMemory, 0, 0);
    ASSERT_FALSE(SentFrames().empty());
    EXPECT_EQ(SentFrames()[0].address, 0x00150000u);
    EXPECT_TRUE(RouteSentBack());
    ASSERT_TRUE(ApplyPosted(kMsgQuilloLibDone));
    Bytes received(kQuilloMemorySize);
    // The memory is read from the project being saved, which started empty, so 0x11 bytes there
    // can only have come over the link.
    ASSERT_TRUE(saved.GetUnitMemory(0, 4, 0, received.data()));
    EXPECT_EQ(received, memory);
}

// Frames of a series from a unit, built by hand: block and packed data.
std::vector<Bytes> Series(size_t dataLength, int number = 0, uint32_t announced = 0)
{
    Bytes data(dataLength, 0x22);
    // The 16-byte block holds the number at offset 0 and the announced length at offset 8; the
    // bytes left at zero include the status word.
    Bytes first(16, 0);
    MidiExEncode7Bit(static_cast<uint32_t>(number), 2, first.data());
    // A length given by the caller overrides the true packed size, which lets a test announce more
    // data than it builds. Zero means the true size.
    MidiExEncodeNibbles(announced ? announced : static_cast<uint32_t>(MidiExPackedSize(dataLength)), 8, first.data() + 8);
    // Data is packed in groups of seven bytes, the last one shorter: 32 bytes make four full
    // groups and one of four.
    for (size_t i = 0; i < dataLength; i += 7) {
        uint8_t group[8];
        const int n = MidiExPackGroup(data.data() + i, std::min<size_t>(7, dataLength - i), group);
        first.insert(first.end(), group, group + n);
    }
    // The whole series is one body, longer than a sent frame would be. Tests wanting several
    // frames cut it themselves.
    return {first};
}

// The router takes a series of a known port whatever its length; the size and the state of the
// unit are judged in Apply. That is why each case expects the routing to succeed and looks for the
// difference in ApplyPosted.
TEST_F(PimboRouting, MixerDataIsAppliedOnlyWithItsExactSizeOnItsPortToAUnitNotWaitingForItsImage)
{
    const Bytes image = AddUnit(0, 6);
    const Bytes other = AddUnit(1, 6, true);  // its image has not come yet
    struct Case {
        int port, kind;
        size_t length;
        bool applied;
    };
    const Case cases[] = {
        {0, kQuilloLibSystem, 31, false}, {0, kQuilloLibSystem, 33, false}, {0, kQuilloLibSystem, 32, true},
        {0, kQuilloLibMemoryName, 15, false}, {1, kQuilloLibSystem, 32, false},  // sections wait for the image
        {1, kQuilloLibMemory, kQuilloMemorySize, false},
    };
    for (const Case& c : cases) {
        const Bytes frame = Series(c.length, 1)[0];
        // Port 1 and kind 2, for instance, give 0x01120000.
        const uint32_t address = uint32_t(c.port) << 24 | uint32_t(0x10 + c.kind) << 16;
        ASSERT_TRUE(RoutePimboLibMessage(6, address, frame.data(), frame.size())) << c.kind << " " << c.length;
        EXPECT_EQ(ApplyPosted(kMsgQuilloLibDone), c.applied) << c.kind << " " << c.length;
    }
    // Of the six cases one is applied, the 32 settings bytes for port 0, so the end of that image
    // is 0x22 and everything else keeps its pattern.
    Bytes expected = image;
    std::fill(expected.begin() + kQuilloUnitSectionOffset, expected.end(), 0x22);
    EXPECT_EQ(Image(0, 6), expected);
    EXPECT_EQ(Image(1, 6), other);

    // Port 2 does not exist: the series is not taken.
    const Bytes frame = Series(32)[0];
    EXPECT_FALSE(RoutePimboLibMessage(6, 0x02120000u, frame.data(), frame.size()));
    EXPECT_FALSE(RoutePimboLibReply(6, 0x02240000u, frame.data(), frame.size()));
    EXPECT_TRUE(test::PostedParsers().empty());
    // A unit not in the list: its image is kept, the list stays as it was.
    const Bytes whole = Series(kQuilloImageSize)[0];
    ASSERT_TRUE(RoutePimboLibMessage(7, 0x00140000u, whole.data(), whole.size()));
    EXPECT_TRUE(ApplyPosted(kMsgQuilloLibDone));
    EXPECT_EQ(Image(0, 7), Bytes(kQuilloImageSize, 0x22));
    // Unit 6 was listed by AddUnit; unit 7 must not join it just because its image arrived.
    EXPECT_EQ(test::ListedQuilloUnits(0), std::vector<int>{6});
}

// Offsets have 14 bits, so a series may span 0x4000 bytes including its 16-byte block. Announcing
// 0x4000 bytes of data would need 0x4010 and is refused at the first frame; 0x4000 - 16 just fits.
TEST_F(PimboRouting, ALengthTheOffsetsCannotReachIsRefusedAndFramesOfOtherUnitsDoNotFeedTheSeries)
{
    const Bytes huge = Series(0, 0, 0x4000)[0];
    EXPECT_FALSE(RoutePimboLibMessage(2, 0x00140000u, huge.data(), huge.size()));
    const Bytes fits = Series(0, 0, 0x4000 - 16)[0];
    EXPECT_TRUE(RoutePimboLibMessage(2, 0x00140000u, fits.data(), fits.size())) << "the longest series is taken";

    // A series of unit 2 in progress: unit 3's frame at the next offset is not for it.
    const Bytes first = Series(kQuilloImageSize)[0];
    // The first frame carries the block and one packed group, 24 bytes, so the series now expects
    // offset 0x18.
    ASSERT_TRUE(RoutePimboLibMessage(2, 0x00140000u, first.data(), 16 + 8));
    const Bytes next(first.begin() + 24, first.begin() + 24 + 16);
    // The refused frames come before the right one on purpose: its acceptance shows that they
    // neither ended the series nor moved its offset. Once it is in, the series expects 24 + 16 =
    // 40, or 0x28, and 0x18 is refused.
    EXPECT_FALSE(RoutePimboLibMessage(3, 0x00140018u, next.data(), next.size()));
    EXPECT_FALSE(RoutePimboLibMessage(2, 0x01140018u, next.data(), next.size())) << "nor a frame of the other port";
    EXPECT_TRUE(RoutePimboLibMessage(2, 0x00140018u, next.data(), next.size()));
    EXPECT_FALSE(RoutePimboLibMessage(2, 0x00140018u, next.data(), next.size())) << "an offset already passed";
}

TEST_F(PimboRouting, RepliesTellTheManagersAndShortOrLaterFramesAreIgnored)
{
    // The first two bytes are a number in 7-bit form, here 7, which the rename below needs to
    // match memory 6.
    const uint8_t reply[] = {0x00, 0x07, 0x01};
    EXPECT_FALSE(RoutePimboLibReply(5, 0x01240000u, reply, 2)) << "two bytes";
    EXPECT_FALSE(RoutePimboLibReply(5, 0x01240001u, reply, 3)) << "not at offset 0";
    EXPECT_TRUE(test::PostedParsers().empty());

    // A project being loaded into unit 5 of port 1 waits for the unit's reply
    // to its image, then to each memory.
    CQuilloProjData project;
    project.SetUnitImage(Image(1, 5).data());
    const Bytes memory(kQuilloMemorySize, 0);
    for (int m = 0; m < CQuilloProjData::kMemories; ++m) project.SetMemory(m, memory.data());
    CVeskSplitDevMap units;
    units.Set(CVeskSplitDevMap::IndexOf(1, 5));
    CQuilloProjLoadManager& load = *GetQuilloProjLoadManager();
    load.Start(&project, false, units, nullptr, nullptr);
    // The load starts with the image. The reply to it opens the memory phase, and from then on
    // each matching memory reply moves the counter by one.
    ASSERT_FALSE(load.IsMemoryPhase());
    ASSERT_TRUE(RoutePimboLibReply(5, 0x01240000u, reply, 3));
    EXPECT_TRUE(ApplyPosted(kMsgQuilloLibReplyDone));
    EXPECT_TRUE(load.IsMemoryPhase()) << "the image's reply";
    EXPECT_EQ(load.GetCounter(), 0);
    // The unit number matches and only the port differs. Apply still reports success, so the
    // unchanged counter is the proof that the load ignored it.
    ASSERT_TRUE(RoutePimboLibReply(5, 0x00250000u, reply, 3));
    EXPECT_TRUE(ApplyPosted(kMsgQuilloLibReplyDone));
    EXPECT_EQ(load.GetCounter(), 0) << "a reply of port 0 is another unit's";
    ASSERT_TRUE(RoutePimboLibReply(5, 0x01250000u, reply, 3));
    EXPECT_TRUE(ApplyPosted(kMsgQuilloLibReplyDone));
    EXPECT_EQ(load.GetCounter(), 1) << "kind 5 answers a memory";
    // A memory name sent to unit 5 of port 0 waits for the reply naming memory 6 + 1.
    GetQuilloMemoryManager().RequestMemoryName(0, 5, 6);
    ASSERT_TRUE(GetQuilloMemoryManager().RenameMemory(0, 5, 6, "NEW"));
    ASSERT_TRUE(RoutePimboLibReply(5, 0x00230000u, reply, 3));
    EXPECT_TRUE(ApplyPosted(kMsgQuilloLibReplyDone));
    EXPECT_FALSE(GetQuilloMemoryManager().IsRenaming());
    // The router takes and posts this reply too; it is Apply that answers false.
    ASSERT_TRUE(RoutePimboLibReply(5, 0x00220000u, reply, 3));
    EXPECT_FALSE(ApplyPosted(kMsgQuilloLibReplyDone)) << "kind 2 has no reply handling";
    EXPECT_EQ(load.GetCounter(), 1);
}

// Both continuations would follow on from the first frames, at offsets 24 and 16. They are refused
// because Stop has dropped the series they belong to.
TEST_F(PimboRouting, StoppingTheLinkDropsTheSeriesInProgress)
{
    const Bytes frame = Series(kQuilloImageSize)[0];
    const uint8_t list[16] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x0B};
    ASSERT_TRUE(RoutePimboLibMessage(1, 0x00140000u, frame.data(), 16 + 8));
    ASSERT_TRUE(RouteVeskUnitList(0x30050000u, list, sizeof list));
    manager.Stop();
    EXPECT_FALSE(RoutePimboLibMessage(1, 0x00140018u, frame.data() + 24, 16));
    EXPECT_FALSE(RouteVeskUnitList(0x30050010u, frame.data(), 16));
}

// One thread feeds frames while the other deletes the parsers they are collected in, 2000 times
// over. The test is about the two sides not tripping over each other.
TEST_F(PimboRouting, TheSlotsMayBeEmptiedWhileFramesArrive)
{
    const Bytes frame = Series(kQuilloImageSize)[0];
    const uint8_t list[16] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x0B};
    std::atomic<bool> stop{false};
    std::thread midi([&] {
        while (!stop) {
            // The results are ignored because they depend on timing: a deletion between the two
            // calls makes the second frame one without a series. At most 40 bytes of the image's
            // series arrive, so it can't complete.
            RoutePimboLibMessage(1, 0x00140000u, frame.data(), 16 + 8);
            RoutePimboLibMessage(1, 0x00140018u, frame.data() + 24, 16);
            RouteVeskUnitList(0x30050000u, list, sizeof list);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        DeletePimboParser();
        DeleteVeskUnitListParser();
    }
    stop = true;
    // The join comes before the posted list is read, since until then the other thread could still
    // be adding to it.
    midi.join();
    EXPECT_TRUE(test::PostedParsers().empty()) << "nothing completed";
}

}  // namespace
