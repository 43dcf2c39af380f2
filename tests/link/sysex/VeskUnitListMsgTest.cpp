// Snake unit lists: sent from the split-device lists, received back into them.
#include "link/sysex/VeskUnitListMsg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "link/online/MidiTxHub.h"
#include "link/sysex/MidiExFrame.h"
#include "support/PersonalMixers.h"
#include "support/UnitLinkFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Unit, device id and kind of a listed record.
std::tuple<int, int32_t, int> Key(const SVeskSplitDevInfo& r) { return {r.mUnit, r.mId, r.mKind}; }

// Returns copies, so a result taken before the list is cleared can be compared with the list
// received later.
std::vector<std::tuple<int, int32_t, int>> Keys(int port)
{
    const CVeskSplitUnitInfo& list = GetVeskSplitDevInfoManager(port)->GetQuilloUnits();
    std::vector<std::tuple<int, int32_t, int>> keys;
    for (int i = 0; i < list.GetCount(); ++i) keys.push_back(Key(list.GetRecords()[i]));
    return keys;
}

class UnitLists : public test::UnitLinkTest {
protected:
    static CVeskSplitUnitInfo& List(int port) { return GetVeskSplitDevInfoManager(port)->GetQuilloUnits(); }
    // The port's list emptied the way the console empties it.
    static void ClearList(int port) { test::ListQuilloUnits(port, {}); }
    // Feeds the frames just sent to the receiver in sending order, then drops them so that a later
    // look sees only new ones. The result is that of the last frame, and false when nothing was
    // sent.
    bool RouteSentBack()
    {
        bool taken = false;
        for (const test::SentFrame& f : SentFrames()) taken = RouteVeskUnitList(f.address, f.body.data(), f.body.size());
        out.sysex.clear();
        return taken;
    }
};

TEST_F(UnitLists, ThreeUnitsOfPortOneGoOutInOneFrameAndComeBackTheSame)
{
    test::ListQuilloUnits(1, {7, 9, 12}, {0x020304, 0xB0C0D0, 0xFF00FF});
    const auto units = Keys(1);
    gMidiTxHub.SendVeskUnitList(1, kVeskUnitKindQuillo, 0);
    const auto frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].device, 0x10) << "addressed to the console";
    // The second address byte tells the ports apart: 0x45 for port 1, 0x05 for port 0.
    EXPECT_EQ(frames[0].address, 0x30450000u);
    const Bytes& body = frames[0].body;
    // Three entries of 12 bytes are 36, packed as five groups of 8 and one of 2, which makes 42
    // behind the 16-byte block. The block gives that length as nibbles: 42 is 0x2A, so 02 0A.
    ASSERT_EQ(body.size(), 16u + 42u);
    EXPECT_EQ(test::Hex(Bytes(body.begin(), body.begin() + 16)), "00 03 00 00 00 00 00 00 00 00 00 00 00 00 02 0A")
        << "count 3, packed length 42";
    // The first entry, big-endian, in its first packed group.
    uint8_t raw[7];
    ASSERT_EQ(MidiExUnpack(body.data() + 16, 8, raw, sizeof raw), 7);
    EXPECT_EQ(test::Hex(raw, 7), "00 02 03 04 00 07 00");

    // Without this the comparison below would pass even if nothing were received.
    ClearList(1);
    ASSERT_TRUE(RouteSentBack());
    auto& posted = test::PostedParsers();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, kMsgVeskUnitListDone);
    EXPECT_EQ(posted[0].wParam, 0x45u) << "the kind byte";
    // Routing only posts a parser once the series is complete; the list itself is filled by Apply.
    EXPECT_TRUE(posted[0].parser->Apply());
    EXPECT_EQ(Keys(1), units);
    EXPECT_EQ(List(1).GetUnitAt(2), 12);
    EXPECT_EQ(List(0).GetCount(), 0) << "the other port's list stays";
}

TEST_F(UnitLists, AnEmptyListIsOneFrameWithTheBlockAlone)
{
    gMidiTxHub.SendVeskUnitList(0, kVeskUnitKindQuillo, 0);
    ASSERT_EQ(Sent().size(), 1u);
    // Count and packed length are both 0, so only the address adds to the checksum: 0x30 + 0x05 is
    // 53, and 128 - 53 is 75, or 0x4B.
    EXPECT_EQ(Sent()[0], "F0 41 10 00 00 24 12 30 05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 4B F7");
    // Back: the port's list is emptied.
    test::ListQuilloUnits(0, {4});
    ASSERT_TRUE(RouteSentBack());
    ASSERT_EQ(test::PostedParsers().size(), 1u);
    EXPECT_TRUE(test::PostedParsers()[0].parser->Apply());
    EXPECT_EQ(List(0).GetCount(), 0);
}

