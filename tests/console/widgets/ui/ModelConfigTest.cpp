// The model configurations: which one the model word chooses, what each
// layer puts on the strips, the layer keys and LEDs, titles and GEQ banks.
#include "host/core/Hook.h"
#include "console/widgets/ui/ModelConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "console/hmi/input/HMIKey.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/ModelInfo.h"
#include "support/ScopedGlobal.h"
#include "support/TargetChName.h"
#include "support/UICtrlFixture.h"

namespace {

using ctrltest::UserId;

using test::TargetChName;

class ModelConfigs : public ctrltest::UICtrlTest {
protected:
    void SetUp() override
    {
        ctrltest::UICtrlTest::SetUp();
        // Taken after the base SetUp and released before the base TearDown, so a test's choice of
        // configuration stays inside the base fixture's lifetime.
        modelConfigBack.emplace(gModelConfig);
    }
    void TearDown() override
    {
        modelConfigBack.reset();
        ctrltest::UICtrlTest::TearDown();
    }
    std::optional<test::ScopedGlobal<const CModelConfig*>> modelConfigBack;  // the configuration the tests choose
};

TEST(ModelConfigChoice, TheModelWordOrTheArgumentChoosesTheConfiguration)
{
    CreateModelInfo();
    test::ScopedGlobal modelConfigBack(gModelConfig);  // the configuration chosen below
    struct Case {
        int which;
        int modelIndex;
        const CModelConfig* expected;
    };
    // With argument 0 the model index decides, and an index without its own entry, such as 7,
    // falls back to Quorin. Arguments 2 and 3 override the index. Arguments 1 and 5 give Quorin
    // even where the index alone would choose OstelYubo (1) or Wrenna (2).
    const Case cases[] = {
        {0, 4, &gModelConfigQuorin},    {0, 1, &gModelConfigOstelYubo}, {0, 2, &gModelConfigWrenna},
        {0, 7, &gModelConfigQuorin},    {2, 4, &gModelConfigOstelYubo}, {3, 4, &gModelConfigWrenna},
        {1, 1, &gModelConfigQuorin},    {5, 2, &gModelConfigQuorin},
    };
    for (const Case& c : cases) {
        gModelInfoServer->SetModel(c.modelIndex);
        EXPECT_EQ(&CModelConfig::SelectModelConfig(c.which), c.expected) << c.which << " " << c.modelIndex;
        // The choice is also stored in the global, not just returned, which is why the test holds
        // gModelConfig in a scope of its own.
        EXPECT_EQ(gModelConfig, c.expected);
    }
    gModelInfoServer->SetModel(4);
    EXPECT_EQ(CModelConfig::SelectModelConfig(0).GetModelKind(), 4) << "the model word 0x4000";
    DestroyModelInfo();
}

TEST(ModelConfigCounts, EachClassAnswersItsCounts)
{
    struct Case {
        const CModelConfig* config;
        int kind, strips, stripCount, extra, layers, meterKind, frame0, frame2;
    };
    const Case cases[] = {
        {&gModelConfigKalder, 1, 24, 25, 0, 6, 0, 0, 0},    {&gModelConfigOstel, 2, 12, 13, 0, 12, 1, 3, 3},
        {&gModelConfigOstelYubo, 2, 24, 25, 0, 6, 2, 1, 2}, {&gModelConfigWrenna, 3, 16, 17, 0, 5, 3, 4, 5},
        {&gModelConfigQuorin, 4, 16, 17, 2, 5, 4, 4, 5},
    };
    for (const Case& c : cases) {
        const CModelConfig& m = *c.config;
        // Kind alone is ambiguous, as two rows have kind 2; the trace reads 212 for Ostel and 224
        // for OstelYubo.
        SCOPED_TRACE(c.kind * 100 + c.strips);
        EXPECT_EQ(m.GetModelKind(), c.kind);
        EXPECT_EQ(m.GetChannelStripCount(), c.strips);
        EXPECT_EQ(m.GetStripCount(), c.stripCount);
        EXPECT_EQ(m.GetMeterStripCount(), c.strips);
        // Strips count from 0, so the main strip's index equals the number of channel strips: with
        // 24 channels they are 0 to 23, main is 24 and the strip count is 25.
        EXPECT_EQ(m.GetMainStripIndex(), c.strips);
        EXPECT_EQ(m.GetExtraMeterCount(), c.extra);
        EXPECT_EQ(m.GetLayerCount(), c.layers);
        EXPECT_TRUE(m.IsLayerValid(c.layers - 1));
        EXPECT_FALSE(m.IsLayerValid(c.layers));
        EXPECT_FALSE(m.IsLayerValid(-1));
        EXPECT_EQ(m.GetMeterLayerKind(), c.meterKind);
        EXPECT_EQ(m.GetFrameMode(0), c.frame0);
        EXPECT_EQ(m.GetFrameMode(2), c.frame2);
    }
}

TEST_F(ModelConfigs, TheAuxLayerOfTheSixteenStripModelsHoldsAuxMtxAndDca)
{
    const CModelConfig& m = gModelConfigQuorin;
    // Strips 0 to 7 are the auxes, 8 to 11 the matrices and 12 to 15 the DCAs, which are also the
    // three title groups checked below.
    const std::string expected[16] = {"AUX1", "AUX2", "AUX3", "AUX4", "AUX5", "AUX6", "AUX7", "AUX8",
                                      "MTX1", "MTX2", "MTX3", "MTX4", "DCA1", "DCA2", "DCA3", "DCA4"};
    for (int s = 0; s < 16; ++s) EXPECT_EQ(TargetChName(m.GetStripTarget(2, s)), expected[s]) << s;
    EXPECT_EQ(TargetChName(m.GetStripTarget(2, 16)), "none") << "the main strip has no layer target";
    EXPECT_EQ(TargetChName(m.GetStripTarget(0, 15)), "CH16");
    // Channel layers run on from each other: layer 1 strip 0 is channel 16 + 0 + 1 = 17. Layer 5
    // is past the five layers and gives no target.
    EXPECT_EQ(TargetChName(m.GetStripTarget(1, 0)), "CH17");
    EXPECT_EQ(TargetChName(m.GetStripTarget(5, 0)), "none");
    const char* titles[] = {"AUX", "MTX", "DCA"};
    for (int g = 0; g < 3; ++g) {
        // Preset to a text that no title matches, so a call that writes nothing fails the
        // comparison.
        char text[16] = "?";
        m.GetGroupTitle(2, g, text, sizeof text);
        EXPECT_STREQ(text, titles[g]);
    }
    char text[16] = "keep";
    m.GetGroupTitle(7, 0, text, sizeof text);
    EXPECT_STREQ(text, "keep") << "a layer without titles leaves the text";
    m.GetGroupTitle(3, 0, text, sizeof text);
    EXPECT_STREQ(text, "USER");
}

TEST_F(ModelConfigs, UserLayersShowTheUsersChannelSlots)
{
    const CModelConfig& m = gModelConfigQuorin;
    struct Case {
        int slot;
        const char* shown;
    };
    // Both edges of each slot range are tried: 0 to 31 are channels, 34 is MAIN C, 35 to 42 auxes,
    // 43 to 46 matrices and 47 to 54 DCAs. Slot 42 is thus AUX 42 - 35 + 1 = 8. Slots 32, 33 and
    // -1 are empty.
    const Case cases[] = {{0, "CH1"}, {31, "CH32"}, {32, "none"}, {33, "none"}, {34, "MAIN C"}, {35, "AUX1"},
                          {42, "AUX8"}, {43, "MTX1"}, {46, "MTX4"}, {47, "DCA1"}, {54, "DCA8"}, {-1, "none"}};
    for (const Case& c : cases) {
        // User layers start at layer 3 on this model, so layer 3 strip 5 reads element 0 * 16 + 5
        // = 5. The strip and the direct slot lookup must agree.
        SetUser(UserId(15, 5), c.slot);
        EXPECT_EQ(TargetChName(m.GetStripTarget(3, 5)), c.shown) << c.slot;
        EXPECT_EQ(TargetChName(ChannelFromSlot(c.slot)), c.shown) << c.slot;
    }
    EXPECT_EQ(TargetChName(ChannelFromSlot(55)), "none");
    SetUser(UserId(15, 21), 40);
    EXPECT_EQ(TargetChName(m.GetStripTarget(4, 5)), "AUX6") << "layer 4 strip 5 is element 21";
    // The 24-strip models' third user layer reaches past the 32 elements.
    SetUser(UserId(15, 31), 36);
    // With 24 strips to a layer, layer 4 strip 7 is element 24 + 7 = 31. The next strip must give
    // no target rather than read past the elements.
    EXPECT_EQ(TargetChName(gModelConfigKalder.GetStripTarget(4, 7)), "AUX2") << "element 31, the last";
    EXPECT_EQ(TargetChName(gModelConfigKalder.GetStripTarget(4, 8)), "none") << "element 32 does not exist";
}

TEST_F(ModelConfigs, TheTwentyFourStripAuxLayerEndsInDcasUnlessTheSettingSaysMatrices)
{
    const CModelConfig& m = gModelConfigKalder;
    EXPECT_EQ(TargetChName(m.GetStripTarget(2, 15)), "none") << "AUX has 8 buses";
    EXPECT_EQ(TargetChName(m.GetStripTarget(2, 7)), "AUX8");
    // The last group of eight starts at strip 16, so strip 16 is DCA1 and strip 23 is DCA8.
    EXPECT_EQ(TargetChName(m.GetStripTarget(2, 16)), "DCA1");
    EXPECT_EQ(TargetChName(m.GetStripTarget(2, 23)), "DCA8");
    EXPECT_EQ(TargetChName(m.GetStripTarget(1, 23)), "none") << "CH 48 does not exist";
    char text[16] = "";
    m.GetGroupTitle(2, 2, text, sizeof text);
    EXPECT_STREQ(text, "DCA");
    gModelConfigOstelYubo.GetGroupTitle(2, 1, text, sizeof text);
    EXPECT_STREQ(text, "DCA");
    // The group order differs between the 24-strip models: here the DCAs are the middle group and
    // the auxes the last, while Kalder has its DCAs last.
    gModelConfigOstelYubo.GetGroupTitle(2, 2, text, sizeof text);
    EXPECT_STREQ(text, "AUX");
}

// A panel layer's state for the layer keys.
class LayerState : public CModelLayerState {
public:
    // Installed as the layer state for its lifetime.
    LayerState(int current, int normal, int user) : mCurrent(current), mNormal(normal), mUser(user) {}
    int GetCurrentLayer() const override { return mCurrent; }
    int GetLastNormalLayer() const override { return mNormal; }
    // Counts from the model's first user layer, not from layer 0: index 2 means layer 5 on Kalder,
    // whose user layers start at 3, and layer 8 on Ostel, where they start at 6.
    int GetLastUserIndex() const override { return mUser; }

private:
    int mCurrent, mNormal, mUser;
    // Declared last, so the state is installed once the three numbers are set and withdrawn before
    // they go.
    HookInstaller<CModelLayerState*> mInstalled{gModelLayerState, this};
};

TEST(ModelConfigLayerKeys, KeysGiveLayersByModelAndCurrentLayer)
{
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(gModelConfigQuorin.GetLayerForKey(1408 + k), k);
        // None of the key codes 1408 to 1412 has the bit 0x1000 set, so the OR really changes the
        // code and the lookup has to mask it out.
        EXPECT_EQ(gModelConfigWrenna.GetLayerForKey((1408 + k) | 0x1000), k) << "modifiers are ignored";
    }
    EXPECT_EQ(gModelConfigQuorin.GetLayerForKey(1413), -1);
    EXPECT_EQ(gModelConfigQuorin.GetLayerForKey(1407), -1);
    {
        // Current layer 1 is a normal layer, so the layer keys choose normal layers. Key 1411 is
        // USER even on Ostel, where it sits among the layer keys, so the keys above it count one
        // less: 1412 gives 1412 - 1408 - 1 = 3.
        LayerState normal(1, 1, 2);
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1408), 0);
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1410), 2);
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1411), 5) << "USER goes to the last user layer";
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1412), -1);
        EXPECT_EQ(gModelConfigOstel.GetLayerForKey(1412), 3);
        EXPECT_EQ(gModelConfigOstel.GetLayerForKey(1414), 5);
        EXPECT_EQ(gModelConfigOstel.GetLayerForKey(1411), 8);
    }
    {
        // From a user layer the same keys choose user layers: 1408 gives 3 + 0 = 3.
        LayerState user(4, 2, 1);
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1408), 3);
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1411), 2) << "USER goes back to the last normal layer";
    }
    {
        // The remembered values 9 and 7 lie outside Kalder's three normal and three user layers,
        // so USER falls back to the first layer of the other family: 3 from a normal layer, 0 from
        // a user layer.
        LayerState badMemory(1, 9, 7);
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1411), 3);
        LayerState userWithBadMemory(3, 9, 7);
        EXPECT_EQ(gModelConfigKalder.GetLayerForKey(1411), 0);
    }
    {
        // Ostel's user layers start at 6, so 1409 gives 6 + 1 = 7, and 1413, beyond the USER key,
        // gives 6 + 5 - 1 = 10.
        LayerState ostelUser(7, 4, 0);
        EXPECT_EQ(gModelConfigOstel.GetLayerForKey(1409), 7);
        EXPECT_EQ(gModelConfigOstel.GetLayerForKey(1413), 10);
        EXPECT_EQ(gModelConfigOstel.GetLayerForKey(1411), 4);
    }
}

