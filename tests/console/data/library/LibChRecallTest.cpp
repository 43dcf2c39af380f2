// Capture and recall of the channel entry kinds through the current scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "console/data/library/LibChPrmWriter.h"
#include "console/data/library/LibData.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/id/PrmNames.h"
#include "support/SceneStoreFixture.h"
#include "support/ScopedGlobal.h"

namespace {

using scenetest::ChId;
using scenetest::SceneStoreTest;

// Records every (prm, element) handed to it.
class RecordingCtrl : public CLibValueCtrl {
public:
    // Uses neither the descriptor nor the location, so a writer can be run with it without
    // changing the scene or the source.
    void Transfer(const SPrmDesc*, uint8_t*, int prm, int element) override { applied.push_back({prm, element}); }
    // Counts a parameter by its element 0 only, so one with several elements is listed once per
    // visit. Order and repeats are kept, which the limiter check (61 and 62 written twice) depends
    // on.
    std::vector<int> Prms() const
    {
        std::vector<int> p;
        for (auto [prm, e] : applied)
            if (e == 0) p.push_back(prm);
        return p;
    }
    std::vector<std::pair<int, int>> applied;
};

// Sets every walked value to its maximum (the zeroed scene holds 0).
class MaxCtrl : public CLibValueCtrl {
public:
    // Takes the minimum where the maximum is 0: a range of -50 to 0 gives -50. Changed()
    // recognises a write only by a value other than 0, so a stored 0 would look like a parameter
    // that was not written.
    void Transfer(const SPrmDesc* desc, uint8_t* location, int, int) override
    {
        if (desc && location)
            WritePrmValue(desc, location, desc->mMax != 0 ? desc->mMax : desc->mMin);
    }
};

// Fixture for recalls into a zeroed scene: a test fills a source with values other than 0, recalls
// it, then asks Changed() what arrived in the scene and Notices() what was announced. Since values
// stay in the scene, successive recalls within a test use different channels.
class LibChRecallTest : public SceneStoreTest {
protected:
    // The prms of channel (kind, index) whose value is no longer 0.
    std::set<int> Changed(int kind, int index, int first, int last)
    {
        CTargetCh target(kind, index);
        std::set<int> out;
        // A parameter counts as changed as soon as one of its eight elements is not 0.
        for (int prm = first; prm <= last; ++prm)
            for (int e = 0; e < 8; ++e)
                if (gCurSceneRW->Get(target.GetPrmId(index, prm, e)) != 0) out.insert(prm);
        return out;
    }
    // The recall notices sent: (code, channel).
    std::vector<std::pair<int, int>> Notices() const
    {
        // Picks the recall notices out of everything sent by their block; the id itself carries
        // the code as its index and the channel as its sub-index, so the value is not needed.
        std::vector<std::pair<int, int>> out;
        for (auto [id, value] : rec.sent)
            if (ScenePrmId::Block(id) == kPrmBlockAllSetup) out.push_back({ScenePrmId::Index(id), ScenePrmId::Sub(id)});
        return out;
    }
    // Both ends are included: Range(42, 48) holds seven parameters.
    static std::set<int> Range(int first, int last)
    {
        std::set<int> s;
        for (int p = first; p <= last; ++p) s.insert(p);
        return s;
    }
};

TEST_F(LibChRecallTest, AWholeChannelWriterReportsEveryGroupWithoutAFilter)
{
    SLibChPrm source{};
    RecordingCtrl ctrl;
    CLibChPrmWriterCh writer(source.mBytes);
    // 0x1DFF is bits 0 to 8 and 10 to 12, so bit 9 (0x200) stays clear even when a whole channel
    // is written without a filter.
    EXPECT_EQ(writer.Run(nullptr, ctrl), 0x1DFF);
    const std::vector<int> prms = ctrl.Prms();
    for (int never : {7, 89, 90, 91, 92}) EXPECT_EQ(std::count(prms.begin(), prms.end(), never), 0) << never;

    // Each group bit keeps its parameters and drops its mask bit.
    struct Group {
        // The filter's bit numbers are not those of the returned mask: filter bit 5 clears 0x4,
        // and filter bit 14 clears 0x800. A mask of 0 means that only the parameters are checked
        // for that group.
        int bit;
        std::vector<int> prms;
        int mask;
    };
    for (const Group& g : {Group{3, {4}, 0x1}, Group{5, {11, 15}, 0x4}, Group{6, {16, 38}, 0x8},
                           Group{10, {70, 84, 88}, 0x40}, Group{14, {79, 83}, 0x800}, Group{15, {93, 94}, 0}}) {
        CChLibManagerBase::CFilter filter;
        filter.Set(g.bit);
        RecordingCtrl c;
        CLibChPrmWriterCh w(source.mBytes);
        const int mask = w.Run(&filter, c);
        EXPECT_EQ(mask & g.mask, 0) << g.bit;
        const std::vector<int> written = c.Prms();
        for (int prm : g.prms) EXPECT_EQ(std::count(written.begin(), written.end(), prm), 0) << g.bit << "/" << prm;
    }
}

TEST_F(LibChRecallTest, ChannelRecallKeepsNameAndPairPrmsWithAFilterAndNeverTouchesTheKeys)
{
    CLibDataCh kind(nullptr);
    SLibChPrm source{};
    MaxCtrl max;
    // Walks the source's own layout and fills it with values other than 0, so that each parameter
    // the recall writes can be seen in the scene.
    kind.EnumPrms(&source, max);

    ASSERT_TRUE(kind.Recall(&source, kTargetChCh, 4, nullptr));
    std::set<int> changed = Changed(kTargetChCh, 4, 0, 101);
    for (int prm : {0, 1, 3, 6, 8, 16, 54, 70, 79}) EXPECT_TRUE(changed.count(prm)) << prm;
    for (int prm : {18, 41}) EXPECT_FALSE(changed.count(prm)) << prm;
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{4, 4}}));

    CChLibManagerBase::CFilter filter;
    // The filter starts without any bit set; the recall itself marks bits 0 to 2 in it. A caller
    // that uses the same filter again therefore passes those marks on.
    ASSERT_TRUE(kind.Recall(&source, kTargetChCh, 6, &filter));
    changed = Changed(kTargetChCh, 6, 0, 101);
    for (int prm : {0, 1, 2, 3, 6, 18, 41}) EXPECT_FALSE(changed.count(prm)) << prm;
    EXPECT_TRUE(changed.count(8));
    EXPECT_TRUE(filter.Test(0) && filter.Test(1) && filter.Test(2)) << "the caller's filter is marked";

    // A filter whose enabled word is 0 keeps nothing.
    CChLibManagerBase::CFilter off;
    // Channel 8 now receives parameter 0, which the enabled filter above held back on channel 6.
    off.SetEnabled(0);
    ASSERT_TRUE(kind.Recall(&source, kTargetChCh, 8, &off));
    EXPECT_TRUE(Changed(kTargetChCh, 8, 0, 0).count(0));
}

