/*
 * Checks the parameter descriptor tables, both through the general look-up by identifier and
 * through the look-ups for single blocks, channel kinds and groups. Broad sweeps test that the
 * descriptors found are consistent, and narrower tests fix where ranges end and which row answers.
 * Many comparisons are of addresses, not contents, because channel kinds and groups are meant to
 * share rows. A null answer means that no such parameter exists, while an unknown band or element
 * often falls back to a group row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"

namespace {

// The blocks that have descriptors. Together with the undescribed blocks listed further down, this
// covers 0 to 0x1B without a gap, so a newly described block has to move from that list to this
// one.
constexpr int kDescribedBlocks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0x17, 0x18, 0x1A};

void ExpectSane(const SPrmDesc* d, const char* what, int a, int b, int c)
{
    SCOPED_TRACE(testing::Message() << what << " " << a << "/" << b << "/" << c);
    // ASSERT leaves only this helper, which is enough to keep the lines below from using a null
    // pointer; the calling loop goes on.
    ASSERT_NE(d, nullptr);
    EXPECT_LE(d->mMin, d->mMax);
    // A kPrmNone element holds no value of its own, so its default is not held to the range.
    if (d->mType != kPrmNone) {
        EXPECT_GE(d->mDefault, d->mMin);
        EXPECT_LE(d->mDefault, d->mMax);
    }
    EXPECT_GE(d->mType, 0);
    EXPECT_LT(d->mType, kPrmStorageTypeCount);
    EXPECT_GE(d->mCount, 1);
    EXPECT_LE(d->mCount, 128);
}

TEST(PrmDesc, EveryDefaultLiesInItsRange)
{
    int seen = 0;
    for (int block : kDescribedBlocks) {
        for (int prm = 0; prm < 128; ++prm) {
            // Sub numbers below and above the real ones are tried too, so that the fallback rows
            // are checked as well as the band and element rows.
            for (int sub = -1; sub <= 8; ++sub) {
                if (const SPrmDesc* d = GetPrmDesc(ScenePrmId::Make(block, 0, sub, prm))) {
                    ExpectSane(d, "block", block, prm, sub);
                    ++seen;
                }
            }
        }
    }
    // Null answers are skipped, so without this count the sweep would also pass if the look-up
    // found nothing.
    EXPECT_GT(seen, 2000);
    for (int prm = 0; prm < 128; ++prm)
        for (int sub = -1; sub < 5; ++sub)
            if (const SPrmDesc* d = GetOutChPrmDesc(prm, sub))
                ExpectSane(d, "out channel", prm, sub, 0);
    // The general look-up has no argument for the algorithm or half type, so these rows are
    // reached only by asking for them directly.
    for (int algo = 0; algo < kFxAlgoCount; ++algo)
        for (int half = 0; half < 2; ++half)
            for (int e = 0; e < GetFxAlgoPrmCount(algo); ++e)
                if (const SPrmDesc* d = GetFxAlgoPrmDesc(algo, e, half))
                    ExpectSane(d, "algorithm", algo, e, half);
    for (int type : {kGeqTypeV1, kGeqTypeGeq})
        for (int half = 0; half < 2; ++half)
            for (int e = 0; e < GetGeqTypePrmCount(type); ++e)
                if (const SPrmDesc* d = GetGeqBandDesc(type, e, half))
                    ExpectSane(d, "geq type", type, e, half);
}

TEST(PrmDesc, NoDescriptorForHighPrmNumbersOrUndescribedBlocks)
{
    // No block describes a parameter from 128 up, so the sweep covers the whole byte of block
    // numbers, described or not.
    for (int block = 0; block < 256; ++block) {
        for (int prm = 128; prm < 256; ++prm)
            EXPECT_EQ(GetPrmDesc(ScenePrmId::Make(block, 0, 0, prm)), nullptr) << block << "/" << prm;
    }
    for (int block : {0, 20, 21, 0x16, 0x19, 0x1B, 0x70, 0x80, 0xFF})
        for (int prm = 0; prm < 128; ++prm)
            EXPECT_EQ(GetPrmDesc(ScenePrmId::Make(block, 0, 0, prm)), nullptr) << block << "/" << prm;
    EXPECT_EQ(GetPrmDesc(-1), nullptr);
    EXPECT_EQ(GetPrmDesc(ScenePrmId::Make(kPrmBlockCh, 5, 0, 200)), nullptr);
}

TEST(PrmDesc, LookUpRangesPerBlock)
{
    struct Case { const char* block; const SPrmDesc* (*f)(int); int last; };
    // last is the highest valid parameter, not a count: InBrd answers at 18 and gives null at 19.
    // Where it is 0, the block has a single row.
    const Case cases[] = {
        {"InBrd", GetInBrdPrmDesc, 18}, {"OutBrd", GetOutBrdPrmDesc, 7}, {"InPb", GetInPbPrmDesc, 0},
        {"OutPb", GetOutPbPrmDesc, 0}, {"TbOsc", GetTbOscPrmDesc, 10}, {"Tb", GetTbPrmDesc, 10},
        {"Osc", GetOscPrmDesc, 10}, {"Mon", GetMonPrmDesc, 15}, {"MuteGrp", GetMuteGrpPrmDesc, 8},
        {"DcaGrp", GetDcaGrpPrmDesc, 10}, {"ExtIns", GetExtInsPrmDesc, 5}, {"MemRec", GetMemRecPrmDesc, 1},
        {"Tempo", GetTempoPrmDesc, 1}, {"User", GetUserPrmDesc, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_NE(c.f(0), nullptr);
        EXPECT_NE(c.f(c.last), nullptr) << c.last;
        EXPECT_EQ(c.f(c.last + 1), nullptr) << c.last;
        EXPECT_EQ(c.f(-1), nullptr);
    }
    EXPECT_EQ(GetTbPrmDesc(3), GetOscPrmDesc(3)) << "one shared table";
    EXPECT_NE(GetSysPrmDesc(82), nullptr);
    EXPECT_EQ(GetSysPrmDesc(83), nullptr);
    EXPECT_NE(GetNetPrmDesc(21, 0), nullptr);
    EXPECT_EQ(GetNetPrmDesc(22, 0), nullptr);
}

TEST(PrmDesc, ChannelKindsShareGroupRows)
{
    // Equal addresses mean one row serves several kinds of channel, so editing it for one kind
    // changes the others too.
    EXPECT_EQ(GetChPrmDesc(45, 0), GetAuxPrmDesc(45, 0));
    EXPECT_EQ(GetChPrmDesc(45, 0), GetMtxPrmDesc(45, 0));
    EXPECT_EQ(GetChPrmDesc(72, 3), GetMainPrmDesc(72, 3));
    EXPECT_EQ(GetChPrmDesc(86, 0), GetAuxPrmDesc(86, 0));
    EXPECT_EQ(GetAuxPrmDesc(100, 0), GetMtxPrmDesc(100, 0));
    EXPECT_EQ(GetChPrmDesc(59, 2), GetAuxPrmDesc(59, 2)) << "band frequencies are shared";
    EXPECT_NE(GetChPrmDesc(60, 0), GetAuxPrmDesc(60, 0)) << "Q rows differ";

    // Which kinds have which groups.
    EXPECT_EQ(GetAuxPrmDesc(12, 0), nullptr);
    EXPECT_EQ(GetMtxPrmDesc(84, 0), nullptr);
    EXPECT_EQ(GetChPrmDesc(61, 0), nullptr);
    EXPECT_EQ(GetChPrmDesc(99, 0), nullptr);
    EXPECT_NE(GetMainPrmDesc(3, 0), nullptr);
    EXPECT_NE(GetMainPrmDesc(97, 0), nullptr);
    EXPECT_EQ(GetAuxPrmDesc(97, 0), nullptr);
    // The output look-up merges two kinds: parameter 97 exists for MAIN but not AUX, and MAIN's
    // row answers. Parameter 8 exists for both, with different defaults, and AUX's row answers.
    EXPECT_EQ(GetOutChPrmDesc(97, 0), GetMainPrmDesc(97, 0));
    EXPECT_EQ(GetOutChPrmDesc(8, 0), GetAuxPrmDesc(8, 0));
    for (int prm : {89, 90, 91, 92, 102, 127})
        EXPECT_EQ(GetChPrmDesc(prm, 0), nullptr) << prm;

    // Values that tell the kinds apart.
    EXPECT_EQ(GetChPrmDesc(8, 0)->mDefault, -32768);
    EXPECT_EQ(GetAuxPrmDesc(8, 0)->mDefault, 0);
    EXPECT_EQ(GetMainPrmDesc(8, 0)->mDefault, -32768);
    EXPECT_EQ(GetMtxPrmDesc(1, 0)->mDefault, 4);
    EXPECT_EQ(GetChPrmDesc(5, 0)->mMax, 240);
    EXPECT_EQ(GetAuxPrmDesc(5, 0)->mMax, 0);
    EXPECT_EQ(GetChPrmDesc(95, 0)->mDefault, 1);
    EXPECT_EQ(GetAuxPrmDesc(95, 0)->mDefault, 0);
    EXPECT_EQ(GetChPrmDesc(0, 0)->mCount, 6);
    EXPECT_EQ(GetChPrmDesc(70, 0)->mCount, 8);
    EXPECT_EQ(GetChPrmDesc(84, 0)->mCount, 4);
    EXPECT_EQ(GetAuxPrmDesc(100, 0)->mType, kPrmS32);
}

// The group look-ups the library and project code call directly give the
// same rows as the channel look-ups, over their own prm range only.
TEST(PrmDesc, GroupLookUpsAnswerTheChannelRowsOfTheirRange)
{
    struct Group {
        const char* name;
        const SPrmDesc* (*group)(int);
        const SPrmDesc* (*channel)(int, int);
        int first, last;
    };
    // first and last are both inclusive. Output dynamics are compared through AUX because an input
    // channel has no parameter 61.
    const Group groups[] = {
        {"Ch filter", GetChFltPrmDesc, GetChPrmDesc, 11, 15},
        {"Ch gate", GetChGatePrmDesc, GetChPrmDesc, 16, 38},
        {"Ch compressor", GetChCompPrmDesc, GetChPrmDesc, 39, 53},
        {"output dynamics", GetOutChCompPrmDesc, GetAuxPrmDesc, 61, 69},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        for (int prm = 0; prm < 128; ++prm) {
            if (prm < g.first || prm > g.last) {
                EXPECT_EQ(g.group(prm), nullptr) << prm;
                continue;
            }
            ASSERT_NE(g.group(prm), nullptr) << prm;
            // The sub number is fixed at 0 because the group look-ups do not take one.
            EXPECT_EQ(g.group(prm), g.channel(prm, 0)) << prm;
        }
        EXPECT_EQ(g.group(-1), nullptr);
    }
    EXPECT_EQ(GetChPrmDesc(70, 0), GetMainPrmDesc(70, 0)) << "MAIN has the same sends";
    EXPECT_EQ(GetChPrmDesc(84, 0), GetAuxPrmDesc(84, 0)) << "and the matrix sends";
    EXPECT_EQ(GetAuxPrmDesc(100, 0), GetMtxPrmDesc(100, 0)) << "every output has the same delay";
}

TEST(PrmDesc, EqBandsHaveTheirOwnRows)
{
    struct Case { int prm; int band; int inDefault; int outDefault; };
    // Bands run from 0 to 3. Inputs and outputs agree except at parameter 60, where the outer
    // output bands default to 71 instead of 300. Bands 4 and -1 get the group row, whose default
    // for parameter 60 is 200, a value that none of its bands has.
    const Case cases[] = {
        {57, 0, 1, 1}, {57, 1, 0, 0}, {57, 2, 0, 0}, {57, 3, 2, 2},
        {59, 0, 100, 100}, {59, 1, 500, 500}, {59, 2, 2000, 2000}, {59, 3, 10000, 10000},
        {60, 0, 300, 71}, {60, 1, 300, 300}, {60, 2, 300, 300}, {60, 3, 300, 71},
        // Outside the bands the group row answers.
        {57, 4, 0, 0}, {57, -1, 0, 0}, {59, 4, 500, 500}, {60, -1, 200, 200},
        // Groups without band rows.
        {58, 2, 0, 0}, {56, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prm << "/" << c.band);
        EXPECT_EQ(GetChPrmDesc(c.prm, c.band)->mDefault, c.inDefault);
        EXPECT_EQ(GetMtxPrmDesc(c.prm, c.band)->mDefault, c.outDefault);
        EXPECT_EQ(GetChPrmDesc(c.prm, c.band)->mCount, 4);
    }
    EXPECT_EQ(GetChEqPrmDesc(57, 5), GetChEqPrmDesc(57, 9));
    EXPECT_EQ(GetChPrmDesc(57, 4), GetChPrmDesc(57, -1));
    // Band 2 and the group row both default to 0 here, so only the addresses show that they are
    // separate rows.
    EXPECT_NE(GetChPrmDesc(57, 2), GetChPrmDesc(57, 4));
}

TEST(PrmDesc, SystemNetworkAndUnitRows)
{
    // copies receives how many instances a system parameter has. The argument can be left out, as
    // in the calls further down.
    int copies = 0;
    EXPECT_NE(GetSysPrmDesc(26, &copies), nullptr);
    EXPECT_EQ(copies, 4);
    GetSysPrmDesc(27, &copies);
    EXPECT_EQ(copies, 4);
    GetSysPrmDesc(71, &copies);
    EXPECT_EQ(copies, 2);
    GetSysPrmDesc(73, &copies);
    EXPECT_EQ(copies, 2);
    GetSysPrmDesc(72, &copies);
    EXPECT_EQ(copies, 1);
    // Set to 9 first, so that the 1 afterwards shows the look-up writes the count even when it
    // returns null.
    copies = 9;
    EXPECT_EQ(GetSysPrmDesc(83, &copies), nullptr);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(GetSysPrmDesc(51)->mType, kPrmU8);
    EXPECT_EQ(GetSysPrmDesc(62)->mType, kPrmS16);
    EXPECT_EQ(GetSysPrmDesc(63)->mMin, -2);

    const int ip[] = {192, 168, 0, 100}, mask[] = {255, 255, 255, 0}, gw[] = {192, 168, 0, 1};
    // Each of the four address bytes has a row of its own, since the defaults differ; any other
    // element number tried gets the group row, not null.
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(GetNetPrmDesc(2, e)->mDefault, ip[e]);
        EXPECT_EQ(GetNetPrmDesc(3, e)->mDefault, mask[e]);
        EXPECT_EQ(GetNetPrmDesc(4, e)->mDefault, gw[e]);
        EXPECT_EQ(GetNetPrmDesc(4, e)->mType, kPrmU8);
    }
    EXPECT_EQ(GetNetPrmDesc(2, 4), GetNetPrmDesc(2, -1)) << "the group row";
    EXPECT_NE(GetNetPrmDesc(2, 4), GetNetPrmDesc(2, 3));
    EXPECT_EQ(GetNetPrmDesc(7, 0)->mMin, 1);

    EXPECT_EQ(GetUserPrmDesc(3)->mType, kPrmS32);
    EXPECT_EQ(GetUserPrmDesc(3)->mMin, INT32_MIN);

    // Effect parameter 2: the algorithm's own rows, or the group row.
    const SPrmDesc* group = GetFxPrmDesc(2, 0, -1, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->mCount, 128);
    EXPECT_EQ(group->mMin, -32768);
    EXPECT_EQ(GetPrmDesc(ScenePrmId::Make(kPrmBlockFx, 1, 5, 2)), group);
    // Once the algorithm is known there is no fallback: algorithm 5 has 84 parameters, so element
    // 83 answers and 84 is null.
    EXPECT_EQ(GetFxPrmDesc(2, 200, 5, 0), nullptr);
    EXPECT_EQ(GetFxPrmDesc(2, 84, 5, 0), nullptr);
    EXPECT_EQ(GetFxPrmDesc(2, 83, 5, 0), GetFxAlgoPrmDesc(kFxAlgoMultiTapDelay, 83, 0));
    // Parameter 1 goes up to 18, the last algorithm number, so its limit has to grow when an
    // algorithm is added.
    EXPECT_EQ(GetFxPrmDesc(1, 0, 5, 0)->mMax, 18);
    // GEQ units follow the same scheme: a known type uses its own band rows and gives null past
    // its 32 elements.
    EXPECT_EQ(GetGeqPrmDesc(2, 31, kGeqTypeV1, 0), GetGeqBandDesc(kGeqTypeV1, 31, 0));
    EXPECT_EQ(GetGeqPrmDesc(2, 32, kGeqTypeV1, 0), nullptr);
    EXPECT_EQ(GetGeqPrmDesc(1, 0, -1, 0)->mDefault, 12);
}

}  // namespace
