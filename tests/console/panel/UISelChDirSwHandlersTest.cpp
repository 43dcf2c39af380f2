// The panel's direct keys pressed through the key manager: EQ, HPF, +48V and
// PAD of the selected channel with their lamps, the talkback key's latching
// and momentary use, and SOLO CLEAR.
#include <optional>

#include "host/core/Hook.h"
#include "console/panel/UISelChDirSwHandlers.h"

#include <gtest/gtest.h>

#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/rules/SoloManager.h"
#include "support/CaseName.h"
#include "support/PanelSurfaceFixture.h"

namespace {

using H = CUISelChDirSwHandlers;
using ctrltest::UserId;

class DirectKeys : public surfacetest::PanelSurfaceTest {
protected:
    void SetUp() override
    {
        // The stores run the real rules (solo among them).
        checkers.emplace(gSceneCheckerFactory, &MakeSceneRuleChecker);
        CreateScenePrmCheckNotifier();
        ClearRememberedSolos();
        PanelSurfaceTest::SetUp();
        CreateUISelChDirSwHandlers();
    }
    void TearDown() override
    {
        DestroyUISelChDirSwHandlers();
        PanelSurfaceTest::TearDown();
        checkers.reset();
        GetScenePrmCheckNotifier().Clear();
        ClearRememberedSolos();
    }
    std::optional<HookInstaller<SceneCheckerFactory>> checkers;  // the real rules, from SetUp to TearDown
};

// The +48V and PAD keys on a channel patched to a port of each type.
struct PortRow {
    const char* name;
    int port;
    int type;
    int key;
    int led;
    int prm;  // -1: the key changes nothing
};

class DirectPortKeys : public DirectKeys, public ::testing::WithParamInterface<PortRow> {};

TEST_P(DirectPortKeys, ToggleThePortParameterOfThePortType)
{
    const PortRow& row = GetParam();
    PatchCh(2, row.port, row.type);
    SelectCh(kTargetChCh, 2);
    ASSERT_EQ(gUISelectedCh->GetInputPortPrm(), row.type);
    std::vector<int> before;
    for (int prm = 0; prm < 20; ++prm) before.push_back(Get(PortId(row.port, prm)));

    Key(row.key);
    Tick();
    for (int prm = 0; prm < 20; ++prm)
        EXPECT_EQ(Get(PortId(row.port, prm)), before[prm] ^ (prm == row.prm ? 1 : 0)) << "port parameter " << prm;
    EXPECT_EQ(Led(row.led), row.prm < 0 ? 0 : 1);
    Key(row.key);
    Tick();
    if (row.prm >= 0) {
        EXPECT_EQ(Get(PortId(row.port, row.prm)), before[row.prm]) << "a second press toggles back";
    }
    EXPECT_EQ(Led(row.led), 0);
}

constexpr PortRow kPortRows[] = {
    {"phantom of a snake input", 5, 1, H::kKeyPhantom, H::kLedPhantom, 3},
    {"phantom of a console XLR input", 80, 3, H::kKeyPhantom, H::kLedPhantom, 13},
    {"no phantom on a console TRS input", 100, 5, H::kKeyPhantom, H::kLedPhantom, -1},
    {"pad of a snake input", 5, 1, H::kKeyPad, H::kLedPad, 2},
    {"a console XLR input has no pad to switch on", 80, 3, H::kKeyPad, H::kLedPad, -1},
    {"no pad on a console TRS input", 100, 5, H::kKeyPad, H::kLedPad, -1},
};
INSTANTIATE_TEST_SUITE_P(DirectKeys, DirectPortKeys, ::testing::ValuesIn(kPortRows), test::RowName());

TEST_F(DirectKeys, EqAndHpfToggleTheSelectedChannelAndTheLampsFollowTheSelection)
{
    const int eq = Get(ChId(0, kChPrmEqSw));
    ASSERT_EQ(Get(ChId(0, kChPrmHpfSw)), 0);
    Tick();
    EXPECT_EQ(Led(H::kLedEq), eq);
    EXPECT_EQ(Led(H::kLedHpf), 0);

    Key(H::kKeyEq);
    Key(H::kKeyHpf);
    EXPECT_EQ(Get(ChId(0, kChPrmEqSw)), 1 - eq);
    EXPECT_EQ(Get(ChId(0, kChPrmHpfSw)), 1);
    Tick();
    EXPECT_EQ(Led(H::kLedEq), 1 - eq);
    EXPECT_EQ(Led(H::kLedHpf), 1);

    // CH 4 patched to a console input with phantom power on.
    PatchCh(3, 81, 3);
    Set(PortId(81, 13), 1);
    SelectCh(kTargetChCh, 3);
    Tick();
    EXPECT_EQ(Led(H::kLedEq), eq) << "CH 4's EQ as it was";
    EXPECT_EQ(Led(H::kLedHpf), 0);
    EXPECT_EQ(Led(H::kLedPhantom), 1);
    EXPECT_EQ(Led(H::kLedPad), 0);
    SelectCh(kTargetChCh, 0);
    Tick();
    EXPECT_EQ(Led(H::kLedEq), 1 - eq);
    EXPECT_EQ(Led(H::kLedHpf), 1);
    EXPECT_EQ(Led(H::kLedPhantom), 0) << "CH 1's input has no port with phantom power";

    // A bus has no high-pass filter: the key changes nothing there.
    SelectCh(kTargetChAux, 0);
    const int hpf = Get(ScenePrmId::Make(kPrmBlockAux, 0, 0, kChPrmHpfSw));
    Key(H::kKeyHpf);
    EXPECT_EQ(Get(ScenePrmId::Make(kPrmBlockAux, 0, 0, kChPrmHpfSw)), hpf);
}

TEST_F(DirectKeys, ARefusedSwitchShowsTheNoticeAndKeepsItsValue)
{
    SetUser(UserId(kUserPrmInputSections, 6), 0);  // the EQ section of the input channels
    ClearSubDisp();
    const int eq = Get(ChId(0, kChPrmEqSw));
    Key(H::kKeyEq);
    EXPECT_EQ(Get(ChId(0, kChPrmEqSw)), eq);
    EXPECT_TRUE(ShowsOperationDenied());

    Key(H::kKeyHpf);  // another section: allowed
    EXPECT_EQ(Get(ChId(0, kChPrmHpfSw)), 1);
    EXPECT_FALSE(ShowsOperationDenied()) << "the sub-display shows the switch";
}

TEST_F(DirectKeys, TalkbackLatchesOnAShortPressAndIsMomentaryWhenHeld)
{
    // The key held for a number of 10 ms ticks.
    auto hold = [](int ticks) {
        Press(H::kKeyTalkback);
        Ticks(ticks);
        Release(H::kKeyTalkback);
        Tick();
    };
    ASSERT_EQ(Get(kTalkbackSwId), 0);
    hold(5);
    EXPECT_EQ(Get(kTalkbackSwId), 1) << "a 50 ms press latches";
    EXPECT_EQ(Led(H::kLedTalkback), 1);
    hold(5);
    EXPECT_EQ(Get(kTalkbackSwId), 0) << "a second short press switches it off";
    EXPECT_EQ(Led(H::kLedTalkback), 0);
    hold(19);
    EXPECT_EQ(Get(kTalkbackSwId), 1) << "190 ms still latch";
    hold(5);
    ASSERT_EQ(Get(kTalkbackSwId), 0);

    Press(H::kKeyTalkback);
    Ticks(30);
    EXPECT_EQ(Get(kTalkbackSwId), 1) << "on while held";
    Release(H::kKeyTalkback);
    Tick();
    EXPECT_EQ(Get(kTalkbackSwId), 0) << "a 300 ms hold is momentary";
    EXPECT_EQ(Led(H::kLedTalkback), 0);

    // A latched talkback is switched off by the press, not by its release.
    Key(H::kKeyTalkback);
    ASSERT_EQ(Get(kTalkbackSwId), 1);
    Press(H::kKeyTalkback);
    EXPECT_EQ(Get(kTalkbackSwId), 0);
    Ticks(30);
    Release(H::kKeyTalkback);
    EXPECT_EQ(Get(kTalkbackSwId), 0);
}

TEST_F(DirectKeys, SoloClearClearsEverySoloAndItsLampBlinksWhileAnythingIsSoloed)
{
    auto block = [] { return std::vector<uint8_t>(std::begin(Block()->mBytes), std::end(Block()->mBytes)); };
    const std::vector<uint8_t> before = block();
    const size_t sentBefore = sent.size();
    Key(H::kKeySoloClear);
    Tick();
    EXPECT_EQ(block(), before) << "nothing soloed: nothing changes";
    EXPECT_EQ(sent.size(), sentBefore);
    EXPECT_EQ(Led(H::kLedSoloClear), 0);

    Key(640 + 0);  // SOLO of strip 1
    Key(640 + 3);
    Tick();
    ASSERT_EQ(Get(ChId(0, kChPrmSolo)), 1);
    ASSERT_NE(Get(kMonSoloModeId), 0);
    EXPECT_EQ(Led(H::kLedSoloClear), 2);

    Key(H::kKeySoloClear);
    Tick();
    EXPECT_EQ(Get(ChId(0, kChPrmSolo)), 0);
    EXPECT_EQ(Get(ChId(3, kChPrmSolo)), 0);
    EXPECT_EQ(Get(kMonSoloModeId), 0);
    EXPECT_EQ(Led(H::kLedSoloClear), 0);
}

}  // namespace
