// Solo requests through the current-scene store's checked write.
#include "support/RuleFixture.h"

using namespace ruletest;

namespace {

class SoloTest : public RuleTest {};

TEST_F(SoloTest, ChannelSolosAddUpUnlessExclusive)
{
    EXPECT_FALSE(Edit(Ch(3, 7), 1)) << "the manager writes the switch itself";
    EXPECT_FALSE(Edit(Ch(5, 7), 1));
    EXPECT_EQ(Get(Ch(3, 7)), 1);
    EXPECT_EQ(Get(Ch(5, 7)), 1);
    EXPECT_EQ(Get(Mon(3)), 3);

    Edit(Ch(3, 7), 0);
    Edit(Ch(5, 7), 0);
    EXPECT_EQ(Get(Mon(3)), 0);

    Poke(Mon(4), 1);
    Edit(Ch(3, 7), 1);
    Edit(Ch(5, 7), 1);
    EXPECT_EQ(Get(Ch(3, 7)), 0) << "exclusive solo clears the layer first";
    EXPECT_EQ(Get(Ch(5, 7)), 1);
}

TEST_F(SoloTest, AuxSoloCancelsChannelSolos)
{
    Edit(Ch(3, 7), 1);
    Edit(Ch(5, 7), 1);
    Edit(Aux(2, 7), 1);
    EXPECT_EQ(Get(Ch(3, 7)), 0);
    EXPECT_EQ(Get(Ch(5, 7)), 0);
    EXPECT_EQ(Get(Aux(2, 7)), 1);
    EXPECT_EQ(Get(Mon(3)), 1);
    // Forgotten: releasing the AUX solo brings nothing back.
    Edit(Aux(2, 7), 0);
    EXPECT_EQ(Get(Ch(3, 7)), 0);
    EXPECT_EQ(Get(Mon(3)), 0);
}

TEST_F(SoloTest, ChannelSoloSuspendsAuxSolosAndReleasingRestoresThem)
{
    Edit(Aux(1, 7), 1);
    Edit(Aux(4, 7), 1);
    Edit(Ch(7, 7), 1);
    EXPECT_EQ(Get(Aux(1, 7)), 0);
    EXPECT_EQ(Get(Aux(4, 7)), 0);
    EXPECT_EQ(Get(Mon(3)), 3);
    Edit(Ch(7, 7), 0);
    EXPECT_EQ(Get(Aux(1, 7)), 1);
    EXPECT_EQ(Get(Aux(4, 7)), 1);
    EXPECT_EQ(Get(Mon(3)), 1);
}

TEST_F(SoloTest, SoloModeWriteIsHonoured)
{
    // AUX solos suspended under a channel solo; choosing bus solo mode
    // cancels the channel layer and brings the AUX solos back.
    Edit(Aux(1, 7), 1);
    Edit(Ch(7, 7), 1);
    ASSERT_EQ(Get(Aux(1, 7)), 0);
    EXPECT_TRUE(Edit(Mon(3), 1)) << "the mode write itself is accepted";
    EXPECT_EQ(Get(Ch(7, 7)), 0);
    EXPECT_EQ(Get(Aux(1, 7)), 1);
    EXPECT_EQ(Get(Mon(3)), 1);

    // A mode without a layer clears every solo.
    EXPECT_TRUE(Edit(Mon(3), 0));
    EXPECT_EQ(Get(Aux(1, 7)), 0);
}

TEST_F(SoloTest, DcaSoloReachesItsMembers)
{
    Poke(Dca(0, 6, 2), 1);
    Poke(Dca(0, 6, 4), 1);
    Poke(Dca(0, 8, 1), 1);
    Poke(Dca(1, 6, 4), 1);
    Edit(Dca(0, 4), 1);
    EXPECT_EQ(Get(Dca(0, 4)), 1);
    EXPECT_EQ(Get(Ch(2, 7)), 1);
    EXPECT_EQ(Get(Ch(4, 7)), 1);
    EXPECT_EQ(Get(Aux(1, 7)), 1);
    EXPECT_EQ(Get(Mon(3)), 2);
    // A second DCA solo first cancels the channel layer (which holds the
    // first group's channel members), then solos its own members.
    Edit(Dca(1, 4), 1);
    EXPECT_EQ(Get(Ch(2, 7)), 0);
    EXPECT_EQ(Get(Ch(4, 7)), 1);
    EXPECT_EQ(Get(Aux(1, 7)), 1);
    Edit(Dca(0, 4), 0);
    EXPECT_EQ(Get(Aux(1, 7)), 0);
    EXPECT_EQ(Get(Ch(4, 7)), 1) << "group 1 still solos channel 4";
    EXPECT_EQ(Get(Mon(3)), 2);
}

TEST_F(SoloTest, LinkedChannelSolosOnTheEvenChannel)
{
    Poke(Ch(6, 3), 1);
    Edit(Ch(7, 7), 1);
    EXPECT_EQ(Get(Ch(6, 7)), 1);
    EXPECT_EQ(Get(Ch(7, 7)), 0);
}

TEST_F(SoloTest, KeyinSolo)
{
    Edit(Ch(3, 7), 1);
    EXPECT_FALSE(Edit(Mon(8), 12));
    EXPECT_EQ(Get(Mon(8)), 12);
    EXPECT_EQ(Get(Ch(3, 7)), 0) << "key-in is layer 0: it suspends the channels";
    EXPECT_EQ(Get(Mon(3)), 4);
    Edit(Mon(8), -1);
    EXPECT_EQ(Get(Mon(8)), -1);
    EXPECT_EQ(Get(Ch(3, 7)), 1) << "released: the channel solo is back";
    EXPECT_EQ(Get(Mon(3)), 3);
}

TEST_F(SoloTest, OnlineTheConsoleDoesTheWork)
{
    GoOnline();
    Edit(Ch(3, 7), 1);
    EXPECT_TRUE(Edit(Ch(5, 7), 1)) << "passes unchanged";
    EXPECT_EQ(Get(Ch(3, 7)), 1);
    EXPECT_EQ(Get(Mon(3)), 0) << "no mode computed here";

    // The manager's writes of an unchanged value still reach the console.
    sent.clear();
    Poke(Mon(3), 3);
    GetSoloRules(gCurSceneRW)->ClearCurrentSolo();
    EXPECT_EQ(Get(Ch(3, 7)), 0);
    bool resentUnchanged = false;
    for (auto [id, v] : sent)
        resentUnchanged |= id == Ch(0, 7) && v == 0;
    EXPECT_TRUE(resentUnchanged);
}

TEST_F(SoloTest, SceneLoadRereadsTheDcaSolos)
{
    auto loaded = std::make_unique<SceneImage>(*image);
    // A scene with DCA 3 soloed.
    CSceneRW temp(loaded.get(), nullptr);
    SPrmHandle h;
    ASSERT_TRUE(temp.Resolve(Dca(3, 4), &h));
    temp.WriteValue(&h, 1);
    gCurSceneRW->LoadScene(loaded.get(), -1);
    EXPECT_EQ(Get(Mon(3)), 2);
    Poke(Dca(3, 4), 0);
    // The remembered DCA solo comes back with the mode.
    EXPECT_TRUE(Edit(Mon(3), 0));
    EXPECT_TRUE(Edit(Mon(3), 2));
    EXPECT_EQ(Get(Dca(3, 4)), 1);
}

// Each console-side store owns a manager of its own, found without asking
// what kind it is; the remembered solos are the same through either.
TEST_F(SoloTest, EachConsoleSideStoreOwnsAManagerOverTheSharedMemory)
{
    CPrmSoloManager* current = GetSoloRules(gCurSceneRW);
    CPrmSoloManager* console = GetSoloRules(gDspSceneRW);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(console, nullptr);
    EXPECT_NE(current, console);
    EXPECT_EQ(current, gCurSceneRW->GetSoloManager());
    EXPECT_EQ(current->GetStore(), gCurSceneRW);
    EXPECT_EQ(console->GetStore(), gDspSceneRW);
    auto loaded = std::make_unique<SceneImage>(*image);
    CSceneRW plain(loaded.get(), nullptr);
    EXPECT_EQ(GetSoloRules(&plain), nullptr);
    EXPECT_EQ(GetSoloRules(nullptr), nullptr);

    // AUX solos asked here, suspended by a channel solo from the console's
    // side, come back when that solo is released here.
    Edit(Aux(1, 7), 1);
    console->RequestChSolo(7, 1);
    EXPECT_EQ(Get(Aux(1, 7)), 0);
    EXPECT_EQ(Get(Mon(3)), 3);
    Edit(Ch(7, 7), 0);
    EXPECT_EQ(Get(Aux(1, 7)), 1);
    EXPECT_EQ(Get(Mon(3)), 1);
}

}  // namespace
