/*
 * Checks listeners that follow a channel's name, colour and number in the scene store. A listener
 * is bound to a target, the test writes to the store, and Tick delivers the change, which
 * CountingChName counts. What the listeners draw is caught as text by TextPort or compared pixel
 * by pixel on off-screen canvases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GraphTestSupport.h"
#include "support/SceneStoreFixture.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/params/id/PrmNames.h"

using namespace scenetest;

namespace {

class ChNameTest : public SceneStoreTest {};

// A port that records the characters drawn.
class TextPort : public CHMIGraphPortNull {
public:
    void DrawGlyph(int ch) override { text += static_cast<char>(ch); }
    std::string text;
};

class CountingChName : public CPrmListenerChName {
public:
    // Replaces the reaction to a change with a count, so a test can tell quiet binding from an
    // update.
    void OnChange() override { ++changes; }
    int changes = 0;
};

TEST_F(ChNameTest, SetTargetChBindsTheNameAndTheCentreBusList)
{
    SetTargetChName("Vox", kTargetChCh, 3);
    CountingChName l;
    // Returns whether the target changed; the name can be read right after binding, with no tick.
    EXPECT_TRUE(l.SetTargetCh(kTargetChCh, 3));
    EXPECT_STREQ(std::string(l.GetText(), 3).c_str(), "Vox");
    EXPECT_EQ(l.changes, 0) << "binding quietly";
    EXPECT_FALSE(l.SetTargetCh(kTargetChCh, 3)) << "the current target does not rebind";

    // The centre main target joins a further list, which an ordinary channel leaves again.
    EXPECT_TRUE(l.SetTargetCh(kTargetChMainC, 0));
    EXPECT_TRUE(l.IsJoined());
    EXPECT_TRUE(l.SetTargetCh(kTargetChCh, 1));
    EXPECT_FALSE(l.IsJoined());

    // Unlike SetTargetCh, this reports a change. The listener was on channel 1, whose name is not
    // "Vox", so the count goes from 0 to 1.
    ASSERT_TRUE(l.Select(kTargetChCh, 3));
    EXPECT_EQ(l.GetPrmId(), ChId(3, 0));
    EXPECT_EQ(l.changes, 1) << "Select updates: the name differs";

    SetTargetChName("Gtr", kTargetChCh, 3);
    Tick();
    EXPECT_EQ(l.changes, 2) << "a name change is heard on the next tick";
}

TEST_F(ChNameTest, ColourChangeCountsAsAChange)
{
    CountingChName l;
    l.SetTargetCh(kTargetChCh, 0);
    // Writes another parameter of the bound channel than the name, and the listener still hears
    // it.
    ASSERT_TRUE(gCurSceneRW->SetChecked(ChId(0, 1), 5, kPrmWriteEdit));
    Tick();
    EXPECT_EQ(l.changes, 1);
    EXPECT_EQ(l.GetCachedValue(), 0x1C);
}

TEST_F(ChNameTest, WithoutTargetDrawsDashes)
{
    CPrmListenerChName l;
    TextPort port;
    l.DrawNumber(port, 0);
    l.DrawName(port, 0);
    // Number and name are both replaced by dashes, and the text holds the two draws together.
    EXPECT_EQ(port.text, "------");
    port.text.clear();
    l.SetTargetCh(kTargetChMain, 1);
    port.SetFont(&gLCDTextFont14pl);
    l.DrawNumber(port, 0);
    port.text += '|';
    l.DrawName(port, 0);
    // Indices count from 0 and the drawn number from 1, so index 1 shows as 2.
    EXPECT_EQ(port.text, "2|MAIN R");
}

TEST_F(ChNameTest, DrawChNameCentresTheNameOrOnlyFillsTheBoxWithoutAChannel)
{
    SetTargetChName("Bass", kTargetChCh, 2);
    CPrmListenerChName l;
    l.SetTargetCh(kTargetChCh, 2);
    CHMIOffScreen8 drawn(80, 24), expected(80, 24);
    // Both canvases get the same colours, so any difference comes from the drawing.
    for (CHMIOffScreen8* c : {&drawn, &expected}) {
        c->SetForeColor(1);
        c->SetBackColor(0);
    }
    l.DrawChName(drawn, CHMIRect(0, 0, 80, 24), 7);
    CTargetCh(kTargetChCh, 2).DrawChNameCentred(expected, CHMIRect(0, 0, 80, 24));
    EXPECT_EQ(graphtest::Picture(drawn.Device()), graphtest::Picture(expected.Device())) << "the name, centred";
    // Two blank canvases would be equal as well; this proves that something was drawn.
    EXPECT_NE(graphtest::Picture(drawn.Device()), std::vector<std::string>(24, std::string(80, '.')));

    CPrmListenerChName none;
    CHMIOffScreen8 box(40, 20);
    box.SetBackColor(0);
    none.DrawChName(box, CHMIRect(10, 5, 30, 15), 7);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // The right and bottom edges are outside the box.
            const bool inside = x >= 10 && x < 30 && y >= 5 && y < 15;
            EXPECT_EQ(*box.Device().GetPixelAddress(x, y), inside ? 7 : 0) << x << "," << y;
        }
    EXPECT_EQ(box.GetBackColor(), 0) << "the port's colours are restored";
}

TEST_F(ChNameTest, NumberListenerFollowsTheValue)
{
    const PrmId id = ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource);
    CPrmListenerChNumber n;
    n.SetPrm(id);
    ASSERT_TRUE(gCurSceneRW->SetChecked(id, 7, kPrmWriteEdit));
    Tick();
    // The parameter's value names the source channel, so writing 7 makes the listener's target
    // channel index 7.
    EXPECT_EQ(n.GetName().GetKind(), kTargetChCh);
    EXPECT_EQ(n.GetName().GetIndex(), 7);
}

}  // namespace
