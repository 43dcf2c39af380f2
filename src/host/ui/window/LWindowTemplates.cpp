/*
 * Turns a numeric window id into a template name and loads that template into a newly allocated
 * toolkit window, whose class depends on the id.
 */
#include "host/ui/window/LWindowTemplates.h"

#include "host/ui/window/LWindow.h"

std::string WindowTemplateName(int id)
{
    switch (id) {
    case 100: return "DlgAbout";
    case 128: return "WinMainFrame";
    case 138: return "DlgVeskConfig";
    case 139: return "DlgPreference";
    case 144: return "DlgSynchronize";
    case 146: return "DlgProgress";
    case 153: return "DlgVeskWexel";
    case 161: return "DlgSyncLockConfirm";
    case 163: return "DlgInitialize";
    case 185: return "DlgSystemSetup";
    case 186: return "DlgPrjProgress";
    case 187: return "DlgUserKeys";
    default: return std::string();
    }
}

MyCocoaWindow* GetWindowById(int id)
{
    const std::string name = WindowTemplateName(id);
    // An unknown id ends here, before a window object is allocated.
    if (name.empty()) return nullptr;
    // The main frame's keys go to its panes; every other template is a dialog.
    MyCocoaWindow* window = id == 128 ? static_cast<MyCocoaWindow*>(new MyPaneWindow(nullptr))
                                      : static_cast<MyCocoaWindow*>(new MyDialogWindow(nullptr));
    // The window has no owner yet. CreateByTemplate takes it over and deletes it when loading
    // fails, so nothing is freed here.
    return MyWindowTemplate::CreateByTemplate(name, window);
}
