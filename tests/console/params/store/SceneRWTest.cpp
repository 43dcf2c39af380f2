/*
 * Drives two scene stores that share one scene image and one system part, and checks what reaches
 * the image, the checkers, the wire and the listeners. A checked write resolves its parameter id,
 * clamps or refuses the value, asks a chain of 18 checkers, stores the result, sends it if the
 * current store was given the transmit flag, and marks a notifier bucket that listeners see at the
 * next Tick. A scene load asks scene-wide checks in place of the per-parameter ones. The fixture's
 * rec gathers these calls until ClearRecords, so tests clear it between setup and the step they
 * measure.
 */
#include <cstring>
#include <memory>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"

#include "support/SceneStoreFixture.h"

using namespace scenetest;

namespace {

constexpr PrmId kSceneRWFader0 = ChId(0, 8);    // 0x04000008, bucket 8
constexpr PrmId kFader5 = ChId(5, 8);    // bucket 8
// There are 32 buckets, and 40 - 32 = 8, so this parameter shares one with parameter 8. The
// channel plays no part: channel 5 lands in bucket 8 too.
constexpr PrmId kCh0Prm40 = ChId(0, 40); // bucket 8 as well
constexpr PrmId kCh0Prm9 = ChId(0, 9);   // bucket 9

TEST_F(SceneStoreTest, CheckedEditClampsChecksStoresTransmitsAndNotifiesOnTheNextTick)
{
    ASSERT_EQ(kSceneRWFader0, 0x04000008);
    // The four listeners separate the cases: the written parameter, the same parameter on another
    // channel, another parameter in the same bucket, and one in a different bucket.
    CountingListener fader0, fader5, prm40, prm9;
    fader0.InitPrm(kSceneRWFader0);
    fader5.InitPrm(kFader5);
    prm40.InitPrm(kCh0Prm40);
    prm9.InitPrm(kCh0Prm9);

    ASSERT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, 500, kPrmWriteEdit));
    EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), 100);

    // The chain: 18 pre-write checks with the clamped value, then 18 after-write hooks.
    ASSERT_EQ(rec.checks.size(), 36u);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(rec.checks[i], (Call{kCheck, i, kSceneRWFader0, 100}));
        EXPECT_EQ(rec.checks[18 + i], (Call{kAfterWrite, i, kSceneRWFader0, 100}));
    }
    EXPECT_EQ(rec.sent, (std::vector<std::pair<PrmId, int>>{{0x04000008, 100}}));
    EXPECT_EQ(rec.written, (std::vector<std::pair<PrmId, int>>{{kSceneRWFader0, 0}}));

    // Nothing is notified before the tick.
    EXPECT_EQ(fader0.updates + fader5.updates + prm40.updates, 0);
    EXPECT_TRUE(gPrmNotifierScene->GetAnchor(8)->IsDirty());
    Tick();
    EXPECT_EQ(fader0.updates, 1);
    EXPECT_EQ(fader0.changes, 1);
    EXPECT_EQ(fader0.GetCachedValue(), 100);
    // Flushing goes by bucket, so a listener on an untouched parameter is updated as well. Its
    // change count stays 0 because its own value is the same as before.
    EXPECT_EQ(fader5.updates, 1);
    EXPECT_EQ(fader5.changes, 0);
    EXPECT_EQ(prm40.updates, 1);
    EXPECT_EQ(prm40.changes, 0);
    EXPECT_EQ(prm9.updates, 0) << "another bucket";
    Tick();
    EXPECT_EQ(fader0.updates, 1) << "a flushed bucket stays clean";
}

TEST_F(SceneStoreTest, WithoutTheClampBitAnOutOfRangeValueIsRefusedAndChangesNothing)
{
    CountingListener fader0;
    fader0.InitPrm(kSceneRWFader0);
    // 500 lies above the fader's maximum of 100. Without the clamp flag the write ends before the
    // first checker is asked, so neither the image nor the bucket is touched.
    EXPECT_FALSE(gCurSceneRW->SetChecked(kSceneRWFader0, 500, kPrmWriteCheck | kPrmWriteUnused | kPrmWriteTransmit));
    EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), 0);
    EXPECT_TRUE(rec.checks.empty());
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_TRUE(rec.written.empty());
    EXPECT_FALSE(gPrmNotifierScene->GetAnchor(8)->IsDirty());

    // In range: checked, stored and sent.
    EXPECT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, -150, kPrmWriteCheck | kPrmWriteUnused | kPrmWriteTransmit));
    EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), -150);
    EXPECT_EQ(CountChecks(kCheck), 18);
    EXPECT_EQ(rec.sent, (std::vector<std::pair<PrmId, int>>{{kSceneRWFader0, -150}}));
    Tick();
    EXPECT_EQ(fader0.changes, 1);
}

