/*
 * Looks an alarm number up in two constant tables. A hit in the first posts a message window and a
 * hit in the second sets the sub-display's indicator, while a number in neither has no effect. The
 * window identifiers sit in one function-local static, so they are created together by the
 * start-up call or, failing that, by the first lookup with a valid index.
 */
#include "link/sysex/ConsoleAlarms.h"

#include "console/runtime/GlobalWinId.h"
#include "console/widgets/message/SystemMessages.h"
#include "console/hmi/subdisp/LCDSubDisp.h"

namespace {

struct AlarmWindowIds {
    CSysGlobalWinID ids[kAlarmWinCount];
};

const AlarmWindowIds& Ids()
{
    // Array elements are constructed in index order, so the order of the enumeration decides which
    // window comes first. Removing a spare entry would shift those after it.
    static const AlarmWindowIds ids;
    return ids;
}

struct AlarmRow {
    int number;
    int style;
    const char* first;
    const char* second;
    int window;
};

// clang-format off
constexpr AlarmRow kAlarms[] = {
    {1, kMsgWinCaution, "Internal battery is low.", nullptr, kAlarmWinBattery},
    {2, kMsgWinError, "The internal FAN has stopped.", nullptr, kAlarmWinFan},
    {3, kMsgWinError, "Vesk A Error.", "Fan Stop.", kAlarmWinVeskFanStop},
    {4, kMsgWinError, "Vesk A Error.", "Temp High.", kAlarmWinVeskTemperature},
    {7, kMsgWinError, "Vesk B Error.", "Fan Stop.", kAlarmWinVeskFanStop},
    {8, kMsgWinError, "Vesk B Error.", "Temp High.", kAlarmWinVeskTemperature},
    {11, kMsgWinError, "Media is full.", nullptr, kAlarmWinMediaFull},
};
// clang-format on

// The snake-error indicator: alarms 5/6 port A off/on, 9/10 port B.
constexpr int kIndicatorAlarms[][3] = {{5, 0, 0}, {6, 0, 1}, {9, 1, 0}, {10, 1, 1}};

}  // namespace

void TakeConsoleAlarmWindowIds() { (void)Ids(); }

int GetConsoleAlarmWindowId(int window)
{
    return window >= 0 && window < kAlarmWinCount ? Ids().ids[window].mId : -1;
}

void ShowConsoleAlarm(int number)
{
    for (const AlarmRow& row : kAlarms) {
        if (row.number != number) continue;
        PostMessageWindow(row.style, row.first, row.second, GetConsoleAlarmWindowId(row.window));
        return;
    }
    // Reached only when no window row matched. Alarm 10, for example, ends in ShowError(1, 1).
    for (const auto& indicator : kIndicatorAlarms) {
        if (indicator[0] != number) continue;
        // The HMI task runs the drawer's packet at once.
        CLCDSubDispDrawVeskError::ShowError(indicator[1], indicator[2]);
        return;
    }
}