TEST_F(LibChRecallTest, OutputChannelRecallNeverTouchesItsKeysOrMatrixSends)
{
    CLibDataOutCh kind(nullptr);
    SLibOutChPrm source{};
    MaxCtrl max;
    kind.EnumPrms(&source, max);
    // Must follow EnumPrms, which has just filled this byte too. The type decides which dynamics
    // parameters are written: with 0 the compressor's 42 to 48 stay out.
    source.mBytes[kLibOutChDynOffset + 1] = 0;  // limiter
    ASSERT_TRUE(kind.Recall(&source, kTargetChAux, 2, nullptr));
    const std::set<int> changed = Changed(kTargetChAux, 2, 0, 101);
    for (int prm : {41, 63, 84, 85, 86, 87, 88}) EXPECT_FALSE(changed.count(prm)) << prm;
    for (int prm : {8, 54, 64, 99}) EXPECT_TRUE(changed.count(prm)) << prm;
    for (int prm = 42; prm <= 48; ++prm) EXPECT_FALSE(changed.count(prm)) << "compressor part of a limiter " << prm;
    // Output channels announce themselves with code 5, where the input channels above use 4.
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{5, 2}}));

    // The writer: 61-69, then 61 and 62 again, no compressor prms.
    RecordingCtrl ctrl;
    CLibChPrmWriterOutCh writer(source.mBytes);
    const int mask = writer.Run(nullptr, ctrl);
    EXPECT_EQ(mask & 0x10, 0);
    std::vector<int> dyn;
    // Lets the compressor's range through as well, so that a stray write from 42 to 48 would break
    // the comparison.
    for (int prm : ctrl.Prms())
        if ((prm >= 61 && prm <= 69) || (prm >= 42 && prm <= 48)) dyn.push_back(prm);
    EXPECT_EQ(dyn, (std::vector<int>{61, 62, 63, 64, 65, 66, 67, 68, 69, 61, 62}));
}

