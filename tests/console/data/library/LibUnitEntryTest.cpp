// Effect unit entries through their manager: the algorithm checks of the
// effect units refuse a recall before anything changes.
#include <gtest/gtest.h>

#include <optional>

#include "host/core/Hook.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "support/LibManagerFixture.h"

namespace {

class LibUnitEntryTest : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        checkers.emplace(gSceneCheckerFactory, &MakeSceneRuleChecker);  // before the stores make their checker chains
        CreateScenePrmCheckNotifier();
        LibManagerTest::SetUp();
    }
    void TearDown() override
    {
        LibManagerTest::TearDown();
        checkers.reset();
        GetScenePrmCheckNotifier().Clear();
    }
    std::optional<HookInstaller<SceneCheckerFactory>> checkers;
    static PrmId Algorithm(int unit) { return ScenePrmId::Make(kPrmBlockFx, unit, 0, kUnitPrmAlgorithm); }
};

TEST_F(LibUnitEntryTest, AnEffectRecallTheAlgorithmChecksRefuseChangesNothing)
{
    CLibManager& effects = Manager(kLibKindFx);
    uint8_t* unit0 = GetSceneRecord(gCurSceneRW->GetImage(), kPrmBlockFx, 0);
    WritePrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(unit0, 1, 0, -1, 0), 1);
    ASSERT_EQ(Live(Algorithm(0)), 1);
    const uint8_t name[12] = {'O', 'N', 'L', 'Y', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    ASSERT_EQ(effects.Store(0, 0, 0, name, kLibFlagsLocal), kLibDone);
    const int before = Live(Algorithm(2));
    ASSERT_NE(before, 1);

    EXPECT_EQ(effects.Recall(0, 0, 2, nullptr, kLibFlagsLocal), kLibErrApply) << "unit 0 runs algorithm 1 already";
    EXPECT_EQ(Live(Algorithm(2)), before);
    EXPECT_EQ(effects.Recall(0, 0, 4, nullptr, kLibFlagsLocal), kLibErrApply) << "there is no unit 4";
    EXPECT_EQ(effects.Store(1, 0, 4, name, kLibFlagsLocal), kLibErrApply);
    EXPECT_EQ(effects.GetEntryType(0), 1);
    ASSERT_EQ(effects.Store(2, 0, 1, name, kLibFlagsLocal), kLibDone);
    EXPECT_EQ(effects.Recall(2, 0, 2, nullptr, kLibFlagsLocal), kLibDone) << "unit 1's algorithm may go to unit 2";
}

}  // namespace
