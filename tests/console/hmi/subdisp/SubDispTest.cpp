/*
 * Checks which layer the sub-display shows, for how long, and what gets drawn on it. Drawers put a
 * name, value or suffix on the parameter layer, the manager picks the current layer by priority,
 * and ticks of 10 ms run the timeouts and bring updates to the listeners. Time passes only when a
 * test calls Ticks, so each duration is an exact count. Drawing is judged by reading pixels back
 * and looking at the columns that hold ink. A second fixture adds a scene store and a selected
 * channel for the toggling drawer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GraphTestSupport.h"
#include "console/hmi/control/UIValueFormatter.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "host/core/RefRegistry.h"

namespace {

// Entry i of both vectors comes from the same update. The tests only construct the object and
// register it nowhere, so construction has to be enough to hear updates.
class RecordingSubDispListener : public CLCDSubDispListener {
public:
    void OnLayerUpdate(CLCDSubDispLayer& layer, const CHMIRect& rect) override
    {
        layers.push_back(&layer);
        rects.push_back(rect);
    }
    std::vector<CLCDSubDispLayer*> layers;
    std::vector<CHMIRect> rects;
};

class SubDisp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs for each test although the service is not torn down here, so it is called again on
        // a living service. The display is new each time, hence m is fetched again.
        CreateHMIPeriodicalService();
        CreateLCDSubDisp();
        m = GetLCDSubDispManager();
    }
    // The service stays: objects of other tests that live for the run are in it.
    void TearDown() override { DestroyLCDSubDisp(); }
    static void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) GetHMIPeriodicalService()->TickAll();
    }
    CLCDSubDispManager* m = nullptr;
};

TEST_F(SubDisp, ParameterLayerGoesTwoSecondsAfterItsLastShow)
{
    CLCDSubDispPrmDraw drawer("GAIN", nullptr, nullptr);
    drawer.Show(3);
    EXPECT_EQ(m->GetCurrent(), &m->GetPrmLayer());
    // 150 + 199 = 349 ticks after the first Show, but only 199 after the second. A timer that the
    // second Show did not restart would have ended at tick 200.
    Ticks(150);
    drawer.Show(4);  // a second turn within 2 s
    Ticks(199);
    EXPECT_EQ(m->GetCurrent(), &m->GetPrmLayer()) << "2 s counts from the second change";
    Ticks(1);
    EXPECT_EQ(m->GetCurrent(), &m->GetDefaultLayer());
    EXPECT_EQ(m->GetPrmLayer().GetMode(), 0);
}

TEST_F(SubDisp, LayerBelowReturnsAndHelpFrameHearsWholeArea)
{
    RecordingSubDispListener listener;
    m->GetOscLayer().SetMode(1);
    EXPECT_EQ(m->GetCurrent(), &m->GetOscLayer());
    Ticks(4);
    ASSERT_EQ(listener.layers.size(), 1u) << "the new layer reaches the listeners within 40 ms";
    EXPECT_EQ(listener.rects[0], CHMIRect(0, 0, kSubDispWidth, kSubDispHeight));

    GetSubDispDrawDenied().Show(0);
    EXPECT_EQ(m->GetCurrent(), &m->GetPrmLayer()) << "the parameter layer has the highest priority";
    // The other layer's mode is still 1, so it takes over again once these 200 ticks have used up
    // the 2 s.
    Ticks(200);
    EXPECT_EQ(m->GetCurrent(), &m->GetOscLayer());

    m->GetOscLayer().SetMode(0);
    listener.layers.clear();
    listener.rects.clear();
    Ticks(4);
    ASSERT_EQ(listener.layers.size(), 1u);
    EXPECT_EQ(listener.layers[0], &m->GetDefaultLayer());
    EXPECT_EQ(listener.rects[0], CHMIRect(0, 0, kSubDispWidth, kSubDispHeight)) << "the help frame is cleared";
}

// The columns of the layer that hold ink (not the back colour 32) in rows a..b.
std::vector<int> InkColumns(CLCDSubDispLayer& l, int a, int b)
{
    // Rows a to b - 1 are read; row b is not. The columns come out ascending and once each, since
    // the inner loop stops at the first ink, so front() is the leftmost and back() the rightmost.
    std::vector<int> cols;
    for (int x = 0; x < kSubDispWidth; ++x)
        for (int y = a; y < b; ++y)
            if (*l.Device().GetPixelAddress(x, y) != 32) {
                cols.push_back(x);
                break;
            }
    return cols;
}

TEST_F(SubDisp, ValueWithoutFormatterEndsAtX139)
{
    CLCDSubDispPrmDraw drawer(nullptr, nullptr, nullptr);
    drawer.Show(-5);
    const std::vector<int> cols = InkColumns(m->GetPrmLayer(), 18, kSubDispHeight);
    ASSERT_FALSE(cols.empty());
    EXPECT_LE(cols.back(), 138);
    EXPECT_GE(cols.back(), 135);
    EXPECT_GT(cols.front(), 120) << "a minus sign and one digit, no leading blanks drawn as ink";
    EXPECT_TRUE(InkColumns(m->GetPrmLayer(), 0, 17).empty()) << "no title";
}

TEST_F(SubDisp, ATwoSuffixDrawerReadsItsSuffixAfterNameAndFormatter)
{
    static CUIValueFormatterOffOn formatter;
    // Pointers travel in the 32-bit stream as registry values. The formatter is static so that its
    // registered address stays valid after the test.
    const uint32_t words[] = {RefRegistry::Register<const char>("GAIN"),
                              RefRegistry::Register<CUIValueFormatter>(&formatter),
                              RefRegistry::Register<const char>("LO-MID")};
    CDataStreamTable stream(words, sizeof words);
    CLCDSubDispDrawSelCh2S drawer;
    drawer.ReadStream(stream);
    EXPECT_STREQ(drawer.mName, "GAIN");
    EXPECT_EQ(drawer.mFormatter, &formatter);
    EXPECT_STREQ(drawer.mSuffix, "LO-MID");

    // 8 bytes are the first two of the three words, so this stream ends after the formatter.
    CDataStreamTable shorter(words, 8);
    CLCDSubDispDrawSelCh2S plain;
    plain.ReadStream(shorter);
    EXPECT_STREQ(plain.mName, "GAIN");
    EXPECT_EQ(plain.mSuffix, nullptr) << "no suffix in the stream";
}

TEST_F(SubDisp, TheTalkbackAlertPutsItsSuffixCentredUnderTheName)
{
    CLCDSubDispDrawTbAlert& alert = GetSubDispDrawTbAlert();
    EXPECT_EQ(&GetSubDispDrawTbAlert(), &alert) << "one global drawer";
    EXPECT_STREQ(alert.mName, "OPERATION DENIED");
    EXPECT_STREQ(alert.mSuffix, "(TALKBACK MIC)");
    alert.Show(0);
    EXPECT_EQ(m->GetCurrent(), &m->GetPrmLayer());
    const std::vector<int> name = InkColumns(m->GetPrmLayer(), 3, 17);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.front(), 3) << "the name at the pen";
    const std::vector<int> suffix = InkColumns(m->GetPrmLayer(), 18, kSubDispHeight);
    ASSERT_FALSE(suffix.empty());
    // First plus last column is twice the centre. A tolerance of 8 on the sum lets the centre be 4
    // columns off.
    EXPECT_NEAR(suffix.front() + suffix.back(), 2 * 69, 8) << "the suffix centred on x 69";
    EXPECT_GT(suffix.front(), 3) << "not at the left edge as a plain title's suffix";
}

TEST_F(SubDisp, SnakeErrorAndSelTextShowTheirLayers)
{
    CLCDSubDispDrawVeskError::ShowError(1, 1);
    EXPECT_EQ(m->GetCurrent(), &m->GetPrmLayer());
    EXPECT_FALSE(InkColumns(m->GetPrmLayer(), 3, 17).empty());

    CLCDSubDispLayer& ub = *m->GetLayer(kSubDispUbChEd);
    DrawSubDispSelText(ub, "CH1");
    EXPECT_EQ(ub.GetMode(), 1);
    const std::vector<int> cols = InkColumns(ub, 0, kSubDispHeight);
    ASSERT_FALSE(cols.empty());
    EXPECT_NEAR(cols.front() + cols.back(), kSubDispWidth, 6) << "centred";
}

}  // namespace

#include "support/SceneStoreFixture.h"
#include "console/params/target/TargetCh.h"

namespace {

// The scene store comes up first and the channel servers last; they go down in reverse, so no part
// loses one that was built before it.
class SubDispToggle : public scenetest::SceneStoreTest {
protected:
    void SetUp() override
    {
        SceneStoreTest::SetUp();
        CreateLCDSubDisp();
        CreateTargetChServers();
    }
    void TearDown() override
    {
        DestroyTargetChServers();
        DestroyLCDSubDisp();
        SceneStoreTest::TearDown();
    }
};

TEST_F(SubDispToggle, TogglesTheSwitchAndShowsItOnlyForAChannelWithTheFeature)
{
    ASSERT_TRUE(gSelTargetCh->Select(kTargetChCh, 2));
    const SPrmRef ref = gSelTargetCh->GetPrmRef(41);
    CLCDSubDispDrawSelChSW sw(nullptr, 1 << 12);  // bit 12: only while stereo-linked
    sw.mName = "PHASE";
    int value = -1;
    EXPECT_FALSE(sw.Toggle(ref, &value)) << "the channel is not linked";
    EXPECT_EQ(GetLCDSubDispManager()->GetCurrent(), &GetLCDSubDispManager()->GetDefaultLayer()) << "shows nothing";

    // Only the mask changes, from bit 12 to bit 0, so the mask alone decides between refusal and
    // toggle.
    sw.mFeatureMask = 1;
    ASSERT_TRUE(sw.Toggle(ref, &value));
    EXPECT_EQ(value, 1);
    // Reads the parameter from the scene itself, so a returned value that was not stored would
    // show up.
    EXPECT_EQ(gCurSceneRW->Get(scenetest::ChId(2, 41)), 1);
    EXPECT_EQ(GetLCDSubDispManager()->GetCurrent(), &GetLCDSubDispManager()->GetPrmLayer());
    ASSERT_TRUE(sw.Toggle(ref, &value));
    EXPECT_EQ(value, 0);

    EXPECT_FALSE(sw.Toggle(SPrmRef(0, gSelTargetCh->GetGate().GetSource(3)), &value)) << "an invalid reference";
}

}  // namespace

namespace {

TEST_F(SubDisp, RecorderTextStaysFourSecondsAndAStateIconUntilCleared)
{
    CLCDSubDispLayerREC& rec = m->GetRecLayer();
    rec.SetText("PLAY 001");
    EXPECT_EQ(m->GetCurrent(), &rec);
    // 390 ticks are 3.9 s, just short of the limit. The next 40 make 4.3 s, which leaves 0.3 s for
    // the layer to go.
    Ticks(10 * 39);
    EXPECT_EQ(m->GetCurrent(), &rec);
    Ticks(10 * 4);
    EXPECT_EQ(m->GetCurrent(), &m->GetDefaultLayer()) << "4 s after the text";

    rec.SetState(1);
    EXPECT_EQ(*rec.Device().GetPixelAddress(7, 16), 20) << "the disc";
    // 600 ticks are 6 s, well past the 4 s after which a text goes.
    Ticks(10 * 60);
    EXPECT_EQ(m->GetCurrent(), &rec) << "a state keeps the layer";
    rec.Clear();
    Ticks(10 * 2);
    EXPECT_EQ(m->GetCurrent(), &m->GetDefaultLayer());
}

}  // namespace
