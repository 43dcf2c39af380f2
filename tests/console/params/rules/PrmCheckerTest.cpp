// The scene consistency rules through the current-scene store's checked
// write, one table per rule family.
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"

#include "support/CaseName.h"
#include "support/RuleFixture.h"
#include "support/ScopedGlobal.h"

using namespace ruletest;

namespace {

// One checked write with its surroundings: setup fills the scene, sys gives system parameters as
// number and value, and both are in place before id is written. The result and the expected values
// are independent, since a rule may refuse a write and still change the scene.
struct SRuleCase {
    const char* name;
    std::vector<SExpect> setup;    // written straight into the image
    std::vector<std::pair<int, int>> sys;
    PrmId id;
    int value;
    bool result;
    std::vector<SExpect> expect;
    // Rows that leave this out behave like a user's edit; the MAIN C table passes the follow-up
    // flag to show that the same write is then stored.
    int flags = kPrmWriteEdit;
};

void PrintTo(const SRuleCase& c, std::ostream* os) { *os << c.name; }

class PrmCheckerTest : public RuleTest {};

// Each row is one rule: a checked write on a fresh scene and what it leaves.
// The rows of a family are instantiated under the family's name, so a
// failure reads e.g. StereoLink/PrmCheckerRule.Holds/OnAtTheOddChannelMovesToTheEvenOne.
class PrmCheckerRule : public PrmCheckerTest, public ::testing::WithParamInterface<SRuleCase> {};

TEST_P(PrmCheckerRule, Holds)
{
    const SRuleCase& c = GetParam();
    // System values from the fixture are dropped so that a row sees only its own. Parameter 74
    // gets 0 as a base, and because the row's sys list is applied later it can still set 74 to 1,
    // as the MAIN C rows do.
    sys.values.clear();
    SetSys(74, 0);
    for (const SExpect& s : c.setup)
        Poke(s.id, s.value);
    for (auto [p, v] : c.sys)
        SetSys(p, v);
    // The store is called directly because the flags differ between rows.
    EXPECT_EQ(gCurSceneRW->SetChecked(c.id, c.value, c.flags), c.result);
    for (const SExpect& e : c.expect)
        EXPECT_EQ(Get(e.id), e.value) << "id " << std::hex << e.id;
}

std::vector<SRuleCase> StereoLinkRules()
{
    // The channel that is edited supplies the settings: switching on at channel 1 carries its -100
    // to channel 0, while switching on at channel 2 carries -30 to channel 3. The write at the odd
    // channel answers false because the switch is stored at the even one instead. Not everything
    // is copied: field 16 stays 0 on channel 3. Linked pans go to 1 and 127, and unlinking returns
    // both to 64.
    return {
        {"on at the odd channel moves to the even one",
         {{Ch(1, 8), -100}, {Ch(1, 7), 1}}, {}, Ch(1, 3), 1, false,
         {{Ch(0, 3), 1}, {Ch(1, 3), 0}, {Ch(1, 7), 0}, {Ch(0, 8), -100}, {Ch(1, 8), -100}}},
        {"on at the even channel copies it to the odd one",
         {{Ch(2, 8), -30}, {Ch(2, 16), 1}, {Dca(5, 6, 2), 1}, {MuteGrp(3, 4, 2), 1}}, {}, Ch(2, 3), 1, true,
         {{Ch(2, 3), 1}, {Ch(3, 8), -30}, {Dca(5, 6, 3), 1}, {MuteGrp(3, 4, 3), 1}, {Ch(3, 16), 0}}},
        {"off at the even channel copies once more and clears the odd switch",
         {{Ch(0, 3), 1}, {Ch(1, 3), 1}, {Ch(0, 8), -50}, {Ch(1, 8), -200}}, {}, Ch(0, 3), 0, true,
         {{Ch(0, 3), 0}, {Ch(1, 3), 0}, {Ch(1, 8), -50}}},
        {"aux link copies the sends into the pair and sets the matrix-send pans",
         {{Ch(5, 70, 2), 1}, {Aux(3, 7), 1}}, {}, Aux(2, 3), 1, true,
         {{Aux(2, 3), 1}, {Ch(5, 70, 3), 1}, {Aux(2, 87, 0), 1}, {Aux(3, 87, 3), 127}, {Aux(3, 7), 0}}},
        {"aux unlink centres the pans",
         {{Aux(2, 3), 1}, {Aux(2, 87, 1), 1}, {Aux(3, 87, 1), 127}}, {}, Aux(2, 3), 0, true,
         {{Aux(2, 87, 1), 64}, {Aux(3, 87, 1), 64}}},
        {"matrix link at the odd matrix moves the monitor source",
         {{Mon(1), 16}}, {}, Mtx(1, 3), 1, false, {{Mtx(0, 3), 1}, {Mtx(1, 3), 0}, {Mon(1), 15}}},
    };
}
INSTANTIATE_TEST_SUITE_P(StereoLink, PrmCheckerRule, ::testing::ValuesIn(StereoLinkRules()), test::RowName());

// No effect unit has an algorithm, but for those given.
const std::vector<SExpect> kNoFx = {{Fx(0, 1), -1}, {Fx(1, 1), -1}, {Fx(2, 1), -1}, {Fx(3, 1), -1}};

// clang-format off
std::vector<SRuleCase> EffectAlgorithmRules()
{
    const std::vector<SExpect>& none = kNoFx;
    // Setup is poked in order, so an added entry such as {Fx(0, 1), kFxAlgoStReverb} replaces the
    // -1 that the base list gives that unit.
    auto with = [&](std::vector<SExpect> more) {
        std::vector<SExpect> s = none;
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    // St.REVERB costs 44 and each REVERB GATE 28, so the third unit brings the sum to exactly 100
    // and is still accepted; the limit itself is allowed. Accepting an algorithm also writes its
    // name into field 0: the last letter is at index 10 and index 11 holds a space.
    return {
        {"a second St.REVERB", with({{Fx(0, 1), kFxAlgoStReverb}}), {}, Fx(1, 1), kFxAlgoStReverb, false, {{Fx(1, 1), -1}}},
        {"Tapella is never offered", none, {}, Fx(0, 1), kFxAlgoTapella, false, {{Fx(0, 1), -1}}},
        {"Halvern is never offered", none, {}, Fx(0, 1), kFxAlgoHalvern, false, {{Fx(0, 1), -1}}},
        {"Dextal x2 is never offered", none, {}, Fx(0, 1), kFxAlgoDextalX2, false, {{Fx(0, 1), -1}}},
        {"44 + 28 + 28 = 100 fits", with({{Fx(0, 1), kFxAlgoStReverb}, {Fx(1, 1), kFxAlgoReverbGate}}), {}, Fx(2, 1), kFxAlgoReverbGate, true,
         {{Fx(2, 1), kFxAlgoReverbGate}, {Fx(2, 0, 0), 'R'}, {Fx(2, 0, 10), 'E'}, {Fx(2, 0, 11), ' '}}},
        {"a fourth unit beyond 100", with({{Fx(0, 1), kFxAlgoStReverb}, {Fx(1, 1), kFxAlgoReverbGate}, {Fx(2, 1), kFxAlgoReverbGate}}), {}, Fx(3, 1), kFxAlgoDelayX2, false,
         {{Fx(3, 1), -1}}},
    };
}
// clang-format on
INSTANTIATE_TEST_SUITE_P(EffectAlgorithmCostsAndRefusals, PrmCheckerRule,
                         ::testing::ValuesIn(EffectAlgorithmRules()), test::RowName());

TEST_F(PrmCheckerTest, ANewEffectAlgorithmStartsFromItsDefaults)
{
    // Every unit is emptied first so that the cost limit cannot refuse the selection.
    for (const SExpect& e : kNoFx)
        Poke(e.id, e.value);
    // A leftover value that the selection has to replace; it proves the reset only while it
    // differs from the default of element 18.
    Poke(Fx(3, 2, 18), 77);
    ASSERT_TRUE(Edit(Fx(3, 1), kFxAlgoDelayX2));
    const SPrmDesc* d = GetFxAlgoPrmDesc(kFxAlgoDelayX2, 18, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Get(Fx(3, 2, 18)), d->mDefault);
}

TEST_F(PrmCheckerTest, NoteValuesAndTheirNearestTimes)
{
    // The tempo is in tenths of a BPM, so 1200 is 120 BPM and a quarter lasts 60 / 120 s = 500,000
    // us.
    EXPECT_EQ(FxNoteToDelayTime(14, 1200), 500000) << "a quarter at 120 BPM";
    // One twenty-fourth of a quarter: 500,000 / 24 = 20,833.3, with the fraction dropped.
    EXPECT_EQ(FxNoteToDelayTime(1, 1200), 20833);
    EXPECT_EQ(FxNoteToDelayTime(0, 1200), 0);
    // Notes run from 1 to 20; a number on either side of that range gives a time of 0.
    EXPECT_EQ(FxNoteToDelayTime(21, 1200), 0);
    struct SCase {
        int time, note;
    };
    // Notes 13 and 14 last 375,000 and 500,000 us at 120 BPM: midpoint 437,500.
    for (SCase c : {SCase{0, 0}, SCase{1, 1}, SCase{437499, 13}, SCase{437500, 14}, SCase{500000, 14},
                    SCase{99999999, 20}})
        EXPECT_EQ(FxDelayTimeToNote(c.time, 1200), c.note) << c.time;
}

// clang-format off
std::vector<SRuleCase> TempoRules()
{
    // Unit 0: M.TAP DELAY in NOTE mode with notes 1..12 on its taps and 14 on
    // its last group; unit 1: DELAY x2, first group synced, second not.
    std::vector<SExpect> setup = {{Fx(0, 1), kFxAlgoMultiTapDelay}, {Fx(0, 2, 44), 1}, {Fx(0, 2, 83), 14},
                                  {Fx(1, 1), kFxAlgoDelayX2}, {Fx(1, 2, 18), 1}, {Fx(1, 2, 21), 14},
                                  {Fx(1, 2, 22), 0}, {Fx(1, 2, 23), 123456}, {Fx(1, 2, 25), 3},
                                  {Fx(2, 1), -1}, {Fx(3, 1), -1}};
    // The notes of the twelve taps occupy elements 69..80, one each.
    for (int i = 0; i < 12; ++i)
        setup.push_back({Fx(0, 2, 69 + i), i + 1});
    std::vector<SExpect> expect = {{Fx(0, 2, 81), 500000}, {Fx(0, 2, 36), 500}, {Fx(1, 2, 19), 500000},
                                   {Fx(1, 2, 0), 500}, {Fx(1, 2, 23), 123456}, {kTempoBpmId, 1200}};
    // Each tap has a time at 45 + 2i and a display time at i: tap 11 holds note 12, its time is at
    // element 67 and its display value at 11. The expected times come from the same conversion
    // that the note test checks against fixed numbers, so these rows test where the results are
    // written.
    for (int i = 0; i < 12; ++i) {
        const int t = FxNoteToDelayTime(i + 1, 1200);
        expect.push_back({Fx(0, 2, 45 + 2 * i), t});
        expect.push_back({Fx(0, 2, i), FxDelayDisplayTime(t)});
    }
    // In the tempo row, the second group of unit 1 has its sync switch, element 22, at 0, so its
    // 123456 must survive. The other rows show both directions: a free time of 500,000 us picks
    // note 14 and displays 500, while a synced note writes the time.
    return {
        {"tempo 120 BPM recomputes every synchronised time", setup, {}, kTempoBpmId, 1200, true, expect},
        {"a free time picks its nearest note", {{Fx(1, 1), kFxAlgoDelayX2}, {Fx(1, 2, 22), 0}, {kTempoBpmId, 1200}}, {},
         Fx(1, 2, 23), 500000, true, {{Fx(1, 2, 25), 14}, {Fx(1, 2, 9), 500}}},
        {"a synced note sets its time", {{Fx(1, 1), kFxAlgoDelayX2}, {Fx(1, 2, 18), 1}, {kTempoBpmId, 1200}}, {},
         Fx(1, 2, 21), 11, true, {{Fx(1, 2, 19), FxNoteToDelayTime(11, 1200)}}},
    };
}
// clang-format on
INSTANTIATE_TEST_SUITE_P(TempoAndSynchronisedDelays, PrmCheckerRule,
                         ::testing::ValuesIn(TempoRules()), test::RowName());

std::vector<SRuleCase> DelayRules()
{
    // System parameter 38 selects the unit, with -1 for samples, and parameter 0 selects the rate,
    // with 1 for 44.1 kHz. The value in the selected unit is the one that can be edited, and the
    // other is derived: 960 samples at 48 kHz are 20,000 us. The longest delay is 400,000 us, or
    // 17,640 samples at 44.1 kHz, so 19,000 is stored as 17,640 and the write answers false.
    return {
        {"time at 48 kHz", {}, {{38, 0}}, Aux(0, 100), 10000, true, {{Aux(0, 101), 480}}},
        {"time at 44.1 kHz", {}, {{38, 0}, {0, 1}}, Main(1, 100), 10000, true, {{Main(1, 101), 441}}},
        {"samples while the unit is not samples", {}, {{38, 0}}, Aux(0, 101), 960, false,
         {{Aux(0, 101), 0}, {Aux(0, 100), 0}}},
        {"samples in samples", {}, {{38, -1}}, Mtx(2, 101), 960, true, {{Mtx(2, 101), 960}, {Mtx(2, 100), 20000}}},
        {"samples above the longest delay", {}, {{38, -1}, {0, 1}}, Aux(0, 101), 19000, false,
         {{Aux(0, 101), 17640}, {Aux(0, 100), 400000}}},
        {"time while the unit is samples", {}, {{38, -1}}, Aux(0, 100), 10000, false, {{Aux(0, 100), 0}}},
        {"the monitor ignores the unit", {}, {{38, -1}}, Mon(11), 10000, true, {{Mon(12), 480}}},
    };
}
INSTANTIATE_TEST_SUITE_P(DelayTimeAndSamples, PrmCheckerRule, ::testing::ValuesIn(DelayRules()), test::RowName());

TEST(DelayUnits, TimesConvertToAndFromTheDisplayUnits)
{
    // The display value is in tenths of a millisecond, so 15 is 1.5 ms, or 1,500 us.
    EXPECT_EQ(DlyTimeFromMs(15), 1500);
    EXPECT_EQ(DlyTimeToMs(1549), 15);
    // Converting back rounds to the nearest tenth with halves going up: 1,549 gives 15 and 1,550
    // gives 16.
    EXPECT_EQ(DlyTimeToMs(1550), 16);
    EXPECT_EQ(DlyTimeFromMetres(3436), 1000029);  // 343.6 m at 343.59 m/s
    // One second of sound travel is 343.59 m, which rounds to 3436 tenths of a metre.
    EXPECT_EQ(DlyTimeToMetres(1000000), 3436);
    EXPECT_EQ(DlyTimeFromFeet(1127), 999769);  // 1127 ft at 1127.26 ft/s
    EXPECT_EQ(DlyTimeToFeet(1000000), 1127);
    EXPECT_EQ(DlyTimeToFeet(DlyTimeFromFeet(100)), 100);
    // Frame rates are in hundredths: 25 frames at 25.00 per second make one second, and one second
    // at 29.97 rounds to 30 frames.
    EXPECT_EQ(DlyTimeFromFrames(25, 2500), 1000000);
    EXPECT_EQ(DlyTimeToFrames(1000000, 2997), 30);
    EXPECT_EQ(DlyTimeFromWholeMs(7), 7000);
}

TEST(ExternalInsertPorts, InsertNReturnsAtInput96PlusNAndSendsFromOutput86PlusN)
{
    // The table below writes 97 and 87 out as numbers, so a changed port layout shows up here
    // before its rows fail.
    ASSERT_EQ(GetExtInsReturnPort(1), 97);
    ASSERT_EQ(GetExtInsSendPort(1), 87);
}

std::vector<SRuleCase> ExternalInsertRules()
{
    // This model returns insert n at input 96 + n and sends it from output 86 + n.
    const std::vector<SExpect> on = {{ExtIns(1, 0), 97}, {ExtIns(1, 1), 87}, {ExtIns(1, 2), 1}};
    // The most recent user of a port wins. Switching the insert on takes input 97 from channel
    // input 3 and output 87 from its source, leaving both at -1. Patching either port elsewhere
    // later switches the insert off and clears its ports, but the new patch stays.
    return {
        {"insert on claims its ports", {{InPb(3), 97}, {OutPb(87), 5}}, {}, ExtIns(1, 2), 1, true,
         {{ExtIns(1, 0), 97}, {ExtIns(1, 1), 87}, {OutPb(87), -1}, {InPb(3), -1}}},
        {"insert off clears return and send", on, {}, ExtIns(1, 2), 0, true,
         {{ExtIns(1, 0), -1}, {ExtIns(1, 1), -1}}},
        {"return patched to a channel input", on, {}, InPb(4), 97, true,
         {{ExtIns(1, 2), 0}, {ExtIns(1, 0), -1}, {ExtIns(1, 1), -1}, {InPb(4), 97}}},
        {"send port patched to a source", on, {}, OutPb(87), 10, true,
         {{ExtIns(1, 2), 0}, {ExtIns(1, 1), -1}, {OutPb(87), 10}}},
        {"another port leaves the insert", on, {}, OutPb(85), 10, true, {{ExtIns(1, 2), 1}}},
    };
}
INSTANTIATE_TEST_SUITE_P(ExternalInserts, PrmCheckerRule, ::testing::ValuesIn(ExternalInsertRules()), test::RowName());

std::vector<SRuleCase> MainCRules()
{
    const std::vector<std::pair<int, int>> mainC = {{74, 1}, {58, 0}};
    // Levels are in tenths of a dB. The offset is MAIN C's reference minus MAIN's: -200 - (-100) =
    // -100, so moving MAIN to -50 puts MAIN C at -150. In the next row both references, -32768 and
    // -1000, count as -905; the offset becomes 0 and MAIN C lands on -50. The coupled fader write
    // answers false although MAIN is stored.
    return {
        {"a checked write to MAIN C is refused", {}, {}, MainC(8), -100, false, {{MainC(8), -32768}}},
        {"a follow-up write to MAIN C is stored", {}, {}, MainC(8), -100, true, {{MainC(8), -100}},
         kPrmWriteFollowUp},
        {"MAIN fader takes MAIN C along with its offset",
         {{MainC(97), 1}, {Main(0, 98), -100}, {MainC(98), -200}}, mainC, Main(0, 8), -50, false,
         {{Main(0, 8), -50}, {MainC(8), -150}}},
        {"the offset counts a reference below -90.5 dB as -90.5 dB",
         {{MainC(97), 1}, {Main(0, 98), -32768}, {MainC(98), -1000}}, mainC, Main(0, 8), -50, false,
         {{MainC(8), -50}}},
        {"with system parameter 58 on MAIN moves alone", {{MainC(97), 1}}, {{74, 1}, {58, 1}}, Main(0, 8), -50,
         true, {{Main(0, 8), -50}, {MainC(8), -32768}}},
        {"MAIN mute reaches MAIN C", {{MainC(97), 1}}, mainC, Main(0, 6), 1, true, {{MainC(6), 1}}},
        {"the centre aux cannot be linked", {}, {{74, 1}, {75, 3}}, Aux(2, 3), 1, false, {{Aux(2, 3), 0}}},
    };
}
INSTANTIATE_TEST_SUITE_P(MainC, PrmCheckerRule, ::testing::ValuesIn(MainCRules()), test::RowName());

std::vector<SRuleCase> GeqInsertRules()
{
    // A position holds one unit at a time: when a second unit takes it, the first goes to -1,
    // which means not inserted. A refused position leaves the unit at -1.
    return {
        {"a taken position moves", {{Geq(0, 5), 10}}, {}, Geq(1, 5), 10, true, {{Geq(0, 5), -1}, {Geq(1, 5), 10}}},
        {"another position stays", {{Geq(0, 5), 10}}, {}, Geq(1, 5), 11, true, {{Geq(0, 5), 10}}},
        {"position 54 is refused", {{Geq(0, 5), 10}}, {}, Geq(1, 5), 54, false, {{Geq(1, 5), -1}}},
    };
}
INSTANTIATE_TEST_SUITE_P(GeqInsertPositions, PrmCheckerRule, ::testing::ValuesIn(GeqInsertRules()), test::RowName());

std::vector<SRuleCase> MainMuteLockRules()
{
    // With the lock on, a write to a MAIN mute is refused in both directions, so the answer alone
    // does not tell the outcome. Unmuting one side clears both sides before it is refused.
    return {
        {"muting is refused", {}, {{42, 1}}, Main(0, 6), 1, false, {{Main(0, 6), 0}}},
        {"unmuting clears both and is still refused", {{Main(0, 6), 1}, {Main(1, 6), 1}}, {{42, 1}}, Main(0, 6), 0,
         false, {{Main(0, 6), 0}, {Main(1, 6), 0}}},
        {"MAIN C alike", {{MainC(6), 1}}, {{42, 1}}, MainC(6), 0, false, {{MainC(6), 0}}},
        {"without the lock", {}, {{42, 0}}, Main(0, 6), 1, true, {{Main(0, 6), 1}}},
    };
}
INSTANTIATE_TEST_SUITE_P(MainMuteWithSystemParameter42, PrmCheckerRule,
                         ::testing::ValuesIn(MainMuteLockRules()), test::RowName());

std::vector<SRuleCase> GroupRules()
{
    // Members follow their group both when its switch changes and when they join or leave while it
    // is on. A mute is lifted only when no other group still holds it: channel 3 stays muted after
    // its mute group goes off because DCA 2 mutes it too. MAIN takes part as one member, field 5
    // of the mute group, which mutes both sides.
    return {
        {"mute group on", {{MuteGrp(0, 4, 3), 1}, {MuteGrp(0, 5), 1}}, {}, MuteGrp(0, 3), 1, true,
         {{Ch(3, 6), 1}, {Main(0, 6), 1}, {Main(1, 6), 1}, {Ch(4, 6), 0}}},
        {"mute group off", {{MuteGrp(0, 4, 3), 1}, {MuteGrp(0, 3), 1}, {Ch(3, 6), 1}}, {}, MuteGrp(0, 3), 0, true,
         {{Ch(3, 6), 0}}},
        {"mute group off while a DCA still mutes",
         {{MuteGrp(0, 4, 3), 1}, {MuteGrp(0, 3), 1}, {Ch(3, 6), 1}, {Dca(2, 6, 3), 1}, {Dca(2, 3), 1}}, {},
         MuteGrp(0, 3), 0, true, {{Ch(3, 6), 1}}},
        {"member added to a muted group", {{MuteGrp(1, 3), 1}}, {}, MuteGrp(1, 6, 5), 1, true, {{Aux(5, 6), 1}}},
        {"DCA member added under mute and solo", {{Dca(1, 3), 1}, {Dca(1, 4), 1}}, {}, Dca(1, 8, 2), 1, true,
         {{Aux(2, 6), 1}, {Aux(2, 7), 1}}},
        {"DCA member removed", {{Dca(1, 3), 1}, {Dca(1, 4), 1}, {Dca(1, 9, 1), 1}, {Mtx(1, 6), 1}, {Mtx(1, 7), 1}},
         {}, Dca(1, 9, 1), 0, true, {{Mtx(1, 6), 0}, {Mtx(1, 7), 0}}},
        {"DCA mute on", {{Dca(4, 6, 9), 1}}, {}, Dca(4, 3), 1, true, {{Ch(9, 6), 1}}},
    };
}
INSTANTIATE_TEST_SUITE_P(MuteAndDcaGroups, PrmCheckerRule, ::testing::ValuesIn(GroupRules()), test::RowName());

TEST_F(PrmCheckerTest, GateLimitRefusesAndReports)
{
    auto* gate = dynamic_cast<CPrmCheckerChSw*>(gCurSceneRW->GetChecker(kSceneCheckerGateSw));
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetLimit(), 32);
    // A small limit lets three edits reach the refusal: two gates use up the free count and the
    // third is turned down.
    gate->SetLimit(2);
    EXPECT_TRUE(Edit(Ch(0, 16), 1));
    EXPECT_TRUE(Edit(Ch(5, 16), 1));
    EXPECT_EQ(gate->GetFreeCount(), 0);
    EXPECT_FALSE(Edit(Ch(9, 16), 1));
    EXPECT_EQ(Get(Ch(9, 16)), 0);
    EXPECT_EQ(gate->GetFailCount(), 1);
    // Read before the COMP edit below, so the flag can only come from the gates.
    EXPECT_EQ(GetScenePrmCheckNotifier().GetFlags(), 0x01) << "GATE pending, refused";
    EXPECT_TRUE(Edit(Ch(9, 39), 1)) << "COMP has its own count";
}

TEST_F(PrmCheckerTest, LimitMessages)
{
    struct SCase {
        int flags;
        const char* line1;
    };
    // The low two bits name the switch: 1 for GATE, 2 for COMP, 3 for both. Bit 0x10 alone selects
    // the turned-off text, and 0x20 takes precedence over it, as 0x32 shows. With both switches
    // named, 0x23 reads the same as 0x03.
    const SCase cases[] = {
        {0x11, "GATE is turned off."},
        {0x32, "Cannot turn on COMP at some channels."},
        {0x03, "Cannot turn on GATE/COMP."},
        {0x23, "Cannot turn on GATE/COMP."},
        {0x13, "GATE/COMP are turned off."},
    };
    for (const SCase& c : cases) {
        // Cleared for each case so that a text left from the previous one cannot pass.
        const char* line1 = nullptr;
        const char* line2 = nullptr;
        ASSERT_TRUE(GetCheckLimitMessage(c.flags, &line1, &line2)) << c.flags;
        EXPECT_STREQ(line1, c.line1);
        EXPECT_STREQ(line2, "Maximum number of 24 exceeded.");
    }
    const char* a = nullptr;
    const char* b = nullptr;
    // Without a switch bit there is nothing to name, so no message is given.
    EXPECT_FALSE(GetCheckLimitMessage(0x10, &a, &b));
}

// The chain with a recorder in the last place.
std::vector<std::pair<PrmId, int>>* gLastChecks = nullptr;
// Records each check that reaches it and accepts, so it never changes an outcome. gLastChecks must
// point to a vector whenever a checked write runs through it.
class LastChecker : public CScenePrmChecker {
public:
    using CScenePrmChecker::CScenePrmChecker;
    bool Check(PrmId id, int value) override
    {
        gLastChecks->push_back({id, value});
        return true;
    }
};

TEST_F(PrmCheckerTest, EveryCheckerIsAskedUnlessTheLinkCheckerRefuses)
{
    std::vector<std::pair<PrmId, int>> checks;
    test::ScopedGlobal lastChecks(gLastChecks, &checks);
    // The old stores are destroyed and created anew because the replaced factory only affects
    // chains built after it is installed. The recorder takes the last position and the real rules
    // keep the others.
    DestroySceneStores();
    rules.Install(gSceneCheckerFactory, [](CSceneRW* s, int pos) -> CScenePrmChecker* {
        return pos == kSceneCheckerCount - 1 ? new LastChecker(s) : MakeSceneRuleChecker(s, pos);
    });
    CreateSceneStores(image.get(), record.get());

    // Refused by the first checker, still seen by the last.
    EXPECT_FALSE(Edit(MainC(100), 1000));
    EXPECT_EQ(checks, (std::vector<std::pair<PrmId, int>>{{MainC(100), 1000}}));

    // A link at the odd channel: only the even channel's nested write reaches
    // the last checker (the copies run with their own checks first).
    checks.clear();
    // The link checker writes the switch at channel 0 itself and then refuses the write at channel
    // 1, which ends the chain for the outer write. The recorder therefore sees channel 0's id but
    // not channel 1's.
    EXPECT_FALSE(Edit(Ch(1, 3), 1));
    bool sawEven = false, sawOdd = false;
    for (auto [id, v] : checks) {
        sawEven |= id == Ch(0, 3);
        sawOdd |= id == Ch(1, 3);
    }
    EXPECT_TRUE(sawEven);
    EXPECT_FALSE(sawOdd);
    // The nested write finished before the outer one was refused: its
    // follow-ups ran depth first.
    EXPECT_EQ(Get(Ch(0, 3)), 1);
}

// clang-format off
TEST_F(PrmCheckerTest, ValidValues)
{
    struct SCase {
        PrmId id;
        int value;
        bool refused;
    };
    // Many rows come in pairs around an edge: input patch 39 passes and 40 does not, talkback port
    // 80 passes and 79 does not. The EQ TYPE rows show that the permitted types depend on the band
    // and on the kind of channel: type 2 is refused on a channel's band 0 but accepted on its band
    // 3.
    const SCase cases[] = {
        {InPb(0), 40, true}, {InPb(0), 39, false}, {InPb(0), 116, true},
        {OutPb(40), 0, true}, {OutPb(97), 0, true}, {OutPb(10), 3, true}, {OutPb(10), 6, false}, {OutPb(10), 174, true},
        {Ch(0, 10), 0, true}, {Ch(0, 35), 1, true}, {Ch(0, 35), 0, false},
        {Ch(0, 57, 0), 2, true}, {Ch(0, 57, 3), 2, false}, {Ch(0, 57, 1), 1, true},
        {Aux(0, 57, 0), 4, false}, {Aux(0, 57, 3), 3, false}, {Aux(0, 57, 3), 1, true},
        {MainC(8), 0, true}, {ScenePrm(kPrmBlockTb, 0, 5), 79, true}, {ScenePrm(kPrmBlockTb, 0, 5), 80, false},
        {Fx(0, 1), kFxAlgoDualGeqV1, true}, {Fx(0, 5), 54, true}, {Geq(0, 1), 0, true}, {Geq(0, 1), 12, false},
        {ExtIns(0, 1), 92, true}, {ExtIns(0, 3), 45, true}, {ScenePrm(kPrmBlockMemRec, 0, 0, 1), 5, true},
        {ScenePrm(kPrmBlockMemRec, 0, 0, 1), 6, false}, {Mon(3), 5, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsRefusedValue(gCurSceneRW, c.id, c.value), c.refused) << std::hex << c.id << " = " << std::dec << c.value;
    // PEQ halves of the GEQ algorithm.
    Poke(Fx(0, 1), kFxAlgoGeq);
    // Element 56 holds the type of the second half, and element 64 is 56 + 8, the counterpart of
    // element 8 in the first. The same value 1 is refused in the PEQ half and accepted in the GEQ
    // half, so the rule must look up the type of the half an element belongs to.
    Poke(Fx(0, 2, 56), 1);
    EXPECT_TRUE(IsRefusedValue(gCurSceneRW, Fx(0, 2, 64), 1));
    EXPECT_FALSE(IsRefusedValue(gCurSceneRW, Fx(0, 2, 8), 1)) << "the first half is a GEQ";
}
// clang-format on

}  // namespace
