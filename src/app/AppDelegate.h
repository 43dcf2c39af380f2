// The application delegate: what the desktop asks of the application while it
// runs (menus, closing the last window).
#pragma once

#include <cstdint>

class Dravo_YuboAppDelegate {
public:
    // A chosen menu item: its tag as a command for the application object,
    // handled on a later turn of the main loop.
    static bool HandleMenuCommand(uint32_t tag);
    // Whether a menu item is enabled: the main frame's update-UI answer,
    // enabled unless a handler says otherwise.
    static bool ValidateMenuItem(uint32_t tag);
    // Closing the main window ends the program.
    static bool ApplicationShouldTerminateAfterLastWindowClosed() { return true; }
};
