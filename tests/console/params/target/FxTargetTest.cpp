// Effect, GEQ and insert selection servers and the unit id functions.
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/target/FxTarget.h"
#include "console/params/store/PrmRW.h"

#include "support/RuleFixture.h"
#include "support/ScopedGlobal.h"

using namespace ruletest;

namespace {

// Constructing one is enough to be told of changes: the tests never register it by hand, yet the
// server counts one listener.
class CountingFxListener : public CTargetFxListener {
public:
    void OnTargetFxChanged() override { ++calls; }
    int calls = 0;
};
class CountingGeqListener : public CTargetGeqListener {
public:
    void OnTargetGeqChanged() override { ++calls; }
    int calls = 0;
};

class CountingExtInsListener : public CTargetExtInsListener {
public:
    void OnTargetExtInsChanged() override { ++calls; }
    int calls = 0;
};

class FxTargetTest : public RuleTest {
protected:
    // Fixes the starting selection at unit 0, and sub 0 for effects. The tables below rely on it:
    // their first valid-looking row selects unit 0 and must be refused as a repeat. The selections
    // are quiet.
    void SetUp() override
    {
        RuleTest::SetUp();
        GetTargetFxServer().Select(0, 0, true);
        GetTargetGeqServer().Select(0, true);
        GetTargetExtInsServer().Select(0, true);
    }
};

TEST_F(FxTargetTest, SelectRefusesOutOfRangeAndRepeats)
{
    CountingFxListener l;
    CTargetFxServer& fx = GetTargetFxServer();
    struct SCase {
        int unit, sub;
        bool result;
        int callsAfter;
    };
    // The rows run in order, each from the selection the one before left. Units 4 and -1 are out
    // of range and 0,0 repeats SetUp; 0,1 differs in the sub alone and still counts as a change.
    const SCase cases[] = {
        {4, 0, false, 0}, {-1, 0, false, 0}, {0, 0, false, 0}, {0, 1, true, 1}, {2, 1, true, 2}, {2, 1, false, 2},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(fx.Select(c.unit, c.sub, false), c.result) << c.unit << "," << c.sub;
        EXPECT_EQ(l.calls, c.callsAfter) << c.unit << "," << c.sub;
    }
    EXPECT_TRUE(fx.Select(3, 0, true));
    EXPECT_EQ(l.calls, 2) << "quiet";
    EXPECT_EQ(fx.GetListeners().GetCount(), 1);
}

// The GEQ and insert servers select a unit only: the same refusals, and a
// quiet selection tells nobody.
TEST_F(FxTargetTest, GeqAndInsertSelectRefuseOutOfRangeAndRepeats)
{
    CountingGeqListener geqListener;
    CountingExtInsListener insListener;
    struct SCase {
        int unit;
        bool quiet, result;
        int callsAfter, held;
    };
    // A refused row keeps the unit held before it. The quiet row moves the unit from 1 to 3 with
    // the count still 1, so the last row brings it to 2, not 3.
    const SCase cases[] = {
        {4, false, false, 0, 0}, {-1, false, false, 0, 0}, {0, false, false, 0, 0},
        {1, false, true, 1, 1},  {1, false, false, 1, 1},  {3, true, true, 1, 3}, {2, false, true, 2, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(GetTargetGeqServer().Select(c.unit, c.quiet), c.result);
        EXPECT_EQ(geqListener.calls, c.callsAfter);
        EXPECT_EQ(GetTargetGeqServer().GetUnit(), c.held);
        EXPECT_EQ(GetTargetExtInsServer().Select(c.unit, c.quiet), c.result);
        EXPECT_EQ(insListener.calls, c.callsAfter);
        EXPECT_EQ(GetTargetExtInsServer().GetUnit(), c.held);
    }
}

TEST_F(FxTargetTest, FxIdsFollowTheDualLink)
{
    Poke(Fx(2, 1), kFxAlgoDelayX2);  // DELAY x2, a dual algorithm
    EXPECT_EQ(GetFxPrmId(2, 2, 60), ScenePrmId::Make(kPrmBlockFx, 2, 60, 2));
    // Until this parameter is set, element 60 is its own source. With it at 1, element 12 of
    // parameter 2 resolves to element 3, and element 1 of parameter 4 to element 0.
    Poke(Fx(2, 3), 1);
    EXPECT_EQ(GetFxPrmId(2, 2, 12), GetFxLinkSource(2, 2, 12, 3));
    EXPECT_EQ(GetFxPrmId(2, 2, 12), Fx(2, 2, 3));
    EXPECT_EQ(GetFxPrmId(2, 4, 1), Fx(2, 4, 0));
    GetTargetFxServer().Select(2, 0, true);
    EXPECT_EQ(GetTargetFxServer().GetLinkPrmId(), Fx(2, 3));
    EXPECT_EQ(GetTargetFxServer().GetAlgorithm(), 3);
}

TEST_F(FxTargetTest, GeqLinkNamesTheEvenUnit)
{
    CountingGeqListener l;
    EXPECT_TRUE(GetTargetGeqServer().Select(3, false));
    EXPECT_EQ(l.calls, 1);
    // Unit 3 takes its link parameter from unit 2, the even one of the pair, while its other
    // parameters stay with unit 3.
    EXPECT_EQ(GetTargetGeqServer().GetLinkPrmId(), Geq(2, 8));
    EXPECT_EQ(GetTargetGeqServer().GetPrmId(2, 5), Geq(3, 2, 5));
    EXPECT_EQ(ToGeqPrmId(Fx(1, 2, 7)), Geq(1, 2, 7));
}

TEST_F(FxTargetTest, NamesLoseTrailingBlanksOnly)
{
    const char* stored = "MY FX       ";  // blank inside, six blanks after
    for (int i = 0; i < 12; ++i)
        Poke(Fx(1, 0, i), stored[i]);
    // Twelve stored characters and a terminator.
    char name[13];
    EXPECT_TRUE(GetFxName(name, 1));
    EXPECT_STREQ(name, "MY FX");
    const char* geq = "ABCDEF      ";
    for (int i = 0; i < 12; ++i)
        Poke(Geq(0, 0, i), geq[i]);
    GetGeqName(name, 0);
    EXPECT_STREQ(name, "ABCDEF");
    char label[16];
    GetFxUnitLabel(label, 2);
    EXPECT_STREQ(label, "FX3");
}

TEST_F(FxTargetTest, AnEffectNameThatCannotBeReadIsRefused)
{
    // Filled beforehand, so that an empty string afterwards proves the failing call cleared the
    // buffer.
    char name[13] = "left over";
    EXPECT_FALSE(GetFxName(name, 4));
    EXPECT_STREQ(name, "");
    EXPECT_FALSE(GetFxName(name, -1));
    // Unit 0 could be read a moment ago in a fixture with a store, so here the refusal comes from
    // the null store and not from the unit number.
    test::ScopedGlobal<CCurSceneRW*> noStore(gCurSceneRW, nullptr);
    EXPECT_FALSE(GetFxName(name, 0));
    EXPECT_STREQ(name, "");
}

TEST_F(FxTargetTest, SelectByReference)
{
    struct SCase {
        PrmId id;
        bool result;
        int unit, sub;
    };
    // In the first two rows the element of the reference becomes the sub; parameter 2 with element
    // 9 selects the unit with sub -1. The GEQ reference is refused and leaves the 1, -1 of the row
    // before.
    const SCase cases[] = {
        {Fx(2, 5, 0), true, 2, 0}, {Fx(3, 6, 1), true, 3, 1}, {Fx(1, 2, 9), true, 1, -1}, {Geq(2, 2), false, 1, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(SelectFxByPrmRef(&GetTargetFxServer(), SPrmRef(c.id), true), c.result);
        EXPECT_EQ(GetTargetFxServer().GetUnit(), c.unit);
        EXPECT_EQ(GetTargetFxServer().GetSub(), c.sub);
    }
    EXPECT_TRUE(SelectGeqByPrmRef(&GetTargetGeqServer(), SPrmRef(Geq(2, 2)), true));
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 2);
    EXPECT_TRUE(SelectExtInsByPrmRef(&GetTargetExtInsServer(), SPrmRef(ExtIns(3, 2))));
    EXPECT_EQ(GetTargetExtInsServer().GetUnit(), 3);
    // An effect reference is refused here just as the effect server refused the GEQ one.
    EXPECT_FALSE(SelectExtInsByPrmRef(&GetTargetExtInsServer(), SPrmRef(Fx(0, 1))));
}

}  // namespace
