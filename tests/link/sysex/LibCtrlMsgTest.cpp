/*
 * Checks library control messages in both directions: the exact bytes a CLibCtrlMsg puts out, and
 * what ParseLibCtrlBody reads back from them. A message is built in one call with Set, or in steps
 * with Begin, the Append calls and Finish; the tests then cut the body out of the frame and hand
 * it to the parser. A body is a two-byte number followed by options, each an id, a length and that
 * many value bytes.
 */
#include "link/sysex/LibCtrlMsg.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/data/library/LibRecallFilter.h"
#include "link/sysex/MidiLinkStores.h"
#include "console/params/id/PrmNames.h"
#include "support/FakePrmStore.h"
#include "support/RecordingHandler.h"

namespace {

using Bytes = std::vector<uint8_t>;

class LibCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        system.values[SysPrmId(kSysPrmMidiDeviceId)] = 0x10;
    }

    // The body behind the address (number and options).
    static Bytes Body(const CLibCtrlMsg& msg)
    {
        const Bytes& f = msg.GetFrame();
        // Eleven bytes come first: F0 41, the device id, 00 00 24, 12 and four address bytes. The
        // last two are the checksum and F7.
        return Bytes(f.begin() + 11, f.end() - 2);
    }

    test::FakePrmStore system;
    ScopedMidiLinkStores linkStores{SMidiLinkStores{nullptr, &system, nullptr, nullptr}};
};

TEST_F(LibCtrl, RecallUndoOfTheCurrentScene)
{
    CLibCtrlMsg msg;
    ASSERT_TRUE(msg.Set(64, kLibCtrlRecall, -1));
    // Number -1 goes out as 7F 7F. The checksum fills address and body up to a multiple of 128: 28
    // 40 01 00 7F 7F add up to 359, and 359 + 25 (0x19) is 384.
    EXPECT_EQ(test::Hex(msg.GetFrame()), "F0 41 10 00 00 24 12 28 40 01 00 7F 7F 19 F7");
    EXPECT_FALSE(msg.Set(128, 1, 0));
    EXPECT_FALSE(msg.Set(6, -1, 0));
}

TEST_F(LibCtrl, TargetChannelsGoOutAsCodesAndComeBack)
{
    struct Case {
        int kind, index;
        const char* wire;  // the option's value bytes; null: no option
    };
    const Case cases[] = {
        {kTargetChCh, 5, "05 00"},      {kTargetChAux, 3, "03 11"},  {kTargetChMain, 1, "01 10"},
        {kTargetChMtx, 2, "02 12"},     {kTargetChMainC, 0, "02 10"}, {kTargetChDca, 1, nullptr},
        {kTargetChNone, 0, nullptr},
    };
    for (const Case& c : cases) {
        const CTargetCh target(c.kind, c.index);
        CLibCtrlMsg msg;
        ASSERT_TRUE(msg.Set(6, kLibCtrlRecall, 3, &target));
        const Bytes body = Body(msg);
        if (!c.wire) {
            // A DCA target has no wire code, so like an empty target it leaves just the two number
            // bytes.
            EXPECT_EQ(body.size(), 2u) << "kind " << c.kind << ": no option";
            continue;
        }
        ASSERT_EQ(body.size(), 6u);
        EXPECT_EQ(test::Hex(&body[2], 2), "05 02");
        EXPECT_EQ(test::Hex(&body[4], 2), c.wire) << "kind " << c.kind;
        SLibCtrlRequest request;
        ASSERT_TRUE(ParseLibCtrlBody(body.data(), body.size(), request));
        EXPECT_EQ(request.number, 3);
        EXPECT_EQ(request.target.GetKind(), c.kind);
        EXPECT_EQ(request.target.GetIndex(), c.index);
    }
    // Decoding: MAIN with a channel above 1 is MAIN C; bit 7 or an unknown code, none.
    EXPECT_EQ(DecodeLibCtrlTarget(5, 16).GetKind(), kTargetChMainC);
    EXPECT_TRUE(DecodeLibCtrlTarget(0x80, 0).IsNone());
    EXPECT_TRUE(DecodeLibCtrlTarget(1, 3).IsNone());
}

TEST_F(LibCtrl, OptionsAreBuiltAndReadBack)
{
    CLibRecallFilter items(17);
    items.Set(0);
    items.Set(9);
    items.Set(16);
    CLibCtrlMsg msg;
    ASSERT_TRUE(msg.Begin(0, kLibCtrlStore, 300));
    msg.AppendName("AB");
    msg.AppendFilterItems(items);
    msg.AppendProtect(true);
    msg.AppendSceneFlag(5, 1);
    msg.Finish();
    const Bytes body = Body(msg);
    // 300 is 2 * 128 + 44, hence 02 2C. Then follow the name (id 00), the filter items (01) as the
    // indices of the set bits, protect (02) and the scene flag (03).
    EXPECT_EQ(test::Hex(body), "02 2C 00 02 41 42 01 03 00 09 10 02 01 01 03 02 05 01");

    // An unknown option is skipped by its length.
    Bytes withUnknown = body;
    withUnknown.insert(withUnknown.begin() + 2, {0x09, 0x02, 0x55, 0x66});
    SLibCtrlRequest r;
    ASSERT_TRUE(ParseLibCtrlBody(withUnknown.data(), withUnknown.size(), r));
    EXPECT_EQ(r.number, 300);
    EXPECT_EQ(r.name, "AB");
    EXPECT_EQ(r.filterItems, (Bytes{0, 9, 16}));
    EXPECT_EQ(r.protect, 1);
    EXPECT_EQ(r.sceneFlag, (Bytes{5, 1}));
    EXPECT_TRUE(r.target.IsNone());

    // An option running past the body, a body without number.
    const Bytes cut(body.begin(), body.begin() + 5);
    EXPECT_FALSE(ParseLibCtrlBody(cut.data(), cut.size(), r));
    EXPECT_FALSE(ParseLibCtrlBody(body.data(), 1, r));
    const Bytes dangling{0x00, 0x01, 0x02};
    EXPECT_FALSE(ParseLibCtrlBody(dangling.data(), dangling.size(), r));
}

TEST(LibRecallInfo, FilterSizeByKind)
{
    const std::pair<int, int> kinds[] = {{6, 17}, {8, 17}, {38, 17}, {40, 17}, {16, 2},  {48, 2}, {20, 118},
                                         {52, 118}, {22, 100}, {54, 100}, {24, 4}, {0, 0}, {2, 0}};
    for (const auto& [kind, items] : kinds) {
        const CLibRecallInfo info(kind, CTargetCh(kTargetChMainC, 0));
        EXPECT_EQ(info.GetFilter() ? info.GetFilter()->GetBitCount() : 0, items) << "kind " << kind;
        // MAIN C index 0 resolves to code 16 and channel 2, the same pair the wire option carries
        // as 02 10.
        EXPECT_EQ(info.GetTarget().code, 16);
        EXPECT_EQ(info.GetTarget().channel, 2);
    }
    const CLibRecallInfo none(6, CTargetCh());
    EXPECT_EQ(none.GetTarget().channel, 255);
    EXPECT_EQ(none.GetTarget().code, 255);
}

}  // namespace
