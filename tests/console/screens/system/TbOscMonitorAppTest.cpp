// The running program: the replica's TALKBACK/OSC key shows its screen and
// MIC SELECT opens TALKBACK MIC SELECT; the MONITOR key shows MONITOR and a
// click on its F-key 7 ("Pimbo MANAGER") opens the personal-mixer manager.
#include "support/PanelShots.h"

namespace {

using panelshots::AppAtStart;
using panelshots::kLcdLeft;

// Panel points: the TALKBACK/OSC and MONITOR keys; on the LCD, the MIC
// SELECT button (at (13, 107) of the pane at (9, 115) of the screen area at
// (1, 46)) and F-key 7.
constexpr int kTbOscKeyX = 920, kTbOscKeyY = 143;
constexpr int kMonitorKeyX = 920, kMonitorKeyY = 170;
constexpr int kMicSelectX = kLcdLeft + 1 + 9 + 13 + 50, kMicSelectY = kLcdLeft + 46 + 115 + 107 + 17;
constexpr int kFKey7X = kLcdLeft + 594, kFKey7Y = kLcdLeft + 452;

using TbOscMonitorApp = AppAtStart;

TEST_F(TbOscMonitorApp, TheKeysShowTheScreensMicSelectItsPopupAndF8TheManager)
{
    ASSERT_TRUE(Click(kTbOscKeyX, kTbOscKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_tbosc")) << "TALKBACK / OSCILLATOR, its lamp lit";
    ASSERT_TRUE(Click(kMicSelectX, kMicSelectY));
    EXPECT_TRUE(Shows("screens/routing/app_tbosc_mic_select")) << "TALKBACK MIC SELECT on NONE";
    ASSERT_TRUE(app.SendKey("F8"));  // CLOSE

    ASSERT_TRUE(Click(kMonitorKeyX, kMonitorKeyY));
    EXPECT_TRUE(Shows("screens/routing/app_monitor")) << "MONITOR, its lamp lit";
    ASSERT_TRUE(Click(kFKey7X, kFKey7Y));
    EXPECT_TRUE(Shows("screens/routing/app_monitor_pimbo_manager")) << "Pimbo MANAGER over MONITOR";
    EXPECT_TRUE(app.CloseAndWait());
}

}  // namespace
