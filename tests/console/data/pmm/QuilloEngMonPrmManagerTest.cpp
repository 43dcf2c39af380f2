// The engineer's monitor follows the selected unit: offline by copying and
// mirroring, online by telling the console.
#include "console/data/pmm/QuilloEngMonPrmManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "console/params/id/PrmNames.h"
#include "support/PersonalMixers.h"
#include "support/RuleFixture.h"

namespace {

using ruletest::Sys;

// Fixture with unit 4 of port 1 as the monitor and units 7 and 9 beside it. The manager is not
// made in SetUp, so each test can first prepare images or go online and then call Start.
class EngMonMirror : public ruletest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        SetSys(kSysPrmEngMonDevId, 4);
        test::ListQuilloUnits(1, {4, 7, 9});
        test::ListQuilloUnits(0, {1, 2});
        // Drops whatever the set-up recorded, so a later count starts from nothing.
        units.Clear();
    }
    void TearDown() override
    {
        // The manager has to go before RuleTest::TearDown takes the base state down. Leaving it to
        // the member's destructor would be too late, as that runs after TearDown.
        manager.reset();
        RuleTest::TearDown();
    }
    void Start() { manager = std::make_unique<CQuilloEngMonPrmManager>(); }
    static void Flush()
    {
        // Mirrored writes are looked for after these ticks, whereas the copy made on selecting a
        // unit can be read without them.
        for (int i = 0; i < 3; ++i)
            Tick();
    }
    static PrmId Level(int port, int unit, int source) { return QuilloPrmId::Make(QuilloPrmId::kMixCh, unit, port, source, 0, 14); }
    static int Get(PrmId id) { return gQuilloCurStore->Get(id); }
    int ImagesSentTo(int port, int unit) const
    {
        int n = 0;
        // The comparison adds 1 or 0; argument and mode are ignored, so an image sent in whatever
        // mode counts.
        for (const auto& [p, u, kind, argument, mode] : units.libs)
            n += p == port && u == unit && kind == kQuilloTransferImage;
        return n;
    }

    test::PersonalMixers mixers;
    test::RecordingQuilloTransmitter units;
    std::unique_ptr<CQuilloEngMonPrmManager> manager;
};

TEST_F(EngMonMirror, OfflineTheMonitorTakesTheSelectedUnitsSettingsAndBothStayEqual)
{
    // Written before the manager exists, so -123 can reach unit 4 by the copy on selection but not
    // by mirroring.
    gQuilloCurStore->Set(Level(1, 7, 0), -123);
    Start();
    // 840 + 128 + 40 + 9 = 1017 pairs, present before a unit has been selected.
    EXPECT_EQ(manager->GetPairCount(), 21 * 40 + 8 * 16 + 40 + 9);
    units.Clear();
    gTargetQuilloServer->SetPortUnit(1, 7);
    EXPECT_EQ(Get(Level(1, 4, 0)), -123) << "unit 7's settings copied into unit 4";
    EXPECT_EQ(ImagesSentTo(1, 4), 1) << "as a whole image";
    Flush();

    gQuilloCurStore->Set(Level(1, 7, 2), -50);
    Flush();
    EXPECT_EQ(Get(Level(1, 4, 2)), -50) << "a change on 7 reaches 4";
    gQuilloCurStore->Set(Level(1, 4, 3), -60);
    Flush();
    EXPECT_EQ(Get(Level(1, 7, 3)), -60) << "and one on 4 reaches 7";
    // Sources 2 and 3 start with the same level, so they stay equal on unit 9 if neither -50 nor
    // -60 arrived there.
    EXPECT_EQ(Get(Level(1, 9, 3)), Get(Level(1, 9, 2))) << "no other unit";

    // Selecting a unit of port 0 copies and mirrors nothing.
    units.Clear();
    gTargetQuilloServer->SetPortUnit(0, 2);
    // Each side gets its own source, 5 on the selected unit and 6 on the monitor, so a leak in
    // either direction shows up separately.
    gQuilloCurStore->Set(Level(0, 2, 5), -70);
    gQuilloCurStore->Set(Level(1, 4, 6), -80);
    Flush();
    EXPECT_EQ(ImagesSentTo(1, 4), 0);
    EXPECT_NE(Get(Level(1, 4, 5)), -70);
    EXPECT_NE(Get(Level(0, 2, 6)), -80);
    EXPECT_NE(Get(Level(1, 7, 6)), -80) << "nor the unit selected before";
}