TEST_F(SceneStoreTest, WritingTheStoredValueDoesNothing)
{
    ASSERT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, 40, kPrmWriteEdit));
    // Flushes bucket 8, which the setup write left dirty. Without this the IsDirty check in the
    // loop would fail on old state.
    Tick();
    ClearRecords();
    const int flagSets[] = {15, 7, 14, 0};
    for (int flags : flagSets) {
        // An unchanged write returns true under each flag set, 0 included: true means the value is
        // in place, not that something was written.
        EXPECT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, 40, flags)) << flags;
        EXPECT_TRUE(rec.checks.empty()) << flags;
        EXPECT_TRUE(rec.sent.empty()) << flags;
        EXPECT_TRUE(rec.written.empty()) << flags;
        EXPECT_FALSE(gPrmNotifierScene->GetAnchor(8)->IsDirty()) << flags;
    }
    // A value that clamps to the stored one is unchanged too.
    ASSERT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, 100, kPrmWriteEdit));
    ClearRecords();
    // 9999 becomes 100 first and is compared with the stored 100 afterwards. Comparing the raw
    // value would see a change and send it.
    EXPECT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, 9999, kPrmWriteEdit));
    EXPECT_TRUE(rec.sent.empty());
}

TEST_F(SceneStoreTest, TheConsoleSideStoreNeverTransmits)
{
    EXPECT_TRUE(gDspSceneRW->SetChecked(kSceneRWFader0, 500, kPrmWriteEdit));
    EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), 100) << "both stores share the image";
    EXPECT_TRUE(gDspSceneRW->Set(kFader5, 20));
    gDspSceneRW->Resend(kSceneRWFader0, 1, 15);
    gDspSceneRW->SetSetupPrm(1, 2, 16);
    // The image is loaded onto itself, so the values written above stay and what counts here is
    // the side effects of a load.
    gDspSceneRW->LoadScene(image.get(), 0);
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_TRUE(rec.announcedScenes.empty());
    EXPECT_EQ(rec.written.size(), 2u) << "the scene manager still hears of console changes";
    EXPECT_TRUE(gPrmNotifierScene->GetAnchor(8)->IsDirty());

    // Flags without the transmit bit keep the current store quiet too.
    EXPECT_TRUE(gCurSceneRW->SetChecked(kFader5, 30, kPrmWriteCheck | kPrmWriteClamp));
    // Fader 5 held 20 before, so 30 is a real change. Writing 20 again would send nothing under
    // any of the flags and so would prove nothing.
    EXPECT_TRUE(rec.sent.empty());
    // Resend and setup commands of the current store go out.
    gCurSceneRW->Resend(kSceneRWFader0, 7, 15);
    gCurSceneRW->SetSetupPrm(1, 2, 1024);
    // The resend carries its own value, 7, although the image holds 100. The setup id has 0x16 in
    // the top byte, the first argument, 1, in bits 16 to 23 and the second, 2, in bits 8 to 15;
    // the third argument, 1024, does not show in it.
    EXPECT_EQ(rec.sent, (std::vector<std::pair<PrmId, int>>{{kSceneRWFader0, 7}, {0x16010200, 0}}));
    EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), 100) << "a resend stores nothing";
}

