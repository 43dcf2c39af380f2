// The application delegate: what the desktop asks of the application while it
// runs: the windows of the templates, the menu bar and its commands, and
// quitting (the Quit command and the system's quit requests).
#pragma once

#include <cstdint>
#include <vector>

#include "host/ui/window/LAppDelegate.h"

namespace os {
class PaneWindow;
struct MenuDef;
}  // namespace os

// The Quit command (not a command of the application object: it closes the
// main window).
constexpr uint32_t kCmdQuit = 0xE141;

class Dravo_YuboAppDelegate : public MyAppDelegate {
public:
    // The windows of templates 128, 138, 139, 144, 153, 161, 163, 185 and
    // 186, and of the templates named "DlgAbout" (100) and "DlgProgress"
    // (146); no window for any other id.
    MyCocoaWindow* GetWindowById(int id) override;

    // A chosen menu item: its tag as a command for the application object,
    // handled on a later turn of the main loop; Quit asks to close the main
    // window.
    static bool HandleMenuCommand(uint32_t tag);
    // Whether a menu item is enabled: the main frame's update-UI answer,
    // enabled unless a handler says otherwise.
    static bool ValidateMenuItem(uint32_t tag);
    // Closing the main window ends the program.
    static bool ApplicationShouldTerminateAfterLastWindowClosed() { return true; }
    // Quit, Ctrl+Q and the system's quit requests: the main window is asked
    // to close (so the save question comes); while a dialog or an alert is
    // open, once the last of them has closed (CMainFrame::RequestQuit).
    // False without a main window.
    static bool RequestQuit();

    // The menus of the main window, and putting them on it.
    static const std::vector<os::MenuDef>& MainMenus();
    static bool InstallMainMenus(os::PaneWindow* window);
};