// Records what reaches the LEDs.
class LedLog : public CHMILEDManager {
public:
    // The configurations are never handed this object; constructing it is enough for their LED
    // writes to arrive here.
    LedLog() : CHMILEDManager(76) {}
    void SetHardwareLED(int index, int state) override { states[index] = state; }
    // Holds the last state per LED and only LEDs that were written, so comparing the whole map
    // also proves that no other LED was touched.
    std::map<int, int> states;
};

TEST(ModelConfigLayerLeds, TheLitLayerLedFollowsTheModelsTable)
{
    LedLog leds;
    gModelConfigQuorin.RefreshLayerLeds(0);
    EXPECT_EQ(leds.states, (std::map<int, int>{{23, 1}, {24, 0}, {25, 0}, {26, 0}, {27, 0}}));
    // The map isn't cleared first: LED 23 must be switched off by this call, not merely left out.
    gModelConfigQuorin.RefreshLayerLeds(3);
    EXPECT_EQ(leds.states, (std::map<int, int>{{23, 0}, {24, 0}, {25, 0}, {26, 1}, {27, 0}}));
    // Kalder doesn't write LED 27, so Quorin's entry for it would otherwise remain and spoil the
    // next comparison.
    leds.states.clear();
    gModelConfigKalder.RefreshLayerLeds(4);
    EXPECT_EQ(leds.states, (std::map<int, int>{{23, 0}, {24, 2}, {25, 0}, {26, 2}}))
        << "user layer 2 of 3 blinks its key and the USER LED";
    gModelConfigKalder.RefreshLayerLeds(2);
    EXPECT_EQ(leds.states, (std::map<int, int>{{23, 0}, {24, 0}, {25, 1}, {26, 0}}));
    leds.states.clear();
    gModelConfigQuorin.SetLayerLED(0, 1);
    gModelConfigQuorin.SetLayerLED(6, 1);
    EXPECT_TRUE(leds.states.empty()) << "numbers outside the table do nothing";
}

