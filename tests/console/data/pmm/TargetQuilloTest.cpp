// The selected personal mixer: setters, notices, ids, the list of a port and
// the rule that keeps the selection on a present unit.
#include "console/data/pmm/TargetQuillo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "support/FakePrmStore.h"
#include "support/PersonalMixers.h"
#include "support/ScopedGlobal.h"

namespace {

// Changes the selection through the server and counts the notices a listener gets, then checks ids
// built from a fixed port and unit, and the view of a port's list. Nothing here registers the
// listener: constructing it is enough. Unit lists arrive through test::ListQuilloUnits, which can
// move the server's selection as a side effect. The monitor unit's number comes from a fake system
// store that the fixture puts behind gLocalSysPrmRW.
class RecordingTargetListener : public CTargetQuilloListener {
public:
    void OnUnitChanged() override { ++units; }
    void OnGroupChanged() override { ++groups; }
    void OnSourceChanged() override { ++sources; }
    int units = 0, groups = 0, sources = 0;
};

class TargetQuillo : public ::testing::Test {
protected:
    void SetUp() override { localSys.emplace(gLocalSysPrmRW, &system); }
    // Ends the replacement while the fake store still exists, so gLocalSysPrmRW is not left
    // pointing at a destroyed member.
    void TearDown() override { localSys.reset(); }
    CTargetQuilloServer& Server() { return *gTargetQuilloServer; }
    void SetMonitorUnit(int unit) { system.values[SysPrmId(kSysPrmEngMonDevId)] = unit; }

