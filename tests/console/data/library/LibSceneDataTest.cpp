// Scene entries: the LCR mark of a store and the recall's merge of the stored
// and the current scene by the scene's filter and the recall-safe settings.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "support/LibManagerFixture.h"
#include "support/ScopedGlobal.h"

namespace {

// The current scene store, noting the LCR-differs flag of each load.
class LoadRecordingStore : public CCurSceneRW {
public:
    using CCurSceneRW::CCurSceneRW;
    void AfterLoad(int lcrDiffers) override
    {
        loads.push_back(lcrDiffers);
        CCurSceneRW::AfterLoad(lcrDiffers);
    }
    std::vector<int> loads;
};

class LibSceneDataTest : public libtest::LibManagerTest {
protected:
    void SetUp() override
    {
        LibManagerTest::SetUp();
        scenes = GetLibData(kLibKindScene);
        SetLive(ChId(0, 8), Min(8));
    }

    static const SPrmDesc* ChDesc(int prm) { return GetChPrmDesc(prm, 0); }
    static int Min(int prm) { return ChDesc(prm)->mMin; }
    static int Max(int prm) { return ChDesc(prm)->mMax; }
    static void SetCh(SLibScenePrm& s, int ch, int prm, int value)
    {
        WritePrmValue(ChDesc(prm), LocateChPrm(GetSceneRecord(&s.mImage, kPrmBlockCh, ch), prm, 0), value);
    }
    static uint8_t* Port(SceneImage* image, int block, int index) { return GetSceneRecord(image, block, index); }
    static SceneImage* LiveImage() { return gProjPrm->GetCurrentBlock()->GetSceneImage(); }

    // Scene n: the live scene with every channel's fader and pan at their
    // maximum, input port 7 and 8 and output port 0 marked; status as given.
    void StoreMarked(int n, uint8_t status0, uint8_t filterLow = 0, uint8_t filterHigh = 0)
    {
        auto scene = std::make_unique<SLibScenePrm>();
        ASSERT_TRUE(scenes->Capture(scene.get(), 0, n));
        for (int ch = 0; ch < 32; ++ch) {
            SetCh(*scene, ch, 8, Max(8));
            SetCh(*scene, ch, 9, Max(9));
        }
        // The mark is the port's kind, moved to another value in range (a
        // recall checks the values it loads).
        for (uint8_t* port : {Port(&scene->mImage, kPrmBlockInBrd, 7), Port(&scene->mImage, kPrmBlockInBrd, 8),
                              Port(&scene->mImage, kPrmBlockOutBrd, 0)})
            port[0] = port[0] == 1 ? 0 : 1;
        uint8_t status[16] = {status0, 0, 0, 0, filterLow, filterHigh};
        ASSERT_TRUE(scenes->WriteEntry(n, scene.get(), "MARKED", status, nullptr));
    }
    bool RecallScene(int n, int kind = -1)
    {
        auto scene = std::make_unique<SLibScenePrm>();
        return scenes->ReadEntry(n, scene.get()) == 1 && scenes->Recall(scene.get(), kind, n, nullptr);
    }
    // Whether a marked port of the live image took the stored mark.
    static bool PortRecalled(int block, int index, uint8_t before)
    {
        return Port(LiveImage(), block, index)[0] != before;
    }