TEST_F(SceneStoreTest, ALinkRefusalEndsThePreWriteWalkOtherRefusalsDoNot)
{
    struct Case {
        int refuseAt;
        int checksAsked;
    };
    // Two checks asked means that the link checker stands second in the chain and that its refusal
    // stops the walk at once. A refusal at index 0 still lets the remaining 17 be asked, though
    // the write fails either way.
    const Case cases[] = {{kSceneCheckerLink, 2}, {0, 18}, {5, 18}, {17, 18}};
    for (const Case& c : cases) {
        // ClearRecords leaves this setting alone, so it may be called after it.
        rec.refuseAt = c.refuseAt;
        ClearRecords();
        EXPECT_FALSE(gCurSceneRW->SetChecked(kSceneRWFader0, 10, kPrmWriteEdit)) << c.refuseAt;
        EXPECT_EQ(CountChecks(kCheck), c.checksAsked) << c.refuseAt;
        EXPECT_EQ(CountChecks(kAfterWrite), 0) << c.refuseAt;
        // The refused 10 must not be stored for the next case to mean anything: with 10 already in
        // place, the next write would count as unchanged and return true without asking a checker.
        EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), 0) << c.refuseAt;
        EXPECT_TRUE(rec.sent.empty()) << c.refuseAt;
    }
    // Without the check bit the chain is not asked.
    ClearRecords();
    // The checker at index 17 is still set to refuse from the last case, so success here shows
    // that the chain was passed over. The after-write hooks are skipped too, as rec.checks holds
    // both kinds of call.
    EXPECT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, 10, kPrmWriteFollowUp));
    EXPECT_TRUE(rec.checks.empty());
    EXPECT_EQ(rec.sent.size(), 1u);
}

TEST_F(SceneStoreTest, CurrentStoreReportsSwitchFailuresOfTheGateAndCompressorCheckers)
{
    rec.failCountAt = kSceneCheckerCompSw;
    EXPECT_TRUE(gDspSceneRW->SetChecked(kSceneRWFader0, 10, kPrmWriteEdit));
    EXPECT_EQ(GetScenePrmCheckNotifier().GetFlags(), 0) << "only the current store reports";
    // The value is 20 and not 10 because the console-side write already put 10 into the shared
    // image, and an unchanged write would reach no checker.
    EXPECT_TRUE(gCurSceneRW->SetChecked(kSceneRWFader0, 20, kPrmWriteEdit));
    EXPECT_EQ(GetScenePrmCheckNotifier().GetFlags(), 2) << "kind 2, state 0 for a single failure";
    GetScenePrmCheckNotifier().Clear();
    rec.failCountAt = kSceneCheckerGateSw;
    gCurSceneRW->LoadScenePart(image.get());
    // The kind sits in the low four bits and the state above them: 0x31 is 3 << 4 | 1, state 3 for
    // kind 1, as the 2 above is state 0 for kind 2. The Clear before the load keeps the earlier
    // report out of this value.
    EXPECT_EQ(GetScenePrmCheckNotifier().GetFlags(), 0x31) << "a load reports state 3";
}

TEST_F(SceneStoreTest, ResolveFollowsTheSceneLayoutAndTheSystemPart)
{
    struct Case {
        PrmId id;
        bool resolves;
    };
    // Limits are tested from both sides: InBrd 103 and 104, channel 31 and 32, effect unit 3 and
    // 4. InBrd indexes have a gap, since 104 and 110 fail while 118 resolves. Block 20 and the raw
    // 0x14000000 are the same id, as the block fills the top byte and 20 is 0x14.
    const Case cases[] = {
        {ScenePrmId::Make(kPrmBlockInBrd, 103, 0, kInBrdPrmKind), true},
        {ScenePrmId::Make(kPrmBlockInBrd, 104, 0, kInBrdPrmKind), false},
        {ScenePrmId::Make(kPrmBlockInBrd, 110, 0, kInBrdPrmKind), false},
        {ScenePrmId::Make(kPrmBlockInBrd, 118, 0, kInBrdPrmKind), true},
        {ScenePrmId::Make(kPrmBlockCh, 31, 0, kChPrmFader), true},
        {ScenePrmId::Make(kPrmBlockCh, 32, 0, kChPrmFader), false},
        {ScenePrmId::Make(kPrmBlockCh, -1, 0, kChPrmFader), false},
        {ScenePrmId::Make(kPrmBlockMon, 0, 0, 13), true},
        {ScenePrmId::Make(kPrmBlockMon, 77, 0, 13), true},  // index ignored
        {ScenePrmId::Make(kPrmBlockTempo, 5, 0, kTempoPrmBpm), true},
        {ScenePrmId::Make(kPrmBlockFx, 3, 0, kUnitPrmAlgorithm), true},
        {ScenePrmId::Make(kPrmBlockFx, 4, 0, kUnitPrmAlgorithm), false},
        {ScenePrmId::Make(20, 0, 0, 0), false},
        {0x14000000, false},
        {ScenePrmId::Make(kPrmBlockAllSetup, 1, 0, 0), false},
        {kNoPrmId, false},
    };
    for (const Case& c : cases) {
        SPrmHandle h;
        EXPECT_EQ(gCurSceneRW->Resolve(c.id, &h), c.resolves) << std::hex << c.id;
    }
    // InBrd 118 lives in the system part, Mon only there.
    SPrmHandle h;
    ASSERT_TRUE(gCurSceneRW->Resolve(ScenePrmId::Make(kPrmBlockInBrd, 118, 0, kInBrdPrmKind), &h));
    // The handle points into the bound record itself, not into a copy, so what is written through
    // it changes the live system part.
    EXPECT_EQ(h.mData, record->mBytes + kSystemPartInBrdOffset);
    // With a null system part the ids that live there stop resolving, while scene parameters go on
    // working from the image.
    CSceneRW bare(image.get(), nullptr);
    EXPECT_FALSE(bare.Resolve(ScenePrmId::Make(kPrmBlockMon, 0, 0, 13), &h));
    EXPECT_FALSE(bare.Resolve(ScenePrmId::Make(kPrmBlockInBrd, 118, 0, kInBrdPrmKind), &h));
    EXPECT_TRUE(bare.Resolve(kSceneRWFader0, &h));
}