    test::PersonalMixers mixers;
    test::RecordingQuilloTransmitter sent;
    test::FakePrmStore system;
    RecordingTargetListener listener;
    std::optional<test::ScopedGlobal<CPrmRW*>> localSys;  // system from SetUp to TearDown
};

TEST_F(TargetQuillo, SettersRefuseOutOfRangeAndUnchangedValuesSilently)
{
    EXPECT_EQ(Server().GetPort(), 0);
    EXPECT_EQ(Server().GetUnit(), -1);
    ASSERT_TRUE(Server().SetUnit(5));
    EXPECT_EQ(listener.units, 1);
    // 128 and -1 are out of range, while 5 is refused because it is already selected.
    for (int unit : {128, -1, 5})
        EXPECT_FALSE(Server().SetUnit(unit)) << unit;
    EXPECT_EQ(listener.units, 1);
    EXPECT_FALSE(Server().SetSource(40));
    EXPECT_TRUE(Server().SetSource(39));
    EXPECT_FALSE(Server().SetGroup(16));
    EXPECT_TRUE(Server().SetGroup(15));
    EXPECT_FALSE(Server().SetGroup(15));
    // One notice each: the refused 40 and 16 and the repeated 15 add nothing.
    EXPECT_EQ((std::vector<int>{listener.sources, listener.groups}), (std::vector<int>{1, 1}));

    EXPECT_FALSE(Server().SetPortUnit(2, 5));
    EXPECT_EQ(Server().GetPort(), 0);
    EXPECT_EQ(listener.units, 1);
    // Port and unit are judged separately: a bad port refuses the whole call, but a bad unit such
    // as 200 only leaves the old unit in place.
    EXPECT_TRUE(Server().SetPortUnit(1, 200));
    EXPECT_EQ(Server().GetPort(), 1);
    EXPECT_EQ(Server().GetUnit(), 5) << "the unit is kept";
    EXPECT_EQ(listener.units, 2) << "and the listeners hear of it anyway";

    CTargetQuillo plain(1, 7);
    EXPECT_FALSE(plain.SetPortUnit(-1, 3));
    EXPECT_TRUE(plain.SetPortUnit(0, 3));
    EXPECT_EQ(plain.GetUnit(), 3);
}

TEST_F(TargetQuillo, IdsCarryUnitAndPortAndIndicatorsReachTheUnitAndTheListeners)
{
    const CTargetQuillo t(1, 9);
    // For unit 9, port 1 and 3 in the field at bit 7 this gives 0x50000000 + 0x900000 + 0x80000 +
    // 0x180 = 0x50980180.
    EXPECT_EQ(static_cast<uint32_t>(t.GetUnitPrmId(0, 3)), 0x50000000u | 9u << 20 | 1u << 19 | 3u << 7);
    EXPECT_EQ(static_cast<uint32_t>(t.GetSourcePrmId(39, 14)), 0x08000000u | 9u << 20 | 1u << 19 | 39u << 13 | 14u);
    EXPECT_EQ(static_cast<uint32_t>(t.GetGroupPrmId(15, 0, 5)), 0x30000000u | 9u << 20 | 1u << 19 | 15u << 13 | 5u << 7);
    EXPECT_EQ(static_cast<uint32_t>(t.GetAssignPrmId(2)), 0x38000000u | 9u << 20 | 1u << 19 | 2u << 13);
    // 65 is cut to 1 and 130 to 2. Unmasked, 64 << 13 would land on bit 19, the port bit, and 128
    // on bit 7, inside the next field.
    EXPECT_EQ(static_cast<uint32_t>(t.GetSourcePrmId(64 + 1, 128 + 2)), 0x08000000u | 9u << 20 | 1u << 19 | 1u << 13 | 2u)
        << "fields are masked";

    t.SendIndicator(1);
    EXPECT_EQ(sent.unitParams, (std::vector<std::tuple<int, int, int, int>>{{1, 9, 4, 1}}));

    char name[7];
    // Only the first character is written. The "RP3" that follows was already in the store, and
    // the 3 belongs to group index 2.
    gQuilloCurStore->Set(t.GetGroupPrmId(2, 0, 0), 'D');
    t.GetGroupName(2, name);
    EXPECT_STREQ(name, "DRP3");
    // Blanks at the end are trimmed, but not the first character, so a name of six blanks reads as
    // one blank and not as an empty string.
    for (int k = 0; k < 6; ++k) gQuilloCurStore->Set(t.GetGroupPrmId(2, 0, k), ' ');
    t.GetGroupName(2, name);
    EXPECT_STREQ(name, " ") << "the first character stays";

    CTargetQuillo copy;
    copy.CopyFrom(t);
    EXPECT_EQ(copy.GetUnit(), 9);
}

TEST_F(TargetQuillo, PortOneHidesTheEngineersMonitorUnit)
{
    test::ListQuilloUnits(1, {3, 7, 9});
    SetMonitorUnit(7);
    const CTargetQuilloList list(1);
    EXPECT_EQ(list.GetCount(), 2);
    // Positions count visible units only: 7 is skipped, so 9 has index 1 here although it is third
    // in the port's own list.
    EXPECT_EQ(list.GetUnit(0), 3);
    EXPECT_EQ(list.GetUnit(1), 9);
    EXPECT_EQ(list.GetUnit(2), -1);
    EXPECT_EQ(list.IndexOf(7), -1);
    EXPECT_EQ(list.IndexOf(9), 1);
    EXPECT_EQ(list.GetNext(3), 9);
    EXPECT_EQ(list.GetPrev(9), 3);
    EXPECT_EQ(list.GetNext(9), -1);
    EXPECT_FALSE(list.MoveUnit(0, 7)) << "the monitor stays where it is";
    // The arguments are the target position and the unit. The hidden 7 keeps its place in the
    // port's list, which goes from 3, 7, 9 to 9, 3, 7.
    EXPECT_TRUE(list.MoveUnit(0, 9));
    EXPECT_EQ(test::ListedQuilloUnits(1), (std::vector<int>{9, 3, 7}));

    SetMonitorUnit(-1);
    // The same list object now counts three, so the monitor unit is looked up at each call and not
    // kept from construction.
    EXPECT_EQ(list.GetCount(), 3);
    test::ListQuilloUnits(0, {3, 7});
    SetMonitorUnit(7);
    EXPECT_EQ(CTargetQuilloList(0).GetCount(), 2) << "port 0 hides nothing";
    EXPECT_EQ(CTargetQuillo(1, 3).GetListIndex(), 1);
}

TEST_F(TargetQuillo, TheSelectionFollowsThePresentUnitsOfTheSelectedPort)
{
    // Unit 7 is selected before port 1 lists anything, so the first report does not find it among
    // the units listed earlier and picks 3.
    Server().SetPortUnit(1, 7);
    test::ListQuilloUnits(1, {3, 7, 9});
    EXPECT_EQ(Server().GetUnit(), 3) << "a unit that was not listed before hands over to the first";
    Server().SetUnit(7);
    test::ListQuilloUnits(1, {3, 7, 9});
    EXPECT_EQ(Server().GetUnit(), 7) << "a listed unit stays selected";
    test::ListQuilloUnits(1, {3, 9});
    EXPECT_EQ(Server().GetUnit(), 3) << "the unit left: the first unit takes over";
    Server().SetUnit(9);
    test::ListQuilloUnits(0, {4, 5});
    EXPECT_EQ(Server().GetUnit(), 9) << "the other port's list does not decide";
    test::ListQuilloUnits(1, {});
    EXPECT_EQ(Server().GetUnit(), 9) << "nothing to select: the number stays";
}

}  // namespace
