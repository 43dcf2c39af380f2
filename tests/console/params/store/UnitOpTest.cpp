// The byte-order change and the validation of effect and GEQ units go
// straight to the values of a walk noted once per thread and per layout
// (algorithm word, GEQ halves' types).  Whatever a thread has noted, each
// must leave a unit exactly as the walk made afresh on a new thread does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct SUnit {
    bool fx;
    int unit;
};

bool Apply(const SUnit& u, Bytes& record, int op)
{
    return u.fx ? ApplyFxOp(record.data(), op, u.unit) : ApplyGeqOp(record.data(), op, u.unit);
}

// The op on a copy, on a thread that has noted nothing.
std::pair<bool, Bytes> Afresh(const SUnit& u, const Bytes& record, int op)
{
    std::pair<bool, Bytes> result{false, record};
    std::thread([&] { result.first = Apply(u, result.second, op); }).join();
    return result;
}

const SPrmDesc* GroupDesc(const SUnit& u, int prm, int e)
{
    return u.fx ? GetFxPrmDesc(prm, e, -1, 0) : GetGeqPrmDesc(prm, e, -1, 0);
}

uint8_t* GroupPlace(const SUnit& u, Bytes& record, int prm, int e)
{
    return u.fx ? LocateFxPrm(record.data(), prm, e, -1, 0) : LocateGeqPrm(record.data(), prm, e, -1, 0);
}

// Random bytes with the algorithm (type) word and, for the GEQ algorithm,
// the halves' types set in host order.
Bytes MakeUnit(const SUnit& u, std::mt19937& random, int algo, int type0, int type1)
{
    Bytes record(static_cast<size_t>(u.fx ? kFxRecordSize : kGeqRecordSize));
    for (uint8_t& b : record) b = static_cast<uint8_t>(random());
    WritePrmValue(GroupDesc(u, 1, 0), GroupPlace(u, record, 1, 0), algo);
    if (algo == kFxAlgoGeq) {
        WritePrmValue(GroupDesc(u, 2, 0), GroupPlace(u, record, 2, 0), type0);
        if (u.fx) WritePrmValue(GroupDesc(u, 2, kFxAlgoHalfSize), GroupPlace(u, record, 2, kFxAlgoHalfSize), type1);
    }
    return record;
}

struct SLayout {
    int algo, type0, type1;
};

std::vector<SLayout> Layouts()
{
    std::vector<SLayout> layouts;
    for (int algo = -1; algo <= kFxAlgoCount; ++algo) {
        if (algo != kFxAlgoGeq) {
            layouts.push_back({algo, 0, 0});
            continue;
        }
        for (int type0 = 0; type0 <= 2; ++type0)
            for (int type1 = 0; type1 <= 1; ++type1) layouts.push_back({algo, type0, type1});
    }
    return layouts;
}

TEST(UnitOps, NotedWalksDoWhatAFreshWalkDoes)
{
    std::mt19937 random(20261217);
    int repaired = 0, passed = 0;
    for (const SUnit u : {SUnit{true, 0}, SUnit{true, 2}, SUnit{true, 3}, SUnit{false, 0}, SUnit{false, 3}}) {
        for (const SLayout& l : Layouts()) {
            SCOPED_TRACE(testing::Message() << (u.fx ? "effect unit " : "GEQ unit ") << u.unit << ", algorithm "
                                            << l.algo << ", types " << l.type0 << "/" << l.type1);
            // A unit of the same layout with other values goes first, so
            // that this thread has noted the layout's walk where it can.
            Bytes other = MakeUnit(u, random, l.algo, l.type0, l.type1);
            const Bytes record = MakeUnit(u, random, l.algo, l.type0, l.type1);

            // Both ways of the byte-order change.
            Bytes hostOther = other, host = record;
            Apply(u, other, kPrmOpSwap);
            const auto [swapOk, stored] = Afresh(u, record, kPrmOpSwap);
            Bytes planned = record;
            EXPECT_EQ(Apply(u, planned, kPrmOpSwap), swapOk);
            EXPECT_EQ(planned, stored) << "to stored order";
            Apply(u, other, kPrmOpSwap);
            EXPECT_EQ(other, hostOther) << "the change reverses itself";
            const Bytes back = Afresh(u, stored, kPrmOpSwap).second;
            EXPECT_EQ(back, host) << "the change reverses itself";
            Bytes plannedBack = stored;
            Apply(u, plannedBack, kPrmOpSwap);
            EXPECT_EQ(plannedBack, back) << "to host order";

            // Validation: values out of range take their defaults; a unit
            // whose values all lie in range stays as it is.
            const auto [checkOk, checked] = Afresh(u, record, kPrmOpValidate);
            Bytes validOther = Afresh(u, hostOther, kPrmOpValidate).second;
            Apply(u, validOther, kPrmOpValidate);
            Bytes plannedCheck = record;
            EXPECT_EQ(Apply(u, plannedCheck, kPrmOpValidate), checkOk);
            EXPECT_EQ(plannedCheck, checked);
            repaired += checkOk ? 0 : 1;
            Bytes valid = checked;
            EXPECT_TRUE(Apply(u, valid, kPrmOpValidate));
            EXPECT_EQ(valid, checked);
            passed += valid == checked ? 1 : 0;
        }
    }
    EXPECT_GT(repaired, 0) << "random units hold values out of range";
    EXPECT_GT(passed, 0);
}

