// The host's side of the console software's heartbeat.
#pragma once

// Every 10 ms, after the host periodic service: the console software's window
// groups redraw, then its periodic service ticks every listener once.
// stand-in: the window-group housekeeping is not tied in yet; only the
// periodic service is ticked.
void ConsoleSoftwareTick();
