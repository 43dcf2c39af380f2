// The factory presets recalled through their managers under the scene rules:
// every row arrives in each kind of target as its table row holds it, and
// nothing of a row is lost to the target's own settings (an input channel's
// band types).  An effect row leaves the unit's link switch as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/data/library/LibPresetTables.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/target/FxTarget.h"
#include "console/params/target/TargetCh.h"
#include "support/LibManagerFixture.h"

namespace {

class LibPresetRecallTest : public libtest::LibManagerRulesTest {
protected:
    static PrmId Fx(int unit, int prm, int e = 0) { return ScenePrmId::Make(kPrmBlockFx, unit, e, prm); }
    static std::vector<uint8_t> Image()
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(gCurSceneRW->GetImage());
        return {bytes, bytes + sizeof(SceneImage)};
    }
    static void IdleUnits()
    {
        for (int u = 0; u < 4; ++u) {
            uint8_t* record = GetSceneRecord(gCurSceneRW->GetImage(), kPrmBlockFx, u);
            WritePrmValue(GetFxPrmDesc(kUnitPrmAlgorithm, 0, -1, 0), LocateFxPrm(record, kUnitPrmAlgorithm, 0, -1, 0),
                          kFxAlgoNone);
        }
    }
    // A factory effect row as its entry holds it.
    struct FxRow {
        std::string name;
        int algorithm = kFxAlgoNone;
        SLibFxPrm unit{};
        int Count() const { return GetFxAlgoPrmCount(algorithm); }
        uint8_t* At(int e, int half) const
        {
            return LocateFxPrm(const_cast<uint8_t*>(unit.mBytes), kUnitPrmValues, e, algorithm, half);
        }
        // The TYPE of element e's half (the GEQ's halves read by it), else 0.
        int Half(int e) const
        {
            if (algorithm != kFxAlgoGeq) return 0;
            const int head = e - e % kFxAlgoHalfSize;
            return ReadPrmValue(GetFxPrmDesc(kUnitPrmValues, head, algorithm, 0), At(head, 0));
        }
        const SPrmDesc* Desc(int e) const { return GetFxPrmDesc(kUnitPrmValues, e, algorithm, Half(e)); }
        int Value(int e) const { return ReadPrmValue(Desc(e), At(e, Half(e))); }
        // An element the unit stores (the second word of a time has none).
        bool Stored(int e) const { return Desc(e) && Desc(e)->mType != kPrmNone; }
        // The element whose value a linked unit runs in e's place (e itself
        // on the first side).
        int Source(int e) const { return ScenePrmId::Sub(GetFxLinkSource(0, kUnitPrmValues, e, algorithm)); }
        // The two sides differ where such an element's value is not its source's.
        bool SidesDiffer() const
        {
            for (int e = 0; e < Count(); ++e)
                if (Source(e) != e && Stored(e) && Value(Source(e)) != Value(e)) return true;
            return false;
        }
    };
    static FxRow ReadFxRow(int n)
    {
        FxRow row;
        CLibData* table = GetLibData(kLibKindFx + kLibKindPreset);
        char name[13];
        EXPECT_TRUE(table->GetName(n, name, true));
        row.name = name;
        EXPECT_EQ(table->ReadEntry(n, &row.unit), 1) << n;
        row.algorithm = ReadPrmValue(GetFxPrmDesc(kUnitPrmAlgorithm, 0, -1, 0),
                                     LocateFxPrm(row.unit.mBytes, kUnitPrmAlgorithm, 0, -1, 0));
        return row;
    }
    static int FxRowNumber(const char* name)
    {
        for (int n = 0; n < GetLibData(kLibKindFx + kLibKindPreset)->GetEntryCount(); ++n)
            if (ReadFxRow(n).name == name) return n;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
};

// Every EQ row recalled into an input channel, an AUX and the MAIN bus: each
// value of the row arrives as the row holds it (band types, gains,
// frequencies, Qs, the switches).  An output channel has no high-pass
// filter: only the row's HPF values have no place there.  A matrix takes no
// input EQ.
TEST_F(LibPresetRecallTest, EveryEqRowArrivesAsItsTableRowOnEachChannelKind)
{
    struct Kind {
        const char* what;
        int kind;
        int index;
        std::set<int> leftOut;  // prms of the rows the kind has no place for
    };
    const Kind kinds[] = {
        {"input channel", kTargetChCh, 5, {}},
        {"AUX", kTargetChAux, 2, {kChPrmHpfSw, kChPrmHpfFreq}},
        {"MAIN", kTargetChMain, 0, {kChPrmHpfSw, kChPrmHpfFreq}},
    };
    const std::vector<SLibPresetRow> rows = GetFltEqPresetRows();
    CLibManager& eq = Manager(kLibKindEq + kLibKindPreset);
    ASSERT_EQ(eq.GetLibData()->GetEntryCount(), static_cast<int>(rows.size()));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const CTargetCh target(k.kind, k.index);
        for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
            SCOPED_TRACE(rows[static_cast<size_t>(n)].name);
            ASSERT_EQ(eq.Recall(n, k.kind, k.index, nullptr, kLibFlagsLocal), kLibDone);
            std::set<int> leftOut;
            for (const SLibPresetValue& v : rows[static_cast<size_t>(n)].values) {
                const PrmId id = target.GetPrmId(k.index, v.prm, v.element);
                if (!GetPrmDesc(id)) {
                    leftOut.insert(v.prm);
                    continue;
                }
                EXPECT_EQ(Live(id), v.value) << "prm " << v.prm << " band " << v.element;
            }
            for (int prm : leftOut) EXPECT_EQ(k.leftOut.count(prm), 1u) << "no place for prm " << prm;
        }
    }
    EXPECT_EQ(eq.Recall(0, kTargetChMtx, 1, nullptr, kLibFlagsLocal), kLibErrApply);
}

