/*
 * Checks how the gate, the input compressor and the two output dynamics containers carry a strip's
 * parameters to record bytes and back. Expected bytes are built by hand with Com and Exp, then
 * loaded or compared with what a converter writes, and stored values are read through the strip
 * the converter is bound to. Writer comes first in each fixture test, because it decides whether
 * missing children count in a load's result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "console/params/system/ModelInfo.h"
#include "console/project/format/DLPJInfoPrm.h"
#include "console/project/sections/MixDynPrm.h"
#include "support/DLPJBytes.h"
#include "support/StripRecords.h"

namespace {

using namespace dlpjtest;
using striptest::StripRecord;

enum : int { kGateOn = 16, kGateMode = 17, kGateKeyin = 18, kExpRatio = 25, kExpKnee = 26 };
enum : int { kCompOn = 39, kCompKeyin = 41, kCompRatio = 43, kCompExtra = 48 };
enum : int { kDynOn = 61, kDynMode = 62, kDynKeyin = 63, kLmtThreshold = 64, kLmtRatio = 65 };

// The four bytes after on and mode give the key-in: the default, led by 0xFF, loads as -1, {0, 0,
// 0, 0} as 23 and {3, 2, 0, 0} as 55.
Bytes Com(int on, int mode, Bytes keyin = {0xFF, 0, 0, 0})
{
    return Rec("COM ", Cat({Bytes{static_cast<uint8_t>(on), static_cast<uint8_t>(mode)}, keyin}));
}

Bytes Exp(int ratio, int knee)
{
    return Rec("EXP ", Cat({Be16(-300), Be16(ratio), Be16(20), Be16(200), Bytes{static_cast<uint8_t>(knee), 0}}));
}

TEST(MixDynPrm, RatioTable)
{
    struct Case {
        int file, index;
    };
    // A value just above a step takes the next index: 110 gives 1 but 113 gives 2, and 1600 gives
    // 12 but 1601 gives 13. A small negative such as -5 gives 0, while -32768 gives the last
    // index, 13.
    for (const Case& c : {Case{110, 1}, Case{250, 7}, Case{2000, 13}, Case{-32768, 13}, Case{100, 0}, Case{-5, 0},
                          Case{1600, 12}, Case{1601, 13}, Case{113, 2}})
        EXPECT_EQ(RatioIndexFromFile(c.file), c.index) << c.file;
    for (int i = 0; i <= 13; ++i)
        EXPECT_EQ(RatioIndexFromFile(RatioIndexToFile(i)), i);
}

using DynTest = InfoRootTest;

TEST_F(DynTest, GateChildrenAndTheContainersResult)
{
    Writer("VelmarYubo");  // missing children are accepted
    StripRecord ch(MixChKind::kInput);
    CDLPJConvMixGatePrm gate(&info, &ch.Binding());

    // Only "COM " and "FLT ": stored as read, but the gate counts as not found.
    const Bytes comOnly = Rec("GATE", Cat({Com(1, 5, {0, 0, 0, 0}), Rec("FLT ", {1, 3, 0, 0, 3, 0xE8, 0, 100})}));
    EXPECT_EQ(LoadFrom(comOnly, gate), 1);
    EXPECT_EQ(ch.Get(kGateOn), 1);
    EXPECT_EQ(ch.Get(kGateMode), 1);   // mode 5 becomes 1
    EXPECT_EQ(ch.Get(kGateKeyin), 23);  // CH 1
    EXPECT_EQ(ch.Get(35), 3);

    // "EXP " ahead of "COM " still lets both load, and with these two present the result is 0
    // although the other three children are missing.
    EXPECT_EQ(LoadFrom(Rec("GATE", Cat({Exp(110, 12), Com(0, 2)})), gate), 0);
    EXPECT_EQ(ch.Get(kGateMode), 2);
    EXPECT_EQ(ch.Get(kExpRatio), 1);
    EXPECT_EQ(ch.Get(kExpKnee), 0);  // knee 12 is unknown
    EXPECT_EQ(ch.Get(24), -300);
    EXPECT_EQ(ch.Get(kGateKeyin), -1);

    // Written with all five children.
    EXPECT_EQ(ChildTags(Saved(gate)), (std::vector<std::string>{"COM ", "EXP ", "GATE", "DUCK", "FLT "}));
}

TEST_F(DynTest, InputCompressorCommon)
{
    Writer("Velmar");
    StripRecord ch(MixChKind::kInput);
    ch.Set(40, 0);
    ch.Set(kCompOn, 1);
    ch.Set(kCompKeyin, 55);
    CDLPJConvMixCompPrm comp(&info, &ch.Binding());
    const Bytes saved = Saved(comp);
    EXPECT_EQ(Children(saved)[0], Com(1, 0, {3, 2, 0, 0}));

    StripRecord fresh(MixChKind::kInput);
    CDLPJConvMixCompPrm into(&info, &fresh.Binding());
    EXPECT_EQ(LoadFrom(saved, into), 0);
    EXPECT_EQ(fresh.Get(kCompOn), 1);
    EXPECT_EQ(fresh.Get(kCompKeyin), 55);
    EXPECT_EQ(fresh.Get(kCompRatio), 7);

    // A console file without the compressor record itself.
    EXPECT_EQ(LoadFrom(ReplaceChild(saved, "COMP", {}), into), 1);
}

TEST_F(DynTest, OutputBlockIsWrittenIntoTheContainerItsModeSelects)
{
    Writer("Velmar");
    StripRecord aux(MixChKind::kAux);
    aux.Set(kDynOn, 1);
    aux.Set(kDynMode, 0);  // limiter
    aux.Set(kLmtThreshold, -100);
    aux.Set(kLmtRatio, 9);
    aux.Set(42, -150);
    aux.Set(kCompExtra, 1);
    CDLPJConvMixOutCompPrm comp(&info, &aux.Binding());
    CDLPJConvMixLmtPrm lmt(&info, &aux.Binding());
    const Bytes compBytes = Saved(comp);
    const Bytes lmtBytes = Saved(lmt);
    // On at 0 with mode 255 marks the container that is not in use; the limiter's container gets
    // the real on and mode.
    EXPECT_EQ(Children(compBytes)[0], Com(0, 255));
    EXPECT_EQ(Children(lmtBytes)[0], Com(1, 0));
    // Ratio index 9 is written as 400, the threshold as it is.
    EXPECT_EQ(Children(lmtBytes)[1], Rec("COMP", Cat({Be16(-100), Be16(400), Be16(0), Be16(500), Be16(0), Bytes{2, 0}})));

    StripRecord fresh(MixChKind::kAux);
    // Start from the opposite of the saved on and mode, so that it shows which of the two loads
    // changes them.
    fresh.Set(kDynOn, 0);
    fresh.Set(kDynMode, 1);
    CDLPJConvMixOutCompPrm compInto(&info, &fresh.Binding());
    CDLPJConvMixLmtPrm lmtInto(&info, &fresh.Binding());
    EXPECT_EQ(LoadFrom(compBytes, compInto), 0);
    EXPECT_EQ(fresh.Get(kDynMode), 1);  // the absent container stores nothing
    EXPECT_EQ(fresh.Get(42), -150);      // its compressor record is still read
    EXPECT_EQ(fresh.Get(kCompExtra), 1);
    EXPECT_EQ(LoadFrom(lmtBytes, lmtInto), 0);
    EXPECT_EQ(fresh.Get(kDynOn), 1);
    EXPECT_EQ(fresh.Get(kDynMode), 0);
    EXPECT_EQ(fresh.Get(kDynKeyin), -1);
    EXPECT_EQ(fresh.Get(kLmtThreshold), -100);
    EXPECT_EQ(fresh.Get(kLmtRatio), 9);

    // The output "COMP" may be missing even from the console's own files.
    Reader none(Rec("NONE", {}));
    EXPECT_EQ(CDLPJPrm::ReadChildHere(&compInto, &none.in), 0);
}

}  // namespace
