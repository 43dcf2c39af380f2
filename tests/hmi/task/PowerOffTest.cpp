/*
 * Signals the power-off event to the HMI task, advances time with Ticks, and checks the mute
 * parameter, the fade level, the window's panes and the pixels on the LCD. The fade level is a
 * global that drops from 100 by 5 in a period of 10 ticks, so tick counts translate directly into
 * expected levels. The last test is separate: it checks that a scene edit marks the settings as
 * changed.
 */
#include "support/HMITaskFixture.h"
#include "hmi/input/HMIKey.h"
#include "hmi/message/CmdHandler.h"
#include "hmi/task/PowerOff.h"

using namespace hmitasktest;

namespace {

class PowerOff : public HMITaskTest {
protected:
    void SetUp() override
    {
        // The level is a global that outlives a test, and the fade tests leave it below zero, so
        // it is put back before the fixture starts.
        gPowerOffFadeLevel = 100;
        HMITaskTest::SetUp();
        Ticks(3);
    }
    static CHMIWindow* Window() { return GetLCDWindowGroup()->FindWindow(kWinIdPowerOff); }
    static CHMIPane* Block()
    {
        CHMIPane* p = Window()->GetFirstChild();
        while (p && !dynamic_cast<CLCDPanePrmBlkPowerOff*>(p)) p = p->GetNextSibling();
        return p;
    }
    // Pixels of the text colour 0x22 in the block's row of the LCD.
    static int TextPixelsInBlock()
    {
        const CLCDGraphDevice& d = *GetLCDGraphDevice();
        int n = 0;
        for (int y = 250; y < 270; ++y)
            for (int x = 300; x < 500; ++x) n += graphtest::PaletteIndexOf(*d.PixelWord(x, y)) == 0x22;
        return n;
    }
};

TEST_F(PowerOff, MutesFadesAndSaysGoodbye)
{
    ASSERT_EQ(gLocalSysPrmRW->Get(0x17000038), 0);
    task->SignalEvents(CHMITask::kEvPowerOff);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(gLocalSysPrmRW->Get(0x17000038), 1) << "all outputs are muted";
    ASSERT_NE(Block(), nullptr);
    EXPECT_EQ(Block()->GetChildCount(), 1) << "the progress bar runs";

    // 195 ticks are 19 full periods: 100 - 19 * 5 leaves 5, one step before the end.
    Ticks(19 * 10 + 5);
    EXPECT_EQ(gPowerOffFadeLevel, 5);
    EXPECT_EQ(Block()->GetChildCount(), 1);
    EXPECT_EQ(TextPixelsInBlock(), 0);

    Ticks(10);  // the 20th period
    EXPECT_EQ(gPowerOffFadeLevel, 0);
    EXPECT_EQ(Block()->GetChildCount(), 0) << "no progress bar";
    EXPECT_GT(TextPixelsInBlock(), 20) << "\"Goodbye\"";

    Ticks(30);
    EXPECT_EQ(gPowerOffFadeLevel, -5) << "the 21st period goes below 0, the 22nd stops the timer";

    HMIKeyManager().KeyDown(kKeyEsc);
    HMIKeyManager().KeyDown(0x101);
    Ticks(3);
    EXPECT_NE(Window(), nullptr) << "no key closes the window";
    EXPECT_EQ(GetLCDWindowGroup()->GetFocusWindow(), Window());
}

TEST_F(PowerOff, TimerWaitsWhileACommandRuns)
{
    task->SignalEvents(CHMITask::kEvPowerOff);
    auto* timer = FindIn<CLCDPanePowerOffTimer>(Window());
    ASSERT_NE(timer, nullptr);
    {
        CHMIPaneCmdInfo running(GetDataStreamZero(), nullptr);  // a command in progress
        // The timer stops in the 22nd period when nothing else runs; these 30 periods go past
        // that, so the command is what keeps it alive.
        Ticks(30 * 10);
        EXPECT_LT(gPowerOffFadeLevel, 0);
        EXPECT_TRUE(timer->IsRunning()) << "the timer keeps running while a command is in progress";
    }
    Ticks(20);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(PowerOff, SettingsChangesAreRemembered)
{
    GetSysPowerManager().ClearSettingsChanged();
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockCh, 0, 0, 8), 3, kPrmWriteEdit));
    EXPECT_TRUE(GetSysPowerManager().GetSettingsChanged());
}

}  // namespace