TEST_F(SceneStoreTest, LoadingASceneMarksEveryBucketAndAnnouncesTheCurrentScene)
{
    CountingListener listeners[4];
    const PrmId ids[4] = {kSceneRWFader0, kCh0Prm9, ChId(3, 31), ScenePrmId::Make(kPrmBlockTempo, 0, 0, kTempoPrmBpm)};
    for (int i = 0; i < 4; ++i) listeners[i].InitPrm(ids[i]);

    auto incoming = std::make_unique<SceneImage>();
    // Starting from a copy of the live image makes the incoming scene differ in one parameter, so
    // the change counts at the end can tell that parameter from the others.
    std::memcpy(incoming.get(), image.get(), sizeof(SceneImage));
    {
        CSceneRW writer(incoming.get(), nullptr);
        ASSERT_TRUE(writer.SetChecked(kCh0Prm9, 1, kPrmWriteClamp));
    }
    ClearRecords();
    gCurSceneRW->LoadScene(incoming.get(), -1);

    EXPECT_EQ(CountChecks(kCheckScene), 18);
    EXPECT_EQ(CountChecks(kCheck), 0) << "no per-parameter checks during a load";
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_TRUE(rec.written.empty());
    // The scene number is passed on as given, -1 included.
    EXPECT_EQ(rec.announcedScenes, std::vector<int>{-1});
    EXPECT_EQ(rec.soloReloads, 1);
    EXPECT_EQ(std::memcmp(image.get(), incoming.get(), sizeof(SceneImage)), 0);
    for (int b = 0; b < 32; ++b) EXPECT_TRUE(gPrmNotifierScene->GetAnchor(b)->IsDirty()) << b;
    Tick();
    for (auto& l : listeners) EXPECT_EQ(l.updates, 1);
    // All four listeners were updated because their buckets were marked, but listeners[1] watches
    // parameter 9, the one value that the incoming scene altered.
    EXPECT_EQ(listeners[1].changes, 1);
    EXPECT_EQ(listeners[0].changes, 0);
}

TEST_F(SceneStoreTest, LoadSystemPartKeepsMonitorPrm13AndLeavesTheCallersRecordAlone)
{
    const PrmId mon13 = 0x0900000D, mon1 = ScenePrmId::Make(kPrmBlockMon, 0, 0, 1);
    ASSERT_TRUE(gCurSceneRW->SetChecked(mon13, 1, kPrmWriteEdit));
    ClearRecords();

    SystemPart incoming{};
    // The live record holds 1 here, so a load that overwrote this parameter would show up as a 0.
    incoming.mBytes[28] = 0;  // Mon prm 13 of the loaded project
    incoming.mBytes[2] = 5;   // Mon prm 1
    const SystemPart before = incoming;

    gDspSceneRW->LoadSystemPart(&incoming);
    EXPECT_EQ(std::memcmp(&incoming, &before, sizeof before), 0) << "the caller's record is not written";
    EXPECT_EQ(gCurSceneRW->Get(mon13), 1);
    EXPECT_EQ(gCurSceneRW->Get(mon1), 5);
    EXPECT_EQ(CountChecks(kCheckSystemPart), 18);
    EXPECT_TRUE(rec.sent.empty()) << "the console-side store sends nothing";

    ClearRecords();
    incoming.mBytes[2] = 7;
    gCurSceneRW->LoadSystemPart(&incoming);
    EXPECT_EQ(gCurSceneRW->Get(mon1), 7);
    EXPECT_EQ(gCurSceneRW->Get(mon13), 1);
    // Parameter 1 goes from 5 to 7 and is sent. Parameter 13 is absent although the incoming 0
    // differs from the stored 1, so it is kept without a write.
    EXPECT_EQ(rec.sent, (std::vector<std::pair<PrmId, int>>{{mon1, 7}})) << "full checked writes, changes only";

    // A store without a system part changes nothing.
    CSceneRW bare(image.get(), nullptr);
    ClearRecords();
    bare.LoadSystemPart(&incoming);
    EXPECT_TRUE(rec.checks.empty());
}

