// Effect and GEQ unit parameters at the ends of their ranges through the
// scene stores and the real rule chain: a received data set (the console-side
// store, flags 15), a local algorithm selection and a library unit recall.
#include <gtest/gtest.h>

#include <cstring>

#include "console/params/id/FxAlgorithm.h"
#include "support/FxPrmPairs.h"
#include "support/RuleFixture.h"

namespace {

using namespace ruletest;
using fxpairs::FxPairs;
using fxpairs::kAny;
using fxpairs::kGeqUnit;
using fxpairs::SPair;

constexpr int kNoClamp = kPrmWriteCheck | kPrmWriteUnused | kPrmWriteTransmit;

class FxPrmRangeTest : public RuleTest {
protected:
    static bool IsGeq(const SPair& p) { return p.algo >= kGeqUnit; }
    static PrmId Id(const SPair& p, int unit, int element)
    {
        return IsGeq(p) ? Geq(unit, 2, element) : Fx(unit, 2, element);
    }
    static PrmId Id(const SPair& p, int unit = 0) { return Id(p, unit, p.element); }
    static int Read(const SPair& p, int unit, int element) { return Get(Id(p, unit, element)); }

    // Puts the pair's algorithm (GEQ type) into a unit with every parameter at
    // its default, past the selection rules (the vintage units cannot be
    // selected); the halves of algorithm 12 and GEQ type 12 take the pair's TYPE.
    void Load(const SPair& p, int unit = 0)
    {
        const int algo = IsGeq(p) ? p.algo - kGeqUnit : p.algo;
        Poke(IsGeq(p) ? Geq(unit, 1) : Fx(unit, 1), algo);
        const bool halves = algo == kFxAlgoGeq || algo == kGeqTypeGeq;
        if (halves) {
            Poke(Id(p, unit, 0), p.half);
            if (!IsGeq(p))
                Poke(Id(p, unit, kFxAlgoHalfSize), p.half);
        }
        for (int e = 0; e < 128; ++e)
            if (!halves || (e != 0 && e != kFxAlgoHalfSize))
                gDspSceneRW->SetDefaultChecked(Id(p, unit, e), kPrmWritePlain);
    }

    // Settings under which the rules store the value v as it stands: the
    // vintage reverb's REV TIME is kept in the range of its REV SEL, the
    // vintage delay's TIME below the cap of its TIMEx2 and DLY EXP.
    void AllowEnd(const SPair& p, int v)
    {
        if (p.algo == kFxAlgoHalvern && p.element == 3) Poke(Fx(0, 2, 5), v <= 12 ? 3 : 7);  // R15 9..128, R37 13..197
        if (p.algo == kFxAlgoDextalX2 && (p.element == 7 || p.element == 23)) {
            Poke(Fx(0, 2, p.element - 4), 1);  // TIMEx2
            Poke(Fx(0, 2, p.element + 6), 160);  // DLY EXP
        }
    }

    // The rules store these values and still answer false: the clamped
    // REV TIME, the capped delay time and the GEQ mode that reloads its half.
    static bool StoredButRefused(const SPair& p)
    {
        return (p.algo == kFxAlgoHalvern && p.element == 3) ||
               (p.algo == kFxAlgoDextalX2 && (p.element == 7 || p.element == 23)) ||
               (p.algo == kGeqUnit + kGeqTypeGeq && p.element == 0);
    }
    // The parametric bands offer only some TYPEs: the first PEAK and LSV, the
    // last PEAK and HSV, the others PEAK; the valid-value rule refuses the rest.
    static bool TypeRefused(const SPair& p, int v)
    {
        if (p.half != 1 || (p.element % kFxAlgoHalfSize - 3) % 5 != 0 || p.element % kFxAlgoHalfSize > 41)
            return false;
        const int r = p.element % kFxAlgoHalfSize;
        return r == 3 ? v > 1 : r == 38 ? v != 0 && v != 2 : v != 0;
    }
};

TEST_F(FxPrmRangeTest, ReceivedEndsAreStoredAndOneBeyondIsClampedOrRefused)
{
    int checked = 0;
    for (const SPair& p : FxPairs()) {
        if (p.min == kAny || p.max == kAny)
            continue;
        SCOPED_TRACE(testing::Message() << "algorithm " << p.algo << " element " << p.element << " half " << p.half);
        Load(p);
        for (int end : {p.min, p.max}) {
            SCOPED_TRACE(testing::Message() << "end " << end);
            AllowEnd(p, end);
            const int before = Get(Id(p));
            const bool ok = gDspSceneRW->SetChecked(Id(p), end, kPrmWriteEdit);
            if (TypeRefused(p, end)) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(Get(Id(p)), before);
                continue;
            }
            if (!StoredButRefused(p)) {
                EXPECT_TRUE(ok);
            }
            EXPECT_EQ(Get(Id(p)), end);
        }
        // One beyond either end is clamped to it; without the clamp flag it is
        // refused and nothing changes.
        for (int end : {p.min, p.max}) {
            if (TypeRefused(p, end))
                continue;
            const int beyond = end == p.min ? end - 1 : end + 1;
            SCOPED_TRACE(testing::Message() << "beyond " << beyond);
            Load(p);
            AllowEnd(p, end);
            const int before = Get(Id(p));
            EXPECT_FALSE(gDspSceneRW->SetChecked(Id(p), beyond, kNoClamp));
            EXPECT_EQ(Get(Id(p)), before);
            gDspSceneRW->SetChecked(Id(p), beyond, kPrmWriteEdit);
            EXPECT_EQ(Get(Id(p)), end);
        }
        ++checked;
    }
    EXPECT_GT(checked, 500);
    EXPECT_TRUE(sent.empty()) << "the console-side store sends nothing back";
}

