// Byte-order plans: a plan changes exactly the bytes its descriptor walk
// changes, on any content, and a walk that does more than reverse byte runs
// is never planned (it keeps walking).
#include "console/data/library/LibSwapPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "console/data/library/LibData.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The generator is passed by reference, so each call continues its sequence; the fixed seeds in
// the tests make a failure repeatable.
Bytes RandomBytes(size_t size, std::mt19937& rng)
{
    Bytes b(size);
    for (uint8_t& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

// Both ways over the same random content, a few times.
void ExpectSameAsWalk(const std::function<void(uint8_t*)>& planned, const std::function<void(uint8_t*)>& walk,
                      size_t size, std::mt19937& rng)
{
    // Two neighbouring random bytes can be equal and hide a missing swap, so fresh content is
    // tried three times.
    for (int round = 0; round < 3; ++round) {
        Bytes viaPlan = RandomBytes(size, rng);
        Bytes viaWalk = viaPlan;
        planned(viaPlan.data());
        walk(viaWalk.data());
        // viaWalk starts as a copy of viaPlan, so both have the same length and one end iterator
        // is enough.
        const auto at = std::mismatch(viaPlan.begin(), viaPlan.end(), viaWalk.begin()).first;
        EXPECT_TRUE(at == viaPlan.end()) << "first different byte " << (at - viaPlan.begin());
    }
}

// ConvertEndian of each kind against its parameter walk.
template <class... Kind>
void ExpectKindsSwapAsTheirWalks(std::mt19937& rng)
{
    // Two separate objects of the kind are used, one converting by its own method and one only
    // lending its parameter walk, so neither run can influence the other.
    auto one = [&](auto planned, auto walked) {
        SCOPED_TRACE(typeid(planned).name());
        ExpectSameAsWalk([&](uint8_t* d) { planned.ConvertEndian(d); },
                         [&](uint8_t* d) {
                             CLibValueCtrlConvEndian swap;
                             walked.EnumPrms(d, swap);
                         },
                         static_cast<size_t>(planned.GetDataSize()), rng);
    };
    (one(Kind(nullptr), Kind(nullptr)), ...);
}

TEST(LibSwapPlan, OnlyWalksThatReverseByteRunsArePlanned)
{
    // The run count is compared only for planned cases; the 0 in the other rows is a filler.
    struct Case {
        const char* what;
        int size;
        CLibSwapPlan::Walk walk;
        bool planned;
        int runs;
    };
    const Case cases[] = {
        {"16- and 32-bit values and a split word", 12,
         [](uint8_t* d) {
             // The four runs are bytes 0-1, 2-5, 8-9 and 10-11; bytes 6 and 7 stay where they are
             // and belong to no run.
             std::swap(d[0], d[1]);
             std::reverse(d + 2, d + 6);
             std::swap(d[8], d[9]);
             std::swap(d[10], d[11]);
         },
         true, 4},
        {"nothing reversed", 8, [](uint8_t*) {}, true, 0},
        {"a value reversed twice", 4,
         [](uint8_t* d) {
             // The second swap cancels the first, so the net effect is nothing: still plannable,
             // with no run left.
             std::swap(d[0], d[1]);
             std::swap(d[0], d[1]);
         },
         true, 0},
        {"a value written that equals the marks", 8, [](uint8_t* d) { d[0] = 0; }, false, 0},
        {"a value written", 8, [](uint8_t* d) { d[3] = 1; }, false, 0},
        {"bytes moved round, not reversed", 6, [](uint8_t* d) { std::rotate(d, d + 1, d + 3); }, false, 0},
    };
    std::mt19937 rng(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CLibSwapPlan plan(c.size, c.walk);
        EXPECT_EQ(plan.IsPlanned(), c.planned);
        if (c.planned) {
            EXPECT_EQ(plan.GetRunCount(), c.runs);
        }
        // This also runs for the unplanned cases, where Apply must still give the walk's result,
        // including plain writes and the rotation of bytes 0, 1, 2 into 1, 2, 0 (a reversal would
        // give 2, 1, 0).
        ExpectSameAsWalk([&](uint8_t* d) { plan.Apply(d); }, c.walk, static_cast<size_t>(c.size), rng);
    }
}

TEST(LibSwapPlan, ScenesBusesChannelEntriesAndMixerImagesChangeOrderAsTheirDescriptorWalks)
{
    std::mt19937 rng(11);
    // Being planned is asserted separately, because a plan that falls back to walking would pass
    // the byte comparison below just as well.
    EXPECT_TRUE(GetSceneFixedSwapPlan().IsPlanned());
    EXPECT_GT(GetSceneFixedSwapPlan().GetRunCount(), 1000);
    {
        SCOPED_TRACE("scene image");
        ExpectSameAsWalk([](uint8_t* d) { SwapSceneImage(reinterpret_cast<SceneImage*>(d)); },
                         [](uint8_t* d) { ApplyScenePrmOp(reinterpret_cast<SceneImage*>(d), kPrmOpSwap); },
                         sizeof(SceneImage), rng);
    }

    const struct {
        int bus;
        int size;
        bool (*walk)(uint8_t*, int, int);
    } buses[] = {{kLibBusAux, kAuxRecordSize, ApplyAuxOp}, {kLibBusMain, kMainRecordSize, ApplyMainOp},
                 {kLibBusMtx, kMtxRecordSize, ApplyMtxOp}};
    for (const auto& b : buses) {
        SCOPED_TRACE(b.bus);
        const CLibSwapPlan& plan = GetBusSwapPlan(b.bus);
        EXPECT_TRUE(plan.IsPlanned());
        // The plan's size must equal the record size, since the random buffer handed to Apply is
        // only that long.
        EXPECT_EQ(plan.GetSize(), b.size);
        ExpectSameAsWalk([&](uint8_t* d) { plan.Apply(d); }, [&](uint8_t* d) { b.walk(d, kPrmOpSwap, 0); },
                         static_cast<size_t>(b.size), rng);
    }
    EXPECT_TRUE(GetOutChSwapPlan().IsPlanned());
    {
        SCOPED_TRACE("personal-mixer unit image");
        EXPECT_TRUE(GetQuilloSwapPlan().IsPlanned());
        ExpectSameAsWalk(
            SwapQuilloUnitImage, [](uint8_t* d) { ProcessQuilloUnitImage(d, kPrmOpSwap); }, kQuilloImageSize, rng);
    }

    // The channel kinds (the output compressor's walk also marks its type
    // byte, so it keeps walking: its result must not change either).
    ExpectKindsSwapAsTheirWalks<CLibDataCh, CLibDataOutCh, CLibDataGate, CLibDataComp, CLibDataLmt, CLibDataOutComp,
                                CLibDataFltEq, CLibDataOutEq>(rng);
}

// A kind's validation checks its walk's places and ranges at once and walks
// only when one fails: the last value of each storage type set above and
// below its range, in an entry of defaults, is repaired as by the walk.
template <class... Kind>
void ExpectKindsValidateAsTheirWalks()
{
    // Builds an entry of defaults, spoils one value at a time, and compares the kind's own
    // Validate with a plain validating walk over an identical copy.
    auto one = [](auto planned, auto walked) {
        SCOPED_TRACE(typeid(planned).name());
        const size_t size = static_cast<size_t>(planned.GetDataSize());
        Bytes defaults(size, 0);
        CLibValueCtrlInit init;
        walked.EnumPrms(defaults.data(), init);
        // The note control records the offset and descriptor of each value the walk visits. The
        // offsets are used below to write into buffers of this size, so all of them must lie
        // inside it.
        CLibValueCtrlNote note(defaults.data(), size);
        walked.EnumPrms(defaults.data(), note);
        ASSERT_TRUE(note.AllInside());
        // Counts the values really tried, so that a kind for which every candidate was skipped
        // fails instead of passing without a check.
        int spoiled = 0;
        // The limits are those of the storage type, not of the parameter; they tell which
        // out-of-range values can be stored at all.
        const struct {
            int type;
            long long lowest, highest;
        } types[] = {{kPrmS8, INT8_MIN, INT8_MAX},
                     {kPrmS16, INT16_MIN, INT16_MAX},
                     {kPrmS32, INT32_MIN, INT32_MAX},
                     {kPrmU8, 0, UINT8_MAX},
                     {kPrmU16, 0, UINT16_MAX}};
        for (const auto& t : types) {
            const int type = t.type;
            const auto& checks = note.GetChecks();
            // Searching from the back finds the last value of the type, the one a check list that
            // ends too early would miss. Descriptors whose minimum is not below their maximum are
            // passed over.
            const auto last = std::find_if(checks.rbegin(), checks.rend(), [&](const auto& c) {
                return c.second.mType == type && c.second.mMin < c.second.mMax;
            });
            // Not every kind has a value of each storage type.
            if (last == checks.rend()) continue;
            const auto& [at, desc] = *last;
            // Computed as long long, because one past the limit of a 32-bit parameter could
            // overflow an int.
            for (const long long bad : {static_cast<long long>(desc.mMax) + 1, static_cast<long long>(desc.mMin) - 1}) {
                // A value the type cannot hold would wrap when written and might land in range
                // again: for an unsigned byte with minimum 0, the candidate -1 would be stored as
                // 255, so it is skipped.
                if (bad < t.lowest || bad > t.highest) continue;
                Bytes viaPlan = defaults;
                WritePrmValue(&desc, viaPlan.data() + at, static_cast<int>(bad));
                Bytes viaWalk = viaPlan;
                planned.Validate(viaPlan.data());
                CLibValueCtrlValidate validate;
                walked.EnumPrms(viaWalk.data(), validate);
                // Equality with the walk alone would not show that anything was repaired, as both
                // could leave the bad value. The second check demands the default back; clamping
                // to the nearest limit would pass only where that limit is the default.
                EXPECT_EQ(viaPlan, viaWalk) << "type " << type << " value " << bad << " at " << at;
                EXPECT_EQ(viaPlan, defaults) << "type " << type << " value " << bad << " at " << at;
                ++spoiled;
            }
        }
        EXPECT_GT(spoiled, 0);
        // An entry that is already valid must come through without a single byte changed.
        Bytes untouched = defaults;
        planned.Validate(untouched.data());
        EXPECT_EQ(untouched, defaults);
    };
    (one(Kind(nullptr), Kind(nullptr)), ...);
}

TEST(LibValidatePlan, EachChannelKindRepairsTheLastValueOfEachTypeAsItsWalk)
{
    ExpectKindsValidateAsTheirWalks<CLibDataCh, CLibDataOutCh, CLibDataGate, CLibDataComp, CLibDataLmt, CLibDataOutComp,
                                    CLibDataFltEq, CLibDataOutEq>();
}

}  // namespace
