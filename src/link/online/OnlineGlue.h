// What the online manager asks of the rest of the program when its state
// changes or the console reports: the current scene, the system parameters
// that only mean something while online, the console's device identifier as
// a system parameter, and the level meters.  Main thread, except
// FeedLevelMeter (MIDI input thread).
#pragma once

#include <cstdint>

// The console's current scene becomes the project's (state 1 only).
void PostConsoleScene(int number);
// Entering offline: system parameters 0x17000025, 0x1700003B and
// 0x1700003C := 0 (checked write, flags 13).
void ClearOnlineSystemParams();
// Entering synchronisation: system parameter 0x1700001C := the console's
// device identifier (flags 13).
void SetConsoleDeviceIdPrm(int deviceId);
// Every one of the meters is reset.
void ResetLevelMeters();
// MIDI input thread: the console's polyphonic key pressure as channel << 16
// | key << 8 | value feeds meter key + 128 x channel, only while the level
// meters are on; indexes above 438 are ignored.
void FeedLevelMeter(uint32_t word);
inline constexpr int kLastMeterIndex = 438;

// System parameters written by the online manager.
inline constexpr uint32_t kSysPrmConsoleDeviceId = 0x1700001C;
inline constexpr uint32_t kOnlineOnlySysPrms[3] = {0x17000025, 0x1700003B, 0x1700003C};
