/*
 * Runs the power-off window on the task fixture: a power-off event opens it, and ticks then drive
 * its timer, which lowers the global fade level until the progress bar gives way to the farewell
 * text. The tests compare the level, the child panes and the LCD pixels at chosen ticks, so their
 * tick counts depend on the timer's period of 10 ticks. A command in progress keeps the timer
 * alive, and a separate test checks that a scene edit marks the settings as changed.
 */
#include "support/HMITaskFixture.h"
#include "console/hmi/input/HMIKey.h"
#include "console/widgets/message/CmdHandler.h"
#include "console/screens/system/PowerOff.h"
#include "console/graph/LCDTextFont.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmNotifiers.h"
#include "host/core/Hook.h"

#include <string>
#include <vector>

using namespace hmitasktest;

namespace {

class PowerOff : public HMITaskTest {
protected:
    void SetUp() override
    {
        // The level is a global that a finished run leaves below 0, so each test starts it again
        // at 100, before the base fixture sets up the task.
        gPowerOffFadeLevel = 100;
        HMITaskTest::SetUp();
        Ticks(3);
    }
    static CHMIWindow* Window() { return GetLCDWindowGroup()->FindWindow(kWinIdPowerOff); }
    // Looks through the window's direct children and gives nullptr if none is the block. The
    // window must be open, as its pointer is not checked.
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
    // The block on the LCD: '#' where it shows the text colour 0x22.
    static std::vector<std::string> BlockText()
    {
        const CLCDGraphDevice& d = *GetLCDGraphDevice();
        const CHMIRect r = Block()->GetGlobalRect();
        std::vector<std::string> rows;
        for (int y = r.top; y < r.bottom; ++y) {
            std::string row;
            for (int x = r.left; x < r.right; ++x)
                row += graphtest::PaletteIndexOf(*d.PixelWord(x, y)) == 0x22 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // `text` in the power-off message font, centred on the middle of the
    // block's top row: '#' for its ink.
    static std::vector<std::string> Centred(const char* text)
    {
        const CHMIRect r = Block()->GetGlobalRect();
        CHMIOffScreen8 c(r.Width(), r.Height());
        c.SetFont(&gLCDTextFont14p);
        c.SetForeColor(1);
        c.SetBackColor(0);
        c.MoveTo(r.Width() / 2, 0);
        c.DrawStringCentered(text);
        return graphtest::Picture(c.Device());
    }
};

TEST_F(PowerOff, MutesFadesAndSaysGoodbye)
{
    ASSERT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmAllOutputsMute)), 0);
    task->SignalEvents(CHMITask::kEvPowerOff);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmAllOutputsMute)), 1) << "all outputs are muted";
    ASSERT_NE(Block(), nullptr);
    EXPECT_EQ(Block()->GetChildCount(), 1) << "the progress bar runs";

    // Each period of 10 ticks takes 5 off the level: after 19 periods it is 100 - 95 = 5. The 5
    // extra ticks put the check in the middle of a period, away from the moment of change.
    Ticks(19 * 10 + 5);
    EXPECT_EQ(gPowerOffFadeLevel, 5);
    EXPECT_EQ(Block()->GetChildCount(), 1);
    EXPECT_EQ(TextPixelsInBlock(), 0);
    EXPECT_EQ(BlockText(), Centred("")) << "no text while the bar runs";

    Ticks(10);  // the 20th period
    EXPECT_EQ(gPowerOffFadeLevel, 0);
    EXPECT_EQ(Block()->GetChildCount(), 0) << "no progress bar";
    EXPECT_GT(TextPixelsInBlock(), 20) << "\"Goodbye\"";
    EXPECT_EQ(BlockText(), Centred("Goodbye"));

    // This reaches tick 235. The 21st period, at 210, takes the level to -5; the 22nd, at 220,
    // stops the timer, so the level goes no lower.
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
        // The command counts as in progress for as long as this object lives, that is until the
        // end of the block. The 300 ticks are 30 periods, well past the 22nd at which the timer
        // would otherwise stop.
        CHMIPaneCmdInfo running(GetDataStreamZero(), nullptr);  // a command in progress
        Ticks(30 * 10);
        EXPECT_LT(gPowerOffFadeLevel, 0);
        EXPECT_TRUE(timer->IsRunning()) << "the timer keeps running while a command is in progress";
    }
    // Two periods after the command has ended are enough for the timer to notice and stop.
    Ticks(20);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(PowerOff, SettingsChangesAreRemembered)
{
    HookInstaller settings(gPrmSettingsChangedHook, &NoteSettingsChanged);
    // Cleared after the hook is in place, so that the flag can only come from the fader edit below
    // and not from writes during the setup.
    GetSysPowerManager().ClearSettingsChanged();
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader), 3, kPrmWriteEdit));
    EXPECT_TRUE(GetSysPowerManager().GetSettingsChanged());
}

}  // namespace