TEST_F(FxPrmRangeTest, SelectingAnAlgorithmWritesItsDefaults)
{
    for (int algo = 0; algo < kFxAlgoCount; ++algo) {
        if (!IsFxAlgoSelectable(algo) || algo == kFxAlgoDualGeqV1)
            continue;  // 0 is refused as a value of its own; 13-15 cannot be selected
        SCOPED_TRACE(testing::Message() << "algorithm " << algo);
        Poke(Fx(0, 1), -1);
        for (int e = 0; e < 128; ++e)
            Poke(Fx(0, 2, e), 0);
        ASSERT_TRUE(Edit(Fx(0, 1), algo));
        for (const SPair& p : FxPairs()) {
            if (p.algo == algo && p.def != kAny && p.half == 0) {
                EXPECT_EQ(Get(Id(p)), p.def) << "element " << p.element;
            }
        }
    }

    struct Case { int algo; int element; int value; };
    const Case cases[] = {
        {1, 0, 4}, {1, 4, 76}, {1, 14, 64}, {1, 15, 1},   // PLATE, -6.0 dB, centre, EQ on
        {10, 0, 3}, {10, 4, 100}, {10, 9, 100},           // POLY MID, DRY at 0 dB
        {5, 24, 1}, {5, 35, 127}, {5, 0, 200}, {5, 11, 2400}, {5, 45, 200000}, {5, 67, 2400000},
    };
    for (const Case& c : cases) {
        Poke(Fx(0, 1), -1);
        ASSERT_TRUE(Edit(Fx(0, 1), c.algo));
        EXPECT_EQ(Get(Fx(0, 2, c.element)), c.value) << c.algo << "/" << c.element;
    }
}

TEST_F(FxPrmRangeTest, RecalledUnitKeepsItsEnds)
{
    // A synchronised vintage delay follows the tempo at a recall: at the
    // slowest tempo every note is longer than the cap, so the capped time is
    // the range's top.
    Poke(kTempoBpmId, 50);
    for (int algo = 0; algo < kFxAlgoCount; ++algo) {
        for (bool top : {false, true}) {
            SCOPED_TRACE(testing::Message() << "algorithm " << algo << (top ? " top" : " bottom"));
            // The unit is built in unit 1 with plain writes, then recalled into unit 0.
            bool any = false;
            for (const SPair& p : FxPairs()) {
                if (p.algo != algo || p.min == kAny)
                    continue;
                if (!any)
                    Load(p, 1);
                any = true;
                ASSERT_TRUE(gDspSceneRW->SetChecked(Id(p, 1), top ? p.max : p.min, kPrmWritePlain));
            }
            if (!any)
                continue;
            uint8_t data[kUnitDataSize];
            std::memcpy(data, GetSceneRecord(image.get(), kPrmBlockFx, 1), sizeof data);
            Poke(Fx(1, 1), -1);
            Poke(Fx(0, 1), -1);
            ASSERT_TRUE(gDspSceneRW->ApplyFxUnitData(0, data));
            EXPECT_EQ(Get(Fx(0, 1)), algo);
            for (const SPair& p : FxPairs()) {
                if (p.algo == algo && p.min != kAny) {
                    EXPECT_EQ(Read(p, 0, p.element), top ? p.max : p.min) << "element " << p.element;
                }
            }
        }
    }
}

}  // namespace
