/*
 * Checks the recorder's channel list and the tempo record against the scene blocks they are bound
 * to. Saving compares whole chunks; loading feeds short bodies, surplus channels and values out of
 * range, then reads the scene to see what was stored, limited or kept.
 */
#include <gtest/gtest.h>

#include "console/project/sections/MixRecPrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;

class RecorderTempoTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }
    Scene scene;
};

TEST_F(RecorderTempoTest, RecorderChannelsSaveBusSources)
{
    scene.Set(kPrmBlockMemRec, 0, 0, 0, 0);  // MAIN L
    scene.Set(kPrmBlockMemRec, 0, 0, 1, 1);  // MAIN R
    scene.Set(kPrmBlockMemRec, 0, 1, 1, -60);
    CDLPJConvMixMemRecPrm recorder(&info, scene.Record(kPrmBlockMemRec));
    // Each channel holds four source bytes and a 16-bit level. 0xFFC4 is -60; the first channel's
    // level was not set and saves as 0.
    EXPECT_EQ(Saved(recorder), List("REC ", 2, {Rec("CH  ", {0, 2, 0, 0, 0, 0}), Rec("CH  ", {0, 2, 1, 0, 0xFF, 0xC4})}));
}

TEST_F(RecorderTempoTest, RecorderChannelsLoadWhatTheRecorderTakes)
{
    scene.Set(kPrmBlockMemRec, 0, 0, 0, 6);
    scene.Set(kPrmBlockMemRec, 0, 0, 1, 7);
    CDLPJConvMixMemRecPrm recorder(&info, scene.Record(kPrmBlockMemRec));
    // Three channels: two load.  "None" is no source the recorder takes.
    const Bytes file = List("REC ", 3, {Rec("CH  ", {0xFF, 0, 0, 0, 0, 10}), Rec("CH  ", {0, 3, 1, 0, 0x01, 0}),
                                        Rec("CH  ", {0, 2, 0, 0, 0, 0})});
    ASSERT_EQ(LoadFrom(file, recorder), 0);
    // The refused source leaves 6 in place, but the level 10 from the same record is still loaded.
    EXPECT_EQ(scene.Get(kPrmBlockMemRec, 0, 0, 0), 6);
    EXPECT_EQ(scene.Get(kPrmBlockMemRec, 0, 1, 0), 10);
    EXPECT_EQ(scene.Get(kPrmBlockMemRec, 0, 0, 1), 8);    // AUX 2
    EXPECT_EQ(scene.Get(kPrmBlockMemRec, 0, 1, 1), 100);  // 25.6 dB limited to 10 dB
}

TEST_F(RecorderTempoTest, TempoRecord)
{
    // Built on a null pointer, the record still writes a tempo, 1000 (0x03E8), with the switch
    // off. The size 6 covers two version bytes and four bytes of body.
    CDLPJMixTempoPrm plain(nullptr);
    EXPECT_EQ(Saved(plain), (Bytes{0x54, 0x4D, 0x50, 0x20, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x03, 0xE8, 0x00, 0x00}));

    CDLPJConvMixTempoPrm tempo(&info, scene.Record(kPrmBlockTempo));
    struct Case {
        Bytes body;
        int bpm, on;
    };
    // Tempos are limited to 50..3000, so 20 loads as 50 and 5000 as 3000. A switch byte of 2 loads
    // as off.
    const Case cases[] = {
        {Cat({Be16(1200), Bytes{1, 0}}), 1200, 1},
        {Cat({Be16(20), Bytes{2, 0}}), 50, 0},
        {Be16(5000), 3000, 0},  // the tempo alone: the switch loads off
    };
    for (const Case& c : cases) {
        // The switch is set on before each load, so a 0 afterwards was stored by the load and is
        // not left over.
        scene.Set(kPrmBlockTempo, 0, 1, 1);
        ASSERT_EQ(LoadFrom(Rec("TMP ", c.body), tempo), 0);
        EXPECT_EQ(scene.Get(kPrmBlockTempo, 0, 0), c.bpm);
        EXPECT_EQ(scene.Get(kPrmBlockTempo, 0, 1), c.on);
    }
    // No "TMP " chunk: the tempo stays.
    EXPECT_EQ(LoadFrom(Rec("XXXX", {}), tempo), 1);
    EXPECT_EQ(scene.Get(kPrmBlockTempo, 0, 0), 3000);
}

}  // namespace
