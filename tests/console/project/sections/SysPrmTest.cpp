/*
 * Checks how system settings travel between the system record in memory and the "SYS " section of
 * a file. The fixture resets the record before each test and builds a section as either online or
 * offline. An offline save holds only the configuration, an online one the whole tree. Values are
 * set and read by parameter number, element and copy, while the tests compare file bytes, load
 * everything back, and feed single file codes through the translation tables. The meter settings
 * have a record of their own on the same memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/system/OnlineState.h"
#include "console/project/sections/SysPrm.h"
#include "support/DLPJBytes.h"

namespace {

using namespace dlpjtest;
using Tags = std::vector<std::string>;

struct SysPrmOnlineLink : COnlineStateSource {
    OnlineState GetState() const override { return OnlineState::Online; }
};

class SystemSectionTest : public InfoRootTest {
protected:
    void SetUp() override
    {
        Writer("VelmarYubo");
        ApplySysRecordOp(sys, kPrmOpReset);
    }
    std::unique_ptr<CDLPJConvSysPrm> Section(bool online)
    {
        // The installer lives only until the return, so the online state is in place just while
        // the section is being constructed. Offline uses a null source.
        HookInstaller state(gOnlineStateSource, online ? &link : nullptr);
        return std::make_unique<CDLPJConvSysPrm>(&info, sys);
    }
    int Get(int prm, int element = 0, int copy = 0)
    {
        // The id takes the copy before the element, the reverse of this helper's own order.
        return ReadPrmValue(GetSysPrmDesc(prm), LocateSysPrm(sys, SysPrmId(prm, copy, element)));
    }
    void Set(int prm, int value, int element = 0, int copy = 0)
    {
        WritePrmValue(GetSysPrmDesc(prm), LocateSysPrm(sys, SysPrmId(prm, copy, element)), value);
    }

    SysPrmOnlineLink link;
    uint8_t sys[kSystemRecordSize] = {};
};

// The parameters the section carries, each (prm, element, copy) with a
// value other than its default.
struct SysValue {
    int prm, element, copy, value;
};
// Prms 26 and 27 are the send and receive switches of the ports and prm 33 the sources of the 16
// link channels, so these list several elements or copies. Elements 0 and 15 of prm 33 test both
// ends of its range.
const SysValue kCarried[] = {
    {0, 0, 0, 1}, {1, 0, 0, 5}, {2, 0, 0, 0}, {3, 0, 0, 0}, {11, 0, 0, 2}, {26, 4, 0, 1}, {26, 0, 1, 1},
    {27, 2, 2, 1}, {26, 3, 3, 1}, {27, 4, 3, 1}, {28, 0, 0, 5}, {29, 0, 0, 1}, {30, 0, 0, 3}, {32, 0, 0, 1},
    {33, 0, 0, 33}, {33, 15, 0, 53}, {33, 7, 0, 40}, {34, 15, 0, -120}, {35, 3, 0, 55}, {36, 0, 0, 2},
    {37, 0, 0, 1}, {38, 0, 0, 1}, {39, 0, 0, 4}, {40, 0, 0, 0}, {42, 0, 0, 1}, {44, 0, 0, 1}, {45, 0, 0, 3},
    {46, 0, 0, 1}, {48, 0, 0, 1}, {49, 0, 0, 1}, {50, 0, 0, 0}, {50, 3, 0, 1}, {51, 2, 0, 17}, {52, 0, 0, 0},
};

TEST_F(SystemSectionTest, OfflineSaveHoldsOnlyTheConfigurationAndLoadingItOnlineKeepsTheRest)
{
    Set(0, 1);  // 44.1 kHz
    Set(1, 3);
    const Bytes saved = Saved(*Section(false));
    EXPECT_EQ(ChildTags(saved), (Tags{"CONF"}));
    // Split mode 3 is written as file code 1, and the two 1s after it are prms 2 and 3 at their
    // defaults.
    EXPECT_EQ(ChildOf(saved, "CONF"), Rec("CONF", Cat({Be32(44100), {1, 1, 1, 0x00, 0x03, 0x0D, 0x00, 0x00}})));

    ApplySysRecordOp(sys, kPrmOpReset);
    // All other settings get values that differ from the defaults, so a load that reset them would
    // be noticed.
    for (const SysValue& v : kCarried)
        Set(v.prm, v.value, v.element, v.copy);
    // Mode 0 differs from the 3 in the file, so the load has to bring it back.
    Set(1, 0);
    ASSERT_EQ(LoadFrom(saved, *Section(true)), 0);
    EXPECT_EQ(Get(0), 1);
    EXPECT_EQ(Get(1), 3);
    for (const SysValue& v : kCarried) {
        if (v.prm > 3) {  // "CONF" holds prms 0..3
            EXPECT_EQ(Get(v.prm, v.element, v.copy), v.value) << "prm " << v.prm;
        }
    }
}

TEST_F(SystemSectionTest, OnlineSaveWritesTheWholeTreeAndLoadsItBack)
{
    for (const SysValue& v : kCarried)
        Set(v.prm, v.value, v.element, v.copy);
    const Bytes saved = Saved(*Section(true));
    EXPECT_EQ(ChildTags(saved), (Tags{"CONF", "RMT ", "PREF", "REC ", "EMON"}));
    const Bytes remote = ChildOf(saved, "RMT ");
    EXPECT_EQ(ChildTags(remote), (Tags{"SCI ", "MIDI", "MRVA"}));
    // Prm 30 holds an index into the baud rates, and the file holds the rate itself: index 3 is
    // 31250.
    EXPECT_EQ(ChildOf(remote, "SCI "), Rec("SCI ", Be32(31250)));
    const Bytes ports = ChildOf(ChildOf(remote, "MIDI"), "PORT");
    EXPECT_EQ(ChildTags(ports), (Tags{"MIDI", "USB ", "Vesk"}));
    const Bytes vesk = ChildOf(ports, "Vesk");
    ASSERT_EQ(CountOf(vesk), 2);
    // The second Vesk port is copy 3: prm 26 element 3 is its fourth "TX  " switch, prm 27 element
    // 4 its fifth "RX  " switch.
    EXPECT_EQ(Items(vesk)[1], Rec("PORT", Cat({Rec("TX  ", {0, 0, 0, 1, 0}), Rec("RX  ", {0, 0, 0, 0, 1})})));
    const Bytes link = ChildOf(remote, "MRVA");
    const Bytes channels = ChildOf(link, "CTRL");
    ASSERT_EQ(CountOf(channels), 16);
    // A link source is written as kind and index: number 33 is 2, 2 and number 40 is 3, 6.
    EXPECT_EQ(Items(channels)[0], Rec("CH  ", {2, 2, 0x80, 0x00, 0, 0}));
    EXPECT_EQ(Items(channels)[7], Rec("CH  ", {3, 6, 0x80, 0x00, 0, 0}));
    EXPECT_EQ(ChildTags(ChildOf(saved, "PREF")), (Tags{"PNL ", "UI  ", "REC ", "PBKO"}));
    // Prm 39 counts in steps of the file value, so 4 is written as 40.
    EXPECT_EQ(ChildOf(ChildOf(saved, "PREF"), "PNL "), Rec("PNL ", {40, 0, 0}));
    // Byte 1 is prm 38, whose value 1 has the file code 7.
    EXPECT_EQ(ChildOf(ChildOf(saved, "PREF"), "UI  "), Rec("UI  ", {2, 7, 1, 1, 0, 1, 0}));
    // Prm 45 takes up two bytes: its value 3 is written as 2, 1.
    EXPECT_EQ(ChildOf(ChildOf(saved, "PREF"), "REC "), Rec("REC ", {2, 1, 255, 255, 0, 1}));

    ApplySysRecordOp(sys, kPrmOpReset);
    ASSERT_EQ(LoadFrom(saved, *Section(true)), 0);
    for (const SysValue& v : kCarried)
        EXPECT_EQ(Get(v.prm, v.element, v.copy), v.value) << "prm " << v.prm << " element " << v.element;
}

TEST_F(SystemSectionTest, EverySplitModeSurvivesASaveAndALoad)
{
    for (int mode = 0; mode <= 7; ++mode) {
        Set(1, mode);
        const Bytes saved = Saved(*Section(false));
        // Moves the setting away from the expected mode, so a load that did nothing would fail.
        Set(1, mode == 0 ? 1 : 0);
        ASSERT_EQ(LoadFrom(saved, *Section(false)), 0);
        EXPECT_EQ(Get(1), mode);
    }
}

TEST_F(SystemSectionTest, FileValuesLoadThroughTheTables)
{
    struct Case {
        const char* what;
        Bytes file;  // a "SYS " section
        int prm, element, expected;
    };
    auto sysOf = [](const Bytes& child) { return Rec("SYS ", child); };
    auto conf = [&](uint32_t rate, uint8_t mode) { return sysOf(Rec("CONF", Cat({Be32(rate), {mode, 1, 1}}))); };
    // Each of these builders makes a section with a single child and nothing else, which loads
    // because the fixture's writer does not require the other records.
    auto sci = [&](uint32_t baud) { return sysOf(Rec("RMT ", Rec("SCI ", Be32(baud)))); };
    auto pref = [&](const Bytes& child) { return sysOf(Rec("PREF", child)); };
    auto channel = [&](uint8_t kind, uint8_t index) {
        return sysOf(Rec("RMT ", Rec("MRVA", List("CTRL", 1, {Rec("CH  ", {kind, index, 0, 0, 0, 0})}))));
    };
    // Codes outside a table fall back to a fixed value: 96000 Hz loads as 48 kHz, 300 baud as
    // index 0. Link sources run from 2, 2 (33) to 5, 7 (53), and a point just outside loads as -1,
    // no source. Panel values are signed bytes, so 0xF6 is -10 and is limited to 0.
    const Case cases[] = {
        {"44.1 kHz", conf(44100, 0), 0, 0, 1},
        {"48 kHz", conf(48000, 0), 0, 0, 0},
        {"96 kHz", conf(96000, 0), 0, 0, 0},
        {"mode file 1", conf(48000, 1), 1, 0, 3},
        {"mode file 9", conf(48000, 9), 1, 0, 0},
        {"19200 baud", sci(19200), 30, 0, 2},
        {"115200 baud", sci(115200), 30, 0, 6},
        {"300 baud", sci(300), 30, 0, 0},
        {"panel 55", pref(Rec("PNL ", {55, 3, 0})), 39, 0, 6},
        {"panel byte 1 of 3", pref(Rec("PNL ", {55, 3, 0})), 40, 0, 1},
        {"panel -10", pref(Rec("PNL ", {0xF6, 0, 0})), 39, 0, 0},
        {"panel 250", pref(Rec("PNL ", {250, 0, 0})), 39, 0, 0},  // -6 as a signed byte
        {"link source kind 2 index 1", channel(2, 1), 33, 0, -1},
        {"link source kind 2 index 2", channel(2, 2), 33, 0, 33},
        {"link source kind 5 index 7", channel(5, 7), 33, 0, 53},
        {"link source kind 5 index 8", channel(5, 8), 33, 0, -1},
        {"UI byte 1 of 7", pref(Rec("UI  ", {0, 7, 0, 0, 0, 0, 0})), 38, 0, 1},
        {"UI byte 1 of 255", pref(Rec("UI  ", {0, 255, 0, 0, 0, 0, 0})), 38, 0, -1},
        {"UI byte 1 of 9", pref(Rec("UI  ", {0, 9, 0, 0, 0, 0, 0})), 38, 0, 0},
        {"UI byte 0 of 3", pref(Rec("UI  ", {3, 0, 0, 0, 0, 0, 0})), 36, 0, 0},
        {"recorder 2, 1", pref(Rec("REC ", {2, 1, 255, 0, 0, 0})), 45, 0, 3},
        {"recorder 7", pref(Rec("REC ", {7, 1, 255, 0, 0, 0})), 45, 0, 2},
        {"recorder byte 2 of 1", pref(Rec("REC ", {0, 0, 1, 0, 0, 0})), 46, 0, 1},
        {"recorder bytes 255, 0", pref(Rec("REC ", {0, 0, 255, 0, 0, 0})), 46, 0, 0},
        {"system recorder 4", sysOf(Rec("REC ", {4})), 11, 0, 0},
    };
    for (const Case& c : cases) {
        ApplySysRecordOp(sys, kPrmOpReset);
        const SPrmDesc* desc = GetSysPrmDesc(c.prm);
        // Starts from the minimum, or from the maximum when the minimum is what the load should
        // give, so the value must change.
        Set(c.prm, c.expected == desc->mMin ? desc->mMax : desc->mMin, c.element);  // for the load to replace
        ASSERT_EQ(LoadFrom(c.file, *Section(true)), 0) << c.what;
        EXPECT_EQ(Get(c.prm, c.element), c.expected) << c.what;
    }
}

TEST_F(SystemSectionTest, AConsoleFileMayLackOnlyTheOptionalRecords)
{
    const Bytes saved = Saved(*Section(true));
    // The writer name is changed only after saving. With this writer a missing required record is
    // an error, where the fixture's usual one accepts sections that hold a single child.
    Writer("Velmar");
    const Bytes noBlackoutExclusions = ReplaceChild(
        saved, "PREF", ReplaceChild(ChildOf(saved, "PREF"), "PBKO", Rebuild("PBKO", {Rec("COM ", {1})})));
    // "PREF" keeps only its first two children, so its "REC " and "PBKO" are gone, and "EMON" is
    // removed as well.
    const Bytes noOptional = ReplaceChild(
        ReplaceChild(saved, "PREF", Rebuild("PREF", {ChildOf(ChildOf(saved, "PREF"), "PNL "),
                                                     ChildOf(ChildOf(saved, "PREF"), "UI  ")})),
        "EMON", {});
    EXPECT_EQ(LoadFrom(noBlackoutExclusions, *Section(true)), 0);
    // The default is not 1, so this value was taken from the "COM " record although its neighbour
    // is missing.
    EXPECT_EQ(Get(49), 1);
    EXPECT_EQ(LoadFrom(noOptional, *Section(true)), 0);
    // "UI  " is required: without it the load ends in not found.
    const Bytes noUi = ReplaceChild(saved, "PREF", ReplaceChild(ChildOf(saved, "PREF"), "UI  ", {}));
    EXPECT_EQ(LoadFrom(noUi, *Section(true)), kDLPJNotFound);
}

TEST_F(SystemSectionTest, MeterRecord)
{
    CDLPJConvMeterPrm meter(&info, sys);
    Set(5, -12);
    Set(6, 4);
    Set(9, 2);
    // Prm 5 is a signed 16-bit number, -12 being 0xFFF4. Prm 6 set to 4 is written as 0 in byte 2,
    // prm 9 set to 2 as 6 in byte 5.
    EXPECT_EQ(Saved(meter), Rec("METR", {0xFF, 0xF4, 0, 0, 0, 6, 0, 0}));
    struct Case {
        uint8_t byte2, byte5;
        int prm6, prm9;
    };
    // The file codes are looked up and do not follow the number: byte 2 as 0 is 4, but as 1 it is
    // 0. Codes 8 and 2 in byte 5 both load as 4.
    for (const Case& c : {Case{4, 1, 3, 0}, Case{9, 8, 1, 4}, Case{0, 7, 4, 3}, Case{1, 2, 0, 4}}) {
        ASSERT_EQ(LoadFrom(Rec("METR", {0x00, 0x20, c.byte2, 0, 9, c.byte5, 2, 0}), meter), 0);
        EXPECT_EQ(Get(5), 0);  // +32 limited
        EXPECT_EQ(Get(6), c.prm6) << int{c.byte2};
        EXPECT_EQ(Get(8), 0);  // 9 is no value
        EXPECT_EQ(Get(9), c.prm9) << int{c.byte5};
        EXPECT_EQ(Get(10), 2);
    }
}

}  // namespace