// One value out of range in a unit whose layout this thread has checked
// before: the walk still finds and repairs it.
TEST(UnitOps, AValueOutOfRangeIsRepairedAfterItsLayoutWasChecked)
{
    std::mt19937 random(7);
    const int algo = 1;  // St.REVERB: its own values beyond the group row
    for (const SUnit u : {SUnit{true, 1}, SUnit{false, 1}}) {
        SCOPED_TRACE(u.fx ? "effect unit" : "GEQ unit");
        const int layout = u.fx ? algo : kFxAlgoGeq;
        Bytes valid = Afresh(u, MakeUnit(u, random, layout, 0, 0), kPrmOpValidate).second;
        Bytes again = valid;
        ASSERT_TRUE(Apply(u, again, kPrmOpValidate));
        // Element 3 of the unit's parameter array, by the layout's own row.
        const SPrmDesc* desc = u.fx ? GetFxPrmDesc(2, 3, layout, 0) : GetGeqPrmDesc(2, 3, layout, 0);
        uint8_t* at = u.fx ? LocateFxPrm(valid.data(), 2, 3, layout, 0) : LocateGeqPrm(valid.data(), 2, 3, layout, 0);
        ASSERT_NE(desc, nullptr);
        ASSERT_NE(at, nullptr);
        WritePrmValue(desc, at, desc->mMax + 1);
        ASSERT_EQ(ReadPrmValue(desc, at), desc->mMax + 1) << "a value above the range fits the field";
        const auto [ok, expected] = Afresh(u, valid, kPrmOpValidate);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(Apply(u, valid, kPrmOpValidate));
        EXPECT_EQ(valid, expected);
        EXPECT_EQ(ReadPrmValue(desc, at), desc->mDefault);
    }
}

// The halves of the GEQ algorithm are a GEQ or a PEQ by their type: values
// valid in one are checked against the other's ranges when the type changes.
TEST(UnitOps, AHalfsTypeChoosesTheRangesItsValuesAreCheckedAgainst)
{
    std::mt19937 random(11);
    int differ = 0;
    for (const SUnit u : {SUnit{true, 0}, SUnit{false, 0}}) {
        for (const int from : {0, 1}) {
            SCOPED_TRACE(testing::Message() << (u.fx ? "effect unit" : "GEQ unit") << ", type " << from);
            const int to = 1 - from;
            Bytes valid = Afresh(u, MakeUnit(u, random, kFxAlgoGeq, from, from), kPrmOpValidate).second;
            Bytes again = valid;
            ASSERT_TRUE(Apply(u, again, kPrmOpValidate));
            Bytes retyped = valid;
            WritePrmValue(GroupDesc(u, 2, 0), GroupPlace(u, retyped, 2, 0), to);
            if (u.fx) WritePrmValue(GroupDesc(u, 2, kFxAlgoHalfSize), GroupPlace(u, retyped, 2, kFxAlgoHalfSize), to);
            const auto [ok, expected] = Afresh(u, retyped, kPrmOpValidate);
            EXPECT_EQ(Apply(u, retyped, kPrmOpValidate), ok);
            EXPECT_EQ(retyped, expected);
            differ += ok ? 0 : 1;
        }
    }
    EXPECT_GT(differ, 0) << "the types' ranges differ";
}

}  // namespace
