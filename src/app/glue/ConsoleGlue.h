// The host's side of the console software's heartbeat.
#pragma once

#include <cstdint>

// stand-in: the window-group housekeeping and the console software's periodic
// service are not tied in yet; a tick is only counted.
// Every 10 ms, after the host periodic service: one tick of the console software.
void ConsoleSoftwareTick();
// Ticks given so far.
uint32_t ConsoleSoftwareTickCount();
