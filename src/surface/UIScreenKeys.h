// The screen keys of the home screens: CH DISP (0x101) opens the channel
// display, METER (0x100) the meter screen.
#pragma once

// Made when the HMI task starts, after the UI managers.
void CreateUIScreenKeyHandlers();
void DestroyUIScreenKeyHandlers();
