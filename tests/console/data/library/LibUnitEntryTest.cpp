// Effect and GEQ unit entries through their managers: a recall that the
// units' rules refuse changes nothing at all, the factory presets go into
// the units they are for, and the user's own entries round-trip.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/target/TargetCh.h"
#include "support/LibManagerFixture.h"

namespace {

constexpr int kNoAlgorithm = -1, kStReverb = kFxAlgoStReverb, kReverbGate = kFxAlgoReverbGate,
              kDelayX2 = kFxAlgoDelayX2, kLongDelay = kFxAlgoLongDelay, kMultiTap = kFxAlgoMultiTapDelay,
              kStChorus = kFxAlgoStChorus, kPitchShift = kFxAlgoPitchShifterX2, kDualGeqV1 = kFxAlgoDualGeqV1,
              kGeq = kFxAlgoGeq;
constexpr int kCompRatio = 43;

class LibUnitEntryTest : public libtest::LibManagerRulesTest {
protected:
    static PrmId Algorithm(int unit) { return ScenePrmId::Make(kPrmBlockFx, unit, 0, kUnitPrmAlgorithm); }
    static PrmId GeqType(int unit) { return ScenePrmId::Make(kPrmBlockGeq, unit, 0, kUnitPrmAlgorithm); }
    static uint8_t* Record(int block, int unit) { return GetSceneRecord(gCurSceneRW->GetImage(), block, unit); }
    // A unit's algorithm as a console or a project delivers it.
    static void Deliver(int unit, int algorithm)
    {
        WritePrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(Record(kPrmBlockFx, unit), 1, 0, -1, 0), algorithm);
    }
    static std::vector<uint8_t> Image()
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(gCurSceneRW->GetImage());
        return {bytes, bytes + sizeof(SceneImage)};
    }
    // User entry `number` of the effect/GEQ memory: a unit of that algorithm
    // or type, its values as they lie in the unit records (the user memory
    // is shared, so the GEQ library reads it too).
    static void WriteUnitEntry(int number, int type, const char* name)
    {
        SLibFxPrm unit{};
        std::memset(unit.mBytes, ' ', 12);
        WritePrmValue(GetFxPrmDesc(1, 0, -1, 0), LocateFxPrm(unit.mBytes, 1, 0, -1, 0), type);
        ASSERT_TRUE(GetLibData(kLibKindFx)->WriteEntry(number, &unit, name, nullptr, nullptr));
    }
    static std::string UnitName(int block, int unit)
    {
        std::string name(reinterpret_cast<const char*>(Record(block, unit)), 12);
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }
};

