// The screen key of the meter home screen: METER (0x100) opens the meter
// screen.  The channel display's key (0x101) comes with its screen.
#pragma once

// Made when the HMI task starts, after the UI managers.
void CreateUIScreenKeyHandlers();
void DestroyUIScreenKeyHandlers();