TEST_F(SceneStoreTest, UnitDataIsAcceptedForUnits0To3Only)
{
    uint8_t data[kUnitDataSize];
    // Gives 1, 8, 15 and so on, modulo 256. The pattern must include values that some parameters
    // cannot hold, or the validation would have nothing to repair.
    for (int i = 0; i < kUnitDataSize; ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
    const auto before = std::make_unique<SceneImage>(*image);

    const int badUnits[] = {-1, -128, 4, 100};
    for (int unit : badUnits) {
        EXPECT_FALSE(gCurSceneRW->ApplyFxUnitData(unit, data)) << unit;
        EXPECT_FALSE(gCurSceneRW->ApplyGeqUnitData(unit, data)) << unit;
    }
    // Null data is refused even for a unit that exists.
    EXPECT_FALSE(gCurSceneRW->ApplyFxUnitData(0, nullptr));
    EXPECT_EQ(std::memcmp(image.get(), before.get(), sizeof(SceneImage)), 0);
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_TRUE(rec.fxUnits.empty());

    struct Case {
        bool fx;
        int unit;
        int offset;
        PrmId setupId;
    };
    // Effect records are 284 bytes apart, so unit 3 starts at 12726 + 852 = 13578. The GEQ records
    // follow the fourth one directly: 12726 + 4 * 284 = 13862, with a spacing of 278.
    const Case cases[] = {{true, 0, 12726, 0x16010000}, {true, 3, 12726 + 3 * 284, 0x16010300},
                          {false, 0, 13862, 0x16020000}, {false, 2, 13862 + 2 * 278, 0x16020200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fx ? "effect unit " : "GEQ unit ") << c.unit);
        ClearRecords();
        // Each case starts from the untouched image, as data left by the previous unit would break
        // the comparisons around this one.
        std::memcpy(image.get(), before.get(), sizeof(SceneImage));
        EXPECT_TRUE(c.fx ? gCurSceneRW->ApplyFxUnitData(c.unit, data) : gCurSceneRW->ApplyGeqUnitData(c.unit, data));
        // The data's values that the unit's parameters cannot hold take
        // their defaults.
        auto expected = std::make_unique<SceneImage>(*before);
        uint8_t* record = expected->mBytes + c.offset;
        std::memcpy(record, data, kUnitDataSize);
        if (c.fx)
            ApplyFxOp(record, kPrmOpValidate, c.unit);
        else
            ApplyGeqOp(record, kPrmOpValidate, c.unit);
        ASSERT_NE(std::memcmp(record, data, kUnitDataSize), 0) << "the data holds values out of range";
        EXPECT_EQ(std::memcmp(image->mBytes + c.offset, record, kUnitDataSize), 0) << c.unit;
        EXPECT_EQ(std::memcmp(image->mBytes, before->mBytes, c.offset), 0) << "nothing before the unit changes";
        EXPECT_EQ(std::memcmp(image->mBytes + c.offset + kUnitDataSize, before->mBytes + c.offset + kUnitDataSize,
                              kSceneImageSize - c.offset - kUnitDataSize),
                  0)
            << "nothing after the unit's data changes";
        EXPECT_EQ(CountChecks(kCheckScene), 18);
        // One setup command with the unit in bits 8 to 15 stands for the whole unit; its values
        // are not sent one by one.
        EXPECT_EQ(rec.sent, (std::vector<std::pair<PrmId, int>>{{c.setupId, 0}}));
        const std::vector<std::pair<int, int>> announced{{c.unit, -1}};
        EXPECT_EQ(c.fx ? rec.fxUnits : rec.geqUnits, announced);
        EXPECT_FALSE(rec.written.empty()) << "the stored values are announced as if written";
    }
}

