// The console's hardware alarms (battery, fans, the snake ports' units,
// recording media), which it reports as one alarm number: each becomes a
// message window on the LCD or the snake-error indicator of the
// sub-display, as the console's own screen shows it.  Main thread.
#pragma once

// The alarms' message windows, in the order their identifiers are taken.
enum ConsoleAlarmWindow : int {
    kAlarmWinBattery,
    kAlarmWinFan,
    kAlarmWinVeskFanStop,
    kAlarmWinVeskTemperature,
    kAlarmWinSpare1,
    kAlarmWinSpare2,
    kAlarmWinMediaFull,
    kAlarmWinCount,
};

// Start-up: the seven window identifiers are taken (once; a later call
// changes nothing).
void TakeConsoleAlarmWindowIds();
// The identifier of an alarm window (taken on first use when start-up did
// not take them).
int GetConsoleAlarmWindowId(int window);

// Alarm 1 the battery caution; 2 the fan error; 3/4 snake port A's unit
// with a stopped fan or a high temperature, 7/8 the same for port B (both
// ports share the two windows); 11 media full; 5/6 and 9/10 the snake-error
// indicator of port A/B off/on, without a window.  An alarm's window
// replaces the one open under its identifier.  Other numbers show nothing.
void ShowConsoleAlarm(int number);