TEST_F(LibChRecallTest, SectionKindsWriteOnlyTheirSections)
{
    CLibDataGate gate(nullptr);
    SLibGatePrm g{};
    MaxCtrl max;
    gate.EnumPrms(&g, max);
    // Set after EnumPrms so that the type is not overwritten. For ducking the recall writes 29 to
    // 38 besides 16 and 17; the range examined starts at 16, so it also shows that 18 to 28 stay
    // 0.
    g.mBytes[1] = 2;  // ducking
    ASSERT_TRUE(gate.Recall(&g, kTargetChCh, 1, nullptr));
    std::set<int> expected = Range(29, 38);
    expected.insert({16, 17});
    EXPECT_EQ(Changed(kTargetChCh, 1, 16, 38), expected);
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{4, 1}}));

    CLibDataLmt lmt(nullptr);
    SLibLmtPrm l{};
    lmt.EnumPrms(&l, max);
    // The opposite case to the limiter above: type 1 writes 42 to 48 with 61 and 62, and leaves 63
    // to 69 at 0.
    l.mBytes[1] = 1;  // compressor
    ASSERT_TRUE(lmt.Recall(&l, kTargetChMtx, 0, nullptr));
    std::set<int> lmtExpected = Range(42, 48);
    lmtExpected.insert({61, 62});
    EXPECT_EQ(Changed(kTargetChMtx, 0, 42, 69), lmtExpected);
    EXPECT_FALSE(lmt.Recall(&l, kTargetChDca, 0, nullptr)) << "no notice code for DCA";

    // Filter and EQ with both bits set: nothing written or sent, success.
    ClearRecords();
    CLibDataFltEq eq(nullptr);
    SLibFltEqPrm e{};
    eq.EnumPrms(&e, max);
    // Two bits, one for each section. Being asked to keep both is not a failure: Recall returns
    // true, but sends no notice either.
    CLibRecallFilter both(2);
    both.Set(0);
    both.Set(1);
    EXPECT_TRUE(eq.Recall(&e, kTargetChCh, 9, &both));
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_TRUE(Changed(kTargetChCh, 9, 11, 60).empty());
    CLibRecallFilter eqOnly(2);
    // Bit 0 holds back the parameters below 54 and leaves 54 to 60 to be written, so bit 1 is the
    // one that guards 54 to 60.
    eqOnly.Set(0);
    EXPECT_TRUE(eq.Recall(&e, kTargetChCh, 9, &eqOnly));
    EXPECT_EQ(Changed(kTargetChCh, 9, 11, 60), Range(54, 60));
}

TEST_F(LibChRecallTest, CaptureReadsTheChannelAndMatrixGapsTakeDefaults)
{
    CTargetCh mtx(kTargetChMtx, 1);
    // The maximum is taken from the matrix's own descriptor, so the clamping write below stores it
    // unchanged.
    const int fader = GetMtxPrmDesc(8, 0)->mMax;
    ASSERT_TRUE(gCurSceneRW->SetChecked(mtx.GetPrmId(1, 8, 0), fader, kPrmWriteClamp));
    CLibDataOutCh kind(nullptr);
    SLibOutChPrm captured;
    // Fills the buffer with a pattern, so that a parameter Capture leaves out does not pass for a
    // captured 0.
    std::memset(&captured, 0xA5, sizeof captured);
    ASSERT_TRUE(kind.Capture(&captured, kTargetChMtx, 1));
    int gaps = 0;
    for (int prm = 0; prm < 102; ++prm)
        for (int e = 0; e < 8; ++e) {
            const SPrmDesc* d = GetOutChPrmDesc(prm, e);
            uint8_t* at = LocateOutChPrm(captured.mBytes, prm, e);
            // Not every number and element pair has a place in the output channel's layout; those
            // without one are skipped.
            if (!d || !at)
                continue;
            const int value = ReadPrmValue(d, at);
            // The layout is shared with other output channels. Where a matrix has the parameter,
            // the scene's value is expected; where it has none, the default of the output
            // channel's descriptor.
            if (GetMtxPrmDesc(prm, e)) {
                EXPECT_EQ(value, gCurSceneRW->Get(mtx.GetPrmId(1, prm, e))) << prm << "/" << e;
            } else {
                EXPECT_EQ(value, d->mDefault) << prm << "/" << e;
                // Counts only gaps with a default other than 0, so the check after the loop proves
                // that at least one default differs from a plain zero fill.
                gaps += d->mDefault != 0;
            }
        }
    EXPECT_GT(gaps, 0);
    EXPECT_EQ(ReadPrmValue(GetOutChPrmDesc(8, 0), LocateOutChPrm(captured.mBytes, 8, 0)), fader);
}

TEST_F(LibChRecallTest, NegativeOrMissingChannelsCaptureAndRecallNothing)
{
    CLibDataCh ch(nullptr);
    CLibDataGate gate(nullptr);
    SLibChPrm c{};
    MaxCtrl max;
    ch.EnumPrms(&c, max);
    // The source holds values other than 0, so even a capture that merely cleared the buffer would
    // be noticed.
    SLibChPrm before = c;
    // One index on each side of the valid range: the channels run from 0 to 31, so 32 is the first
    // one past the end.
    for (int index : {-1, 32}) {
        EXPECT_FALSE(ch.Capture(&c, kTargetChCh, index)) << index;
        EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0);
        EXPECT_FALSE(ch.Recall(&c, kTargetChCh, index, nullptr)) << index;
        EXPECT_FALSE(gate.Recall(c.mBytes + kChGateGroupOffset, kTargetChCh, index, nullptr)) << index;
    }
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_TRUE(rec.written.empty());
}