// Every effect row recalled into FX 3 with its link switch on (as a project
// starts) and off.  A recall writes what the entry holds and leaves the
// switch as it was.  Unlinked, FX EDIT shows every value of the row.
// Linked, both sides run the first side's values: FX EDIT shows those on the
// second side too, and switching the link off afterwards keeps what was
// shown (the first side's values copied over the second's), so a row whose
// two sides differ plays as its table row only on an unlinked unit.
TEST_F(LibPresetRecallTest, EveryEffectRowLeavesTheLinkSwitchAsItWas)
{
    constexpr int kUnit = 2;
    CLibManager& effects = Manager(kLibKindFx + kLibKindPreset);
    std::set<std::string> differing;
    for (int n = 0; n < effects.GetLibData()->GetEntryCount(); ++n) {
        const FxRow row = ReadFxRow(n);
        SCOPED_TRACE(row.name);
        if (row.SidesDiffer()) differing.insert(row.name);
        for (const int linked : {1, 0}) {
            SCOPED_TRACE(linked ? "linked" : "unlinked");
            IdleUnits();
            SetLive(Fx(kUnit, kFxPrmDualLink), linked);
            ASSERT_EQ(Live(Fx(kUnit, kFxPrmDualLink)), linked);
            ASSERT_EQ(effects.Recall(n, 0, kUnit, nullptr, kLibFlagsLocal), kLibDone);
            EXPECT_EQ(Live(Fx(kUnit, kFxPrmDualLink)), linked);
            auto expected = [&](int e) { return row.Value(linked ? row.Source(e) : e); };
            for (int e = 0; e < row.Count(); ++e) {
                if (!row.Stored(e)) continue;
                EXPECT_EQ(Live(GetFxPrmId(kUnit, kUnitPrmValues, e)), expected(e)) << "shown, element " << e;
            }
            SetLive(Fx(kUnit, kFxPrmDualLink), 0);
            for (int e = 0; e < row.Count(); ++e) {
                if (!row.Stored(e)) continue;
                EXPECT_EQ(Live(Fx(kUnit, kUnitPrmValues, e)), expected(e)) << "unlinked, element " << e;
            }
        }
    }
    // The rows the guide names: the DELAY x2 and CH STRIP x2 defaults (delays
    // of 200 and 400 ms) and "Dual Echo LR" (250 and 375 ms).
    EXPECT_EQ(differing, (std::set<std::string>{"DELAY x2", "CH STRIP x2", "Dual Echo LR"}));
}

// A preview of a row whose two sides differ on a linked unit leaves the
// switch on, shows the first side's values on both sides and puts the unit
// back as it was when it ends, the second side's own values included.
TEST_F(LibPresetRecallTest, APreviewOnALinkedUnitPutsTheUnitBack)
{
    constexpr int kUnit = 2;
    CLibManager& effects = Manager(kLibKindFx + kLibKindPreset);
    IdleUnits();
    SetLive(Fx(kUnit, kFxPrmDualLink), 0);
    ASSERT_EQ(effects.Recall(FxRowNumber("SimpleEchoLR"), 0, kUnit, nullptr, kLibFlagsLocal), kLibDone);
    SetLive(Fx(kUnit, kUnitPrmValues, 23), 500000);  // the right delay, in microseconds
    SetLive(Fx(kUnit, kFxPrmDualLink), 1);
    ASSERT_EQ(Live(Fx(kUnit, kUnitPrmValues, 9)), 500) << "linking keeps the second side's values";
    const std::vector<uint8_t> before = Image();

    ASSERT_EQ(effects.StartPreview(FxRowNumber("Dual Echo LR"), 0, kUnit, nullptr), kLibDone);
    EXPECT_EQ(Live(Fx(kUnit, kFxPrmDualLink)), 1);
    EXPECT_EQ(Live(GetFxPrmId(kUnit, kUnitPrmValues, 0)), 250);
    EXPECT_EQ(Live(GetFxPrmId(kUnit, kUnitPrmValues, 9)), 250);
    effects.EndPreview(nullptr, true);
    EXPECT_TRUE(Image() == before) << "the unit as before the preview";
}

}  // namespace
