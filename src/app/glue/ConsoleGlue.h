// The host's side of the console software's heartbeat.
#pragma once

// Every 10 ms, after the host periodic service: once the HMI task has
// started, its tick (the LCD window group redraws, then the console's
// periodic service ticks every listener once); before that, only the
// periodic service ticks.
void ConsoleSoftwareTick();
