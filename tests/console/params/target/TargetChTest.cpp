/*
 * Exercises the selected channel, from plain kind and index pairs up to the server that turns a
 * selection into parameter ids. The server keeps a set of offset sources, and controls hold
 * references into them, so a control made once follows the selection, the stereo link and the gate
 * mode without being bound again. A new selection updates the sources at once, whereas a link or
 * gate mode written to the scene for the channel already selected reaches them through Tick.
 * Listeners are told by the server as well, and must let go of it when it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <string>

#include "support/SceneStoreFixture.h"
#include "console/hmi/control/HMIControl.h"
#include "console/params/target/TargetCh.h"
#include "console/graph/LCDTextFont.h"
#include "console/params/id/PrmNames.h"
#include "support/GraphTestSupport.h"

using namespace scenetest;

namespace {

class TargetChTest : public SceneStoreTest {
protected:
    // The servers work on the scene store, so they are created after it and, in TearDown,
    // destroyed before it.
    void SetUp() override
    {
        SceneStoreTest::SetUp();
        CreateTargetChServers();
    }
    void TearDown() override
    {
        DestroyTargetChServers();
        SceneStoreTest::TearDown();
    }
    // The switch is parameter 3 of the pair's even channel, so Link(2, true) joins indexes 2 and
    // 3. A failed ASSERT here returns from this helper only; the calling test is marked failed but
    // runs on.
    static void Link(int even, bool on) { ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(even, 3), on ? 1 : 0, kPrmWriteEdit)); }
};

// A control bound to (prm, sub) of the selected channel.
struct BoundControl {
    // The reference is taken once, here, and what is selected at that moment decides which source
    // it follows: one taken for a channel goes invalid under a DCA, one taken for a DCA follows
    // the DCA group.
    explicit BoundControl(int prm, int sub = 0)
        : control(*new CHMICtrlPrm(&holder, gSelTargetCh->GetPrmRef(prm, sub)))
    {
        holder.SetControl(&control);
    }
    // Must stay declared before control: members are built in this order, and the control is
    // constructed with the holder's address.
    CHMICtrlHolder holder;
    CHMICtrlPrm& control;  // owned by the holder
};

std::string Name(const CTargetCh& t)
{
    char b[16];
    t.GetName(b);
    return b;
}

TEST(TargetCh, SelectNormalisesAndReportsChanges)
{
    CTargetCh t;
    EXPECT_FALSE(t.Select(kTargetChCh, 40)) << "40 is no CH index";
    EXPECT_TRUE(t.IsNone());
    EXPECT_TRUE(t.Select(kTargetChCh, 5));
    EXPECT_FALSE(t.Select(kTargetChCh, 5));
    EXPECT_FALSE(t.Select(-1, 0)) << "clearing needs Clear";
    // Returning true shows that index 5 was still selected: neither the repeat nor the refused
    // kind -1 had dropped it.
    EXPECT_TRUE(t.Clear());
    EXPECT_FALSE(t.Clear());

    // Both arguments are passed by reference, and a refused kind resets the index too, so 9 and 3
    // both come back as -1.
    int kind = 9, index = 3;
    EXPECT_FALSE(t.Normalize(kind, index));
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(index, -1);
}

TEST(TargetCh, NamesIdsAndMeterNumbers)
{
    struct Row {
        int kind, index;
        const char* name;
        int meter;
    };
    // Indexes count from 0 and the numbers in names from 1, so DCA index 7 is DCA8. For MAIN the
    // index picks the side instead. The DCA and mute rows have no meter, which is reported as -1.
    const Row rows[] = {
        {kTargetChCh, 0, "CH1", 48},    {kTargetChMain, 0, "MAIN L", 35}, {kTargetChMain, 1, "MAIN R", 36},
        {kTargetChMainC, 0, "MAIN C", 37}, {kTargetChDca, 7, "DCA8", -1}, {kTargetChMtx, 3, "MTX4", 310},
        {kTargetChAux, 2, "AUX3", 42},  {kTargetChMute, 0, "MUTE1", -1},
    };
    for (const Row& r : rows) {
        const CTargetCh t(r.kind, r.index);
        EXPECT_EQ(Name(t), r.name);
        EXPECT_EQ(t.GetMeterNumber(), r.meter) << r.name;
    }
    // The first argument, 5, leaves no trace in the id: MAIN C gives record 0, with 2 as the
    // element.
    EXPECT_EQ(CTargetCh(kTargetChMainC, 0).GetPrmId(5, kChPrmFader, 2),
              ScenePrmId::Make(kPrmBlockMainC, 0, 2, kChPrmFader));
    EXPECT_EQ(CTargetCh().GetPrmId(0, 8, 0), 0);
    EXPECT_EQ(GetPanelMeterNumber(kTargetChMain, 1), 32);
    // The group is the record and the channel is the element: CH index 9 in mute group 1 gives
    // record 1, element 9. A DCA has no such assignment and gives 0.
    EXPECT_EQ(CTargetCh(kTargetChMain, 0).GetGrpAsgnPrmId(kTargetChDca, 2, false), ScenePrmId::Make(11, 2, 0, 7));
    EXPECT_EQ(CTargetCh(kTargetChCh, 9).GetGrpAsgnPrmId(kTargetChMute, 1, false), ScenePrmId::Make(10, 1, 9, 4));
    EXPECT_EQ(CTargetCh(kTargetChDca, 1).GetGrpAsgnPrmId(kTargetChMute, 1, false), 0);
}

TEST(TargetCh, CycleOfTheSelectKeys)
{
    // The first argument is the key's own target, the second what is selected now. The MAIN key
    // steps through L, R, C and none; a CH key toggles its channel, and takes over when something
    // else is selected.
    const CTargetCh mainL(kTargetChMain, 0), mainR(kTargetChMain, 1), mainC(kTargetChMainC, 0), none;
    EXPECT_EQ(CycleTargetCh(mainL, none), mainL);
    EXPECT_EQ(CycleTargetCh(mainL, mainL), mainR);
    EXPECT_EQ(CycleTargetCh(mainL, mainR), mainC);
    EXPECT_EQ(CycleTargetCh(mainL, mainC), none);
    EXPECT_EQ(CycleTargetCh(CTargetCh(kTargetChCh, 4), CTargetCh(kTargetChCh, 4)), none);
    EXPECT_EQ(CycleTargetCh(CTargetCh(kTargetChCh, 4), mainC), CTargetCh(kTargetChCh, 4));
}

TEST_F(TargetChTest, NameColourAndSectionMaskComeFromTheScene)
{
    SetTargetChName("Kick", kTargetChCh, 4);
    char name[8];
    ASSERT_TRUE(GetTargetChName(kTargetChCh, 4, name));
    EXPECT_STREQ(name, "Kick");
    // The name fills elements 0 to 3, and the rest of the field is stored as blanks, which reading
    // the name drops again.
    EXPECT_EQ(gCurSceneRW->Get(ChId(4, 0, 5)), ' ');

    ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(4, 1), 3, kPrmWriteEdit));
    EXPECT_EQ(CTargetCh(kTargetChCh, 4).GetColorGlyph(), 0x2B);

    Link(4, false);
    EXPECT_EQ(CTargetCh(kTargetChCh, 5).GetSectionMask(), 0x1B6DFF & ~(1 << 12));
    Link(4, true);
    EXPECT_EQ(CTargetCh(kTargetChCh, 5).GetSectionMask(), 0x1B6DFF);
    // With the last argument true, linked channel 5 is assigned through element 4, the even
    // channel of its pair.
    EXPECT_EQ(CTargetCh(kTargetChCh, 5).GetGrpAsgnPrmId(kTargetChDca, 0, true), ScenePrmId::Make(11, 0, 4, 6));
}

TEST_F(TargetChTest, LinkedPairControlsEditTheEvenChannelExceptOwnParameters)
{
    Link(2, true);
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 3));
    BoundControl fader(8), prm9(9);
    EXPECT_EQ(fader.control.GetPrmId(), ChId(2, 8));
    EXPECT_EQ(prm9.control.GetPrmId(), ChId(3, 9));

    // The qualified name calls the base class's SetValue whatever CHMICtrlPrm declares itself. The
    // write lands in channel 2, although channel 3 is the one selected.
    fader.control.CHMIControl::SetValue(5);
    EXPECT_EQ(gCurSceneRW->Get(ChId(2, 8)), 5);
    EXPECT_EQ(gCurSceneRW->Get(ChId(3, 8)), 0);

    Link(2, false);
    Tick();  // the server hears the link switch
    EXPECT_FALSE(gSelTargetCh->IsStereoLinked());
    // These are the controls made while the pair was linked; the fader now resolves to channel 3
    // without having been rebuilt.
    EXPECT_EQ(fader.control.GetPrmId(), ChId(3, 8));
    EXPECT_EQ(prm9.control.GetPrmId(), ChId(3, 9));
    EXPECT_EQ(gSelTargetCh->GetLinkOffset()->mOffset, 1 << 8);
}

TEST_F(TargetChTest, OutputChannelsShareTheOwnParameterOfThePair)
{
    BoundControl prm9(9), link(3);
    // Index 5 resolves to record 4 for parameter 9 too, whereas an input channel in a linked pair
    // keeps that parameter for itself.
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChAux, 5));
    EXPECT_EQ(prm9.control.GetPrmId(), ScenePrmId::Make(kPrmBlockAux, 4, 0, kChPrmPan));
    EXPECT_EQ(link.control.GetPrmId(), ScenePrmId::Make(kPrmBlockAux, 4, 0, kChPrmLink));
}

TEST_F(TargetChTest, GateModeChoosesTheStoredParameters)
{
    // Parameter 17 is the gate mode and redirects 19 and 20: mode 2 to 29 and 30, mode 1 to 19 and
    // 20 themselves, mode 0 sends 19 to 24 and has nothing for 20. Written before the selection,
    // it needs no Tick.
    ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(6, 17), 2, kPrmWriteEdit));
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 6));
    BoundControl threshold(19), prm20(20);
    EXPECT_EQ(threshold.control.GetPrmId(), ChId(6, 29));
    EXPECT_EQ(prm20.control.GetPrmId(), ChId(6, 30));

    ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(6, 17), 0, kPrmWriteEdit));
    Tick();
    EXPECT_EQ(threshold.control.GetPrmId(), ChId(6, 24));
    EXPECT_EQ(prm20.control.GetPrmId(), kNoPrmId) << "mode 0 has no parameter behind prm 20";
    EXPECT_EQ(prm20.control.GetValue(), 0);
    prm20.control.CHMIControl::SetValue(3);
    EXPECT_EQ(gCurSceneRW->Get(ChId(6, 20)), 0) << "an invalid source writes nothing";

    // GATE mode: the sources name the stored 19 and 20 themselves.
    ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(6, 17), 1, kPrmWriteEdit));
    Tick();
    EXPECT_EQ(threshold.control.GetPrmId(), ChId(6, 19));
    EXPECT_EQ(prm20.control.GetPrmId(), ChId(6, 20));
    // Channel 5 gets its mode before it is selected, so the redirection has to come from the
    // selection and not from a mode change heard in Tick.
    ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(5, 17), 1, kPrmWriteEdit));
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 5));
    EXPECT_EQ(threshold.control.GetPrmId(), ChId(5, 19)) << "a channel selected in GATE mode";
}

TEST_F(TargetChTest, DcaSelectionInvalidatesChannelReferences)
{
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 1));
    BoundControl fader(8), gate(19);
    ASSERT_NE(fader.control.GetPrmId(), kNoPrmId);
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChDca, 5));
    EXPECT_EQ(gate.control.GetPrmId(), kNoPrmId);
    EXPECT_EQ(gSelTargetCh->GetSource(CTargetChServer::kSrcChannel)->mValid, false);
    EXPECT_EQ(gSelTargetCh->GetSource(CTargetChServer::kSrcLinked)->mValid, false);
    // References taken for a DCA follow the DCA-group source.
    BoundControl dcaFader(5);
    EXPECT_EQ(dcaFader.control.GetPrmId(), ScenePrmId::Make(kPrmBlockDcaGrp, 5, 0, 5));
    // No Tick is needed: moving from group 5 to group 2 shifts the reference at once.
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChDca, 2));
    EXPECT_EQ(dcaFader.control.GetPrmId(), ScenePrmId::Make(kPrmBlockDcaGrp, 2, 0, 5));
}

TEST(TargetCh, BusSendMasksByKind)
{
    struct Row {
        const char* name;
        int kind, mask;
    };
    const Row rows[] = {
        {"CH", kTargetChCh, 0x77},    {"AUX", kTargetChAux, 0x25},  {"MAIN", kTargetChMain, 0x24},
        {"MAIN C", kTargetChMainC, 0x24}, {"DCA", kTargetChDca, 0},  {"MUTE", kTargetChMute, 0},
        {"MTX", kTargetChMtx, 0},     {"none", kTargetChNone, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(CTargetCh(r.kind, 0).GetBusSendMask(), r.mask) << r.name;
}

TEST_F(TargetChTest, PairIndexClearsBitZeroOnlyWhileTheChannelIsLinked)
{
    // Unlinked, 3 stays 3; once linked, clearing bit 0 turns 3 into 2 and leaves 2 as it is.
    EXPECT_EQ(CTargetCh(kTargetChCh, 3).GetPairIndex(), 3);
    Link(2, true);
    EXPECT_EQ(CTargetCh(kTargetChCh, 3).GetPairIndex(), 2);
    EXPECT_EQ(CTargetCh(kTargetChCh, 2).GetPairIndex(), 2);
    EXPECT_EQ(CTargetCh(kTargetChCh, 5).GetPairIndex(), 5) << "another pair";
    EXPECT_EQ(CTargetCh(kTargetChMain, 1).GetPairIndex(), 0) << "MAIN is always a pair";
}

struct TargetChCountingTarget : CTargetCh {
    void OnTargetChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(TargetChTest, ReadTakesAKindByteAndAnIndexByteAndSelectsThem)
{
    // Three bytes make one full pair and a half: the first Read uses two, the second finds a kind
    // but no index, fails and leaves the target on the aux.
    const uint8_t bytes[] = {static_cast<uint8_t>(kTargetChAux), 5, static_cast<uint8_t>(kTargetChCh)};
    CDataStreamTable stream(bytes, sizeof bytes);
    TargetChCountingTarget t;
    EXPECT_TRUE(t.Read(stream));
    EXPECT_EQ(t.GetKind(), kTargetChAux);
    EXPECT_EQ(t.GetIndex(), 5);
    EXPECT_EQ(t.changes, 1) << "selected with its notice";
    EXPECT_FALSE(t.Read(stream)) << "a kind byte without its index";
    EXPECT_EQ(t.GetKind(), kTargetChAux);
}

TEST_F(TargetChTest, TheNameIsCentredFiveAboveTheMiddleInTheLabelFont)
{
    SetTargetChName("Kick", kTargetChCh, 4);
    graphtest::RecordingPort port;
    CTargetCh(kTargetChCh, 4).DrawChNameCentred(port, CHMIRect(10, 20, 71, 38));
    EXPECT_EQ(port.text, "Kick");
    EXPECT_EQ(port.GetFont(), &gLCDTextFont14pl);
    // The rectangle's middle is (10 + 71) / 2 = 40 across and (20 + 38) / 2 = 29 down, so the pen
    // starts half a text width left of 40, give or take 2, and at height 24.
    const int width = gLCDTextFont14pl.GetStringWidth(port.text.c_str());
    EXPECT_NEAR(port.firstPen.x, 40 - width / 2, 2) << "centred on x 40";
    EXPECT_EQ(port.firstPen.y, 29 - 5);

    graphtest::RecordingPort none;
    CTargetCh(kTargetChDca, 0).DrawChNameCentred(none, CHMIRect(0, 0, 60, 18));
    EXPECT_EQ(none.text, "") << "a DCA has no name";
}

// Each callback adds one letter, so the log shows the order of the notices as well as their
// number.
class RecordingChListener : public CTargetChListener {
public:
    using CTargetChListener::CTargetChListener;
    void OnTargetKindChanged() override { log += 'K'; }
    void OnTargetChChanged() override
    {
        log += 'C';
        // Read inside the callback: looking after Select would not show whether the offsets were
        // already updated when the listener was told.
        sawChannelSource = GetServer()->GetSource(CTargetChServer::kSrcChannel)->mOffset;
    }
    void OnTargetLinkChanged() override { log += 'L'; }
    void OnTargetPatchChanged() override { log += 'P'; }
    std::string log;
    int sawChannelSource = 0;
};

TEST_F(TargetChTest, ListenersHearSelectionPatchAndLinkInOrder)
{
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockInPb, 2, 0, kPbPrmSource), 7, kPrmWriteEdit));
    RecordingChListener l(gSelTargetCh);
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 2));
    EXPECT_EQ(l.log, "PCK") << "patch while updating offsets, then channel, then kind";
    EXPECT_EQ(l.sawChannelSource, ChId(2, 0)) << "listeners see the new offsets";
    EXPECT_EQ(gSelTargetCh->GetPatchedSource(), 7);
    // The input port source points at record 7, the port patched to channel 2, and not at record
    // 2.
    EXPECT_EQ(gSelTargetCh->GetSource(CTargetChServer::kSrcInputPort)->mOffset,
              ScenePrmId::Make(kPrmBlockInBrd, 7, 0, kInBrdPrmKind));

    l.log.clear();
    Link(2, true);
    Tick();
    // The same channel stays selected with the same patch, so neither C, K nor P appears.
    EXPECT_EQ(l.log, "L");

    l.log.clear();
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChAux, 0));
    EXPECT_EQ(l.log, "PCK") << "leaving a patched channel tells of the patch";
    EXPECT_EQ(gSelTargetCh->GetPatchedSource(), -1);

    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 2));
    const int patch = gSelTargetCh->GetSource(CTargetChServer::kSrcInputPatch)->mOffset;
    ASSERT_TRUE(gSelTargetCh->Clear());
    EXPECT_EQ(gSelTargetCh->GetSource(CTargetChServer::kSrcInputPatch)->mOffset, patch)
        << "clearing keeps the input-patch source";
    EXPECT_TRUE(gSelTargetCh->GetSource(CTargetChServer::kSrcInputPatch)->mValid);
}

TEST_F(TargetChTest, ListenersAndControlsOutlivingTheirServerLetGoOfIt)
{
    // A server of the test's own, so that it can be destroyed while its listeners and controls are
    // still alive.
    auto server = std::make_unique<CTargetChServer>();
    ASSERT_TRUE(server->Select(kTargetChCh, 3));
    RecordingChListener first(server.get()), second(server.get());
    CHMICtrlHolder holder;
    auto& fader = *new CHMICtrlPrm(&holder, server->GetPrmRef(8));  // owned by the holder
    holder.SetControl(&fader);
    const SPrmRef gateRef = server->GetPrmRef(19);
    CPrmListener gate(gateRef.mId, gateRef.mOffset, nullptr);
    ASSERT_EQ(fader.GetPrmId(), ChId(3, 8));

    server.reset();
    EXPECT_EQ(first.GetServer(), nullptr);
    EXPECT_EQ(second.GetServer(), nullptr);
    EXPECT_EQ(fader.GetPrmId(), kNoPrmId) << "its channel went with the server";
    EXPECT_EQ(gate.GetPrmId(), kNoPrmId);
    // A change of what they listened to is flushed without reaching the
    // freed server's offsets (ASan), and nothing writes through them.
    ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(3, 8), 7, kPrmWriteEdit));
    Tick();
    // The 7 was written straight to the scene. Finding it afterwards shows that the 9 sent through
    // the orphaned control went nowhere.
    fader.CHMIControl::SetValue(9);
    EXPECT_EQ(gCurSceneRW->Get(ChId(3, 8)), 7);
    // The destructors below must not reach the freed server either.
}

}  // namespace
