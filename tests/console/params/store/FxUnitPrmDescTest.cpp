#include "console/params/store/FxUnitPrmDesc.h"

#include <gtest/gtest.h>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmStorage.h"
#include "support/ProjectFixture.h"
#include "support/ScopedGlobal.h"

namespace {

// The descriptor of an effect unit's element follows the algorithm and the
// half TYPE stored in the current project data block.
class FxUnitPrmDesc : public projtest::ProjectTest {
protected:
    static void SetFx(ProjDataBlock* block, int unit, int prm, int element, int v)
    {
        uint8_t* record = GetSceneRecord(block->GetSceneImage(), kPrmBlockFx, unit);
        WritePrmValue(GetFxPrmDesc(prm, element, -1, 0), LocateFxPrm(record, prm, element, -1, 0), v);
    }
};

TEST_F(FxUnitPrmDesc, FollowsTheUnitsAlgorithmAndHalfType)
{
    SetFx(Block(), 0, 1, 0, 1);    // St.REVERB
    SetFx(Block(), 1, 1, 0, 12);   // GEQ: first half GEQ, second half PEQ
    SetFx(Block(), 1, 2, 0, 0);
    SetFx(Block(), 1, 2, 56, 1);
    SetFx(Block(), 2, 1, 0, 15);   // Dextal x2
    SetFx(Block(), 3, 1, 0, -1);   // none
    struct Row { int unit, element, algo, halfType; };
    const Row rows[] = {
        {0, 0, 1, 0}, {0, 32, 1, 0},
        {1, 20, 12, 0}, {1, 55, 12, 0}, {1, 76, 12, 1}, {1, 97, 12, 1}, {1, 111, 12, 1},
        {2, 13, 15, 0}, {2, 33, 15, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "unit " << r.unit << " element " << r.element);
        const SFxPrmDesc* want = GetFxAlgoPrmDesc(r.algo, r.element, r.halfType);
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(GetFxUnitPrmDesc(r.unit, r.element), want);
    }
    // The halves of unit 1 differ: element 20 is a GEQ band, 76 a PEQ row.
    EXPECT_NE(GetFxUnitPrmDesc(1, 20), GetFxAlgoPrmDesc(kFxAlgoGeq, 20, 1));
    EXPECT_NE(GetFxUnitPrmDesc(1, 76), GetFxAlgoPrmDesc(kFxAlgoGeq, 76, 0));
    EXPECT_STREQ(GetFxUnitPrmDesc(2, 13)->mName, "DLY EXP");

    // Another current block answers with its own units.
    auto other = std::make_unique<ProjDataBlock>();
    InitProjDataBlock(other.get(), kPrmOpReset);
    SetFx(other.get(), 0, 1, 0, 7);  // St.CHORUS
    gProjPrm->Install(other.get(), true);
    EXPECT_EQ(GetFxUnitPrmDesc(0, 6), GetFxAlgoPrmDesc(kFxAlgoStChorus, 6, 0));
    EXPECT_EQ(GetFxUnitPrmDesc(0, 7), nullptr);
    gProjPrm->Install(nullptr, false);
}

TEST_F(FxUnitPrmDesc, NullWhereThereIsNoSuchElement)
{
    SetFx(Block(), 0, 1, 0, 7);  // St.CHORUS: 7 parameters
    SetFx(Block(), 1, 1, 0, -1);
    struct Row { int unit, element; };
    const Row rows[] = {{0, -1}, {0, 7}, {0, 128}, {1, 0}, {-1, 0}, {4, 0}, {100, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "unit " << r.unit << " element " << r.element);
        EXPECT_EQ(GetFxUnitPrmDesc(r.unit, r.element), nullptr);
    }
    test::ScopedGlobal noRecord(gProjPrm, nullptr);
    EXPECT_EQ(GetFxUnitPrmDesc(0, 0), nullptr);
}

}  // namespace