TEST_F(EngMonMirror, AnOldUnitsMixOnlyAssignedSourcesArrivesAsZeroAndStaysOnTheOldUnit)
{
    const PrmId mixOnly7 = QuilloPrmId::OnUnit(static_cast<PrmId>(0x50000007), 1, 7);
    gQuilloCurStore->Set(mixOnly7, 1);
    const uint16_t old = kQuilloLastOldVersion;
    // The version is put straight into the image bytes, and before the selection, because the copy
    // reads it to decide what setting 7 becomes.
    std::memcpy(gQuilloCurStore->GetUnitImage(1, 7) + kQuilloImageVersionOffset, &old, sizeof old);
    Start();
    gTargetQuilloServer->SetPortUnit(1, 7);
    Flush();
    // This 0 is itself a change on the monitor, made when the units are paired. Mirroring it would
    // overwrite the 1 on unit 7.
    EXPECT_EQ(Get(QuilloPrmId::OnUnit(mixOnly7, 1, 4)), 0);
    EXPECT_EQ(Get(mixOnly7), 1) << "the copy is not mirrored back";
}

TEST_F(EngMonMirror, OnlineTheConsoleIsToldTheSelectedUnitAndNothingIsCopied)
{
    GoOnline();
    Start();
    units.Clear();
    gTargetQuilloServer->SetPortUnit(1, 7);
    // Port in the high byte and unit in the low one: port 1, unit 7 gives 1 * 256 + 7 = 0x0107.
    EXPECT_EQ(sys.Get(Sys(kSysPrmEngMonTarget)), 0x0107);
    EXPECT_EQ(ImagesSentTo(1, 4), 0);
    gQuilloCurStore->Set(Level(1, 7, 2), -50);
    Flush();
    EXPECT_NE(Get(Level(1, 4, 2)), -50);
}

TEST_F(EngMonMirror, ANewMonitorUnitTakesTheSettingsAndNoMonitorStopsTheMirroring)
{
    Start();
    gTargetQuilloServer->SetPortUnit(1, 7);
    gQuilloCurStore->Set(Level(1, 7, 1), -11);
    Flush();
    units.Clear();
    // The monitor moves while unit 7 stays selected; the manager picks this up from the parameter
    // without a new selection.
    sys.Set(Sys(kSysPrmEngMonDevId), 9);
    Flush();
    EXPECT_EQ(manager->GetEngMonUnit(), CVeskSplitDevID(1, 9));
    EXPECT_EQ(Get(Level(1, 9, 1)), -11);
    gQuilloCurStore->Set(Level(1, 9, 8), -99);
    Flush();
    EXPECT_EQ(Get(Level(1, 7, 8)), -99) << "the new monitor mirrors";

    sys.Set(Sys(kSysPrmEngMonDevId), -1);
    Flush();
    // -98 differs from the -99 mirrored earlier, so unit 7 still holding -99 proves that this
    // write stayed on unit 9.
    gQuilloCurStore->Set(Level(1, 9, 8), -98);
    gQuilloCurStore->Set(Level(1, 7, 9), -97);
    Flush();
    EXPECT_EQ(Get(Level(1, 7, 8)), -99) << "no monitor, no mirroring";
    EXPECT_NE(Get(Level(1, 9, 9)), -97);
}

}  // namespace
