/*
 * Checks how one external insert is written to a 16-byte body and read back: on, insert point, two
 * levels, return and send. The fixture binds the converter to record 1 of the scene's block, and
 * Get and Set reach that same record, so the tests set and read values around calls of Saved and
 * LoadFrom.
 */
#include <gtest/gtest.h>

#include "console/params/id/PrmNames.h"
#include "console/project/sections/MixExtInsPrm.h"
#include "support/DLPJBytes.h"
#include "support/SceneImages.h"

namespace {

using namespace dlpjtest;
using sceneimg::Scene;

class ExtInsTest : public InfoRootTest {
protected:
    void SetUp() override { Writer("VelmarYubo"); }
    int Get(int prm) { return scene.Get(kPrmBlockExtIns, 1, prm); }
    void Set(int prm, int value) { scene.Set(kPrmBlockExtIns, 1, prm, value); }

    Scene scene;
    CDLPJConvMixExtInsPrm insert{&info, scene.Record(kPrmBlockExtIns, 1)};
};

TEST_F(ExtInsTest, SavesPointsAndLevels)
{
    Set(kExtInsPrmOn, 1);
    Set(kExtInsPrmPosition, 2);  // CH 3
    Set(4, -100);
    Set(5, 60);
    Set(kExtInsPrmReturn, 81);   // console input 2
    Set(kExtInsPrmSend, 4);      // Vesk A output 5
    // Levels are words with the high byte first: -100 is 0xFF9C and 60 is 0x003C. Return 81
    // becomes 1, 0, 1, 0 and send 4 becomes 4, 0, 4, 0.
    EXPECT_EQ(Saved(insert), Rec("UNIT", Bytes{1, 0, 2, 0, 0xFF, 0x9C, 0x00, 0x3C, 1, 0, 1, 0, 4, 0, 4, 0}));

    scene.Reset();
    EXPECT_EQ(Saved(insert), Rec("UNIT", Bytes{0, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0}));
}

TEST_F(ExtInsTest, LoadsWhatTheInsertCanHold)
{
    struct Case {
        const char* what;
        Bytes body;
        int on, position, level1, level2, ret, send;
    };
    // In the first case level 2 is 100 in the file and stops at 60, while level 1 takes 0x8000 as
    // -32768.
    const Case cases[] = {
        {"full", {1, 3, 4, 0, 0x80, 0, 0, 100, 1, 1, 0, 0, 1, 0, 15, 0}, 1, 38, -32768, 60, 102, 95},
        // A short body: return and send stay cleared, so both become none.
        {"8 bytes", {1, 0, 0, 0, 0, 10, 0, 20}, 1, 0, 10, 20, -1, -1},
        {"unknown insert point", {0, 3, 9, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 2, 1, 0, 0}, 0, -1, 0, 0, -1, 92},
        // USB L is no source an insert returns from (-1..103): kept.
        {"USB return", {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0xFF, 0, 0, 0}, 0, 0, 0, 0, 50, -1},
    };
    for (const Case& c : cases) {
        // No file here loads as 50, so a value that was kept differs from one that was cleared or
        // stored.
        Set(kExtInsPrmReturn, 50);
        Set(kExtInsPrmSend, 50);
        ASSERT_EQ(LoadFrom(Rec("UNIT", c.body), insert), 0) << c.what;
        EXPECT_EQ(Get(kExtInsPrmOn), c.on) << c.what;
        EXPECT_EQ(Get(kExtInsPrmPosition), c.position) << c.what;
        EXPECT_EQ(Get(4), c.level1) << c.what;
        EXPECT_EQ(Get(5), c.level2) << c.what;
        EXPECT_EQ(Get(kExtInsPrmReturn), c.ret) << c.what;
        EXPECT_EQ(Get(kExtInsPrmSend), c.send) << c.what;
    }
}

}  // namespace