TEST_F(UnitLists, OtherUnitKindsAndModeOneSendNothing)
{
    // An empty list would still send a frame, so silence here comes from the kind and the mode.
    test::ListQuilloUnits(0, {4});
    gMidiTxHub.SendVeskUnitList(0, 4, 0);
    gMidiTxHub.SendVeskUnitList(0, kVeskUnitKindQuillo, 1);
    EXPECT_TRUE(out.sysex.empty());
}

TEST_F(UnitLists, ALongListTakesSeveralFramesEachWhereTheLastEnded)
{
    test::ListQuilloUnits(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    const auto units = Keys(0);
    // Has to be set before sending, since it decides where the list is cut.
    system.values[SysPrmId(kSysPrmLibFrameBytes)] = 63;  // 64 body bytes a frame
    gMidiTxHub.SendVeskUnitList(0, kVeskUnitKindQuillo, 0);
    const auto frames = SentFrames();
    ASSERT_GT(frames.size(), 3u);
    uint32_t next = 0x30050000u;
    for (const auto& f : frames) {
        EXPECT_EQ(f.address, next);
        EXPECT_LE(f.body.size(), 64u);
        // The next address carries at 128: after two frames of 64 bytes it is 0x30050100, not
        // 0x30050080.
        next = MidiExAddressAdd(f.address, static_cast<uint32_t>(f.body.size()));
    }
    ClearList(0);
    ASSERT_TRUE(RouteSentBack());
    ASSERT_EQ(test::PostedParsers().size(), 1u);
    EXPECT_TRUE(test::PostedParsers()[0].parser->Apply());
    EXPECT_EQ(Keys(0), units);
}

TEST_F(UnitLists, AReceivedCountNeverExceedsTheEntriesThatArrived)
{
    // Count 100 over 36 bytes: three entries are handed on.
    Bytes frame(16, 0);
    MidiExEncode7Bit(100, 2, frame.data());
    // The length matches the 36 bytes that really follow, so the series completes although the
    // count claims 100 entries.
    MidiExEncodeNibbles(static_cast<uint32_t>(MidiExPackedSize(36)), 8, frame.data() + 8);
    Bytes data(36, 0);
    for (int i = 0; i < 3; ++i) {
        // The numbers are big-endian, so small values go into the last byte of the four-byte id
        // and of the two-byte unit.
        data[size_t(i) * 12 + 3] = uint8_t(i + 1);  // the device ids
        data[size_t(i) * 12 + 5] = uint8_t(20 + i);  // the unit numbers
        data[size_t(i) * 12 + 8] = kVeskUnitKindQuillo;
    }
    // The sixth group has a single byte left and packs to two.
    for (size_t i = 0; i < data.size(); i += 7) {
        uint8_t group[8];
        const int n = MidiExPackGroup(data.data() + i, std::min<size_t>(7, data.size() - i), group);
        frame.insert(frame.end(), group, group + n);
    }
    ASSERT_TRUE(RouteVeskUnitList(0x30450000u, frame.data(), frame.size()));
    ASSERT_EQ(test::PostedParsers().size(), 1u);
    auto* parser = static_cast<CVeskUnitListMsgParser*>(test::PostedParsers()[0].parser.get());
    // The count stays as received, while the entries come from the data: 36 / 12 = 3. Apply goes
    // by the latter.
    EXPECT_EQ(parser->GetCount(), 100);
    EXPECT_EQ(parser->GetEntryCount(), 3);
    EXPECT_TRUE(parser->Apply());
    ASSERT_EQ(List(1).GetCount(), 3);
    EXPECT_EQ(List(1).GetUnitAt(2), 22);
}

TEST_F(UnitLists, ANewFirstFrameDiscardsTheListInProgressAndABrokenSeriesKeepsTheList)
{
    test::ListQuilloUnits(1, {30});
    Bytes first(16, 0);
    first[1] = 1;
    // 12 bytes pack to 8 + 6 = 14, so the series needs 14 bytes after the block, and the 8 sent
    // next leave it open.
    MidiExEncodeNibbles(static_cast<uint32_t>(MidiExPackedSize(12)), 8, first.data() + 8);
    const Bytes half = {0, 0, 0, 0, 0, 0, 0, 0};  // the first 7 of 12 bytes
    ASSERT_TRUE(RouteVeskUnitList(0x30450000u, first.data(), 16));
    ASSERT_TRUE(RouteVeskUnitList(0x30450010u, half.data(), half.size()));
    // Again from the start: the old series is gone, its next frame is refused.
    ASSERT_TRUE(RouteVeskUnitList(0x30450000u, first.data(), 16));
    // Offset 0x18 is 16 + 8, where the old series would have gone on. After the restart the
    // receiver expects 0x10 again, so the frame does not fit.
    EXPECT_FALSE(RouteVeskUnitList(0x30450018u, half.data(), 6));
    EXPECT_FALSE(RouteVeskUnitList(0x31450000u, first.data(), 16)) << "another bank";
    // No series was completed, so no parser exists that could replace the list, and unit 30 stays.
    EXPECT_TRUE(test::PostedParsers().empty());
    EXPECT_EQ(List(1).GetUnitAt(0), 30);
}

}  // namespace