TEST_F(LibChRecallTest, PatchbayRecallsFollowTheirFilters)
{
    CLibDataInPb in(nullptr);
    SLibInPbPrm pb{};
    // Even channels get source 5 and odd ones 7, so a filter on source 5 splits the channels in
    // half.
    for (int ch = 0; ch < 32; ++ch) pb.mBytes[ch] = ch % 2 ? 7 : 5;
    // This filter is indexed by source number, not by channel. A channel whose stored source is
    // marked gets the default: channel 4 (source 5) does, channel 5 (source 7) is recalled.
    CLibRecallFilter sources(256);
    sources.Set(5);
    ASSERT_TRUE(in.Recall(&pb, 0, 0, &sources));
    const int inDefault = GetInPbPrmDesc(0)->mDefault;
    for (int ch = 0; ch < 32; ++ch)
        ASSERT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource)), ch % 2 ? 7 : inDefault) << ch;
    SLibInPbPrm captured{};
    ASSERT_TRUE(in.Capture(&captured, 0, 0));
    EXPECT_EQ(captured.mBytes[1], 7);

    CLibDataOutPb out(nullptr);
    SLibOutPbPrm opb{};
    for (int port = 0; port < 100; ++port) {
        const uint16_t v = 3;
        // Each port takes two bytes, so port 10 lies at bytes 20 and 21.
        std::memcpy(opb.mBytes + 2 * port, &v, 2);
    }
    // Here the filter is indexed by port, unlike the one for the inputs: marking 10 leaves port 10
    // at the scene's 0, while the other 99 ports receive 3.
    CLibRecallFilter ports(100);
    ports.Set(10);
    ASSERT_TRUE(out.Recall(&opb, 0, 0, &ports));
    for (int port = 0; port < 100; ++port)
        ASSERT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockOutPb, port, 0, kPbPrmSource)), port == 10 ? 0 : 3)
            << port;
}

TEST_F(LibChRecallTest, AGateDefaultNameFollowsTheSelectedChannelsGateType)
{
    CTargetChServer selected;
    test::ScopedGlobal selectedCh(gSelTargetCh, &selected);
    // The name depends on this selection, so the types set below must go to the same channel 2.
    selected.SelectQuiet(kTargetChCh, 2);
    CLibDataGate gate(nullptr);
    // Twelve characters and the closing null, exactly what "Expander 003" needs.
    char name[13];
    for (auto [type, expected] : {std::pair{0, "Expander 003"}, std::pair{2, "Ducking 003"}, std::pair{1, "Gate 003"}}) {
        ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(2, 17), type, kPrmWriteClamp));
        // The 3 becomes the "003" of the name; the selected channel's index 2 supplies only the
        // type.
        EXPECT_TRUE(gate.GetDefaultName(3, name));
        EXPECT_STREQ(name, expected);
    }
}

TEST_F(LibChRecallTest, ByteOrderConversionTwiceRestoresEveryValue)
{
    CLibDataCh ch(nullptr);
    CLibDataOutCh outCh(nullptr);
    CLibDataLmt lmt(nullptr);
    CLibDataFltEq eq(nullptr);
    CLibDataQuillo quillo(nullptr);
    struct Case {
        CLibData* kind;
        int size;
    };
    for (const Case& k : {Case{&ch, 210}, Case{&outCh, 132}, Case{&lmt, 28}, Case{&eq, 44}, Case{&quillo, 2042}}) {
        std::vector<uint8_t> s(static_cast<size_t>(k.size));
        // Neighbouring bytes differ by 13 (1, 14, 27 and so on, modulo 256), so exchanging the two
        // bytes of a 16-bit value is bound to show.
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<uint8_t>(i * 13 + 1);
        const std::vector<uint8_t> original = s;
        k.kind->ConvertEndian(s.data());
        // Without this check a conversion that did nothing would pass the round trip.
        EXPECT_NE(s, original) << k.size;
        k.kind->ConvertEndian(s.data());
        EXPECT_EQ(s, original) << k.size;
    }
    // The fader (16 bits at 16 of a channel) is reversed, the polarity byte kept.
    std::vector<uint8_t> s(210, 0);
    s[16] = 0x12, s[17] = 0x34, s[8] = 0x56;
    ch.ConvertEndian(s.data());
    EXPECT_EQ(s[16], 0x34);
    EXPECT_EQ(s[17], 0x12);
    EXPECT_EQ(s[8], 0x56);
}

}  // namespace