TEST_F(SceneStoreTest, ReloadAnnouncesTheUnitsParametersWithoutWriting)
{
    // FX unit 1 with algorithm 0: its name, algorithm and algorithm parameters.
    const PrmId algoId = ScenePrmId::Make(kPrmBlockFx, 1, 0, kUnitPrmAlgorithm);
    ASSERT_TRUE(gCurSceneRW->SetChecked(algoId, 0, kPrmWriteClamp));
    const auto before = std::make_unique<SceneImage>(*image);
    ClearRecords();
    gCurSceneRW->ReloadFxUnit(1, -1);
    EXPECT_EQ(std::memcmp(image.get(), before.get(), sizeof(SceneImage)), 0);
    const int names = 12, params = GetFxAlgoPrmCount(kFxAlgoDualGeqV1);
    ASSERT_GT(params, 0);
    EXPECT_EQ(static_cast<int>(rec.written.size()), names + 1 + params);
    // Twelve name elements and the algorithm make 13 parameters, so 18 * 13 = 234 hook calls. The
    // algorithm's own parameters add entries to rec.written but none here.
    EXPECT_EQ(CountChecks(kAfterWrite), 18 * (names + 1)) << "flags 11 for name and algorithm, 0 for the rest";
    EXPECT_EQ(rec.sent, (std::vector<std::pair<PrmId, int>>{{0x16010100, 0}}));
    EXPECT_EQ(rec.fxUnits, (std::vector<std::pair<int, int>>{{1, -1}}));
}

TEST_F(SceneStoreTest, StoreSelectorsAndRebinding)
{
    EXPECT_EQ(GetSceneStore(-1), gCurSceneRW);
    EXPECT_EQ(GetSceneStore(0), gDspSceneRW);
    EXPECT_EQ(GetSceneStore(1), gDspSceneRW);
    EXPECT_EQ(gCurPrmRW, gCurSceneRW);
    EXPECT_EQ(GetSceneStoreList().GetCount(), 2);

    auto other = std::make_unique<SceneImage>();
    auto otherRecord = std::make_unique<SystemPart>();
    RebindSceneStores(other.get(), otherRecord.get());
    EXPECT_EQ(gDspSceneRW->GetImage(), other.get());
    EXPECT_EQ(gCurSceneRW->GetSystemPart(), otherRecord.get());
    ASSERT_TRUE(gCurSceneRW->Set(kSceneRWFader0, 12));
    EXPECT_EQ(gDspSceneRW->Get(kSceneRWFader0), 12);
    // The stores hold plain pointers to the bound memory, so they must go back to the fixture's
    // image and record before other and otherRecord are freed at the end of the test. The fader
    // reads 0 again because the 12 went into the other image.
    RebindSceneStores(image.get(), record.get());
    EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), 0);
}

TEST_F(SceneStoreTest, ResetToDefaultIsACheckedWriteOfTheDefault)
{
    // Moves the fader off its default, since a reset to the value already stored would ask no
    // checker and send nothing.
    ASSERT_TRUE(gCurSceneRW->Set(kSceneRWFader0, 50));
    ClearRecords();
    EXPECT_TRUE(gCurSceneRW->ResetToDefault(kSceneRWFader0));
    EXPECT_EQ(gCurSceneRW->Get(kSceneRWFader0), -32768);
    EXPECT_EQ(CountChecks(kCheck), 18);
    EXPECT_EQ(rec.sent, (std::vector<std::pair<PrmId, int>>{{kSceneRWFader0, -32768}}));
    ClearRecords();
    EXPECT_TRUE(gCurSceneRW->SetDefaultChecked(kSceneRWFader0, kPrmWriteEdit));
    // The fader already holds -32768, so this second reset takes the unchanged path and still
    // returns true.
    EXPECT_TRUE(rec.sent.empty());
    // Channel 40 lies beyond the last one, 31, so the id does not resolve and the write fails.
    EXPECT_FALSE(gCurSceneRW->SetDefaultChecked(ChId(40, 8), kPrmWriteEdit));
}

}  // namespace
