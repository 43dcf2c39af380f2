// The main frame's end of the snake units, the personal mixers and the
// console's alarms: what the console link posts to it is applied on the
// main thread, and an alarm shows on the running program's LCD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/MainFrame.h"
#include "console/task/HMITask.h"
#include "console/hmi/window/LCDWindow.h"
#include "link/online/UnitRouting.h"
#include "link/sysex/ConsoleAlarms.h"
#include "link/sysex/MidiExFrame.h"
#include "link/sysex/QuilloAddressMap.h"
#include "console/data/pmm/QuilloManagers.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/VeskSplitDevInfo.h"
#include "console/panel/PaneEmuLCD.h"
#include "support/AppInProcess.h"
#include "support/golden.h"

namespace {

using MainFrameUnits = test::AppInProcess;

bool WindowOpen(int id)
{
    CLCDWindowGroup* group = GetLCDWindowGroup();
    if (!group) return false;
    for (CHMIWindow* w : group->GetWindows())
        if (w->GetWindowId() == id) return true;
    return false;
}

TEST_F(MainFrameUnits, UnitListsMixerDataRepliesAndValuesPostedToTheFrameAreApplied)
{
    ASSERT_TRUE(StartInstance());
    CVeskSplitUnitInfo& list = GetVeskSplitDevInfoManager(0)->GetQuilloUnits();
    ASSERT_EQ(list.GetUnitAt(0), 1) << "offline port 0 lists the virtual unit";
    // A list of one personal mixer (unit 6) for port 0, as the console sends it.
    std::vector<uint8_t> frame(16, 0);
    frame[1] = 1;
    const uint8_t entry[12] = {0, 0, 0, 9, 0, 6, 0, 0, kVeskUnitKindQuillo, 0, 0, 0};
    MidiExEncodeNibbles(static_cast<uint32_t>(MidiExPackedSize(12)), 8, frame.data() + 8);
    for (size_t i = 0; i < 12; i += 7) {
        uint8_t group[8];
        const int n = MidiExPackGroup(entry + i, std::min<size_t>(7, 12 - i), group);
        frame.insert(frame.end(), group, group + n);
    }
    ASSERT_TRUE(RouteVeskUnitList(0x30050000u, frame.data(), frame.size()));
    ASSERT_TRUE(Pump([&] { return list.GetUnitAt(0) == 6; })) << "0x800F stores the list";
    EXPECT_EQ(list.GetCount(), 1) << "in place of the virtual unit";

    // The unit's settings, 32 bytes of kind 2.
    std::vector<uint8_t> series(16, 0);
    const std::vector<uint8_t> settings(32, 0x5A);
    MidiExEncodeNibbles(static_cast<uint32_t>(MidiExPackedSize(32)), 8, series.data() + 8);
    for (size_t i = 0; i < 32; i += 7) {
        uint8_t group[8];
        const int n = MidiExPackGroup(settings.data() + i, std::min<size_t>(7, 32 - i), group);
        series.insert(series.end(), group, group + n);
    }
    ASSERT_TRUE(RoutePimboLibMessage(6, 0x00120000u, series.data(), series.size()));
    ASSERT_TRUE(Pump([] { return gQuilloCurStore->GetUnitImage(0, 6)[kQuilloUnitSectionOffset + 31] == 0x5A; }))
        << "0x8011 applies it";

    // A copy into unit 6 waits for the unit's reply, which ends it.
    CVeskSplitDevMap units;
    units.Set(CVeskSplitDevMap::IndexOf(0, 6));
    GetQuilloCopyManager()->Start(gQuilloCurStore->GetUnitImage(0, 6), kQuilloSectionSources, units, nullptr, nullptr);
    ASSERT_FALSE(GetQuilloCopyManager()->IsIdle());
    const uint8_t reply[] = {0, 0, 1};
    ASSERT_TRUE(RoutePimboLibReply(6, 0x00240000u, reply, sizeof reply));
    ASSERT_TRUE(Pump([&] { return GetQuilloCopyManager()->IsIdle(); })) << "0x8012 tells the managers";

    const PrmId level = QuilloPrmId::Make(QuilloPrmId::kMixCh, 6, 0, 2, 0, 14);
    ASSERT_TRUE(gMainFrame->PostMessage(kMsgPimboParam, static_cast<uintptr_t>(level), -200));
    ASSERT_TRUE(Pump([&] { return gQuilloCurStore->Get(level) == -200; })) << "0x8010 writes the value";
}

// Alarm 3 on the running program's LCD: the error window of snake port A's
// stopped fan over the start screen.  The title bar's clock is blanked.
TEST_F(MainFrameUnits, AnAlarmOfTheConsoleShowsOnTheLCD)
{
    ASSERT_TRUE(StartInstance());
    ASSERT_TRUE(Pump([] { return GetHMITask() && GetHMITask()->IsStarted(); }));
    ASSERT_TRUE(gMainFrame->PostMessage(kMsgConsoleAlarm, 3, 0));
    const int id = GetConsoleAlarmWindowId(kAlarmWinVeskFanStop);
    ASSERT_TRUE(Pump([&] { return WindowOpen(id); })) << "0x800C opens the alarm's window";
    CPaneEmuLCD* pane = gMainFrame->GetLCDPane();
    ASSERT_NE(pane, nullptr);
    os::RgbaImage shot(800, 480);
    auto take = [&] {
        GetEmuGraphDeviceLCD()->Image().CopyToARGB(CHMIRect(0, 0, 800, 480), shot.pixels.data(), 800);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool clock = y < 45 && x >= 477 && x < 564;
                shot.at(x, y) = clock ? 0xFF000000u : (shot.at(x, y) | 0xFF000000u);
            }
    };
    // The window is drawn and flushed to the pane, and the sub-display's
    // picture reaches the help frame on a later tick: on a busy machine
    // that can take a while, so wait for the expected picture.
    os::RgbaImage golden;
    ASSERT_TRUE(os::LoadPng(YUBO_GOLDEN_DIR "/app/frame/console_alarm_vesk_a_fan.png", golden));
    Pump([&] {
        take();
        return shot.pixels == golden.pixels;
    }, 10000);
    take();
    EXPECT_TRUE(test::MatchesGolden(shot, "app/frame/console_alarm_vesk_a_fan"));
}

}  // namespace
