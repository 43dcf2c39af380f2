// The backlight-off window: the backlight state follows the window and the
// panel-blackout setting; waking keys close it one tick later and go on; a
// SEL key selects without waking; a MUTE key may only wake.
#include "console/screens/system/LcdBacklightOff.h"

#include <gtest/gtest.h>

#include "console/hmi/input/HMIKey.h"
#include "console/params/store/SysPrmRW.h"
#include "support/ConsoleTaskFixture.h"

namespace {

constexpr PrmId kBlackoutBlackout = SysPrmId(kSysPrmLedBlackoutEnable);
constexpr PrmId kBacklightOff = SysPrmId(kSysPrmLedBlackout);
constexpr PrmId kMuteKeysLit = SysPrmId(kSysPrmLedBlackoutParts, 0, 1);

// Counts the status changes of the backlight-off window, whichever way they go. A test that wants
// the closings alone sets told back to 0 once the window is open.
struct Closes : CUIWindowStatusListener {
    Closes() : CUIWindowStatusListener(&LcdBacklightOffWindow()) {}
    int told = 0;
    void OnWindowStatusChanged() override { ++told; }
};

class BacklightOff : public consoletest::ConsoleTaskTest {
protected:
    // Settings are written through the remote access and read back through the local one, so a
    // check sees what arrived in the local store.
    static void SetSys(PrmId id, int value) { ASSERT_TRUE(gRemoteSysPrmRW->Set(id, value)) << std::hex << id; }
    static int Sys(PrmId id) { return gLocalSysPrmRW->Get(id); }
    static bool Open() { return LcdBacklightOffWindow().Open(nullptr, 0); }
    static CHMIWindow* Dark() { return LcdBacklightOffWindow().FindOpenWindow(); }
};

TEST_F(BacklightOff, TheBacklightStateFollowsTheWindowWhileBlackoutIsOn)
{
    SetSys(kBlackoutBlackout, 1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Sys(kBacklightOff), 1);
    Dark()->RequestClose();
    EXPECT_EQ(Sys(kBacklightOff), 0);

    SetSys(kBlackoutBlackout, 0);
    ASSERT_TRUE(Open());
    // The 0 is left from the closing above; opening with blackout off does not touch it.
    EXPECT_EQ(Sys(kBacklightOff), 0) << "blackout off: nothing written";
    SetSys(kBlackoutBlackout, 1);
    // A change of the setting while the window is open takes effect on a tick, unlike opening and
    // closing, which write the state at once.
    Ticks(1);
    EXPECT_EQ(Sys(kBacklightOff), 1) << "switched on while open";
    SetSys(kBlackoutBlackout, 0);
    Ticks(1);
    EXPECT_EQ(Sys(kBacklightOff), 0);
    EXPECT_NE(Dark(), nullptr);
}

TEST_F(BacklightOff, ASelKeySelectsWithoutWaking)
{
    SetSys(kBlackoutBlackout, 1);
    ASSERT_TRUE(Open());
    // The low 7 bits carry the channel index counted from 0, so 4 << 7 | 3 is the key of CH 4.
    Key(4 << 7 | 3);
    Ticks(2);
    EXPECT_EQ(gSelTargetCh->GetIndex(), 3) << "CH 4 selected";
    EXPECT_NE(Dark(), nullptr) << "still dark";
    EXPECT_EQ(Sys(kBacklightOff), 1);
}

TEST_F(BacklightOff, AScreenKeyOpensItsScreenAndWakesOnTheNextTick)
{
    SetSys(kBlackoutBlackout, 1);
    Closes closes;
    ASSERT_TRUE(Open());
    closes.told = 0;
    // Pressed directly and without a tick in between, so that both keys arrive before the window
    // closes. The second must not cause a second closing.
    gUIKeyManager->KeyDown(0x100);  // METER
    gUIKeyManager->KeyDown(kHMIKeyExit);  // a second waking key within the same tick
    EXPECT_NE(Dark(), nullptr) << "not before the flush";
    Ticks(1);
    EXPECT_EQ(Dark(), nullptr) << "awake within one tick";
    EXPECT_EQ(closes.told, 1) << "closed once";
    EXPECT_EQ(Sys(kBacklightOff), 0);
    Ticks(2);
    ASSERT_NE(Window(kWinIdScreen), nullptr);
    EXPECT_STREQ(Window(kWinIdScreen)->GetTitle(), "METER") << "the key went on";
}

TEST_F(BacklightOff, AMuteKeyOnlyWakesWhileTheMuteLampsAreDark)
{
    // The parameter belongs to channel index 0, the same index as in the low bits of the key 6 <<
    // 7 | 0.
    const PrmId mute = CTargetCh(kTargetChCh, 0).GetPrmId(0, kChPrmMute, 0);
    SetSys(kBlackoutBlackout, 1);
    SetSys(kMuteKeysLit, 0);
    ASSERT_TRUE(Open());
    Key(6 << 7 | 0);
    EXPECT_EQ(gCurSceneRW->Get(mute), 0) << "swallowed";
    EXPECT_EQ(Dark(), nullptr) << "woke";

    SetSys(kMuteKeysLit, 1);
    // The first press closed the window, so it is opened again for the case with the lamps lit.
    ASSERT_TRUE(Open());
    Key(6 << 7 | 0);
    EXPECT_EQ(gCurSceneRW->Get(mute), 1) << "muted";
    EXPECT_NE(Dark(), nullptr) << "still dark";
}

}  // namespace
