// More rule families: talkback copy, monitor, EQ, memory recorder, effect
// halves and pairs, the capped delays of "Dextal x2".
#include <vector>

#include "console/params/id/FxAlgorithm.h"

#include "support/CaseName.h"
#include "support/RuleFixture.h"

using namespace ruletest;

namespace {

constexpr PrmId InBrd(int p, int prm) { return ScenePrm(kPrmBlockInBrd, p, prm); }
constexpr PrmId Tb(int prm) { return ScenePrm(kPrmBlockTb, 0, prm); }
constexpr PrmId MemRec(int sub) { return ScenePrm(kPrmBlockMemRec, 0, 1, sub); }

// Setup is poked first, then one edit sets id to value and must answer result. A false answer does
// not mean an untouched scene: several rules store their own value and refuse the original write,
// so expect is compared either way.
struct SCase {
    const char* name;
    std::vector<SExpect> setup;
    PrmId id;
    int value;
    bool result;
    std::vector<SExpect> expect;
};

void PrintTo(const SCase& c, std::ostream* os) { *os << c.name; }

class PrmCheckerMoreTest : public RuleTest {};

// Each row is one rule: an edit on a fresh scene and what it leaves; the
// rows of a family are instantiated under the family's name.
class PrmCheckerMoreRule : public PrmCheckerMoreTest, public ::testing::WithParamInterface<SCase> {};

TEST_P(PrmCheckerMoreRule, Holds)
{
    const SCase& c = GetParam();
    for (const SExpect& s : c.setup)
        Poke(s.id, s.value);
    EXPECT_EQ(Edit(c.id, c.value), c.result);
    for (const SExpect& e : c.expect)
        EXPECT_EQ(Get(e.id), e.value) << std::hex << e.id;
}

// The copy's fields lie three above the port's: field 11 of port 85 is seen at 14 of port 118, and
// 13 at 16. The last row gives port 86 the same kind as port 85, so only the choice in Tb(5) keeps
// its edit out of the copy.
std::vector<SCase> TalkbackCopyRules()
{
    // Port 85 is a kind-3 port; the copy at 118 is a kind-4 record.
    const std::vector<SExpect> ports = {{InBrd(85, 0), 3}, {InBrd(118, 0), 4}};
    auto with = [&](std::vector<SExpect> more) {
        std::vector<SExpect> s = ports;
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    return {
        {"choosing the talkback port fills the copy", with({{InBrd(85, 11), 20}, {InBrd(85, 13), 1}}), Tb(5), 85,
         true, {{InBrd(118, 14), 20}, {InBrd(118, 16), 1}}},
        {"the port's setting reaches the copy", with({{Tb(5), 85}}), InBrd(85, 11), 30, true,
         {{InBrd(118, 14), 30}}},
        {"the copy reaches the port", with({{Tb(5), 85}}), InBrd(118, 16), 1, true, {{InBrd(85, 13), 1}}},
        {"another port leaves the copy", with({{Tb(5), 85}, {InBrd(86, 0), 3}}), InBrd(86, 11), 30, true,
         {{InBrd(118, 14), 0}}},
    };
}
// googletest calls the row function while it registers the tests, before any SetUp has run. A
// table may use ids, constants and descriptor lookups, but must not read the scene.
INSTANTIATE_TEST_SUITE_P(TalkbackCopy, PrmCheckerMoreRule, ::testing::ValuesIn(TalkbackCopyRules()),
                         test::RowName());

TEST_F(PrmCheckerMoreTest, APortKindResetsItsHeadAmpSettingsInStoresWithAndWithoutASystemPart)
{
    // The settings of a kind lie over bytes 1..15 of the port, seen whole
    // through the raw view .18: kind 1 uses bytes 1-4, kind 2 bytes 1-12.
    struct Case {
        int kind;
        int cleared;  // bytes 1..cleared become 0
    };
    const Case cases[] = {{1, 4}, {2, 12}, {3, 0}};
    // The cast gives both list elements one type; with a bare nullptr the loop's list could not be
    // deduced.
    for (SystemPart* part : {record.get(), static_cast<SystemPart*>(nullptr)}) {
        DestroySceneStores();
        CreateSceneStores(image.get(), part);
        for (const Case& c : cases) {
            ResetScene();
            // Index b of the view is byte b + 1 of the port. Filling with ones makes a cleared
            // byte stand out: kind 1 must leave zeros at b 0..3, which are bytes 1..4, and ones
            // from b 4 on.
            for (int b = 0; b < 15; ++b)
                Poke(ScenePrm(kPrmBlockInBrd, 7, 18, b), 1);
            EXPECT_TRUE(Edit(InBrd(7, 0), c.kind));
            for (int b = 0; b < 15; ++b)
                EXPECT_EQ(Get(ScenePrm(kPrmBlockInBrd, 7, 18, b)), b < c.cleared ? 0 : 1)
                    << "kind " << c.kind << ", byte " << b + 1 << (part ? "" : ", no system part");
        }
    }
}

std::vector<SCase> MonitorEqAndRecorderRules()
{
    // The expected Q comes from the parameter's descriptor, so the rows follow a changed default;
    // 500 has to differ from that default for a reset to be visible.
    return {
        {"talkback switch with the monitor link", {{Mon(15), 1}}, Tb(4), 1, true, {{Mon(13), 1}}},
        {"talkback switch without it", {}, Tb(4), 1, true, {{Mon(13), 0}}},
        {"EQ band 0 to type 4 resets its Q", {{Aux(0, 60, 0), 500}}, Aux(0, 57, 0), 4, true,
         {{Aux(0, 60, 0), GetPrmDesc(Aux(0, 60, 0))->mDefault}}},
        {"EQ band 3 to type 3 resets its Q", {{Mtx(1, 60, 3), 500}}, Mtx(1, 57, 3), 3, true,
         {{Mtx(1, 60, 3), GetPrmDesc(Mtx(1, 60, 3))->mDefault}}},
        {"EQ type 1 keeps the Q", {{Aux(0, 60, 0), 500}}, Aux(0, 57, 0), 1, true, {{Aux(0, 60, 0), 500}}},
        {"input channels keep their Q", {{Ch(0, 60, 0), 500}}, Ch(0, 57, 0), 1, true, {{Ch(0, 60, 0), 500}}},
        {"recorder level 0 moves level 1", {}, MemRec(0), -100, true, {{MemRec(1), -100}}},
        {"recorder level 1 moves level 0", {}, MemRec(1), -50, true, {{MemRec(0), -50}}},
    };
}
INSTANTIATE_TEST_SUITE_P(MonitorEqAndMemoryRecorder, PrmCheckerMoreRule,
                         ::testing::ValuesIn(MonitorEqAndRecorderRules()), test::RowName());

// The table below reads this range while it is being built, where no assertion can report a null.
// It falls back to an empty descriptor there, and this test names the missing range.
TEST(FxAlgoRange, TheFirstReverbSelectionHasARange)
{
    ASSERT_NE(GetFxAlgoRange(kFxAlgoDualGeqV1), nullptr);
}

// clang-format off
std::vector<SCase> EffectHalvesAndPairsRules()
{
    static const SPrmDesc kNoRange{};
    const SPrmDesc* range = GetFxAlgoRange(kFxAlgoDualGeqV1) ? GetFxAlgoRange(kFxAlgoDualGeqV1) : &kNoRange;
    const std::vector<SExpect> bothGeq = {{Fx(0, 1), kFxAlgoGeq}, {Fx(1, 1), kFxAlgoGeq}, {Fx(2, 1), -1}, {Fx(3, 1), -1}};
    auto with = [&](std::vector<SExpect> more) {
        std::vector<SExpect> s = bothGeq;
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    // Where a rule does the storing itself, the edit answers false although the new value is in
    // place, as in the first two rows. The dual row expects the 42 of element 1 at element 10, its
    // counterpart in the second half. The last row edits unit 1 and looks at unit 0, the opposite
    // direction to the effect pair above.
    return {
        {"REV TIME is clamped into the selection's range and written instead",
         {{Fx(0, 1), kFxAlgoHalvern}, {Fx(0, 2, 5), 0}}, Fx(0, 2, 3), range->mMax + 100, false,
         {{Fx(0, 2, 3), range->mMax}}},
        {"a GEQ half switched to PEQ starts from defaults", with({{Fx(0, 2, 8), 7}}), Fx(0, 2, 0), 1, false,
         {{Fx(0, 2, 0), 1}, {Fx(0, 2, 8), GetFxAlgoPrmDesc(kFxAlgoGeq, 8, 1)->mDefault}}},
        {"paired GEQ units move together", with({{Fx(0, 8), 1}, {Fx(1, 8), 1}}), Fx(0, 2, 20), 5, true,
         {{Fx(1, 2, 20), 5}}},
        {"unpaired units do not", with({}), Fx(0, 2, 20), 5, true, {{Fx(1, 2, 20), 0}}},
        {"pairing copies the unit", with({{Fx(0, 2, 30), 9}}), Fx(0, 8), 1, true, {{Fx(1, 8), 1}, {Fx(1, 2, 30), 9}}},
        {"dual link off starts the second half from the first",
         {{Fx(0, 1), kFxAlgoDelayX2}, {Fx(0, 3), 1}, {Fx(0, 2, 1), 42}}, Fx(0, 3), 0, true, {{Fx(0, 2, 10), 42}}},
        {"GEQ units paired by type", {{Geq(0, 1), 12}, {Geq(1, 1), 12}, {Geq(0, 8), 1}}, Geq(1, 2, 4), 11, true,
         {{Geq(0, 2, 4), 11}}},
    };
}
// clang-format on
INSTANTIATE_TEST_SUITE_P(EffectHalvesAndPairs, PrmCheckerMoreRule, ::testing::ValuesIn(EffectHalvesAndPairsRules()),
                         test::RowName());

TEST(FxLinkSource, TheSecondHalfOfADualAlgorithmFollowsTheFirst)
{
    // The distance back to the first half is not one constant: with 0 as the last argument,
    // element 45 goes back 42 places and element 90 only 4. With 10, a half holds five elements,
    // so 7 becomes 7 mod 5 = 2.
    EXPECT_EQ(GetFxLinkSource(0, 2, 45, 0), Fx(0, 2, 3));
    EXPECT_EQ(GetFxLinkSource(0, 2, 90, 0), Fx(0, 2, 86));
    EXPECT_EQ(GetFxLinkSource(0, 2, 20, 15), Fx(0, 2, 4));
    EXPECT_EQ(GetFxLinkSource(0, 2, 15, 17), Fx(0, 2, 5));
    EXPECT_EQ(GetFxLinkSource(0, 2, 7, 10), Fx(0, 2, 2)) << "other dual: modulo half the count";
    EXPECT_EQ(GetFxLinkSource(0, 4, 1, 3), Fx(0, 4, 0));
    EXPECT_EQ(GetFxLinkSource(0, 1, 0, 3), Fx(0, 1, 0));
}

// clang-format off
std::vector<SCase> DextalDelayRules()
{
    // Group {SYNC 16, TIME 7, NOTE 17}, TIMEx2 3, DLY EXP 13.
    const std::vector<SExpect> base = {{Fx(0, 1), kFxAlgoDextalX2}, {Fx(0, 2, 3), 0}, {Fx(0, 2, 13), 100}, {Fx(0, 2, 16), 0},
                                       {kTempoBpmId, 1200}};
    // Setup is poked in order, so an added entry overrides the base entry with the same id. The
    // last row uses this to turn SYNC on and to lower the tempo from 1200 to 500, which is 50 BPM.
    auto with = [&](std::vector<SExpect> more) {
        std::vector<SExpect> s = base;
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    // DLY EXP acts as a percentage: 1,000,000 us at 150 gives exactly the cap of 1,500,000. An
    // edit of TIME answers false even below the cap because the rule writes it; edits of the other
    // parameters are accepted and adjust TIME.
    return {
        {"a time beyond the cap is written capped", base, Fx(0, 2, 7), 2000000, false,
         {{Fx(0, 2, 7), 1500000}, {Fx(0, 2, 17), FxDelayTimeToNote(1500000, 1200)}}},
        {"a time within the cap is still written by the rule", base, Fx(0, 2, 7), 500000, false,
         {{Fx(0, 2, 7), 500000}, {Fx(0, 2, 17), 14}}},
        {"TIMEx2 doubles the time", with({{Fx(0, 2, 7), 500000}}), Fx(0, 2, 3), 1, true,
         {{Fx(0, 2, 7), 1000000}}},
        {"DLY EXP scales the time", with({{Fx(0, 2, 7), 1000000}}), Fx(0, 2, 13), 150, true,
         {{Fx(0, 2, 7), 1500000}}},
        {"a synced note is capped", with({{Fx(0, 2, 16), 1}, {kTempoBpmId, 500}}), Fx(0, 2, 17), 20, true,
         {{Fx(0, 2, 7), 1500000}}},
    };
}
// clang-format on
INSTANTIATE_TEST_SUITE_P(DextalDelaysAreCapped, PrmCheckerMoreRule, ::testing::ValuesIn(DextalDelayRules()),
                         test::RowName());

}  // namespace
