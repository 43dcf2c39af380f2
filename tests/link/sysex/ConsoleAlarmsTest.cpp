// The console's alarms as message windows and as the snake-error indicator.
#include "link/sysex/ConsoleAlarms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/runtime/Periodical.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "support/LcdWindowFixture.h"

namespace {

// Alarms are observed in two places: message windows in the window group, read by Shown(), and the
// text on the sub display's parameter layer, found by ErrorTextStart().
class ConsoleAlarms : public lcdtest::LcdWindows {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the sub display exists only
        // while the base's set-up does.
        LcdWindows::SetUp();
        CreateHMIPeriodicalService();
        CreateLCDSubDisp();
    }
    void TearDown() override
    {
        DestroyLCDSubDisp();
        LcdWindows::TearDown();
    }
    // Title, lines and id of every open window.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> all;
        for (CHMIWindow* w : Group().GetWindows()) {
            // Windows of other types are skipped. A missing text line becomes an empty field,
            // which keeps the number of separators constant: "CAUTION|Internal battery is low.||"
            // and the id.
            auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w);
            if (!box) continue;
            all.push_back(std::string(box->GetTitle()) + "|" + (box->GetText() ? box->GetText() : "") + "|" +
                          (box->GetText2() ? box->GetText2() : "") + "|" + std::to_string(w->GetWindowId()));
        }
        return all;
    }
    static std::string Id(int window) { return std::to_string(GetConsoleAlarmWindowId(window)); }
    // Where the snake-error text's ink starts on the parameter layer (-1: none).
    static int ErrorTextStart()
    {
        CLCDSubDispLayer& layer = GetLCDSubDispManager()->GetPrmLayer();
        // With another layer in front the text isn't visible, whatever its pixels hold.
        if (GetLCDSubDispManager()->GetCurrent() != &layer) return -1;
        // Columns are the outer loop, so the first pixel that differs from 32 is the leftmost one
        // of the text.
        for (int x = 0; x < kSubDispWidth; ++x)
            for (int y = 18; y < kSubDispHeight; ++y)
                if (*layer.Device().GetPixelAddress(x, y) != 32) return x;
        return -1;
    }
};

TEST_F(ConsoleAlarms, SevenWindowIdsInTheirOrder)
{
    // Ids are handed out in one consecutive run. A second call must keep them, or open windows
    // could no longer be found by their id.
    TakeConsoleAlarmWindowIds();
    const int first = GetConsoleAlarmWindowId(kAlarmWinBattery);
    for (int w = 0; w < kAlarmWinCount; ++w) EXPECT_EQ(GetConsoleAlarmWindowId(w), first + w);
    TakeConsoleAlarmWindowIds();
    EXPECT_EQ(GetConsoleAlarmWindowId(kAlarmWinBattery), first) << "taken once";
    EXPECT_EQ(GetConsoleAlarmWindowId(kAlarmWinCount), -1);
}

TEST_F(ConsoleAlarms, AlarmsOpenTheirWindowsAndARepeatReplacesTheOpenOne)
{
    struct Case {
        int number;
        std::string shown;
    };
    const Case cases[] = {
        {1, "CAUTION|Internal battery is low.||" + Id(kAlarmWinBattery)},
        {2, "ERROR|The internal FAN has stopped.||" + Id(kAlarmWinFan)},
        {3, "ERROR|Vesk A Error.|Fan Stop.|" + Id(kAlarmWinVeskFanStop)},
        {4, "ERROR|Vesk A Error.|Temp High.|" + Id(kAlarmWinVeskTemperature)},
        {7, "ERROR|Vesk B Error.|Fan Stop.|" + Id(kAlarmWinVeskFanStop)},
        {8, "ERROR|Vesk B Error.|Temp High.|" + Id(kAlarmWinVeskTemperature)},
        {11, "ERROR|Media is full.||" + Id(kAlarmWinMediaFull)},
    };
    for (const Case& c : cases) {
        Group().CloseWindows(-1, -1);
        ShowConsoleAlarm(c.number);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.shown}) << c.number;
    }
    // Port B's fan after port A's: one window, port B's.
    Group().CloseWindows(-1, -1);
    // Alarms 3 and 7 share a window id, so B's text replaces A's and the repeat adds nothing. With
    // the battery window that leaves two.
    ShowConsoleAlarm(3);
    ShowConsoleAlarm(1);
    ShowConsoleAlarm(7);
    ShowConsoleAlarm(7);
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    // Counting the match avoids depending on the order of the windows.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "ERROR|Vesk B Error.|Fan Stop.|" + Id(kAlarmWinVeskFanStop)), 1);
    for (const int number : {0, 12, 13, 127, -1}) ShowConsoleAlarm(number);
    EXPECT_EQ(Shown(), shown) << "other numbers show nothing";
}

TEST_F(ConsoleAlarms, SnakeErrorsSwitchTheIndicatorWithoutAWindow)
{
    // Numbers 6 and 10 switch the indicator on for ports A and B, 5 and 9 switch it off. The off
    // text is shorter and ends at the same column, so it starts further right; comparing start
    // columns tells the two apart.
    ShowConsoleAlarm(6);
    const int on = ErrorTextStart();
    ASSERT_GE(on, 0) << "the indicator of port A shows";
    ShowConsoleAlarm(5);
    const int off = ErrorTextStart();
    EXPECT_GT(off, on) << "its short text ends at the same place";
    ShowConsoleAlarm(10);
    EXPECT_EQ(ErrorTextStart(), on) << "port B";
    ShowConsoleAlarm(9);
    EXPECT_EQ(ErrorTextStart(), off);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
