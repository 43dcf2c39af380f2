/*
 * Checks how the talkback and oscillator records of a mix scene are written to and read from
 * tagged file records. The fixture holds one scene, and both records are built on the same memory
 * in it, so switches loaded by one are seen by the other. A test sets values through the fixture
 * and compares the saved bytes, or loads hand-built bytes and reads the values back. A small
 * subclass with one extra oscillator covers the list that the ordinary oscillator record skips.
 */
#include <gtest/gtest.h>

#include "console/params/id/PrmNames.h"
#include "console/project/sections/MixTbOscPrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;
using Tags = std::vector<std::string>;

// The talkback's own switch and input port are reached through kTbPrmSw and kTbPrmInputPort
// instead. kMain and kMainC are separate parameters that share one file table: kMain 0 and 1 are
// bits 0 and 1 of "MAIN", kMainC is bit 2.
enum : int { kOscOn = 0, kWaveform = 1, kOscLevel = 2, kFreq = 3, kTbLevel = 6, kMain = 7, kAux = 8, kMtx = 9, kMainC = 10 };

Bytes Asgn(std::initializer_list<Bytes> tables)
{
    Bytes body;
    for (const Bytes& t : tables)
        body = Cat({body, t});
    return Rec("ASGN", body);
}

// The count comes first as a big-endian 16-bit number, then one bit per switch, lowest bit first:
// switch 7 of 8 gives 0x80.
Bytes TbOscBits(const char* tag, int count, std::initializer_list<uint8_t> bytes)
{
    return Rec(tag, Cat({Be16(count), Bytes(bytes)}));
}

class TbOscTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }
    // Prms 0-3 are the oscillator's, 4-6 the talkback's, 7-10 shared.
    static int BlockOf(int prm) { return prm <= kFreq ? kPrmBlockOsc : kPrmBlockTb; }
    int Get(int prm, int sub = 0) { return scene.Get(BlockOf(prm), 0, prm, sub); }
    void Set(int prm, int sub, int value) { scene.Set(BlockOf(prm), 0, prm, sub, value); }
    uint8_t* Region() { return scene.Record(kPrmBlockTb); }

    Scene scene;
};

TEST_F(TbOscTest, BothRecordsCarryTheSharedSwitches)
{
    Set(kMain, 1, 1);
    Set(kMainC, 0, 1);
    Set(kAux, 7, 1);
    Set(kMtx, 0, 1);
    Set(kTbPrmInputPort, 0, 102);  // RCA L
    Set(kWaveform, 0, 1);          // white noise
    CDLPJConvMixTbPrm tb(&info, Region());
    CDLPJConvMixOscPrm osc(&info, Region());
    const Bytes tbBytes = Saved(tb), oscBytes = Saved(osc);
    EXPECT_EQ(ChildTags(tbBytes), (Tags{"COM ", "ASGN"}));
    EXPECT_EQ(ChildTags(oscBytes), (Tags{"COM ", "ASGN"}));  // no "EXT "
    // MAIN switch 1 and kMainC give 0x02 | 0x04 = 0x06, in a table of 3.
    const Bytes asgn = Asgn({TbOscBits("MAIN", 3, {0x06}), TbOscBits("AUX ", 8, {0x80}), TbOscBits("MTX ", 4, {0x01})});
    EXPECT_EQ(ChildOf(tbBytes, "ASGN"), asgn);
    EXPECT_EQ(ChildOf(oscBytes, "ASGN"), asgn);
    // Bytes 4 to 6 hold the input as kind, group and index: 102 is 1, 1, 0.
    EXPECT_EQ(ChildOf(tbBytes, "COM "), Rec("COM ", {0, 0, 0, 0, 1, 1, 0, 0}));
    // Waveform 1 has file code 2. Level and frequency were not set, so they show their initial
    // -180 (0xFF4C) and 1000 (0x03E8).
    EXPECT_EQ(ChildOf(oscBytes, "COM "), Rec("COM ", {0, 2, 0xFF, 0x4C, 0x03, 0xE8}));
}

TEST_F(TbOscTest, OscillatorLoadsWaveformsAndLimits)
{
    CDLPJConvMixOscPrm osc(&info, Region());
    struct Case {
        Bytes com;
        int waveform, level, freq;
    };
    // File codes 1 and 2 are waveforms 2 and 1, and the unknown code 7 loads as 0. The level
    // counts tenths of a decibel, so 0x0032 is 50 and is limited to 0, while 0x8000 (-32768)
    // passes unchanged. Frequencies are limited to 20..20000.
    const Case cases[] = {
        {{1, 1, 0xFF, 0x4C, 0x61, 0xA8}, 2, -180, 20000},  // pink noise; 25000 Hz
        {{1, 2, 0x00, 0x32, 0x00, 0x0A}, 1, 0, 20},        // white noise; +5 dB; 10 Hz
        {{1, 7, 0x80, 0x00, 0x03, 0xE8}, 0, -32768, 1000},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(LoadFrom(Rec("OSC ", Rec("COM ", c.com)), osc), 0);
        EXPECT_EQ(Get(kOscOn), 1);
        EXPECT_EQ(Get(kWaveform), c.waveform);
        EXPECT_EQ(Get(kOscLevel), c.level);
        EXPECT_EQ(Get(kFreq), c.freq);
    }
}