// Every rule that refuses a unit entry: the result is "Error." (nothing was
// recalled), the scene image is byte for byte as before, nothing goes to the
// console, and the same entry goes where the rule allows it.
TEST_F(LibUnitEntryTest, ARefusedRecallChangesNothing)
{
    struct Case {
        const char* rule;
        int kind;
        int unit;
        int type;
        std::vector<std::pair<int, int>> units;  // effect units' algorithms
        int allowedUnit;                         // where the same entry goes
    };
    const Case cases[] = {
        {"a second St.REVERB", kLibKindFx, 1, kStReverb, {{0, kStReverb}}, 0},
        {"memory above 100 %", kLibKindFx, 3, kPitchShift, {{0, kStReverb}, {1, kReverbGate}, {2, kMultiTap}}, 2},
        {"the GEQ type is no effect", kLibKindFx, 2, kDualGeqV1, {{2, kLongDelay}}, -1},
        {"no such algorithm", kLibKindFx, 0, kFxAlgoCount, {}, -1},
        {"an effect is no GEQ", kLibKindGeq, 0, kStReverb, {}, -1},
        {"the legacy GEQ type", kLibKindGeq, 1, kDualGeqV1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        for (int u = 0; u < 4; ++u) Deliver(u, kNoAlgorithm);
        for (const auto& [unit, algorithm] : c.units) Deliver(unit, algorithm);
        WriteUnitEntry(0, c.type, "RULE");
        link.edits.clear();
        const std::vector<uint8_t> before = Image();

        EXPECT_EQ(Manager(c.kind).Recall(0, 0, c.unit, nullptr, kLibFlagsLocal), kLibErrApply);
        EXPECT_TRUE(Image() == before) << "the scene image changed";
        EXPECT_TRUE(link.edits.empty());
        if (c.allowedUnit >= 0) {
            EXPECT_EQ(Manager(c.kind).Recall(0, 0, c.allowedUnit, nullptr, kLibFlagsLocal), kLibDone);
            EXPECT_EQ(Live(Algorithm(c.allowedUnit)), c.type);
        }
    }
    EXPECT_EQ(Manager(kLibKindFx).Recall(0, 0, 4, nullptr, kLibFlagsLocal), kLibErrApply) << "there is no unit 4";
    const uint8_t name[12] = {'O', 'N', 'L', 'Y', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(Manager(kLibKindFx).Store(1, 0, 4, name, kLibFlagsLocal), kLibErrApply);
}

// Every row of the shared effect/GEQ preset table, recalled into FX 1 (the
// other units idle, FX 1 holding the row before): the row's algorithm, name
// and characteristic values (element, raw value) as a sound engineer knows
// them: reverb size in m, time in 0.1 s and pre-delay in ms; delay times in
// ms (and the microseconds the engine runs); tap patterns; modulation rate,
// depth and direct-sound switch.  The algorithm rows hold the algorithm's
// defaults.  Only the GEQ row goes into a GEQ unit.
TEST_F(LibUnitEntryTest, EveryFactoryPresetGoesIntoTheUnitsItIsFor)
{
    struct Row {
        const char* name;
        int algorithm;
        std::vector<std::pair<int, int>> values;  // none: the algorithm's defaults
    };
    // clang-format off
    const Row rows[] = {
        {"NONE", kNoAlgorithm, {}}, {"GEQ", kGeq, {}}, {"St.REVERB", kStReverb, {}},
        {"REVERB+GATE", kReverbGate, {}}, {"DELAY x2", kDelayX2, {}}, {"LONG DELAY", kLongDelay, {}},
        {"M.TAP DELAY", kMultiTap, {}}, {"X.MOD DELAY", 6, {}}, {"St.CHORUS", kStChorus, {}},
        {"St.FLANGER", 8, {}}, {"St.PHASER", 9, {}}, {"P.SHIFTER x2", kPitchShift, {}},
        {"CH STRIP x2", 11, {}}, {"Dimmo", 16, {}}, {"Veltro x2", 17, {}}, {"Sweepo", 18, {}},
        {"Small Hall", kStReverb, {{1, 14}, {2, 16}, {3, 12}}},
        {"Med Hall", kStReverb, {{1, 20}, {2, 22}, {3, 20}}},
        {"Large Hall", kStReverb, {{1, 28}, {2, 28}, {3, 28}}},
        {"Concert Hall", kStReverb, {{1, 36}, {2, 34}, {3, 35}}},
        {"Small Hall1", kStReverb, {{1, 12}, {2, 14}, {3, 8}}},
        {"Med Hall1", kStReverb, {{1, 18}, {2, 20}, {3, 15}}},
        {"Large Hall1", kStReverb, {{1, 26}, {2, 26}, {3, 22}}},
        {"ConcertHall1", kStReverb, {{1, 34}, {2, 32}, {3, 30}}},
        {"Small Hall2", kStReverb, {{1, 15}, {2, 17}, {3, 20}}},
        {"Med Hall2", kStReverb, {{1, 22}, {2, 24}, {3, 30}}},
        {"Large Hall2", kStReverb, {{1, 30}, {2, 30}, {3, 40}}},
        {"Long Hall2", kStReverb, {{1, 38}, {2, 45}, {3, 50}}},
        {"Small Plate", kStReverb, {{1, 10}, {2, 12}, {3, 0}}},
        {"Med Plate", kStReverb, {{1, 16}, {2, 18}, {3, 5}}},
        {"Long Plate", kStReverb, {{1, 24}, {2, 30}, {3, 10}}},
        {"Small Room", kStReverb, {{1, 6}, {2, 6}, {3, 5}}},
        {"Med Room", kStReverb, {{1, 9}, {2, 8}, {3, 8}}},
        {"Large Room", kStReverb, {{1, 13}, {2, 11}, {3, 12}}},
        {"PracticeRoom", kStReverb, {{1, 7}, {2, 5}, {3, 3}}},
        {"Garage", kStReverb, {{1, 12}, {2, 13}, {3, 4}}},
        {"Bathroom", kStReverb, {{1, 5}, {2, 9}, {3, 2}}},
        {"Tiny Room", kStReverb, {{1, 5}, {2, 3}, {3, 0}}},
        {"Small Club", kStReverb, {{1, 10}, {2, 9}, {3, 10}}},
        {"Med Club", kStReverb, {{1, 14}, {2, 12}, {3, 14}}},
        {"Large Club", kStReverb, {{1, 18}, {2, 14}, {3, 18}}},
        {"Cave", kStReverb, {{1, 40}, {2, 60}, {3, 60}}},
        {"Pipe", kStReverb, {{1, 5}, {2, 15}, {3, 0}}},
        {"Ambient Gate", kReverbGate, {{0, 16}, {1, 18}, {2, 10}}},
        {"Soft Gate", kReverbGate, {{0, 12}, {1, 14}, {2, 5}}},
        {"Hard Gate", kReverbGate, {{0, 10}, {1, 12}, {2, 0}}},
        {"SimpleEchoLR", kDelayX2, {{0, 300}, {9, 300}, {19, 300000}}},
        {"Dual Echo LR", kDelayX2, {{0, 250}, {9, 375}, {23, 375000}}},
        {"LongDelay LR", kLongDelay, {{0, 600}, {1, 900}, {2, 1200}}},
        {"Accelerate", kMultiTap, {{0, 500}, {7, 1860}, {36, 2400}}},
        {"Accelerando", kMultiTap, {{0, 400}, {11, 2255}, {36, 2400}}},
        {"1 + 3 = 4", kMultiTap, {{1, 600}, {3, 1000}, {36, 1200}}},
        {"1 + 4 = 5", kMultiTap, {{2, 750}, {4, 1050}, {36, 1200}}},
        {"Warmth", 6, {{2, 15}, {4, 18}, {5, 27}}},
        {"Send Chorus", kStChorus, {{0, 8}, {1, 40}, {5, 0}}},
        {"InsertChorus", kStChorus, {{0, 6}, {1, 30}, {5, 1}}},
        {"Send Flange", 8, {{1, 70}, {2, 30}, {7, 0}}},
        {"InsertFlange", 8, {{1, 55}, {2, 40}, {7, 1}}},
        {"Send Phaser", 9, {{1, 80}, {7, 1}, {8, 0}}},
        {"InsertPhaser", 9, {{1, 60}, {7, 0}, {8, 1}}},
        {"Sweep", 18, {{0, 70}, {1, 35}, {2, 20}, {9, 0}}},
    };
    // clang-format on
    CLibManager& effects = Manager(kLibKindFx + kLibKindPreset);
    CLibManager& geqs = Manager(kLibKindGeq + kLibKindPreset);
    CLibData* table = GetLibData(kLibKindFx + kLibKindPreset);
    ASSERT_EQ(table->GetEntryCount(), static_cast<int>(std::size(rows)));
    auto value = [](int e) { return Live(ScenePrmId::Make(kPrmBlockFx, 0, e, kUnitPrmValues)); };
    for (int n = 0; n < table->GetEntryCount(); ++n) {
        const Row& row = rows[n];
        SCOPED_TRACE(row.name);
        char name[13];
        ASSERT_TRUE(table->GetName(n, name, true));
        EXPECT_STREQ(name, row.name);
        EXPECT_EQ(static_cast<int16_t>(effects.GetEntryType(n)), row.algorithm);
        for (int u = 1; u < 4; ++u) Deliver(u, kNoAlgorithm);

        ASSERT_EQ(effects.Recall(n, 0, 0, nullptr, kLibFlagsLocal), kLibDone);
        EXPECT_EQ(Live(Algorithm(0)), row.algorithm);
        EXPECT_EQ(UnitName(kPrmBlockFx, 0), row.name);
        for (const auto& [e, v] : row.values) EXPECT_EQ(value(e), v) << "element " << e;
        for (int e = 0; row.values.empty() && row.algorithm != kGeq && e < GetFxAlgoPrmCount(row.algorithm); ++e)
            EXPECT_EQ(value(e), GetFxAlgoPrmDesc(row.algorithm, e, 0)->mDefault) << "element " << e;

        const std::vector<uint8_t> before = Image();
        const bool geq = row.algorithm == kGeq;
        EXPECT_EQ(geqs.Recall(n, 0, 0, nullptr, kLibFlagsLocal), geq ? kLibDone : kLibErrApply);
        if (geq) {
            EXPECT_EQ(Live(GeqType(0)), kGeq);
            EXPECT_EQ(UnitName(kPrmBlockGeq, 0), "GEQ");
        } else {
            EXPECT_TRUE(Image() == before) << "a GEQ refuses an effect";
        }
    }
}

// The user's own entries: stored from a unit or channel, the target set
// otherwise, the entry recalled: the scene image is byte for byte as it was
// when the entry was stored.
TEST_F(LibUnitEntryTest, UserEntriesRoundTripByteForByte)
{
    struct Case {
        const char* what;
        int kind;
        int targetKind;
        int index;
        std::vector<std::pair<PrmId, int>> stored;  // the target's settings when stored
        std::vector<std::pair<PrmId, int>> after;   // then changed to these
    };
    auto fx = [](int unit, int e) { return ScenePrmId::Make(kPrmBlockFx, unit, e, kUnitPrmValues); };
    auto geq = [](int unit, int e) { return ScenePrmId::Make(kPrmBlockGeq, unit, e, kUnitPrmValues); };
    const Case cases[] = {
        {"FX 2 on DELAY x2", kLibKindFx, 0, 1, {{Algorithm(1), kDelayX2}, {fx(1, 2), 40}}, {{Algorithm(1), kStChorus}}},
        {"GEQ 3", kLibKindGeq, 0, 2, {{geq(2, 5), 10}, {geq(2, 32), -60}}, {{geq(2, 5), 0}, {geq(2, 32), 0}}},
        {"CH 4",
         kLibKindCh,
         kTargetChCh,
         3,
         {{ChId(3, kChPrmFader), -100}, {ChId(3, kChPrmEqBandGain, 1), 30}},
         {{ChId(3, kChPrmFader), 0}, {ChId(3, kChPrmEqBandGain, 1), 0}}},
        {"CH 5's compressor",
         kLibKindComp,
         kTargetChCh,
         4,
         {{ChId(4, kChPrmCompSw), 1}, {ChId(4, kCompRatio), 10}},
         {{ChId(4, kCompRatio), 2}}},
        {"CH 6's EQ",
         kLibKindEq,
         kTargetChCh,
         5,
         {{ChId(5, kChPrmEqBandGain, 2), -45}},
         {{ChId(5, kChPrmEqBandGain, 2), 0}}},
    };
    const char name[] = "MINE        ";
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [id, value] : c.stored) ASSERT_TRUE(gCurSceneRW->SetChecked(id, value, kPrmWriteEdit)) << id;
        // A unit takes the entry's name before it is stored (as the library
        // screens do); a channel keeps its own.
        const int block = c.kind == kLibKindFx ? kPrmBlockFx : c.kind == kLibKindGeq ? kPrmBlockGeq : -1;
        for (int i = 0; block >= 0 && i < 12; ++i)
            ASSERT_TRUE(
                gCurSceneRW->SetChecked(ScenePrmId::Make(block, c.index, i, kUnitPrmName), name[i], kPrmWriteEdit));
        const std::vector<uint8_t> stored = Image();
        ASSERT_EQ(Manager(c.kind).Store(number, c.targetKind, c.index, reinterpret_cast<const uint8_t*>(name),
                                        kLibFlagsLocal),
                  kLibDone);
        for (const auto& [id, value] : c.after) ASSERT_TRUE(gCurSceneRW->SetChecked(id, value, kPrmWriteEdit)) << id;
        ASSERT_FALSE(Image() == stored);

        ASSERT_EQ(Manager(c.kind).Recall(number, c.targetKind, c.index, nullptr, kLibFlagsLocal), kLibDone);
        const std::vector<uint8_t> recalled = Image();
        size_t first = 0;
        while (first < stored.size() && stored[first] == recalled[first]) ++first;
        EXPECT_EQ(first, stored.size()) << "the first differing byte of the scene image";
        ++number;
    }
}

}  // namespace