TEST(ModelConfigColours, LayersHaveTheirPaletteColours)
{
    // Layer 5 is beyond Quorin's five layers but still gets a colour, so a caller can't use the
    // colour to tell whether a layer is valid.
    const int quorin[] = {48, 49, 50, 51, 49, 51};
    for (int l = 0; l < 6; ++l) EXPECT_EQ(gModelConfigQuorin.GetLayerColour(l), quorin[l]) << l;
    const int kalder[] = {48, 49, 50, 51, 51, 51};
    for (int l = 0; l < 6; ++l) EXPECT_EQ(gModelConfigKalder.GetLayerColour(l), kalder[l]) << l;
    // Ostel's normal layers share colours in pairs, 0 and 1, 2 and 3, 4 and 5; the user colour
    // begins at layer 6.
    const int ostel[] = {48, 48, 49, 49, 50, 50, 51};
    for (int l = 0; l < 7; ++l) EXPECT_EQ(gModelConfigOstel.GetLayerColour(l), ostel[l]) << l;
    // On Kalder and Ostel the index counts from the first user layer: 4 - 3 = 1 and 9 - 6 = 3.
    // Quorin returns the layer number itself, and 0 for a layer it doesn't have.
    EXPECT_EQ(gModelConfigKalder.GetLayerIndexInType(4), 1);
    EXPECT_EQ(gModelConfigOstel.GetLayerIndexInType(9), 3);
    EXPECT_EQ(gModelConfigQuorin.GetLayerIndexInType(4), 4);
    EXPECT_EQ(gModelConfigQuorin.GetLayerIndexInType(5), 0);
}