TEST_F(TbOscTest, TalkbackInputAndMissingTables)
{
    Set(kMain, 0, 1);
    Set(kTbPrmInputPort, 0, 90);
    CDLPJConvMixTbPrm tb(&info, Region());
    // No "ASGN": the switches stay.  USB L is no talkback input: kept.
    ASSERT_EQ(LoadFrom(Rec("TB  ", Rec("COM ", {1, 0, 0x00, 0x64, 2, 2, 0, 0})), tb), 0);
    EXPECT_EQ(Get(kTbPrmSw), 1);
    EXPECT_EQ(Get(kTbLevel), 100);
    EXPECT_EQ(Get(kTbPrmInputPort), 90);
    EXPECT_EQ(Get(kMain, 0), 1);

    ASSERT_EQ(LoadFrom(Rec("TB  ", Rec("COM ", {0, 0, 0, 0, 1, 1, 1, 0})), tb), 0);
    EXPECT_EQ(Get(kTbPrmInputPort), 103);

    // Tables may stand in any order inside "ASGN".
    const Bytes asgn = Asgn({TbOscBits("MTX ", 4, {0x08}), TbOscBits("MAIN", 3, {0x04})});
    // A kind of 0xFF means no input and loads as -1. "MAIN" 0x04 has only bit 2 set, so it clears
    // kMain 0, which was still on, and sets kMainC.
    ASSERT_EQ(LoadFrom(Rec("TB  ", Cat({asgn, Rec("COM ", {0, 0, 0, 0, 0xFF, 0, 0, 0})})), tb), 0);
    EXPECT_EQ(Get(kTbPrmInputPort), -1);
    EXPECT_EQ(Get(kMain, 0), 0);
    EXPECT_EQ(Get(kMainC), 1);
    EXPECT_EQ(Get(kMtx, 3), 1);
}

TEST_F(TbOscTest, OscillatorTablesWinOverTalkbackTables)
{
    CDLPJConvMixTbPrm tb(&info, Region());
    CDLPJConvMixOscPrm osc(&info, Region());
    Reader file(Cat({Rec("TB  ", Cat({Rec("COM ", {}), Asgn({TbOscBits("AUX ", 8, {0xFF})})})),
                     Rec("OSC ", Cat({Rec("COM ", {}), Asgn({TbOscBits("AUX ", 8, {0x01})}),
                                      List("EXT ", 1, {Rec("OSC ", Rec("COM ", {1}))})}))}));
    // The talkback goes first, as in the file. Both tables land on the same switches, so the later
    // load decides: 0xFF turns on all eight, then 0x01 leaves only switch 0.
    ASSERT_EQ(file.Load(tb), 0);
    ASSERT_EQ(file.Load(osc), 0);
    EXPECT_EQ(Get(kAux, 0), 1);
    for (int a = 1; a < 8; ++a)
        EXPECT_EQ(Get(kAux, a), 0) << a;
    EXPECT_EQ(Get(kOscOn), 0);  // the extra oscillators are left out
}

// An oscillator with one extra oscillator (the program's own has none): an
// "OSC " element whose common record is its body.
class ExtOscPrm : public CDLPJMixOscPrm {
public:
    // All members exist when the body runs, so the base can be given their addresses. mExt must
    // stay declared before mExtCom, which takes it as its parent.
    explicit ExtOscPrm(CDLPJPrm* parent) : CDLPJMixOscPrm(parent), mExt(this, "OSC "), mExtCom(&mExt)
    {
        mCom = &mOwnCom;
        mAsgn = nullptr;
    }
    int GetExtCount() override { return 1; }
    CDLPJPrm* GetExt(int i) override { return i == 0 ? &mExt : nullptr; }

    // An element of the list: "OSC " around "COM ".
    class Ext : public CDLPJPrm {
    public:
        Ext(CDLPJPrm* parent, const char* tag) : CDLPJPrm(parent, tag) {}
        int ReadBody(CDLPJDataStreamChunk* chunk) override
        {
            chunk->SetMark();
            return ReadChildren(chunk, {com});
        }
        // Null until the test points it at mExtCom, which it does before loading.
        CDLPJPrm* com = nullptr;
    };
    CDLPJMixOscComPrm mOwnCom{this};
    Ext mExt;
    CDLPJMixOscComPrm mExtCom;
};

TEST_F(TbOscTest, TheExtraOscillatorListIsFoundWhereverItStands)
{
    const Bytes com = Rec("COM ", {1, 0, 0, 0, 0, 0});
    const Bytes ext = List("EXT ", 1, {Rec("OSC ", Rec("COM ", {1, 2, 0, 0, 0, 0}))});
    for (const char* writer : {"VelmarYubo", "Velmar"}) {
        Writer(writer);
        // The list first, the common record after it; then the usual order.
        for (const Bytes& file : {Rec("OSC ", Cat({ext, com})), Rec("OSC ", Cat({com, ext}))}) {
            // A new record for each file, so no value can be left over from the previous order or
            // writer.
            ExtOscPrm osc(&info);
            osc.mExt.com = &osc.mExtCom;
            ASSERT_EQ(LoadFrom(file, osc), 0) << writer;
            EXPECT_EQ(osc.mOwnCom.mBody.mOn, 1) << writer;
            EXPECT_EQ(osc.mExtCom.mBody.mOn, 1) << writer;
            // The body keeps the file code 2 as it was read; it is not turned into a waveform
            // number here.
            EXPECT_EQ(osc.mExtCom.mBody.mWaveform, 2) << writer;
        }
    }
}

}  // namespace