    CLibData* scenes = nullptr;
};

TEST_F(LibSceneDataTest, ADisabledFilterRecallsWhatTheSafeSettingsAllow)
{
    StoreMarked(0, 0, 0xFF, 0x7F);  // every part kept, but the filter is off
    const uint8_t port8 = Port(LiveImage(), kPrmBlockInBrd, 8)[0];
    ASSERT_TRUE(RecallScene(0));
    EXPECT_EQ(Live(ChId(0, 8)), Max(8));
    EXPECT_EQ(Live(ChId(31, 9)), Max(9));
    EXPECT_TRUE(PortRecalled(kPrmBlockInBrd, 8, port8));

    // The same scene with its filter on keeps the channels and input ports.
    SetLive(ChId(0, 8), Min(8));
    StoreMarked(1, kSceneStatusFilterOn, 0xFF, 0x7F);
    const uint8_t again = Port(LiveImage(), kPrmBlockInBrd, 8)[0];
    ASSERT_TRUE(RecallScene(1));
    EXPECT_EQ(Live(ChId(0, 8)), Min(8));
    EXPECT_FALSE(PortRecalled(kPrmBlockInBrd, 8, again));
}

TEST_F(LibSceneDataTest, ASafeChannelKeepsItselfAndItsPatchedPortOutputPortsNeverChange)
{
    gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockInPb, 3, 0, kPbPrmSource), 7, kPrmWriteSet);
    ASSERT_EQ(Live(ScenePrmId::Make(kPrmBlockInPb, 3, 0, kPbPrmSource)), 7);
    SetLive(ChId(3, 8), Min(8));
    SetSys(0x0C, 1, 3);  // CH 3 recall-safe
    StoreMarked(0, kSceneStatusFilterOn);
    const uint8_t port7 = Port(LiveImage(), kPrmBlockInBrd, 7)[0];
    const uint8_t port8 = Port(LiveImage(), kPrmBlockInBrd, 8)[0];
    const uint8_t out0 = Port(LiveImage(), kPrmBlockOutBrd, 0)[0];
    ASSERT_TRUE(RecallScene(0));
    EXPECT_EQ(Live(ChId(3, 8)), Min(8)) << "the safe channel";
    EXPECT_EQ(Live(ChId(4, 8)), Max(8)) << "the others are recalled";
    EXPECT_FALSE(PortRecalled(kPrmBlockInBrd, 7, port7)) << "the safe channel's port";
    EXPECT_TRUE(PortRecalled(kPrmBlockInBrd, 8, port8));
    EXPECT_FALSE(PortRecalled(kPrmBlockOutBrd, 0, out0));

    // Loaded as stored: nothing is kept but the output ports' own values.
    SetLive(ChId(3, 8), Min(8));
    ASSERT_TRUE(RecallScene(0, -2));
    EXPECT_EQ(Live(ChId(3, 8)), Max(8));
}

TEST_F(LibSceneDataTest, TheFaderItemKeepsEveryInputFaderOnly)
{
    for (int ch = 0; ch < 32; ++ch) SetLive(ChId(ch, 8), Min(8));
    SetSys(0x18, 1, 7);  // input item 7: faders
    StoreMarked(0, 0);
    ASSERT_TRUE(RecallScene(0));
    for (int ch : {0, 17, 31}) {
        EXPECT_EQ(Live(ChId(ch, 8)), Min(8)) << ch;
        EXPECT_EQ(Live(ChId(ch, 9)), Max(9)) << "pan is recalled, " << ch;
    }
}

TEST_F(LibSceneDataTest, AStoreMarksTheLcrModeAndARecallTellsTheStoreWhenItDiffers)
{
    LoadRecordingStore store(LiveImage(), gProjPrm->GetCurrentBlock()->GetSystemPart());
    test::ScopedGlobal curScene(gCurSceneRW, &store);
    SetSys(0x4A, 1);
    StoreMarked(0, 0);
    uint8_t status[16];
    ASSERT_TRUE(scenes->GetEntryInfo(0, status));
    EXPECT_EQ(status[0] & kSceneStatusLcr, kSceneStatusLcr);
    ASSERT_TRUE(RecallScene(0));
    SetSys(0x4A, 0);
    ASSERT_TRUE(RecallScene(0));
    StoreMarked(1, kSceneStatusLcr);  // the mark follows the mode, not the caller
    ASSERT_TRUE(scenes->GetEntryInfo(1, status));
    EXPECT_EQ(status[0] & kSceneStatusLcr, 0);
    ASSERT_TRUE(RecallScene(1));
    EXPECT_EQ(store.loads, (std::vector<int>{0, 1, 0}));
}

}  // namespace
