// The LCD's global graphics objects in start-up order: the LCD device, the
// emulated LCD, the frame painters.  Called by the start-up sequence after the
// HMI periodic service exists, and torn down in reverse before it goes.
#pragma once

void CreateLCDGraphics();
void DestroyLCDGraphics();