TEST(ModelConfigGeq, BanksSpreadTheThirtyOneBands)
{
    struct Case {
        const CModelConfig* config;
        std::vector<int> starts;
        int negative;
    };
    // Banks may overlap so that the last one ends at the last band: Quorin's third covers 15 to 30
    // and Kalder's second 7 to 30. Ostel's third covers 20 to 31, one strip more than there are
    // bands. A negative bank gives 0 on Quorin but -1 on the others.
    const Case cases[] = {
        {&gModelConfigQuorin, {0, 8, 15}, 0},
        {&gModelConfigKalder, {0, 7}, -1},
        {&gModelConfigOstel, {0, 10, 20}, -1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.config->GetGeqBankCount(), int(c.starts.size()));
        for (int b = 0; b < int(c.starts.size()); ++b) EXPECT_EQ(c.config->GetGeqBankStart(b), c.starts[b]);
        EXPECT_EQ(c.config->GetGeqBankStart(-1), c.negative);
        // The last bank's last strip is the last band or beyond it (none).
        const int last = c.config->GetGeqBankStart(c.config->GetGeqBankCount() - 1);
        // Bands count from 0, so 30 is the thirty-first.
        EXPECT_GE(last + c.config->GetChannelStripCount() - 1, 30);
    }
}

}  // namespace
