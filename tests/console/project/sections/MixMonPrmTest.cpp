/*
 * Checks how a monitor record is written as chunks and read back, using a byte buffer that the
 * fixture resets to its defaults before each test. Tests store values through the parameter
 * descriptors, save and compare exact bytes, or load hand-made chunks and read the values back.
 * Loads with missing children, refused sources and values out of range show what the buffer keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/project/sections/MixMonPrm.h"
#include "support/DLPJBytes.h"

namespace {

using namespace dlpjtest;
using Tags = std::vector<std::string>;

class MonitorTest : public InfoRootTest {
protected:
    void SetUp() override
    {
        // The zeroed buffer is not yet a default record: the reset supplies values the expected
        // bytes count on, such as -200 in "DIM ".
        Writer("VelmarYubo");
        ApplyMonOp(mon, kPrmOpReset);
    }
    int Get(int prm) { return ReadPrmValue(GetMonPrmDesc(prm), LocateMonPrm(mon, prm, 0)); }
    void Set(int prm, int value) { WritePrmValue(GetMonPrmDesc(prm), LocateMonPrm(mon, prm, 0), value); }

    uint8_t mon[kMonRecordSize] = {};
    CDLPJConvMixMonPrm record{&info, mon};
};

TEST_F(MonitorTest, SavesItsFourChildren)
{
    Set(kMonPrmSource, 15);  // MTX 1
    Set(kMonPrmDelayTime, 1000);
    Set(kMonPrmDelaySamples, 48);
    const Bytes saved = Saved(record);
    EXPECT_EQ(ChildTags(saved), (Tags{"COM ", "SOLO", "DIM ", "DLY "}));
    // 0x8000 is -32768, the reset value of parameter 0; the four bytes after it are source 15.
    EXPECT_EQ(ChildOf(saved, "COM "), Rec("COM ", {0x80, 0, 0, 4, 0, 0}));
    EXPECT_EQ(ChildOf(saved, "SOLO"), Rec("SOLO", {0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(ChildOf(saved, "DIM "), Rec("DIM ", {0, 0, 0xFF, 0x38, 0, 0}));
    EXPECT_EQ(ChildOf(saved, "DLY "), Rec("DLY ", {1, 0, 0, 0, 0, 0, 0x03, 0xE8, 0, 0, 0, 48}));
}

TEST_F(MonitorTest, SourceLoadsOnlyWhatTheMonitorSelects)
{
    struct Case {
        Bytes source;
        int expected;
    };
    const Case cases[] = {
        {{0, 3, 0, 0}, 7},    // AUX 1
        {{0, 5, 1, 0}, 9},    // MONITOR R... is bus source 22: not selectable
        {{0, 0, 4, 0}, 9},    // CH 5 (27): not selectable
        {{0xFF, 0, 0, 0}, 9},  // none
        {{0, 2, 6, 0}, 6},    // MAIN MONO
    };
    // Starting at 9 makes a refused source visible, since 9 stays, while the -100 beside it still
    // loads.
    for (const Case& c : cases) {
        Set(kMonPrmSource, 9);
        ASSERT_EQ(LoadFrom(Rec("MON ", Rec("COM ", Cat({Be16(-100), c.source}))), record), 0);
        EXPECT_EQ(Get(0), -100);
        EXPECT_EQ(Get(kMonPrmSource), c.expected);
    }
}

TEST_F(MonitorTest, SoloDimmerAndDelay)
{
    Set(kMonPrmDelaySamples, 77);
    // Big-endian values: 0x0064 is 100, 0x0010 is 16 and 0x0007A120 is 500000.
    const Bytes file = Rec("MON ", Cat({Rec("SOLO", {0x00, 0x64, 1, 0, 2, 1}), Rec("DIM ", {1, 0, 0x00, 0x10, 1, 0}),
                                        Rec("DLY ", {0, 0, 0, 0, 0x00, 0x07, 0xA1, 0x20, 0, 0, 0, 5})}));
    ASSERT_EQ(LoadFrom(file, record), 0);
    EXPECT_EQ(Get(2), 100);
    EXPECT_EQ(Get(5), 1);
    EXPECT_EQ(Get(6), 0);
    EXPECT_EQ(Get(kMonPrmSoloExclusive), 0);  // solo mode 2 loads "ADD ON"
    EXPECT_EQ(Get(7), 1);
    EXPECT_EQ(Get(13), 1);
    EXPECT_EQ(Get(14), 0);  // +1.6 dB limited to 0
    EXPECT_EQ(Get(kMonPrmTalkbackLink), 1);
    EXPECT_EQ(Get(10), 0);
    EXPECT_EQ(Get(kMonPrmDelayTime), 400000);  // 500000 limited
    EXPECT_EQ(Get(kMonPrmDelaySamples), 77);   // never loaded
    EXPECT_EQ(Get(kMonPrmSource), 0);          // no "COM ": as it was
}

}  // namespace
