// A scene image about to be loaded is repaired by the checkers first.
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/rules/PrmCheckerRules.h"

#include "support/CaseName.h"
#include "support/RuleFixture.h"

using namespace ruletest;

namespace {

// One repair: system values, raw values of the loaded image, and what the
// current scene holds after the load.
struct SRepairCase {
    const char* name;
    std::vector<std::pair<int, int>> sys;
    std::vector<SExpect> image;  // raw values of the loaded image
    std::vector<SExpect> expect;
};
// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SRepairCase& c, std::ostream* os) { *os << c.name; }

class SceneRepairTest : public RuleTest, public ::testing::WithParamInterface<SRepairCase> {};

// Builds a scene with conflicts in it, loads it and reads the result from the current scene. In
// the first row GEQ 0, 2 and 3 all sit at position 10; after the load GEQ 0 still has 10 and the
// other two have -1.
TEST_P(SceneRepairTest, LoadedImageIsRepaired)
{
    const SRepairCase& c = GetParam();
    sys.values.clear();
    // Set before the row's own system values, so a row that lists 74 overrides this 0.
    SetSys(74, 0);
    for (auto [p, v] : c.sys)
        SetSys(p, v);
    // Starts from a copy of the fixture's image, so a row needs to list only the values that
    // matter to it.
    auto loaded = std::make_unique<SceneImage>(*image);
    {
        CSceneRW view(loaded.get(), nullptr);
        for (const SExpect& e : c.image) {
            SPrmHandle h;
            ASSERT_TRUE(view.Resolve(e.id, &h)) << std::hex << e.id;
            // WriteValue puts the value straight into the image. A checked write could refuse or
            // change the conflict before the load gets to see it.
            view.WriteValue(&h, e.value);
        }
    }
    // The expectations are read through Get from the current scene, not from the loaded image, so
    // they cover both the repair and the load.
    gCurSceneRW->LoadScene(loaded.get(), -1);
    for (const SExpect& e : c.expect)
        EXPECT_EQ(Get(e.id), e.value) << std::hex << e.id;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SceneRepair, SceneRepairTest,
    ::testing::ValuesIn(std::vector<SRepairCase>{
        {"the lowest GEQ keeps a shared position", {}, {{Geq(0, 5), 10}, {Geq(2, 5), 10}, {Geq(3, 5), 10}},
         {{Geq(0, 5), 10}, {Geq(2, 5), -1}, {Geq(3, 5), -1}}},
        {"a second St.REVERB is removed", {}, {{Fx(0, 1), kFxAlgoStReverb}, {Fx(2, 1), kFxAlgoStReverb}}, {{Fx(0, 1), kFxAlgoStReverb}, {Fx(2, 1), -1}}},
        {"units beyond the capacity are removed from the top", {},
         {{Fx(0, 1), kFxAlgoStReverb}, {Fx(1, 1), kFxAlgoReverbGate}, {Fx(2, 1), kFxAlgoReverbGate}, {Fx(3, 1), kFxAlgoDelayX2}},
         {{Fx(2, 1), kFxAlgoReverbGate}, {Fx(3, 1), -1}}},
        {"patches the console does not offer are reset", {}, {{InPb(5), 50}, {OutPb(45), 3}, {OutPb(10), 3}},
         {{InPb(5), -1}, {OutPb(45), -1}, {OutPb(10), -1}}},
        {"the MAIN mute lock", {{42, 1}}, {{Main(0, 6), 1}, {Main(1, 6), 1}, {MainC(6), 1}},
         {{Main(0, 6), 0}, {Main(1, 6), 0}, {MainC(6), 0}}},
        {"MAIN C solo without MAIN C", {{74, 0}}, {{MainC(7), 1}}, {{MainC(7), 0}}},
        {"an insert that is on claims its ports", {}, {{ExtIns(1, 2), 1}, {InPb(7), 97}},
         {{ExtIns(1, 0), 97}, {ExtIns(1, 1), 87}, {InPb(7), -1}}},
        {"synced delays follow the image's tempo", {},
         {{kTempoBpmId, 1200}, {Fx(1, 1), kFxAlgoDelayX2}, {Fx(1, 2, 18), 1}, {Fx(1, 2, 21), 14}},
         {{Fx(1, 2, 19), 500000}, {Fx(1, 2, 0), 500}}},
        {"delay samples follow the time", {{38, 0}, {0, 0}}, {{Aux(4, 100), 10000}}, {{Aux(4, 101), 480}}},
    }),
    test::RowName());
// clang-format on

}  // namespace
